#pragma once
// Who touches whom after a step, and what changed since the step before.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

/// One receiving object touching another. `order` sorts deliveries: the creation numbers of
/// the receiving and the other side's physics components.
struct ObjectTouch {
    Id receiver;
    Id other;
    uint64_t order = 0;
    Collision contact;  // collisions only; `contact.other` is filled in on delivery
};

enum class Notice { Enter, Stay, Leave, CollisionStart };

struct Delivery {
    Notice notice;
    ObjectTouch touch;
};

inline uint64_t touch_order(uint32_t receiver_seq, uint32_t other_seq) {
    return (uint64_t{receiver_seq} << 32) | other_seq;
}

/// Remembers last step's touches and turns this step's into notices.
class TouchTracker {
  public:
    /// `now` may hold duplicates (the lowest order wins). Appends enter and stay (or only
    /// starts, for collisions) and leave notices to `out`.
    void update(std::vector<ObjectTouch> now, bool collisions, std::vector<Delivery>& out);
    void clear() { last_.clear(); }

  private:
    std::vector<ObjectTouch> last_;  // sorted by receiver, then other
};

}  // namespace engine
