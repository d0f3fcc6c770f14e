#include "engine/render/render_system.h"

#include <algorithm>

namespace engine::render {

void RenderSystem::add_overlay(std::string name, std::function<void(World&)> draw) {
    remove_overlay(name);
    overlays_.emplace_back(std::move(name), std::move(draw));
}

void RenderSystem::remove_overlay(const std::string& name) {
    std::erase_if(overlays_, [&](const auto& o) { return o.first == name; });
}

void RenderSystem::draw_overlays(World& w) {
    for (auto& [name, draw] : overlays_) {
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
    if (auto* s = w.system<RenderSystem>()) return *s;
    return *w.add_system<RenderSystem>();
}

}  // namespace engine::render
