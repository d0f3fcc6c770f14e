#pragma once
// The developer inspector on F1: Dear ImGui over the game picture, in the window only.
// Made by the windowed shell after the window and before the first frame; it draws as the
// renderer's last overlay and goes before the window does.
#include <memory>

#include "engine/core/world.h"
#include "engine/inspector/panel.h"

struct SDL_Window;
union SDL_Event;
struct ImGuiContext;

namespace engine::inspector {

class Inspector {
  public:
    Inspector(World& w, SDL_Window* window, void* gl_context);
    ~Inspector();
    Inspector(const Inspector&) = delete;
    Inspector& operator=(const Inspector&) = delete;

    void toggle();
    bool visible() const { return visible_; }
    Panel& panel() { return panel_; }
    /// Passes an event on while shown; true when the inspector keeps it from the game
    /// (pointer over its windows, typing into it). Releases always reach the game.
    bool handle(const SDL_Event& e);

  private:
    void draw(World& w);
    /// The gizmos' lines of this frame, seen through the first window camera.
    void draw_gizmos(World& w);

    World& world_;
    ImGuiContext* context_ = nullptr;
    Panel panel_;
    bool visible_ = false;
    bool font_loaded_ = false;
};

/// Loads a font with the Chinese characters the game's names and log use into the current
/// ImGui context, when the system has one; false leaves ImGui's own font.
bool add_chinese_font(float pixels);

}  // namespace engine::inspector
