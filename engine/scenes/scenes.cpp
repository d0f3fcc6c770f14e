/*
 * Finds scene builders by name or list position and runs them against a world, and builds named
 * resources inside a world batch in the same way. Immediate loads and finished asynchronous ones
 * meet in one private build step, which refuses to nest and calls the listeners afterwards. An
 * asynchronous load only queues a shared progress record, so nothing happens to it until
 * begin_frame runs. Asking for an unknown scene or resource is logged and answered with false,
 * null or an empty optional.
 */
#include "engine/scenes/scenes.h"

#include <algorithm>

#include <fmt/format.h>

namespace engine {

void SceneCatalog::add(std::string name, int position, SceneBuilder build) {
    entries_.push_back({std::move(name), position, std::move(build)});
}

// The first entry added wins when names repeat. The pointer leads into the vector, so a later add
// can invalidate it.
const SceneEntry* SceneCatalog::by_name(std::string_view name) const {
    for (auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

const SceneEntry* SceneCatalog::by_position(int position) const {
    // Scenes loaded only by name all carry -1; without this check, asking for -1 would return the
    // first of them.
    if (position < 0) return nullptr;
    for (auto& e : entries_)
        if (e.position == position) return &e;
    return nullptr;
}

bool SceneManager::build(World& w, const SceneEntry& e, bool async) {
    // A builder that asks for another scene is turned away here, before unload_scene could remove
    // the objects it is still making.
    if (building_) {
        w.log().error(fmt::format("scene {} asked for while another scene is being built", e.name));
        return false;
    }
    building_ = true;
    w.unload_scene();
    w.clock().mark_scene_start();
    active_ = e.name;
    active_async_ = async;
    w.log().event("scene", e.name);
    w.begin_batch();
    try {
        e.build(w);
    } catch (const std::exception& ex) {
        // A failed build keeps what the builder made so far; the scene stays active, the listeners
        // still run and the result is true.
        w.log().error(fmt::format("building scene {} failed: {}", e.name, ex.what()));
    }
    w.end_batch();
    building_ = false;
    // The flag is already down, so a listener may load another scene. Iterating over a copy lets a
    // listener register further ones without invalidating the loop.
    for (auto& f : std::vector(listeners_)) f(e.name);
    return true;
}

bool SceneManager::load(World& w, std::string_view name) {
    const SceneEntry* e = catalog_.by_name(name);
    if (!e) {
        w.log().error(fmt::format("no scene named \"{}\"", name));
        return false;
    }
    return build(w, *e);
}

bool SceneManager::load(World& w, int position) {
    const SceneEntry* e = catalog_.by_position(position);
    if (!e) {
        w.log().error(fmt::format("no scene at list position {}", position));
        return false;
    }
    return build(w, *e);
}

std::shared_ptr<const AsyncLoad> SceneManager::load_async(World& w, std::string_view name) {
    const SceneEntry* e = catalog_.by_name(name);
    if (!e) {
        w.log().error(fmt::format("no scene named \"{}\"", name));
        return nullptr;
    }
    auto a = std::make_shared<AsyncLoad>();
    a->scene = e->name;
    pending_.push_back(a);
    return a;
}

std::shared_ptr<const AsyncLoad> SceneManager::load_async(World& w, int position) {
    const SceneEntry* e = catalog_.by_position(position);
    if (!e) {
        w.log().error(fmt::format("no scene at list position {}", position));
        return nullptr;
    }
    return load_async(w, e->name);
}

void SceneManager::begin_frame(World& w) {
    // Each pending load advances one step a frame; a finished one replaces the scene.
    auto pending = pending_;
    for (auto& a : pending) {
        if (a->done) continue;
        ++a->frames;
        if (a->frames < kAsyncFrames) {
            // With kAsyncFrames at 5, frames 1 to 4 report 0.225, 0.45, 0.675 and 0.9; the fifth
            // reports 1 and switches the scene.
            a->progress = 0.9f * static_cast<float>(a->frames) / (kAsyncFrames - 1);
            continue;
        }
        a->progress = 1;
        a->done = true;
        // The builder or a listener may queue another load here, which is why the loop walks a
        // copy; the new load is not done, so the erase below keeps it.
        if (const SceneEntry* e = catalog_.by_name(a->scene)) build(w, *e, true);
    }
    pending_.erase(
        std::remove_if(pending_.begin(), pending_.end(), [](auto& a) { return a->done; }),
        pending_.end());
}

SceneManager* scenes(World& w) {
    return w.system<SceneManager>();
}

Object* require(World& w, std::string_view name_or_path, std::string_view who, bool any) {
    if (Object* o = any ? w.find_any(name_or_path) : w.find(name_or_path)) return o;
    if (any || !w.find_any(name_or_path)) {
        const SceneManager* m = scenes(w);
        w.log().error(fmt::format("{} needs an object named \"{}\" that scene {} does not have",
                                  who, name_or_path,
                                  m && !m->active().empty() ? m->active() : "(none)"));
    }
    return nullptr;
}

bool Resources::has(std::string_view name) const {
    return objects_.count(name) > 0 || texts_.count(name) > 0;
}

Object* Resources::instantiate(World& w, std::string_view name, Object* parent) {
    auto it = objects_.find(name);
    if (it == objects_.end()) {
        w.log().error(fmt::format("no resource named \"{}\"", name));
        return nullptr;
    }
    w.begin_batch();
    Object* o = nullptr;
    try {
        o = it->second(w);
    } catch (const std::exception& ex) {
        w.log().error(fmt::format("building resource {} failed: {}", name, ex.what()));
    }
    if (o) {
        // Naming and parenting happen before end_batch, so they belong to the same batch as the
        // build.
        o->set_name(std::string(name) + "(Clone)");
        if (parent) o->set_parent(parent, false);
    }
    w.end_batch();
    return o;
}

std::optional<std::string> Resources::text(World& w, std::string_view name) const {
    auto it = texts_.find(name);
    if (it == texts_.end()) {
        w.log().error(fmt::format("no text resource named \"{}\"", name));
        return std::nullopt;
    }
    return it->second;
}

Resources& resources(World& w) {
    if (auto* r = w.system<Resources>()) return *r;
    return *w.add_system<Resources>();
}

}  // namespace engine
