#include "engine/ui/texture.h"

#include <algorithm>

namespace engine::ui {

TextureRef solid_texture(std::string name, int width, int height, Color color) {
    auto t = std::make_shared<UiTexture>();
    t->name = std::move(name);
    t->width = std::max(1, width);
    t->height = std::max(1, height);
    auto byte = [](float c) {
        return static_cast<uint8_t>(std::clamp(c, 0.0f, 1.0f) * 255 + 0.5f);
    };
    const uint8_t px[4] = {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    t->rgba.resize(static_cast<size_t>(t->width) * t->height * 4);
    for (size_t i = 0; i < t->rgba.size(); i += 4) std::copy(px, px + 4, t->rgba.begin() + i);
    t->version = 1;
    return t;
}

SpriteRef make_sprite(TextureRef texture, std::string name) {
    auto s = std::make_shared<Sprite>();
    if (name.empty() && texture) name = texture->name;
    s->texture = std::move(texture);
    s->name = std::move(name);
    return s;
}

}  // namespace engine::ui
