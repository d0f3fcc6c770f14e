#pragma once
// The world's rendering service: sky, ambient light and fog settings, the window size, and
// the GPU backend that draws the cameras' pictures. Headless worlds have no backend and draw
// nothing; everything else here is plain data they share.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"

namespace engine::render {

enum class FogMode : uint8_t { Linear, Exp2 };

/// How much the picture may cost: low draws no shadows and no multisampling.
enum class Quality : uint8_t { Low, Medium, High };
/// "low", "medium", "high".
const char* quality_name(Quality q);
/// Reads one of the names above; false (and `q` untouched) for anything else.
bool parse_quality(std::string_view name, Quality& q);

struct DrawList;

struct RenderSettings {
    Color ambient{0.42f, 0.44f, 0.48f, 1};  ///< light from everywhere, added to every lit surface
    bool fog = true;                        ///< distance haze towards the sky's horizon colour
    FogMode fog_mode = FogMode::Linear;
    Color fog_color{0.74f, 0.83f, 0.93f, 1};
    float fog_start = 40;        ///< metres (linear)
    float fog_end = 700;         ///< metres (linear)
    float fog_density = 0.005f;  ///< per metre (exp2)
    Color sky_top{0.22f, 0.42f, 0.78f, 1};
    Color sky_horizon{0.74f, 0.83f, 0.93f, 1};
    Color sky_ground{0.36f, 0.36f, 0.34f, 1};
    bool sun_disc = true;   ///< the first sun shows in the sky as a disc with a glow
    float exposure = 0.9f;  ///< scales lit colours before the filmic tone curve
    // Set by set_quality: the sun's shadow over the area in front of the first window camera.
    Quality quality = Quality::High;
    bool shadows = true;
    int shadow_map_size = 2048;  ///< texels a side
    float shadow_distance = 70;  ///< metres covered by the shadow map, centred ahead of the camera
    int shadow_taps = 4;         ///< filtered depth comparisons a pixel: 1 or 4
    int msaa_samples = 4;        ///< samples a pixel asked of the window and offscreen pictures
    int anisotropy = 8;          ///< most samples of anisotropic filtering (1: off)
};

/// Sets the quality and what follows from it (shadows, their map and filter, multisampling).
void set_quality(RenderSettings& s, Quality q);

/// What drew the last frame.
struct FrameStats {
    int cameras = 0;
    int draw_calls = 0;
    int triangles = 0;
    int ui_quads = 0;
    int shadow_draw_calls = 0;  ///< of draw_calls, those drawing the sun's shadow map
    int instances = 0;          ///< meshes drawn by draw_calls (one draw may show many)
    // What the frame waited on before it could draw.
    int programs_built = 0;
    float program_ms = 0;  ///< compiling and linking them
    int textures_uploaded = 0;
    float upload_ms = 0;  ///< uploading textures and meshes, mipmaps made
};

/// Which way up the game wants the device held; a desktop window is always landscape.
enum class Orientation { Any, Portrait, LandscapeLeft, LandscapeRight };

/// What the game asked of the screen. The windowed shell applies it; headless runs keep it.
struct ScreenRequest {
    int width = 1280;  ///< pixels
    int height = 720;  ///< pixels
    bool fullscreen = false;
    bool never_sleep = true;  ///< keep the display awake while the game runs
    Orientation orientation = Orientation::Any;
    uint64_t version = 0;  ///< grows with every request
};

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    /// Draws every enabled camera, the UI and the overlays into the window (or the offscreen
    /// picture the backend was told to use).
    virtual void render(World& w) = 0;
    virtual FrameStats stats() const = 0;
};

class RenderSystem : public System {
  public:
    RenderSettings settings;

    /// Window pixels; 1280 × 720 until the shell says otherwise.
    Vec2 screen_size() const { return screen_size_; }
    void set_screen_size(Vec2 s) { screen_size_ = s; }

    const ScreenRequest& screen_request() const { return request_; }
    /// Asks for a window (or display mode) of `width` × `height` pixels.
    void set_resolution(int width, int height, bool fullscreen);
    void set_never_sleep(bool on);
    void set_orientation(Orientation o);

    /// Installed by the windowed shell; none in headless runs.
    void set_backend(std::unique_ptr<RenderBackend> b) { backend_ = std::move(b); }
    RenderBackend* backend() const { return backend_.get(); }

    /// Something drawn after the cameras and the UI, each frame in the order added (the
    /// developer inspector). Only called when there is a backend.
    void add_overlay(std::string name, std::function<void(World&)> draw);
    void remove_overlay(const std::string& name);
    void draw_overlays(World& w);

    /// Where this frame's UI draw list comes from (the UI installs it); none: no UI.
    void set_ui_draw_list(std::function<const DrawList*(World&)> source) {
        ui_draw_list_ = std::move(source);
    }
    const DrawList* ui_draw_list(World& w) const {
        return ui_draw_list_ ? ui_draw_list_(w) : nullptr;
    }

    void render_pass(World& w) override;

  private:
    std::function<const DrawList*(World&)> ui_draw_list_;
    Vec2 screen_size_{1280, 720};
    ScreenRequest request_;
    std::unique_ptr<RenderBackend> backend_;
    std::vector<std::pair<std::string, std::function<void(World&)>>> overlays_;
};

/// The world's rendering service, made on first use.
RenderSystem& render_system(World& w);
inline RenderSettings& render_settings(World& w) {
    return render_system(w).settings;
}

}  // namespace engine::render
