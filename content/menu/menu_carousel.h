#pragma once
// The main menu's mode carousel: a card for each mode in the order the player opens them,
// each with its picture, name and lock, clicked into the carousel's `buttonclick`.
#include <span>

#include "content/art/menu_art.h"
#include "engine/core/world.h"
#include "game/menu/scroll_rect_snap.h"

namespace content::menu {

/// One card: its picture and words, and the loading-screen handler its launch calls.
struct ModeCard {
    const char* button;  ///< the card's object
    art::MenuMode picture;
    const char* name;     ///< the mode, as the player reads it
    const char* caption;  ///< a line below it
    const char* handler;  ///< operation of the launcher
};

/// The cards, as the player opens them: the skills test first.
std::span<const ModeCard> mode_cards();

/// Canvas units between the cards' centres.
inline constexpr float kCardSpacing = 300;

/// Builds "FullScroll" on `canvas`, its strip of cards and its centre marker, and the
/// carousel on it, with one `on_launch` a card for the scene to bind to the card's handler.
/// The fades the carousel shows and hides are the scene's to give it too.
game::ScrollRectSnap_CS& add_mode_carousel(engine::World& w, engine::Object& canvas);

}  // namespace content::menu
