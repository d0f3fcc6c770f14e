#pragma once
// Which bodies the road volumes judge, and a road volume's hold on its references (examiner,
// cockpit controller, car, scene pieces): one the scene left empty is reported once per volume, and
// the rule needing it does nothing. Penalties go through `road_penalty` (road_volume.h) to the
// examiner `imt4`.
#include "game/course/road_codes.h"
#include "game/course/road_volume.h"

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
