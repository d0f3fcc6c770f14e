#pragma once
// What every road volume needs of its references: the examiner, the cockpit controller and
// the car are set in the scene, and one the scene left empty is reported once per volume as
// an error naming the volume and the field; the rule needing it does nothing. A penalty is
// one call of the examiner's `Gamjum`, noted first on the event log as "gamjum" with
// the code, so that a course can be traced however the examiner answers.
#include <string_view>

#include "game/cockpit/scene_juhang.h"
#include "game/course/road_codes.h"

namespace game::course {

class RoadLinks {
  public:
    /// The target of `r`, or nullptr after reporting `field` of `volume` as unwired.
    template <class T>
    T* need(const engine::Component& volume, const Ref<T>& r, std::string_view field) {
        if (T* p = r.get()) return p;
        report(volume, field);
        return nullptr;
    }
    /// Raises `p` through `examiner` (the volume's `imt4`).
    void raise(const engine::Component& volume, const Ref<SceneJuhang>& examiner, RoadPenalty p);

  private:
    void report(const engine::Component& volume, std::string_view field);
    bool reported_ = false;
};

}  // namespace game::course
