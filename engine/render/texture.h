#pragma once
// Pictures for materials: loaded from PNG files, made in code, or render targets that a
// camera draws into. Plain data, headless too; the renderer uploads the pixels the first
// time a texture is drawn and again whenever its version grows.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/content_version.h"

namespace engine {
class EventLog;
}

namespace engine::render {

enum class Filter : uint8_t { Nearest, Linear };
enum class Wrap : uint8_t { Repeat, Clamp };

class Texture {
  public:
    Texture(std::string name, int width, int height);

    std::string name;  ///< file path or a name given in code
    Filter filter = Filter::Linear;
    Wrap wrap = Wrap::Repeat;

    int width() const { return width_; }    ///< pixels
    int height() const { return height_; }  ///< pixels
    /// RGBA8, rows from the top of the picture; empty for render targets.
    const std::vector<uint8_t>& pixels() const { return rgba_; }
    /// Replaces the picture (rows from the top); a size that does not match is refused.
    bool set_pixels(int width, int height, std::vector<uint8_t> rgba);
    Color pixel(int x, int y) const;  ///< (0, 0) is the top-left pixel
    void set_pixel(int x, int y, Color c);
    uint64_t version() const { return version_; }

    /// True for a texture that cameras draw into; it has no pixels on the CPU side.
    bool is_render_target() const { return render_target_; }
    /// True for the magenta stand-in of a picture that could not be loaded.
    bool is_placeholder() const { return placeholder_; }

  private:
    friend std::shared_ptr<Texture> render_target(std::string, int, int);
    friend std::shared_ptr<Texture> placeholder_texture(std::string);
    int width_, height_;
    std::vector<uint8_t> rgba_;
    uint64_t version_ = fresh_version();
    bool render_target_ = false;
    bool placeholder_ = false;
};
/// Shared by every material that shows it; lives while any holds it.
using TextureRef = std::shared_ptr<Texture>;

/// The colour of missing pictures.
inline constexpr Color kPlaceholderColor{1, 0, 1, 1};

/// Loads a PNG (or another format stb_image reads); a relative path not found from the
/// working folder is looked up in the asset folder. The same path gives the same texture
/// while it is alive. A missing or damaged file writes one line to `log` and gives a
/// magenta placeholder named after the path.
TextureRef load_texture(const std::string& path, EventLog& log);
/// A magenta stand-in, `name` for logs.
TextureRef placeholder_texture(std::string name);
/// One colour, `width` × `height` pixels.
TextureRef solid_texture(std::string name, int width, int height, Color c);
/// Squares of two colours, `cells` across each way.
TextureRef checker_texture(std::string name, int width, int height, Color a, Color b,
                           int cells = 8);
/// A texture that cameras draw into, `width` × `height` pixels; findable by its name.
TextureRef render_target(std::string name, int width, int height);
/// A live render target or loaded file of that name or path, or nullptr.
TextureRef find_texture(std::string_view name);

}  // namespace engine::render
