#pragma once
// A volume's view of whole bodies. The physics reports every touching collider object, and
// a car touches with its shell and each wheel; the station rules are about the car. A body
// enters when its first collider touches, leaves when its last one stops, and stays once
// per physics step however many of its colliders are inside.
#include <vector>

#include "engine/core/object.h"

namespace game::course {

class BodyTouches {
  public:
    BodyTouches() = default;
    /// A copied volume starts with nothing inside it.
    BodyTouches(const BodyTouches&) {}
    BodyTouches& operator=(const BodyTouches&) { return *this; }

    /// The body of `collider` when this touch brings it in; nullptr when it was inside.
    engine::Object* enter(engine::Object& collider);
    /// The body of `collider` when this was its last touch; nullptr otherwise.
    engine::Object* leave(engine::Object& collider);
    /// The body of `collider` the first time it stays during the current step.
    engine::Object* stay(engine::Object& collider);
    /// Starts a new physics step for `stay`.
    void next_step() { stayed_.clear(); }
    bool inside(const engine::Object& body) const;

  private:
    struct Body {
        engine::Ref<engine::Object> body;
        std::vector<engine::Ref<engine::Object>> parts;
    };
    Body* find(const engine::Object& body);
    void forget_gone();

    std::vector<Body> bodies_;
    std::vector<engine::Ref<engine::Object>> stayed_;
};

}  // namespace game::course
