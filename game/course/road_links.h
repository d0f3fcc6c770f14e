#pragma once
// A road volume's hold on its references (examiner, cockpit controller, car, scene pieces):
// one the scene left empty is reported once per volume, and the rule needing it does
// nothing. Penalties go through `road_penalty` (road_volume.h) to the examiner `imt4`.
#include "game/course/road_codes.h"
#include "game/course/road_volume.h"

namespace game::course {

class RoadLinks {
  public:
    /// The target of `r`, or nullptr after reporting `field` of `volume` as unset.
    template <class T>
    T* need(const engine::Component& volume, const Ref<T>& r, const char* field) {
        return linked(volume, r, field, reported_);
    }
    /// Raises `p` through `examiner` (the volume's `imt4`).
    void raise(const engine::Component& volume, const Ref<SceneJuhang>& examiner, RoadPenalty p) {
        if (SceneJuhang* s = need(volume, examiner, "imt4")) road_penalty(*s, code(p));
    }

  private:
    bool reported_ = false;
};

}  // namespace game::course
