#pragma once
// A movie over everything else: its own canvas on top of every other, the picture as large
// as fits the screen at its own shape on a plain background, pointers stopped from reaching
// what lies below and the keys held from the game while it shows. It goes away when the
// movie ends, or, when it may be cancelled, at a touch, a click or any key.
#include <string>

#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/video/movie_player.h"

namespace engine::video {

/// How a full-screen movie may be left before its end.
enum class MovieCancel {
    None,     ///< it plays to its end
    OnInput,  ///< a touch, a mouse button or any key ends it
};

/// Sorting order of the full-screen movie's canvas: above every canvas of the game, whose
/// orders keep to 16 bits (the publisher's overlay takes the highest of them).
inline constexpr int kMovieSortingOrder = 1 << 16;

class FullScreenMovie : public Component {
    JIAKAO_COMPONENT(FullScreenMovie)
  public:
    Ref<MoviePlayer> player;
    Ref<ui::RawImage> picture;
    MovieCancel cancel = MovieCancel::OnInput;

    /// True from the start until the movie ends or is cancelled.
    bool showing() const { return object().active_in_hierarchy(); }
    void update() override;

  private:
    void fit();
};

/// Starts `path` full screen on `background`; the screen is a new root object
/// "FullScreenMovie", deactivated when the movie is over (at once for a file that cannot be
/// played).
FullScreenMovie& play_full_screen(World& w, const std::string& path, Color background,
                                  MovieCancel cancel);

}  // namespace engine::video
