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

namespace ui_test {
namespace {

TEST_F(UiFixture, ExpandingCanvasesHoldTheirWholeReferenceOnEveryShape) {
    const Vec2 screens[] = {{1024, 768}, {1280, 720}, {1920, 1080}, {2560, 1080}, {720, 1280}};
    Canvas& c = *canvas().get<Canvas>();
    for (Vec2 screen : screens) {
        const Vec2 units = screen / c.scale_for(screen);
        EXPECT_GE(units.x, 1280 - 0.01f) << screen.x << "x" << screen.y;
        EXPECT_GE(units.y, 720 - 0.01f) << screen.x << "x" << screen.y;
        EXPECT_NEAR(std::min(units.x - 1280, units.y - 720), 0, 0.01f);
    }
}

struct SliceCase {
    const char* what;
    Vec2 screen;
    Vec2 size;          // canvas units
    Vec2 object_scale;  // the element's own scale
    float corner;       // expected corner side in window pixels
    size_t parts = 9;   // quads drawn: no middle row when the corners meet
};

TEST_F(UiFixture, SlicedCornersStayRoundHoweverTheImageIsStretched) {
    auto sprite = std::make_shared<Sprite>(
        *make_sprite(render::solid_texture("panel", 64, 64, Color(1)), "panel"));
    sprite->border = Vec4(16);
    const SliceCase cases[] = {
        {"wide", {1280, 720}, {400, 60}, {1, 1}, 16},
        {"tall", {1280, 720}, {60, 400}, {1, 1}, 16},
        {"canvas scaled 1.5", {1920, 1080}, {400, 60}, {1, 1}, 24},
        {"element stretched sideways", {1280, 720}, {100, 60}, {3, 1}, 16},
        {"element stretched upwards", {1280, 720}, {100, 60}, {1, 2}, 16},
        {"element scaled down", {1280, 720}, {100, 60}, {0.5f, 0.5f}, 8},
        {"too low for the border", {1280, 720}, {400, 20}, {1, 1}, 10, 6},
    };
    for (const SliceCase& c : cases) {
        World w;
        UiSystem& s = install_ui(w);
        s.set_screen_size(c.screen);
        Object& e = add_element(add_canvas(w, "Canvas"), "panel", c.size);
        e.set_local_scale({c.object_scale, 1});
        auto* img = e.add<Image>();
        img->sprite = sprite;
        img->type = ImageType::Sliced;
        s.rebuild(w);
        const DrawList& dl = *ui_draw_list(w);
        const size_t n = dl.quads.size();
        ASSERT_EQ(n, c.parts) << c.what;
        // Corners: both ends of the bottom and the top rows, each a square on screen
        // showing the picture's 16-pixel corner.
        for (size_t k : {size_t(0), size_t(2), n - 3, n - 1}) {
            const DrawQuad& q = dl.quads[k];
            EXPECT_NEAR(std::abs(q.pos[2].x - q.pos[0].x), c.corner, 0.01f) << c.what << " " << k;
            EXPECT_NEAR(std::abs(q.pos[0].y - q.pos[1].y), c.corner, 0.01f) << c.what << " " << k;
            EXPECT_NEAR(std::abs(q.uv[2].x - q.uv[0].x), 0.25f, 1e-4f) << c.what;
            EXPECT_NEAR(std::abs(q.uv[0].y - q.uv[1].y), 0.25f, 1e-4f) << c.what;
        }
        // All nine together cover the element.
        EXPECT_NEAR(drawn_area(dl),
                    c.size.x * c.size.y * c.object_scale.x * c.object_scale.y *
                        (c.screen.x / 1280) * (c.screen.y / 720),
                    1.0f)
            << c.what;
    }
}

}  // namespace
}  // namespace ui_test
