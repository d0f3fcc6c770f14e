#pragma once
// What every road volume shares: which bodies it judges, its hold on the references the scene
// sets (examiner, cockpit controller, car, scene pieces: one left empty is reported once per
// volume as an error naming the volume and the field, and the rule needing it does nothing),
// and the one way it raises a penalty, `road_penalty`: noted first on the event log as
// "road penalty" with the code, so that a course can be traced however the examiner
// answers, then the examiner's `Gamjum`. A watcher may see every code raised (tests do).
#include <functional>

#include "game/cockpit/scene_juhang.h"
#include "game/course/road_codes.h"

namespace game::course {

/// A body a volume that tests no tag judges (nullptr: a touch of a body already counted): any
/// but the AI traffic's cars (tagged "AI"), which keep their own lanes and signals.
inline bool any_but_traffic(const engine::Object* body) {
    return body && body->tag() != "AI";
}
/// A body a volume for the test car judges: the car tagged "MainCar".
inline bool test_car(const engine::Object* body) {
    return body && body->tag() == "MainCar";
}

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

class RoadLinks {
  public:
    /// The target of `r`, or nullptr after reporting `field` of `volume` as unset.
    template <class T>
    T* need(const engine::Component& volume, const Ref<T>& r, const char* field) {
        return linked(volume, r, field, reported_);
    }
    /// Raises `p` through `examiner` (the volume's `imt4`).
    void raise(const engine::Component& volume, const Ref<SceneJuhang>& examiner, RoadFault p) {
        if (SceneJuhang* s = need(volume, examiner, "imt4")) road_penalty(*s, code(p));
    }

  private:
    bool reported_ = false;
};

}  // namespace game::course
