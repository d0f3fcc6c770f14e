#pragma once
// The immediate-mode GUI: call these from Component::on_gui, which the UI runs once a
// frame after late update. Coordinates are window pixels with the origin at the top-left
// and y down; the GUI matrix (rotations about a pivot) and open groups (offset and clip)
// apply to drawing and to pointer tests alike. Outside on_gui the calls draw nothing and
// report no clicks. What they draw goes on top of every canvas, in call order.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/ui/rect.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/texture.h"

namespace engine::gui {

using ui::Rect;
/// 2-D affine transform of window pixels (column vectors, z = 1).
using Matrix = glm::mat3;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;  ///< pixels
};

/// How a style looks in one state.
struct StyleState {
    ui::TextureRef background;  ///< empty: nothing behind the content
    Color background_color{1};  ///< tint of the background texture
    Color text_color{0.9f, 0.9f, 0.9f, 1};
};

struct GuiStyle {
    std::string name;
    StyleState normal, hover, active, on_normal, on_hover, on_active;
    RectOffset padding;
    int font_size = 14;  ///< pixels
    ui::TextAnchor alignment = ui::TextAnchor::UpperLeft;
    bool wrap = false;
};

/// A named set of styles. Styles keep the order they were added in.
class GuiSkin {
  public:
    std::string name;
    std::vector<GuiStyle> styles;

    GuiStyle& add(GuiStyle s);
    /// The style of that name, or nullptr.
    const GuiStyle* find(std::string_view style_name) const;
    /// The style of that name; a style that draws nothing when it is missing.
    const GuiStyle& style(std::string_view style_name) const;
};
using SkinRef = std::shared_ptr<GuiSkin>;

/// The skin used until a component sets another: "box", "button", "toggle", "label",
/// "window" and "textfield".
SkinRef default_skin();

/// What a control shows: a text, an image, or both (image first).
struct Content {
    std::string text;
    ui::TextureRef image;
    Content() = default;
    Content(std::string t) : text(std::move(t)) {}
    Content(const char* t) : text(t) {}
    Content(std::string t, ui::TextureRef i) : text(std::move(t)), image(std::move(i)) {}
};

void set_skin(SkinRef skin);  ///< for the rest of this frame's GUI pass; nullptr: default
const GuiSkin& skin();
Matrix matrix();
void set_matrix(const Matrix& m);
/// Rotates what follows by `degrees` (clockwise on screen) about `pivot` (window pixels).
void rotate_around_pivot(float degrees, Vec2 pivot);
/// Window size in pixels.
Vec2 screen_size();
/// Tint multiplied into everything drawn.
void set_color(Color c);

void draw_texture(const Rect& r, const ui::TextureRef& texture);
void box(const Rect& r, const Content& c, const GuiStyle& style);
void box(const Rect& r, const Content& c);
void label(const Rect& r, const Content& c, const GuiStyle& style);
void label(const Rect& r, const Content& c);
/// True in the frame the button is clicked (pressed and released over it).
bool button(const Rect& r, const Content& c, const GuiStyle& style);
bool button(const Rect& r, const Content& c);
/// The new state: flipped in the frame the toggle is clicked.
bool toggle(const Rect& r, bool value, const Content& c, const GuiStyle& style);
bool toggle(const Rect& r, bool value, const Content& c);
/// Starts a group: what follows is offset to the group's corner and clipped to it.
void begin_group(const Rect& r, const Content& c, const GuiStyle& style);
void begin_group(const Rect& r, const Content& c = {});
void end_group();

}  // namespace engine::gui
