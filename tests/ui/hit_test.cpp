#include "ui_fixture.h"

namespace ui_test {
namespace {

TEST_F(UiFixture, TheTopmostElementIsHitByCanvasOrderThenHierarchy) {
    Object& top = canvas(5);
    Object& bottom = canvas(0);  // made later, drawn first
    Object& low = element(bottom, "low", {.size = {300, 300}});
    element(top, "high", {.position = {100, 0}, .size = {100, 100}});
    Object& later = element(bottom, "later", {.position = {-100, 0}, .size = {100, 100}});
    struct Case {
        Vec2 at;
        const char* hit;
    } cases[] = {
        {{740, 360}, "high"},   // top canvas over the bottom one
        {{540, 360}, "later"},  // later sibling over the earlier one
        {{640, 460}, "low"},
        {{640, 600}, nullptr},
    };
    for (const Case& c : cases) {
        Object* o = ui.raycast(world, c.at);
        EXPECT_EQ(o ? o->name() : "nothing", c.hit ? c.hit : "nothing") << c.at.x << "," << c.at.y;
    }
    // Hidden, not a raycast target, or a canvas group that lets pointers through: not hit.
    later.set_active(false);
    EXPECT_EQ(ui.raycast(world, {540, 360}), &low);
    low.get<Image>()->raycast_target = false;
    EXPECT_EQ(ui.raycast(world, {640, 460}), nullptr);
    low.get<Image>()->raycast_target = true;
    bottom.add<CanvasGroup>()->blocks_raycasts = false;
    EXPECT_EQ(ui.raycast(world, {640, 460}), nullptr);
}

TEST_F(UiFixture, RotatedElementsAreHitWhereTheyAreDrawn) {
    Object& cv = canvas();
    Object& bar = element(cv, "bar", {.size = {400, 40}});
    EXPECT_EQ(ui.raycast(world, {800, 360}), &bar);
    EXPECT_EQ(ui.raycast(world, {640, 520}), nullptr);
    bar.set_local_euler_angles({0, 0, 90});  // now standing upright
    EXPECT_EQ(ui.raycast(world, {800, 360}), nullptr);
    EXPECT_EQ(ui.raycast(world, {640, 520}), &bar);
    // Turned about its vertical axis it is seen edge-on and cannot be hit at all.
    bar.set_local_euler_angles({0, 90, 0});
    EXPECT_EQ(ui.raycast(world, {640, 360}), nullptr);
    // The draw list bakes the rotation into the corners (window pixels, y down).
    bar.set_local_euler_angles({0, 0, 90});
    ui.rebuild(world);
    const DrawList& dl = *ui_draw_list(world);
    ASSERT_EQ(dl.quads.size(), 1u);
    Vec2 lo{1e9f}, hi{-1e9f};
    for (Vec2 p : dl.quads[0].pos) lo = glm::min(lo, p), hi = glm::max(hi, p);
    EXPECT_NEAR(lo.x, 620, 0.01f);
    EXPECT_NEAR(hi.x, 660, 0.01f);
    EXPECT_NEAR(lo.y, 160, 0.01f);
    EXPECT_NEAR(hi.y, 560, 0.01f);
}

TEST_F(UiFixture, EachTouchIsItsOwnPointer) {
    Object& cv = canvas();
    Object& left = element(cv, "left", {.position = {-300, 0}});
    Object& right = element(cv, "right", {.position = {300, 0}});
    std::vector<std::pair<std::string, int>> seen;
    for (Object* o : {&left, &right}) {
        auto* t = o->add<EventTrigger>();
        for (auto kind : {PointerEventKind::Down, PointerEventKind::Up})
            t->on(kind).add([&seen, o, kind](const PointerEvent& e) {
                seen.push_back(
                    {o->name() + (kind == PointerEventKind::Down ? " down" : " up"), e.pointer_id});
            });
    }
    // Window pixels have y down: both touches are at mid-height.
    world.input().touch(1, {340, 360}, TouchPhase::Began);
    world.input().touch(2, {940, 360}, TouchPhase::Began);
    frame();
    world.input().touch(2, {940, 360}, TouchPhase::Ended);
    frame();
    world.input().touch(1, {340, 360}, TouchPhase::Ended);
    frame();
    const std::vector<std::pair<std::string, int>> want = {
        {"left down", 1}, {"right down", 2}, {"right up", 2}, {"left up", 1}};
    EXPECT_EQ(seen, want);
}

}  // namespace
}  // namespace ui_test
