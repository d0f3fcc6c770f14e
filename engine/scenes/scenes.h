#pragma once
// Scenes are builder functions listed under a name and a list position. Loading one
// replaces every object but the survivors; an asynchronous load reports progress over a
// few frames and replaces the scene when it is done.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace engine {

using SceneBuilder = std::function<void(World&)>;

struct SceneEntry {
    std::string name;
    int position = -1;  ///< place in the scene list, -1 for scenes loaded only by name
    SceneBuilder build;
};

class SceneCatalog {
  public:
    void add(std::string name, int position, SceneBuilder build);
    const SceneEntry* by_name(std::string_view name) const;
    const SceneEntry* by_position(int position) const;
    const std::vector<SceneEntry>& entries() const { return entries_; }

  private:
    std::vector<SceneEntry> entries_;
};

/// Progress of an asynchronous load; shared between the loader and whoever waits on it.
struct AsyncLoad {
    std::string scene;
    float progress = 0;  ///< 0..1
    bool done = false;
    int frames = 0;
};

class SceneManager : public System {
  public:
    static constexpr int kAsyncFrames = 5;  ///< frames of progress before the switch

    explicit SceneManager(SceneCatalog catalog) : catalog_(std::move(catalog)) {}
    const SceneCatalog& catalog() const { return catalog_; }

    /// Replaces the scene now. An unknown name is logged and changes nothing.
    bool load(World& w, std::string_view name);
    bool load(World& w, int position);
    std::shared_ptr<const AsyncLoad> load_async(World& w, std::string_view name);
    std::shared_ptr<const AsyncLoad> load_async(World& w, int position);

    const std::string& active() const { return active_; }
    /// True when the active scene came in by an asynchronous load (behind a progress bar).
    bool active_loaded_async() const { return active_async_; }
    void on_loaded(std::function<void(const std::string&)> f) {
        listeners_.push_back(std::move(f));
    }

    void begin_frame(World& w) override;

  private:
    bool build(World& w, const SceneEntry& e, bool async = false);
    SceneCatalog catalog_;
    std::string active_;
    bool active_async_ = false;
    std::vector<std::shared_ptr<AsyncLoad>> pending_;
    std::vector<std::function<void(const std::string&)>> listeners_;
    bool building_ = false;
};

/// The world's scene manager, or nullptr when none was installed.
SceneManager* scenes(World& w);

/// A lookup of an object the scene must have: `World::find` (active objects only) or, with
/// `any`, `World::find_any`. When no object at all has the name, an `error` event names it,
/// who asked and the scene, and the result is nullptr; an object that is only inactive gives
/// nullptr from the active lookup without an error.
Object* require(World& w, std::string_view name_or_path, std::string_view who, bool any = false);

/// Named resources made at run time: object builders and texts (word lists, data).
class Resources : public System {
  public:
    using ObjectBuilder = std::function<Object*(World&)>;
    void add_object(std::string name, ObjectBuilder b) { objects_[std::move(name)] = std::move(b); }
    void add_text(std::string name, std::string text) { texts_[std::move(name)] = std::move(text); }
    bool has(std::string_view name) const;
    /// Builds the named object as "<name>(Clone)"; unknown names are logged, nullptr.
    Object* instantiate(World& w, std::string_view name, Object* parent = nullptr);
    std::optional<std::string> text(World& w, std::string_view name) const;

  private:
    std::map<std::string, ObjectBuilder, std::less<>> objects_;
    std::map<std::string, std::string, std::less<>> texts_;
};

/// The world's resource table, made on first use.
Resources& resources(World& w);

}  // namespace engine
