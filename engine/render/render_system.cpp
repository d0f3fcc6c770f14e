/*
 * Holds the world's render settings, screen requests and overlays, and passes the render pass on
 * to the backend if there is one. Quality levels come from one table that naming, parsing and
 * set_quality all read. Screen requests are just recorded here, with a version that tells a reader
 * something was asked.
 */
#include "engine/render/render_system.h"

#include <algorithm>

namespace engine::render {
namespace {

// What each quality level draws.
struct QualityRow {
    Quality quality;
    const char* name;
    bool shadows;
    int shadow_map_size;  // texels a side
    int shadow_taps;
    int msaa_samples;
    int anisotropy;
};
constexpr QualityRow kQualities[] = {
    {Quality::Low, "low", false, 0, 0, 0, 1},
    {Quality::Medium, "medium", true, 1024, 1, 0, 4},
    {Quality::High, "high", true, 2048, 4, 4, 8},
};

}  // namespace

const char* quality_name(Quality q) {
    for (const QualityRow& r : kQualities)
        if (r.quality == q) return r.name;
    return "high";
}

// The match is exact and case-sensitive: "high" is accepted, "High" is not.
bool parse_quality(std::string_view name, Quality& q) {
    for (const QualityRow& r : kQualities)
        if (name == r.name) {
            q = r.quality;
            return true;
        }
    return false;
}

// Only the fields in the table change; fog, sky, exposure and shadow_distance keep their values.
void set_quality(RenderSettings& s, Quality q) {
    for (const QualityRow& r : kQualities)
        if (r.quality == q) {
            s.quality = q;
            s.shadows = r.shadows;
            s.shadow_map_size = r.shadow_map_size;
            s.shadow_taps = r.shadow_taps;
            s.msaa_samples = r.msaa_samples;
            s.anisotropy = r.anisotropy;
        }
}

void RenderSystem::add_overlay(std::string name, std::function<void(World&)> draw) {
    // Keeps names unique, and has to run before name is moved from. An overlay added again goes to
    // the end of the drawing order.
    remove_overlay(name);
    overlays_.emplace_back(std::move(name), std::move(draw));
}

void RenderSystem::remove_overlay(const std::string& name) {
    std::erase_if(overlays_, [&](const auto& o) { return o.first == name; });
}

void RenderSystem::draw_overlays(World& w) {
    for (auto& [name, draw] : overlays_) {
        // Caught per overlay, so one that throws is logged and the rest still draw. A draw
        // function must not add or remove overlays, since this loop is walking the vector.
        try {
            draw(w);
        } catch (const std::exception& e) {
            w.log().error(name + " overlay: " + e.what());
        }
    }
}

void RenderSystem::set_resolution(int width, int height, bool fullscreen) {
    request_.width = std::max(width, 1);
    request_.height = std::max(height, 1);
    request_.fullscreen = fullscreen;
    // Grows even when the values are the same, so a repeated request still counts as new.
    ++request_.version;
}

void RenderSystem::set_orientation(Orientation o) {
    request_.orientation = o;
    ++request_.version;
}

void RenderSystem::set_never_sleep(bool on) {
    request_.never_sleep = on;
    ++request_.version;
}

void RenderSystem::render_pass(World& w) {
    if (backend_) backend_->render(w);
}

RenderSystem& render_system(World& w) {
    // Looked up first, so that callers share one system and its settings.
    if (auto* s = w.system<RenderSystem>()) return *s;
    return *w.add_system<RenderSystem>();
}

}  // namespace engine::render
