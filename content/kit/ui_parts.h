#pragma once
// Short-hands for the game's canvases: elements placed by an anchor, texts, images.
#include <string>

#include "engine/ui/build.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace content::kit {

/// An element anchored at `anchor` (0..1 of the parent) with its pivot there too.
engine::Object& placed(engine::Object& parent, const char* name, engine::Vec2 anchor,
                       engine::Vec2 pos, engine::Vec2 size);
/// An image of `s`; sliced when the sprite has a border.
engine::ui::Image& image(engine::Object& o, const engine::ui::SpriteRef& s,
                         engine::Color c = {1, 1, 1, 1});
/// A text that pointers pass through; it shrinks rather than spill out of its rectangle.
engine::ui::Text& text(engine::Object& o, const std::string& s, int size,
                       engine::Color c = {1, 1, 1, 1},
                       engine::ui::TextAnchor align = engine::ui::TextAnchor::MiddleCenter);
/// A text filling its parent.
engine::ui::Text& label(engine::Object& parent, const char* name, const std::string& s, int size,
                        engine::Color c = {1, 1, 1, 1},
                        engine::ui::TextAnchor align = engine::ui::TextAnchor::MiddleCenter);

/// Canvas units a control's caption keeps clear of the control's sides.
inline constexpr engine::Vec2 kCaptionInset{8, 4};
/// A control's caption: one line inside the control, clear of its sides by
/// `kCaptionInset`, shrunk to fit.
engine::ui::Text& caption(engine::Object& control, const std::string& s, int size,
                          engine::Color c = {1, 1, 1, 1});

}  // namespace content::kit
