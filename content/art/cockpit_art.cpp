/*
 * Paints the driver's controls as sprites from simple shapes, with no image files. Each public
 * function hands once() a name, a colour and a callback; the callback runs only when that pair has
 * no sprite yet, and later calls share the result. Callbacks lay shapes from back to front in
 * pixels, with y growing downwards, so the order of the calls decides what covers what.
 */
#include "content/art/cockpit_art.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "content/art/picture.h"

namespace content::art {

using engine::Color;
using engine::Vec2;

namespace {
const Color kRim{0.85f, 0.87f, 0.9f, 1};
const Color kDark{0.16f, 0.18f, 0.21f, 0.92f};

/// Paints each picture once a process and shares it after: pictures are never changed once
/// made, and a name and a colour say all that sets one apart.
engine::ui::SpriteRef once(const std::string& name, Color colour,
                           const std::function<engine::ui::SpriteRef()>& paint) {
    // The lock is held while painting, and std::mutex is not recursive, so a `paint` callback must
    // not call once() itself.
    static std::mutex guard;
    static std::map<std::pair<std::string, std::array<float, 4>>, engine::ui::SpriteRef> made;
    const std::lock_guard lock(guard);
    // operator[] adds an empty ref for a new key, and empty means not painted yet. If `paint`
    // throws, the entry stays empty and the next call tries again. Entries are never removed and
    // colours compare exactly, so each new shade adds a picture for good.
    auto& sprite = made[{name, {colour.r, colour.g, colour.b, colour.a}}];
    if (!sprite) sprite = paint();
    return sprite;
}
}  // namespace

engine::ui::SpriteRef switch_face(bool on, Color lit) {
    const char* name = on ? "switch_on" : "switch_off";
    return once(name, lit, [&] {
        Picture p(112, 112);
        p.rounded_rect({4, 4}, {108, 108}, 20, on ? lit : kDark);
        p.shape({1, 1, 1, on ? 0.9f : 0.35f}, [](float x, float y) {
            // a thin rim just inside the edge
            const Vec2 q = glm::abs(Vec2(x, y) - Vec2(56)) - Vec2(52 - 20);
            // d is 0 on the face's edge and negative inside, so the rim covers depths of 0.5 to
            // 3.5 pixels. At (106, 56), d is -2 and the result -1.5, the middle of the rim.
            const float d = box_distance(q) - 20;
            return std::fabs(d + 2) - 1.5f;
        });
        return p.sprite(name);
    });
}

engine::ui::SpriteRef signal_arrow(bool left, bool on) {
    const char* name = left ? (on ? "arrow_left_on" : "arrow_left_off")
                            : (on ? "arrow_right_on" : "arrow_right_off");
    return once(name, Color(0), [&] {
        Picture p(112, 112);
        p.rounded_rect({4, 4}, {108, 108}, 20, kDark);
        const Color c = on ? Color{0.2f, 0.95f, 0.3f, 1} : Color{0.45f, 0.48f, 0.5f, 1};
        // Mirrors the head about x = 56: the tip is at 16 for left and at 96 for right.
        const float s = left ? -1.0f : 1.0f;
        p.triangle({56 + s * 40, 56}, {56 + s * 4, 24}, {56 + s * 4, 88}, c);
        p.rounded_rect({left ? 56.0f : 22.0f, 46}, {left ? 90.0f : 56.0f, 66}, 3, c);
        return p.sprite(name);
    });
}

engine::ui::SpriteRef accelerator_pedal() {
    return once("accelerator", Color(0), [&] {
        Picture p(100, 200);
        p.rounded_rect({6, 6}, {94, 194}, 16, {0.22f, 0.23f, 0.25f, 1});
        // Seven ridges 10 pixels high, 24 apart; the last spans y 166 to 176, inside the pedal's
        // edge at 194.
        for (int i = 0; i < 7; ++i)
            p.rounded_rect({18, 22.0f + i * 24}, {82, 32.0f + i * 24}, 4, {0.42f, 0.43f, 0.46f, 1});
        return p.sprite("accelerator");
    });
}

engine::ui::SpriteRef brake_pedal() {
    return once("brake", Color(0), [&] {
        Picture p(170, 140);
        p.rounded_rect({6, 6}, {164, 134}, 18, {0.22f, 0.23f, 0.25f, 1});
        for (int i = 0; i < 5; ++i)
            p.rounded_rect({20, 20.0f + i * 22}, {150, 30.0f + i * 22}, 4,
                           {0.42f, 0.43f, 0.46f, 1});
        return p.sprite("brake");
    });
}

engine::ui::SpriteRef steering_wheel() {
    return once("steering_wheel", Color(0), [&] {
        const float size = 320, c = size / 2;
        Picture p(320, 320);
        p.ring({c, c}, 138, 26, {0.13f, 0.13f, 0.15f, 1});
        p.ring({c, c}, 138, 4, {0.3f, 0.3f, 0.33f, 1});
        p.line({c, c}, {c - 128, c - 20}, 24, {0.16f, 0.16f, 0.18f, 1});
        p.line({c, c}, {c + 128, c - 20}, 24, {0.16f, 0.16f, 0.18f, 1});
        p.line({c, c}, {c, c + 128}, 24, {0.16f, 0.16f, 0.18f, 1});
        // The hub comes after the spokes to hide where they meet.
        p.circle({c, c}, 42, {0.2f, 0.2f, 0.23f, 1});
        p.circle({c, c}, 16, kRim);
        p.rounded_rect({c - 8, 4}, {c + 8, 34}, 4, {0.9f, 0.2f, 0.2f, 1});  // top-centre mark
        return p.sprite("steering_wheel");
    });
}

engine::ui::SpriteRef hint_arrow() {
    return once("hint_arrow", Color(0), [&] {
        Picture p(56, 64);
        p.triangle({28, 62}, {4, 30}, {52, 30}, {1, 0.85f, 0.1f, 1});
        // The shaft runs 4 pixels into the head, which starts at y = 30, so no seam shows between
        // them.
        p.rounded_rect({18, 2}, {38, 34}, 4, {1, 0.85f, 0.1f, 1});
        return p.sprite("hint_arrow");
    });
}

engine::ui::SpriteRef gear_gate() {
    return once("gear_gate", Color(0), [&] {
        Picture p(200, 200);
        p.rounded_rect({4, 4}, {196, 196}, 22, kDark);
        const Color slot{0.05f, 0.05f, 0.06f, 1};
        for (float x : {30.0f, 100.0f, 170.0f}) p.line({x, 30}, {x, 170}, 14, slot);
        // The slots share one opaque colour, so the crossbar leaves no visible joins.
        p.line({30, 100}, {170, 100}, 14, slot);
        return p.sprite("gear_gate");
    });
}

engine::ui::SpriteRef gear_knob() {
    return once("gear_knob", Color(0), [&] {
        Picture p(64, 64);
        // The darker disc shows as a 6 pixel rim around the lighter one.
        p.circle({32, 32}, 28, {0.1f, 0.1f, 0.12f, 1});
        p.circle({32, 32}, 22, {0.3f, 0.31f, 0.34f, 1});
        return p.sprite("gear_knob");
    });
}

engine::ui::SpriteRef panel(Color fill) {
    return once("panel", fill, [&] {
        Picture p(64, 64);
        p.rounded_rect({0, 0}, {64, 64}, 14, fill);
        // The corners are kept whole: drawn sliced, a panel of any shape has round corners.
        auto s = std::make_shared<engine::ui::Sprite>(*p.sprite("panel"));
        // The border must be at least the corner radius: 16 holds the whole 14 pixel arc, so
        // slicing never stretches it.
        s->border = engine::Vec4(16);
        return s;
    });
}

}  // namespace content::art
