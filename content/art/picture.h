#pragma once
// Small pictures painted in code for the cockpit: switch faces, pedals, the steering
// wheel, hint arrows, the gear gate. Shapes are anti-aliased by their distance fields.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/texture.h"

namespace content::art {

/// Signed distance from a box, `q` being a point's distance beyond the box's half size along
/// each axis (negative inside).
inline float box_distance(engine::Vec2 q) {
    if (q.x <= 0 && q.y <= 0) return std::max(q.x, q.y);  // inside: no root to take
    return glm::length(glm::max(q, engine::Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f);
}

class Picture {
  public:
    Picture(int width, int height, engine::Color fill = {0, 0, 0, 0});
    int width() const { return w_; }
    int height() const { return h_; }

    /// Paints `c` where `distance(x, y)` (pixels, < 0 inside) is inside, blending the edge.
    /// Only pixels whose centres lie within `min`..`max` (pixels) are looked at: a shape
    /// that reaches no further paints the same as over the whole picture.
    template <class Distance>
    void shape(engine::Color c, Distance distance, engine::Vec2 min = engine::Vec2(-1e9f),
               engine::Vec2 max = engine::Vec2(1e9f));
    void rounded_rect(engine::Vec2 min, engine::Vec2 max, float radius, engine::Color c);
    void circle(engine::Vec2 centre, float radius, engine::Color c);
    void ring(engine::Vec2 centre, float radius, float thickness, engine::Color c);
    void line(engine::Vec2 a, engine::Vec2 b, float thickness, engine::Color c);
    void triangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Color colour);

    engine::ui::TextureRef texture(std::string name) const;
    engine::ui::SpriteRef sprite(std::string name) const;

  private:
    void blend(float* px, engine::Color c, float cover);
    int w_, h_;
    std::vector<float> rgba_;  // straight alpha, rows from the top
};

template <class Distance>
void Picture::shape(engine::Color c, Distance distance, engine::Vec2 min, engine::Vec2 max) {
    // Pixel x's centre is x + 0.5: the first and last pixels whose centres are inside.
    auto first = [](float v) { return static_cast<int>(std::max(std::ceil(v - 0.5f), -1.0f)); };
    auto last = [](float v, int n) {
        return static_cast<int>(std::min(std::floor(v - 0.5f), static_cast<float>(n)));
    };
    const int x0 = std::max(first(min.x), 0), x1 = std::min(last(max.x, w_), w_ - 1);
    const int y0 = std::max(first(min.y), 0), y1 = std::min(last(max.y, h_), h_ - 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f) * c.a;
            if (cover > 0) blend(&rgba_[(static_cast<size_t>(y) * w_ + x) * 4], c, cover);
        }
}

inline void Picture::blend(float* px, engine::Color c, float cover) {
    if (cover == 1) {  // covered whole: what the blend below gives, without its divisions
        for (int k = 0; k < 3; ++k) px[k] = c[k];
        px[3] = 1;
        return;
    }
    const float out_a = cover + px[3] * (1 - cover);
    for (int k = 0; k < 3; ++k)
        px[k] = out_a > 0 ? (c[k] * cover + px[k] * px[3] * (1 - cover)) / out_a : 0;
    px[3] = out_a;
}

}  // namespace content::art
