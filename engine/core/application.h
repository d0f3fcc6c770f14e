#pragma once
// The application around the world: the kind of device it runs on and the game's own quit
// request, which the shells read once a frame.
#include "engine/core/world.h"

namespace engine {

/// A desktop (keyboard, mouse, controller; the player closes the window) or a touch device
/// whose back key leaves the game from its menu.
enum class Platform { Desktop, Touch };

class Application : public System {
  public:
    Platform platform = Platform::Desktop;
    bool quit_requested() const { return quit_; }
    /// Asks the shell to end the run after this frame; logged once as "app quit".
    void quit(World& w);

  private:
    bool quit_ = false;
};

/// The world's application record, made on first use.
Application& application(World& w);

}  // namespace engine
