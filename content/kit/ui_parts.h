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
engine::ui::Image& image(engine::Object& o, const engine::ui::SpriteRef& s,
                         engine::Color c = {1, 1, 1, 1});
/// A text that pointers pass through.
engine::ui::Text& text(engine::Object& o, const std::string& s, int size,
                       engine::Color c = {1, 1, 1, 1},
                       engine::ui::TextAnchor align = engine::ui::TextAnchor::MiddleCenter);
/// A text filling its parent.
engine::ui::Text& label(engine::Object& parent, const char* name, const std::string& s, int size,
                        engine::Color c = {1, 1, 1, 1},
                        engine::ui::TextAnchor align = engine::ui::TextAnchor::MiddleCenter);

}  // namespace content::kit
