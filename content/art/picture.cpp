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

void Picture::shape(Color c, const std::function<float(float, float)>& distance) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const float d = distance(x + 0.5f, y + 0.5f);
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f) * c.a;
            if (cover <= 0) continue;
            float* px = &rgba_[(static_cast<size_t>(y) * w_ + x) * 4];
            const float out_a = cover + px[3] * (1 - cover);
            for (int k = 0; k < 3; ++k)
                px[k] = out_a > 0 ? (c[k] * cover + px[k] * px[3] * (1 - cover)) / out_a : 0;
            px[3] = out_a;
        }
}

void Picture::rounded_rect(Vec2 min, Vec2 max, float r, Color c) {
    const Vec2 centre = (min + max) * 0.5f, half = (max - min) * 0.5f - Vec2(r);
    shape(c, [=](float x, float y) {
        const Vec2 q = glm::abs(Vec2(x, y) - centre) - half;
        return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
    });
}

void Picture::circle(Vec2 centre, float radius, Color c) {
    shape(c, [=](float x, float y) { return glm::distance(Vec2(x, y), centre) - radius; });
}

void Picture::ring(Vec2 centre, float radius, float thickness, Color c) {
    shape(c, [=](float x, float y) {
        return std::fabs(glm::distance(Vec2(x, y), centre) - radius) - thickness / 2;
    });
}

void Picture::line(Vec2 a, Vec2 b, float thickness, Color c) {
    shape(c, [=](float x, float y) {
        const Vec2 p(x, y), ab = b - a;
        const float t =
            std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
        return glm::distance(p, a + ab * t) - thickness / 2;
    });
}

void Picture::triangle(Vec2 a, Vec2 b, Vec2 c, Color colour) {
    // Inside is where every edge's outward distance is negative, whatever the winding.
    const float winding = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) >= 0 ? 1.0f : -1.0f;
    shape(colour, [=](float x, float y) {
        const Vec2 p(x, y);
        auto edge = [&](Vec2 e0, Vec2 e1) {
            const Vec2 e = e1 - e0;
            return glm::dot(p - e0, glm::normalize(Vec2(e.y, -e.x)) * winding);
        };
        return std::max({edge(a, b), edge(b, c), edge(c, a)});
    });
}

engine::ui::TextureRef Picture::texture(std::string name) const {
    std::vector<uint8_t> bytes(rgba_.size());
    for (size_t i = 0; i < rgba_.size(); ++i)
        bytes[i] = static_cast<uint8_t>(std::clamp(rgba_[i], 0.0f, 1.0f) * 255 + 0.5f);
    auto t = std::make_shared<engine::render::Texture>(std::move(name), w_, h_);
    t->set_pixels(w_, h_, std::move(bytes));
    return t;
}

engine::ui::SpriteRef Picture::sprite(std::string name) const {
    return engine::ui::make_sprite(texture(name), name);
}

}  // namespace content::art
