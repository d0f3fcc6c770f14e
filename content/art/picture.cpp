#include "content/art/picture.h"

#include <algorithm>
#include <cmath>

namespace content::art {

using engine::Color;
using engine::Vec2;

Picture::Picture(int width, int height, Color fill)
    : w_(std::max(1, width)), h_(std::max(1, height)), rgba_(static_cast<size_t>(w_) * h_ * 4) {
    for (size_t i = 0; i < rgba_.size(); i += 4)
        for (int k = 0; k < 4; ++k) rgba_[i + k] = fill[k];
}

// The shapes whose distance is the true one look only at the pixels near their outline's
// box: beyond half a pixel from it they cover nothing.

void Picture::rounded_rect(Vec2 min, Vec2 max, float r, Color c) {
    const Vec2 centre = (min + max) * 0.5f, half = (max - min) * 0.5f - Vec2(r);
    shape(
        c,
        [=](float x, float y) {
            const Vec2 q = glm::abs(Vec2(x, y) - centre) - half;
            return box_distance(q) - r;
        },
        glm::min(min, max) - Vec2(1), glm::max(min, max) + Vec2(1));
}

void Picture::circle(Vec2 centre, float radius, Color c) {
    shape(
        c, [=](float x, float y) { return glm::distance(Vec2(x, y), centre) - radius; },
        centre - Vec2(radius + 1), centre + Vec2(radius + 1));
}

void Picture::ring(Vec2 centre, float radius, float thickness, Color c) {
    shape(
        c,
        [=](float x, float y) {
            return std::fabs(glm::distance(Vec2(x, y), centre) - radius) - thickness / 2;
        },
        centre - Vec2(radius + thickness / 2 + 1), centre + Vec2(radius + thickness / 2 + 1));
}

void Picture::line(Vec2 a, Vec2 b, float thickness, Color c) {
    shape(
        c,
        [=](float x, float y) {
            const Vec2 p(x, y), ab = b - a;
            const float t =
                std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
            return glm::distance(p, a + ab * t) - thickness / 2;
        },
        glm::min(a, b) - Vec2(thickness / 2 + 1), glm::max(a, b) + Vec2(thickness / 2 + 1));
}

void Picture::triangle(Vec2 a, Vec2 b, Vec2 c, Color colour) {
    // Inside is where every edge's outward distance is negative, whatever the winding. That
    // distance runs short beyond a sharp corner, so the whole picture is looked at.
    const float winding = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) >= 0 ? 1.0f : -1.0f;
    auto outward = [&](Vec2 e0, Vec2 e1) {
        const Vec2 e = e1 - e0;
        return glm::normalize(Vec2(e.y, -e.x)) * winding;
    };
    const Vec2 nab = outward(a, b), nbc = outward(b, c), nca = outward(c, a);
    shape(colour, [=](float x, float y) {
        const Vec2 p(x, y);
        return std::max({glm::dot(p - a, nab), glm::dot(p - b, nbc), glm::dot(p - c, nca)});
    });
}

engine::ui::TextureRef Picture::texture(std::string name) const {
    std::vector<uint8_t> bytes(rgba_.size());
    // Through a whole number, so that the loop runs on vectors.
    for (size_t i = 0; i < rgba_.size(); ++i)
        bytes[i] = static_cast<uint8_t>(
            static_cast<int>(std::min(std::max(rgba_[i], 0.0f), 1.0f) * 255 + 0.5f));
    auto t = std::make_shared<engine::render::Texture>(std::move(name), w_, h_);
    t->set_pixels(w_, h_, std::move(bytes));
    return t;
}

engine::ui::SpriteRef Picture::sprite(std::string name) const {
    return engine::ui::make_sprite(texture(name), name);
}

}  // namespace content::art
