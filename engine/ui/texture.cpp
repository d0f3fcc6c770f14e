/*
 * Builds a sprite around a texture, naming it after the texture when no name is given.
 */
#include "engine/ui/texture.h"

#include <algorithm>

namespace engine::ui {

SpriteRef make_sprite(TextureRef texture, std::string name) {
    auto s = std::make_shared<Sprite>();
    // Must come before texture is moved from below.
    if (name.empty() && texture) name = texture->name;
    s->texture = std::move(texture);
    s->name = std::move(name);
    return s;
}

}  // namespace engine::ui
