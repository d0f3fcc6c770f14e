#pragma once
// Volumes that leave the scene when any body enters them: the parking lot's way in and way
// out, and the gift vehicles found while driving. They test no tag.
#include "engine/core/world.h"

namespace game {

/// What a portal does, in order: stores `value` under `key` (when it has a key), then loads
/// `scene`.
struct PortalRow {
    const char* key;  ///< nullptr: no write
    int value;
    const char* scene;
};

/// A volume that performs its row once, at the end of the frame a body enters it (a scene
/// is not replaced while physics delivers its notifications).
class Portal : public engine::Component {
  public:
    virtual const PortalRow& row() const = 0;
    /// Writes the row's key and loads its scene.
    void Arrive();
    void on_trigger_enter(engine::Object& other) override;

  protected:
    template <class T>
    static void describe_portal(engine::TypeBuilder<T>& t) {
        t.op("Arrive", static_cast<void (T::*)()>(&Portal::Arrive));
    }

  private:
    bool arriving_ = false;
};

#define JIAKAO_PORTAL(T)                       \
    class T : public Portal {                  \
        JIAKAO_COMPONENT(T)                    \
      public:                                  \
        const PortalRow& row() const override; \
    };

/// In the free-drive city: into the parking lot.
JIAKAO_PORTAL(ParkingEnter)
/// In the parking lot: back to free driving in the city, at the lot's entrance.
JIAKAO_PORTAL(ParkingExit)
/// Vehicle 11's gift.
JIAKAO_PORTAL(CarGift)
/// The motorbike's gift.
JIAKAO_PORTAL(CarGift_Bike)

#undef JIAKAO_PORTAL

}  // namespace game
