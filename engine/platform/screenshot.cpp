#include <stb_image_write.h>

#include <fmt/format.h>

#include "engine/platform/shell.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/ui/ui_system.h"

namespace engine::platform {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kFrozenGrace = 10;  // real seconds past the mark before giving up on game time
constexpr double kDrawnTail =
    0.25;  // seconds drawn before the shot, so that mirrors have a picture

bool fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

}  // namespace

bool take_screenshot(World& w, const std::string& path, double at_seconds, int width, int height,
                     std::string* error) {
    if (width < 1 || height < 1 || width > 16384 || height > 16384)
        return fail(error, fmt::format("screenshot size {} x {} is not usable", width, height));
    WindowOptions o;
    o.width = width;
    o.height = height;
    o.hidden = true;
    o.vsync = false;
    std::string why;
    auto window = Window::open(o, why);
    if (!window) return fail(error, window_failure_message(why));

    auto& rs = render::render_system(w);
    auto owned = std::make_unique<render::gl::GlRenderer>();
    render::gl::GlRenderer& gl = *owned;
    gl.set_offscreen(width, height, rs.settings.msaa_samples);
    set_screen_size(w, Vec2(width, height));
    if (auto* ui = ui::ui_system(w)) ui->run_gui = true;

    // Frames run without drawing until shortly before the mark.
    const double start = w.clock().time(), real_start = w.clock().unscaled_time();
    while (w.clock().time() - start < at_seconds) {
        const double real = w.clock().unscaled_time() - real_start;
        if (real > at_seconds + kFrozenGrace) {
            w.log().line(
                fmt::format("screenshot: game time stood still; taken after {:.2f} s", real));
            break;
        }
        if (owned && (w.clock().time() - start >= at_seconds - kDrawnTail || real >= at_seconds))
            rs.set_backend(std::move(owned));
        w.frame(kFrame);
    }
    if (owned) rs.set_backend(std::move(owned));
    w.frame(kFrame);  // the frame that is kept
    std::vector<uint8_t> pixels = gl.read_pixels();
    rs.set_backend(nullptr);

    if (pixels.empty()) return fail(error, "nothing was drawn");
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // a screenshot is opaque
    // The game's pictures are mostly flat colour: rows left unfiltered pack as small as with
    // the writer's search for the best filter of every row, in a third of the time.
    stbi_write_force_png_filter = 0;
    if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4))
        return fail(error, fmt::format("cannot write {}", path));
    w.log().line(fmt::format("screenshot: {} ({} x {})", path, width, height));
    return true;
}

}  // namespace engine::platform
