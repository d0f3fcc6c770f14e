#pragma once
// Things a UI element shows: images, raw images (and texts, in text.h). A graphic draws
// itself into the frame's draw list and is what pointers hit.
#include "engine/core/component.h"
#include "engine/reflect/describe.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/rect.h"
#include "engine/ui/texture.h"

namespace engine::ui {

/// Everything a graphic needs to put quads into the draw list.
struct DrawContext {
    DrawList& list;
    Mat4 to_screen{1};  ///< local units → screen points (y up)
    float screen_height = 720;
    float alpha = 1;  ///< canvas-group alpha
    int clip = -1;
    float pixel_scale = 1;  ///< pixels per canvas unit on this canvas

    Vec2 to_window(Vec2 local) const;
    /// One quad from four local corners (bottom-left, top-left, top-right, bottom-right).
    void quad(const Vec2 (&local)[4], const Vec2 (&uv)[4], Color color, QuadSource source,
              const render::Texture* texture);
};

class Graphic : public Component {
  public:
    Color color{1};              ///< straight-alpha tint
    bool raycast_target = true;  ///< false: pointers go through it

    virtual void draw(DrawContext& ctx, const Rect& rect) = 0;
    /// A graphic always has a rectangle to fill.
    void on_create() override;
    /// Colour as drawn: `color` times the control's tint (pressed, disabled).
    Color drawn_color() const { return color * tint_; }
    void set_tint(Color t) { tint_ = t; }

  protected:
    template <class T>
    static void describe_graphic(TypeBuilder<T>& t) {
        t.field("color", static_cast<Color T::*>(&Graphic::color))
            .field("raycastTarget", static_cast<bool T::*>(&Graphic::raycast_target));
    }

  private:
    Color tint_{1};
};

/// Simple: the sprite stretched over the rectangle. Sliced: its border kept at its own size
/// and round on screen (under any scale of the element), the middle stretched. Filled: part
/// of the sprite stretched, by `fill_amount`.
enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
/// Where filling starts: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
/// Radial360 0 bottom, 1 right, 2 top, 3 left.
using FillOrigin = int;

/// A sprite stretched over the element's rectangle, optionally only partly filled.
class Image : public Graphic {
    JIAKAO_COMPONENT(Image)
  public:
    SpriteRef sprite;  ///< empty: plain colour
    ImageType type = ImageType::Simple;
    FillMethod fill_method = FillMethod::Horizontal;
    FillOrigin fill_origin = 0;
    float fill_amount = 1;       ///< 0..1 of the picture shown when filled
    bool fill_clockwise = true;  ///< radial fill direction on screen

    void draw(DrawContext& ctx, const Rect& rect) override;
};

/// A texture shown through a texture rectangle (moved to scroll it).
class RawImage : public Graphic {
    JIAKAO_COMPONENT(RawImage)
  public:
    TextureRef texture;        ///< empty: plain colour
    Vec4 uv_rect{0, 0, 1, 1};  ///< x, y, width, height in texture units, y from the top

    void draw(DrawContext& ctx, const Rect& rect) override;
};

}  // namespace engine::ui
