#include "content/car/car_handles.h"

#include <fmt/format.h>

#include <cmath>
#include <mutex>

#include "content/art/picture.h"

namespace content {
namespace {

using engine::Color;
using engine::Vec2;
using C = game::CarControleScriptAndroid;

/// One wheel's look: its rim, spokes and hub.
struct HandleLook {
    engine::ui::SpriteRef C::*field;
    float rim_px;  ///< rim thickness, pixels of the 320 px picture
    int spokes;    ///< 2, 3 or 4, the first pointing down
    float hub_px;  ///< hub radius, pixels
    Color rim, spoke, hub;
    bool flat_bottom;  ///< the racing wheels' cut rim
};
// clang-format off
const HandleLook kLooks[] = {
    {&C::Handle_1, 26, 3, 42, {0.13f, 0.13f, 0.15f, 1}, {0.16f, 0.16f, 0.18f, 1}, {0.2f, 0.2f, 0.23f, 1}, false},   // saloons
    {&C::Handle_3, 22, 4, 50, {0.1f, 0.1f, 0.11f, 1}, {0.3f, 0.3f, 0.32f, 1}, {0.25f, 0.25f, 0.28f, 1}, false},     // the bus: wide and flat
    {&C::Handle_4, 24, 3, 38, {0.22f, 0.2f, 0.2f, 1}, {0.55f, 0.56f, 0.58f, 1}, {0.3f, 0.3f, 0.32f, 1}, false},     // the city car
    {&C::Handle_5, 30, 3, 36, {0.08f, 0.08f, 0.09f, 1}, {0.7f, 0.55f, 0.1f, 1}, {0.12f, 0.12f, 0.12f, 1}, true},    // wedge and mid-engine
    {&C::Handle_6, 26, 2, 44, {0.15f, 0.12f, 0.1f, 1}, {0.2f, 0.2f, 0.22f, 1}, {0.2f, 0.2f, 0.23f, 1}, false},      // the hatchback
    {&C::Handle_7, 28, 4, 46, {0.25f, 0.16f, 0.1f, 1}, {0.62f, 0.62f, 0.65f, 1}, {0.15f, 0.15f, 0.17f, 1}, false},  // the large saloons: wood rim
    {&C::Handle_8, 30, 3, 40, {0.1f, 0.1f, 0.1f, 1}, {0.8f, 0.1f, 0.08f, 1}, {0.85f, 0.75f, 0.1f, 1}, true},        // sports cars
    {&C::Handle_9, 30, 3, 44, {0.05f, 0.06f, 0.12f, 1}, {0.5f, 0.55f, 0.65f, 1}, {0.1f, 0.12f, 0.2f, 1}, true},     // the hypercar
};
// clang-format on

engine::ui::SpriteRef paint(const HandleLook& l, int index) {
    constexpr float kSize = 320, c = kSize / 2, kRadius = 138;
    art::Picture p(320, 320);
    p.ring({c, c}, kRadius, l.rim_px, l.rim);
    if (l.flat_bottom)  // cut the bottom of the rim straight
        p.rounded_rect({c - 70, c + kRadius - l.rim_px}, {c + 70, c + kRadius + l.rim_px / 2}, 6,
                       l.rim);
    for (int k = 0; k < l.spokes; ++k) {
        // Spokes fan out from the bottom (y grows downwards): a single one down, a pair
        // sideways, a third one down between them.
        const float angle = l.spokes == 2   ? (k == 0 ? 190.0f : -10.0f)
                            : l.spokes == 4 ? 45.0f + 90.0f * k
                                            : (k == 0   ? 90.0f
                                               : k == 1 ? 190.0f
                                                        : -10.0f);
        const float a = glm::radians(angle);
        p.line({c, c}, {c + (kRadius - 6) * std::cos(a), c + (kRadius - 6) * std::sin(a)}, 24,
               l.spoke);
    }
    p.circle({c, c}, l.hub_px, l.hub);
    p.rounded_rect({c - 8, 4}, {c + 8, 34}, 4, {0.9f, 0.2f, 0.2f, 1});  // top-centre mark
    return p.sprite(fmt::format("Handle_{}", index));
}

}  // namespace

void wire_handles(C& car, engine::ui::Image& wheel) {
    static std::vector<engine::ui::SpriteRef> sprites;
    static std::once_flag painted;
    std::call_once(painted, [] {
        static const int kNumbers[] = {1, 3, 4, 5, 6, 7, 8, 9};
        for (size_t i = 0; i < std::size(kLooks); ++i)
            sprites.push_back(paint(kLooks[i], kNumbers[i]));
    });
    car.HandleObj = &wheel;
    for (size_t i = 0; i < std::size(kLooks); ++i) car.*kLooks[i].field = sprites[i];
}

}  // namespace content
