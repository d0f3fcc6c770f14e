#include <fmt/format.h>

#include "engine/ui/pointer.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

class Controls : public UiFixture {
  protected:
    Controls() : cv(canvas()) {}
    /// A slider 0..3 in whole numbers, 400 units wide across the screen centre.
    Slider& lever() {
        Object& o = element(cv, "lever", {.size = {400, 40}});
        Slider* s = o.add<Slider>();
        s->max_value = 3;
        s->whole_numbers = true;
        s->on_value_changed.add([this](float v) { changes.push_back(v); });
        return *s;
    }
    Object& cv;
    std::vector<float> changes;
};

TEST_F(Controls, SliderSetByCodeFiresOnceAndTheSameValueFiresNothing) {
    Slider& s = lever();
    s.set_value(2);
    s.set_value(2);
    s.set_value(2.4f);  // rounds to 2: no change
    s.set_value(9);     // clamped to 3
    EXPECT_EQ(changes, (std::vector<float>{2, 3}));
    // A value written straight into the field is taken up (and announced) by the next pass.
    s.value = 1;
    frame();
    frame();
    EXPECT_EQ(changes, (std::vector<float>{2, 3, 1}));
}

TEST_F(Controls, NonInteractableSliderIgnoresThePointerButItsEventTriggersFire) {
    Slider& s = lever();
    std::vector<std::string> events;
    auto* trigger = s.object().add<EventTrigger>();
    for (auto [kind, name] : {std::pair{PointerEventKind::Down, "down"},
                              {PointerEventKind::Drag, "drag"},
                              {PointerEventKind::Up, "up"}})
        trigger->on(kind).add([&events, name = std::string(name)](const PointerEvent& e) {
            events.push_back(fmt::format("{} {}", name, e.position.x));
        });
    ScriptHooks& hooks = script_hooks(world);
    s.interactable = false;
    ASSERT_TRUE(hooks.drag(s.object(), {{190, 0}}));
    frame();
    EXPECT_EQ(s.value, 0);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(events, (std::vector<std::string>{"down 640", "drag 830", "up 830"}));
    // Code can still set it; the player cannot, through the script hook either.
    ASSERT_TRUE(hooks.set_value(s.object(), 2));
    EXPECT_EQ(s.value, 0);
    s.set_value(1);
    EXPECT_EQ(changes, (std::vector<float>{1}));
    // Interactable again, the same drag moves it to the right end.
    s.interactable = true;
    ASSERT_TRUE(hooks.drag(s.object(), {{190, 0}}));
    frame();
    EXPECT_EQ(s.value, 3);
    EXPECT_EQ(changes, (std::vector<float>{1, 2, 3}));  // the press at the centre, then the drag
}

TEST_F(Controls, PressThroughTheScriptHookClicksWhatIsOnTop) {
    Object& b = element(cv, "button", {});
    int clicks = 0;
    b.add<Button>()->on_click.add([&clicks] { ++clicks; });
    ScriptHooks& hooks = script_hooks(world);
    ASSERT_TRUE(hooks.press(b));
    EXPECT_EQ(clicks, 0);  // delivered in the next frame's input pass
    frame();
    EXPECT_EQ(clicks, 1);
    // Not interactable: no click.
    b.get<Button>()->interactable = false;
    hooks.press(b);
    frame();
    EXPECT_EQ(clicks, 1);
    b.get<Button>()->interactable = true;
    // Covered by a later sibling: the cover takes the press.
    Object& cover = element(cv, "cover", {.size = {300, 300}});
    hooks.press(b);
    frame();
    EXPECT_EQ(clicks, 1);
    // Hidden objects cannot be pressed at all.
    cover.set_active(false);
    b.set_active(false);
    EXPECT_FALSE(hooks.press(b));
}

TEST_F(Controls, ADragThatLeavesTheButtonForAScrollViewCancelsTheClick) {
    Object& view = element(cv, "view", {.size = {400, 200}});
    view.add<RectMask>();
    Object& content = element(view, "content", {.size = {1200, 200}});
    ScrollView* sv = view.add<ScrollView>();
    sv->content = &rect_of(content);
    sv->vertical = false;
    Object& entry = element(content, "entry", {});
    int clicks = 0;
    entry.add<Button>()->on_click.add([&clicks] { ++clicks; });
    script_hooks(world).drag(entry, {{-150, 0}, {-300, 0}});
    frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(rect_of(content).anchored_position.x, -300, 0.01f);
    // Clamped: the content never leaves a gap inside the view.
    script_hooks(world).drag(view, {{-900, 0}});
    frame();
    EXPECT_NEAR(rect_of(content).anchored_position.x, -400, 0.01f);
    EXPECT_NEAR(rect_of(content).anchored_position.y, 0, 0.01f);
}

TEST_F(Controls, TogglesInAGroupKeepOneOn) {
    Object& g = element(cv, "group", {}, false);
    ToggleGroup* group = g.add<ToggleGroup>();
    std::vector<Toggle*> ts;
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i) {
        Object& o = element(g, fmt::format("t{}", i), {.position = {i * 120.0f, 0}});
        Toggle* t = o.add<Toggle>();
        t->is_on = i == 0;
        t->group = group;
        t->on_value_changed.add(
            [&log, i](bool on) { log.push_back(fmt::format("{}{}", i, on ? '+' : '-')); });
        ts.push_back(t);
    }
    frame();
    script_hooks(world).press(ts[2]->object());
    frame();
    script_hooks(world).press(ts[2]->object());  // the last one on stays on
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"0-", "2+"}));
    EXPECT_EQ(*script_hooks(world).value(ts[2]->object()), 1);
    EXPECT_EQ(*script_hooks(world).value(ts[0]->object()), 0);
}

}  // namespace
}  // namespace ui_test
