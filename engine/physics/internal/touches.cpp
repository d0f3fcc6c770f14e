/*
 * Sorts this step's touches by receiver and other, then walks them alongside the stored list of
 * the step before. A key found only in the new list is a start, one only in the old list an end,
 * one in both a stay.
 */
#include "engine/physics/internal/touches.h"

#include <algorithm>
#include <tuple>

namespace engine {
namespace {

auto key(const ObjectTouch& t) {
    return std::make_tuple(t.receiver.index, t.receiver.generation, t.other.index,
                           t.other.generation);
}

}  // namespace

void TouchTracker::update(std::vector<ObjectTouch> now, bool collisions,
                          std::vector<Delivery>& out) {
    // Equal keys sort by order, so the erase below, which keeps the first of each run, keeps the
    // lowest.
    std::sort(now.begin(), now.end(), [](const ObjectTouch& a, const ObjectTouch& b) {
        return key(a) != key(b) ? key(a) < key(b) : a.order < b.order;
    });
    now.erase(
        std::unique(now.begin(), now.end(),
                    [](const ObjectTouch& a, const ObjectTouch& b) { return key(a) == key(b); }),
        now.end());
    size_t i = 0, j = 0;
    while (i < now.size() || j < last_.size()) {
        // With 1 and 3 stored and 2 and 3 new, this gives leave 1, enter 2, stay 3.
        if (j == last_.size() || (i < now.size() && key(now[i]) < key(last_[j]))) {
            out.push_back({collisions ? Notice::CollisionStart : Notice::Enter, now[i++]});
        } else if (i == now.size() || key(last_[j]) < key(now[i])) {
            if (!collisions) out.push_back({Notice::Leave, last_[j]});
            ++j;
        } else {
            if (!collisions) out.push_back({Notice::Stay, now[i]});
            ++i;
            ++j;
        }
    }
    last_ = std::move(now);
}

}  // namespace engine
