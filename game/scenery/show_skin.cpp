/*
 * Draws each style of a skin as a toggle in a window, and opens or closes that view. on_gui has
 * SkinGrid work out all the places first, then pairs place i with style i.
 */
#include "game/scenery/show_skin.h"

#include <cctype>

namespace game {

namespace gui = engine::gui;

void ShowSkin::describe(engine::TypeBuilder<ShowSkin>& t) {
    t.field("elemWidth", &ShowSkin::elemWidth)
        .field("elemHeight", &ShowSkin::elemHeight)
        .field("testBool", &ShowSkin::testBool)
        .field("selection", &ShowSkin::selection);
}

std::vector<gui::Rect> SkinGrid::place(size_t count) const {
    std::vector<gui::Rect> out;
    int column = 0, row = 0;
    for (size_t i = 0; i < count; ++i) {
        out.push_back({float(column) * (elem_width + 20) + padding.left,
                       float(row) * (elem_height + 15) + padding.top, elem_width, elem_height});
        ++column;
        // Tested after placing, so a row holds at least one element. At a screen width of 800,
        // elements of 100 and no right padding the limit is 660: column 5 starts at 600 and fits,
        // column 6 would start at 720 and wraps.
        if (float(column) * (elem_width + 20) > screen_width - elem_width - 40 - padding.right) {
            column = 0;
            ++row;
        }
    }
    return out;
}

void ShowSkin::on_gui() {
    gui::set_skin(skin);
    const gui::GuiSkin& s = gui::skin();
    const engine::Vec2 screen = gui::screen_size();
    const gui::GuiStyle& window = s.style("window");
    gui::begin_group({30, 20, screen.x - 60, screen.y - 40}, gui::Content(s.name), window);
    const SkinGrid grid{elemWidth, elemHeight, screen.x, window.padding};
    const std::vector<gui::Rect> at = grid.place(s.styles.size());
    for (size_t i = 0; i < s.styles.size(); ++i) {
        std::string label = s.styles[i].name;
        // toupper is undefined for negative values, which a plain char may hold, hence the cast.
        for (char& c : label) c = char(std::toupper(static_cast<unsigned char>(c)));
        testBool = gui::toggle(at[i], testBool, gui::Content(label, testIcon), s.styles[i]);
    }
    gui::end_group();
}

void toggle_skin_viewer(engine::World& w) {
    if (engine::Object* open = w.find_any("ShowSkin")) {
        open->destroy();
        return;
    }
    w.create("ShowSkin")->add<ShowSkin>();
}

}  // namespace game
