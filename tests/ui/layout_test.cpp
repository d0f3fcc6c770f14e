#include "ui_fixture.h"

namespace ui_test {
namespace {

struct LayoutCase {
    const char* what;
    Vec2 screen;
    Box box;
    Vec4 expected;  // screen bounds: min x, min y, max x, max y (pixels, y up)
    ScreenMatch match = ScreenMatch::Expand;
};

TEST_F(UiFixture, AnchorsPlaceElementsOnScreensOfBothSizes) {
    const LayoutCase cases[] = {
        {"centred", {1280, 720}, {}, {590, 310, 690, 410}},
        {"centred, scaled 1.5", {1920, 1080}, {}, {885, 465, 1035, 615}},
        {"bottom-left corner",
         {1280, 720},
         {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 40}},
         {10, 20, 60, 60}},
        {"top-right corner, scaled",
         {1920, 1080},
         {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}},
         {1755, 990, 1905, 1065}},
        {"stretched with margins",
         {1280, 720},
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}},
         {20, 10, 1260, 710}},
        {"stretched across the top, scaled",
         {1920, 1080},
         {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}},
         {0, 990, 1920, 1080}},
        // Matching width or height by 0.5 blends the two ratios: on a wider screen the
        // canvas is shorter than its reference.
        {"wider screen, right edge, blended",
         {2560, 1080},
         {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {100, 100}},
         {2560 - 100 * 1.7320508f, 540 - 50 * 1.7320508f, 2560, 540 + 50 * 1.7320508f},
         ScreenMatch::WidthOrHeight},
        // Expanding scales by the smaller ratio: the canvas holds the whole reference and
        // grows along the longer side.
        {"wider screen, right edge",
         {2560, 1080},
         {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {100, 100}},
         {2560 - 150, 540 - 75, 2560, 540 + 75}},
        {"4:3 screen, top-right corner",
         {1024, 768},
         {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}},
         {1024 - 88, 768 - 48, 1024 - 8, 768 - 8}},
    };
    for (const LayoutCase& c : cases) {
        World w;
        UiSystem& s = install_ui(w);
        s.set_screen_size(c.screen);
        Object& cv = add_canvas(w, "Canvas");
        cv.get<Canvas>()->screen_match = c.match;
        Object& e = add_element(cv, "e", c.box.size);
        RectTransform& r = rect_of(e);
        r.anchor_min = c.box.anchor_min;
        r.anchor_max = c.box.anchor_max;
        r.pivot = c.box.pivot;
        r.anchored_position = c.box.position;
        s.layout(w);
        const Vec4 b = bounds(e);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(b[k], c.expected[k], 0.01f) << c.what << " " << k;
        // The element's world position is its pivot on screen.
        const Vec2 pivot_on_screen{c.expected.x + (c.expected.z - c.expected.x) * c.box.pivot.x,
                                   c.expected.y + (c.expected.w - c.expected.y) * c.box.pivot.y};
        EXPECT_NEAR(e.position().x, pivot_on_screen.x, 0.01f) << c.what;
        EXPECT_NEAR(e.position().y, pivot_on_screen.y, 0.01f) << c.what;
    }
}

TEST_F(UiFixture, NestedElementsFollowTheirParentsRotationAndScale) {
    Object& cv = canvas();
    Object& panel = element(cv, "panel", {.size = {400, 200}});
    Object& child = element(panel, "child", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {40, 20}});
    // Rotated a quarter turn anticlockwise about its pivot (the screen centre).
    panel.set_local_euler_angles({0, 0, 90});
    const Vec4 b = bounds(child);
    // The child's top-right corner sat at (840, 460); it now sits at (540, 560).
    EXPECT_NEAR(b.x, 540, 0.01f);
    EXPECT_NEAR(b.w, 560, 0.01f);
    panel.set_local_euler_angles({0, 0, 0});
    panel.set_local_scale({2, 2, 1});
    const Vec4 s = bounds(child);
    EXPECT_NEAR(s.z, 640 + 400, 0.01f);
    EXPECT_NEAR(s.w, 360 + 200, 0.01f);
}

TEST_F(UiFixture, SettingAnchoredPositionMovesTheElementAtOnce) {
    Object& cv = canvas();
    Object& knob = element(cv, "knob", {.size = {20, 20}});
    rect_of(knob).set_anchored_position({80, -80});
    EXPECT_NEAR(rect_of(knob).screen_center().x, 720, 0.01f);
    EXPECT_NEAR(rect_of(knob).screen_center().y, 280, 0.01f);
}

/// Area of the draw list's quads (each drawn as triangles 0-1-2 and 0-2-3).
float drawn_area(const DrawList& dl) {
    auto tri = [](Vec2 a, Vec2 b, Vec2 c) {
        return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    };
    float sum = 0;
    for (const DrawQuad& q : dl.quads)
        sum += tri(q.pos[0], q.pos[1], q.pos[2]) + tri(q.pos[0], q.pos[2], q.pos[3]);
    return sum;
}

TEST_F(UiFixture, FilledImagesCoverTheirFillAmount) {
    Object& cv = canvas();
    Image* img = element(cv, "gauge", {.size = {200, 100}}).get<Image>();
    img->type = ImageType::Filled;
    // Radial fills cover f of the area at quarter turns, whatever the rectangle's shape.
    for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360})
        for (int origin : {0, 1, 2, 3})
            for (float f : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
                img->fill_method = m;
                img->fill_origin = m == FillMethod::Radial360 ? origin : origin % 2;
                img->fill_amount = f;
                img->fill_clockwise = origin != 1;
                ui.rebuild(world);
                EXPECT_NEAR(drawn_area(*ui_draw_list(world)), 20000 * f, 0.5f)
                    << int(m) << " origin " << origin << " fill " << f;
            }
}

}  // namespace
}  // namespace ui_test
