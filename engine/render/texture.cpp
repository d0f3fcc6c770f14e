#include "engine/render/texture.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include <fmt/format.h>

#include "engine/audio/asset_root.h"
#include "engine/core/log.h"

namespace engine::render {
namespace {

uint8_t to_byte(float v) {
    // Rounds half away from zero, as lround does, without the library call.
    const float x = std::clamp(v, 0.0f, 1.0f) * 255.0f;
    // The cast drops the fraction and the comparison adds it back as 0 or 1: 0.5 gives 127.5, so
    // 127 + 1 = 128.
    const int whole = static_cast<int>(x);
    return static_cast<uint8_t>(whole + (x - static_cast<float>(whole) >= 0.5f));
}

// Live textures by name, for sharing loaded files and for finding render targets.
std::map<std::string, std::weak_ptr<Texture>, std::less<>>& by_name() {
    static std::map<std::string, std::weak_ptr<Texture>, std::less<>> m;
    return m;
}

void remember(const TextureRef& t) {
    auto& m = by_name();
    // Dead entries are cleared at each registration, so the table does not grow with textures long
    // gone. A name already present is then taken over by the new texture.
    std::erase_if(m, [](const auto& kv) { return kv.second.expired(); });
    m[t->name] = t;
}

TextureRef filled(std::string name, int w, int h, auto&& colour_at) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    auto t = std::make_shared<Texture>(std::move(name), w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->set_pixel(x, y, colour_at(x, y));
    return t;
}

}  // namespace

Texture::Texture(std::string n, int width, int height)
    : name(std::move(n)), width_(std::max(width, 1)), height_(std::max(height, 1)) {
    // Starts opaque white. The cast comes first so that the product is computed in size_t, not
    // int.
    rgba_.assign(static_cast<size_t>(width_) * height_ * 4, 255);
}

bool Texture::set_pixels(int width, int height, std::vector<uint8_t> rgba) {
    // The length must be exact, 16 bytes for 2 × 2; a refused call leaves the picture and version
    // unchanged.
    if (render_target_ || width < 1 || height < 1 ||
        rgba.size() != static_cast<size_t>(width) * height * 4)
        return false;
    width_ = width;
    height_ = height;
    rgba_ = std::move(rgba);
    version_ = fresh_version();
    return true;
}

Color Texture::pixel(int x, int y) const {
    // The empty check covers render targets, which have a size but no bytes to index.
    if (rgba_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return Color(0);
    const uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
    return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Texture::set_pixel(int x, int y, Color c) {
    if (rgba_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
    for (int i = 0; i < 4; ++i) p[i] = to_byte(c[i]);
    // Taken per pixel, so set_pixels is cheaper for a whole picture.
    version_ = fresh_version();
}

TextureRef load_texture(const std::string& path, EventLog& log) {
    // The key is the path as written, so two spellings of one file load two textures.
    if (auto it = by_name().find(path); it != by_name().end())
        if (auto t = it->second.lock()) return t;
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = nullptr;
    std::error_code ec;
    std::filesystem::path file = path;
    if (file.is_relative() && !std::filesystem::exists(file, ec) && !asset_root().empty())
        file = asset_root() / file;  // content names pictures relative to the asset folder
    const bool exists = std::filesystem::is_regular_file(file, ec);
    // The 4 makes stb_image deliver RGBA whatever the file holds, as set_pixels requires.
    if (exists) data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!data) {
        log.error(fmt::format("texture {}: {}; showing magenta instead", path,
                              exists ? stbi_failure_reason() : "file not found"));
        auto stand_in = placeholder_texture(path);
        remember(stand_in);  // asking again for the same path does not log again
        return stand_in;
    }
    auto t = std::make_shared<Texture>(path, w, h);
    // Copies the pixels out, so stb_image's buffer can be freed right after.
    t->set_pixels(w, h, std::vector<uint8_t>(data, data + static_cast<size_t>(w) * h * 4));
    stbi_image_free(data);
    remember(t);
    return t;
}

TextureRef placeholder_texture(std::string name) {
    auto t = filled(std::move(name), 4, 4, [](int, int) { return kPlaceholderColor; });
    t->placeholder_ = true;
    return t;
}

TextureRef solid_texture(std::string name, int width, int height, Color c) {
    auto t = std::make_shared<Texture>(std::move(name), std::max(width, 1), std::max(height, 1));
    const uint8_t px[4] = {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)};
    // Sized from the texture, not the arguments, because the constructor raises sizes below 1.
    std::vector<uint8_t> rgba(static_cast<size_t>(t->width()) * t->height() * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = px[i % 4];  // one colour, made once
    t->set_pixels(t->width(), t->height(), std::move(rgba));
    return t;
}

TextureRef checker_texture(std::string name, int width, int height, Color a, Color b, int cells) {
    cells = std::max(cells, 1);
    // Whole-pixel squares: width 64 with 8 cells gives 8, so (8, 0) is b and (8, 8) is a. A
    // remainder continues the pattern: width 10 with 4 cells gives squares of 2, five across.
    const int cw = std::max(width / cells, 1), ch = std::max(height / cells, 1);
    return filled(std::move(name), width, height,
                  [=](int x, int y) { return ((x / cw) + (y / ch)) % 2 ? b : a; });
}

TextureRef render_target(std::string name, int width, int height) {
    auto t = std::make_shared<Texture>(std::move(name), width, height);
    t->render_target_ = true;
    // Drops the white pixels the constructor made; set_pixels and set_pixel then refuse this
    // texture.
    t->rgba_.clear();
    remember(t);
    return t;
}

// Textures from solid_texture and checker_texture are not registered, so they are not found here.
TextureRef find_texture(std::string_view name) {
    auto it = by_name().find(name);
    return it == by_name().end() ? nullptr : it->second.lock();
}

}  // namespace engine::render
