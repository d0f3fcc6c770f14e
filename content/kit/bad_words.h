#pragma once
// The sensitive-word filter's word list, the text resource "BadWord".
#include "engine/core/world.h"

namespace content::kit {

/// Adds the resource "BadWord" to the world's resource table.
void add_bad_words(engine::World& w);

}  // namespace content::kit
