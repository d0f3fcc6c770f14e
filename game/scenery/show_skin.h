#pragma once
// A developer view of a UI skin: every style of it as a grid of toggles in a window, each
// showing the style's name in capitals with a test icon, drawn in that style.
#include "engine/core/world.h"
#include "engine/ui/gui.h"

namespace game {

class ShowSkin : public engine::Component {
    JIAKAO_COMPONENT(ShowSkin)
  public:
    engine::gui::SkinRef skin;  ///< empty: the default skin
    float elemWidth = 100;      ///< pixels
    float elemHeight = 30;      ///< pixels
    engine::ui::TextureRef testIcon;
    bool testBool = false;  ///< shared by every toggle
    int selection = 0;      ///< not read

    void on_gui() override;
};

/// Where ShowSkin places its elements: the element `i` of `count` in a window `screen_width`
/// wide with the window style's padding.
struct SkinGrid {
    float elem_width, elem_height, screen_width;
    engine::gui::RectOffset padding;
    std::vector<engine::gui::Rect> place(size_t count) const;
};

/// Opens the skin viewer over the scene (an object "ShowSkin"), or closes it when it is open.
void toggle_skin_viewer(engine::World& w);

}  // namespace game
