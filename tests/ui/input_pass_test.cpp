// The input pass lays the canvases out only when something came that may need it: a
// pointer, touch or key event, a canvas made or destroyed, a new screen size. In between,
// an element's position is whatever it was last laid out at.
#include <functional>

#include "ui_fixture.h"

namespace ui_test {
namespace {

TEST_F(UiFixture, TheInputPassLaysOutAfterEventsAndCanvasOrScreenChangesOnly) {
    struct Case {
        const char* what;
        std::function<void()> act;
        bool lays_out;
        std::function<void()> before = [] {};  // a frame earlier
    };
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"key down", [this] { world.input().press_key("W"); }, true},
        {"key up", [this] { world.input().release_key("W"); }, true,
         [this] { world.input().press_key("W"); }},
        {"mouse press", [this] { world.input().mouse_down(0); }, true},
        {"touch",
         [this] {
             world.input().touch(1, {10, 10}, TouchPhase::Began);
         },
         true},
        {"scripted press",
         [this] {
             ui.queue_down(5, {10, 10});
         },
         true},
        {"finger held still", [] {}, false,
         [this] {
             world.input().touch(1, {10, 10}, TouchPhase::Began);
         }},
        {"mouse held still", [] {}, false, [this] { world.input().mouse_down(0); }},
        {"mouse dragged",
         [this] {
             world.input().set_mouse({30, 30});
         },
         true, [this] { world.input().mouse_down(0); }},
        {"canvas made", [this] { canvas(); }, true},
        {"screen size",
         [this] {
             ui.set_screen_size({1920, 1080});
         },
         true},
    };
    ui.draw_every_frame = false;  // as headless: no draw list lays out every frame
    Object& cv = canvas();
    Object& e = element(cv, "e", {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        frame();
        frame();
        const float before = e.position().x;
        rect_of(e).anchored_position.x += 10;  // the field alone: no setter lays it out
        c.act();
        frame();
        const bool moved = e.position().x != before;
        EXPECT_EQ(moved, c.lays_out);
        rect_of(e).anchored_position.x -= 10;
        world.input().release_key("W");
        world.input().mouse_up(0);
        world.input().set_mouse({0, 0});
        world.input().touch(1, {10, 10}, TouchPhase::Ended);
        ui.queue_up(5, {10, 10});
        frame();
        // A hit test always lays out first: the element is no longer where it was.
        const Vec2 was{e.position()};
        EXPECT_EQ(ui.raycast(world, was), &e);
        rect_of(e).anchored_position.x += 300;
        EXPECT_EQ(ui.raycast(world, was), nullptr);
        rect_of(e).anchored_position.x -= 300;
        ui.layout(world);
    }
}

}  // namespace
}  // namespace ui_test
