#pragma once
// What the road course's volumes share: they raise penalties through the examiner
// (`SceneJuhang::Gamjum`), which knows what each code costs, and they follow links the scene
// sets, reporting an unset one once. A watcher may see every code a volume raises (tests do).
#include <functional>

#include "game/cockpit/scene_juhang.h"

namespace game::course {

/// Raises road-test penalty `code` with the examiner `s`.
void road_penalty(SceneJuhang& s, int code);

/// Sees each code `road_penalty` raises, with the examiner it went to; empty by default.
using RoadPenaltyWatch = std::function<void(const SceneJuhang&, int code)>;
/// Installs `watch` (an empty one removes it) and returns the one it replaces.
RoadPenaltyWatch watch_road_penalties(RoadPenaltyWatch watch);

/// Logs one `error` event naming `who` and its unset `field`, the first time (`reported`).
void report_unlinked(const engine::Component& who, const char* field, bool& reported);

/// What `ref`, the field `field` of `who`, refers to; nullptr, reported once, when unset.
template <class T>
T* linked(const engine::Component& who, const Ref<T>& ref, const char* field, bool& reported) {
    T* t = ref.get();
    if (!t) report_unlinked(who, field, reported);
    return t;
}

}  // namespace game::course
