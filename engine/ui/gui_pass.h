#pragma once
// The immediate-mode GUI's state during one frame's pass (see gui.h for the calls).
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/gui.h"

namespace engine::ui {

class ImmediateGui {
  public:
    /// Makes this the GUI the calls of gui.h talk to, reading this frame's pointer.
    void begin(World& w, DrawList& list, Vec2 screen);
    void end();
    static ImmediateGui* current();

    struct Group {
        Vec2 offset{0};
        int clip = -1;
    };
    DrawList* list = nullptr;
    Vec2 screen{1280, 720};
    gui::Matrix matrix{1};
    Color tint{1};
    gui::SkinRef skin;
    std::vector<Group> groups;
    Vec2 pointer{-1e9f};  // window pixels
    bool pressed_now = false, released_now = false, held = false;
    int next_id = 1;
    int hot = 0;  // the control the pointer went down on, across frames
    TextLayout scratch;
};

}  // namespace engine::ui
