#pragma once
// Small pictures painted in code for the cockpit: switch faces, pedals, the steering
// wheel, hint arrows, the gear gate. Shapes are anti-aliased by their distance fields.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/texture.h"

namespace content::art {

class Picture {
  public:
    Picture(int width, int height, engine::Color fill = {0, 0, 0, 0});
    int width() const { return w_; }
    int height() const { return h_; }

    /// Paints `c` where `distance(x, y)` (pixels, < 0 inside) is inside, blending the edge.
    void shape(engine::Color c, const std::function<float(float x, float y)>& distance);
    void rounded_rect(engine::Vec2 min, engine::Vec2 max, float radius, engine::Color c);
    void circle(engine::Vec2 centre, float radius, engine::Color c);
    void ring(engine::Vec2 centre, float radius, float thickness, engine::Color c);
    void line(engine::Vec2 a, engine::Vec2 b, float thickness, engine::Color c);
    void triangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Color colour);

    engine::ui::TextureRef texture(std::string name) const;
    engine::ui::SpriteRef sprite(std::string name) const;

  private:
    int w_, h_;
    std::vector<float> rgba_;  // straight alpha, rows from the top
};

}  // namespace content::art
