#pragma once
// Skid marks and tyre squeal. `Skidmarks` keeps one ring buffer of mark sections for the
// whole scene and rebuilds one mesh from it in a frame a section came; `WheelSkidmarks` on a
// wheel feeds it while the wheel slides sideways. `SkiddingScript1` lays its own short-lived
// quads instead, and `SkiddingScript2` and `SkiddingScript` watch a wheel's slip in the road
// test and squeal.
#include <array>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/names.h"

namespace game {

class CarControleScriptAndroid;
class SceneJuhang;

/// One section of a mark: where the wheel was, and the strip's edges there.
struct markSection {
    engine::Vec3 pos{};           ///< metres, world, raised off the ground
    engine::Vec3 normal{};        ///< ground normal
    engine::Vec4 tangent{};       ///< across the strip, w 1
    engine::Vec3 posl{}, posr{};  ///< metres, world: the strip's left and right edges
    float intensity = 0;          ///< 0..1, the mark's darkness
    int lastIndex = 0;            ///< number of the mark's previous section; -1 starts a mark
};

class Skidmarks : public engine::Component {
    JIAKAO_COMPONENT(Skidmarks)
  public:
    int maxMarks = 1024;                      ///< sections in the ring
    float markWidth = 0.275f;                 ///< metres
    float groundOffset = 0.02f;               ///< metres above the ground
    engine::Ref<engine::AudioSource> Audio1;  ///< the squeal, or none
    float soundEmition = 10;                  ///< limiter steps a second
    float soundWait = 0;                      ///< the squeal plays again once this is 0 or below
    int numMarks = 0;                         ///< sections ever added
    std::vector<markSection> skidmarks;       ///< the ring, made by `SetUp`
    bool updated = false;                     ///< a section came since the last rebuild
    engine::render::MaterialRef material;     ///< of the strip (black, see-through)

    /// Adds a section at `pos` continuing section `lastIndex` (-1: a new mark); returns its
    /// number, or -1 when none was added (a negative intensity, or the ring not set up yet).
    int AddSkidMark(engine::Vec3 pos, engine::Vec3 normal, float intensity, int lastIndex);
    /// Makes the ring's empty sections and the mesh (2.1 s after the object is switched on).
    void SetUp();
    /// Rebuilds the mesh from the ring.
    void rebuild();
    const engine::render::MeshRef& mesh() const { return mesh_; }

    void on_start() override;
    void on_enable() override;
    void late_update() override;

  private:
    engine::render::MeshRef mesh_;
};

class WheelSkidmarks : public engine::Component {
    JIAKAO_COMPONENT(WheelSkidmarks)
  public:
    ObjRef skidCaller;                     ///< the car's root object
    engine::Ref<engine::RigidBody> RGBDY;  ///< its body
    float startSlipValue = 0.2f;           ///< sideways slip above which the wheel marks
    engine::Ref<Skidmarks> skidmarks;      ///< the scene's strip
    int lastSkidmark = -1;                 ///< the last section this wheel added
    engine::Ref<engine::WheelCollider> wheel_col;

    void on_start() override;
    void fixed_update() override;
};

/// A wheel's own quads, one object a frame while it slides, each gone after a few seconds.
class SkiddingScript1 : public engine::Component {
    JIAKAO_COMPONENT(SkiddingScript1)
  public:
    float currentFrictionValue = 0;  ///< the last absolute sideways slip
    float skidAt = 1.5f;
    float soundEmition = 10;
    float soundWait = 0;
    ObjRef skidSound;                       ///< copied at the contact for each squeal
    float markWidth = 0.2f;                 ///< metres each side of the contact
    int skidding = 0;                       ///< a quad was made last frame
    std::array<engine::Vec3, 2> lastPos{};  ///< the end edge of the last quad
    engine::render::MaterialRef skidMaterial;

    /// Makes one quad at the wheel's contact.
    void SkidMesh();
    void update() override;
};

/// The road test's slip watchers (the two differ only in their unused quads' winding).
class SlipWatcher : public engine::Component {
  public:
    float currentFrictionValue = 0;   ///< absolute sideways slip
    float currentFrictionValue2 = 0;  ///< absolute forward slip
    float skidAt = 0.3f, skidAt2 = 0.9f;
    float soundEmition = 10;
    float soundWait = 0;
    ObjRef skidSound;
    float markWidth = 0.2f;
    int skidding = 0;
    std::array<engine::Vec3, 2> lastPos{};
    engine::render::MaterialRef skidMaterial;
    engine::Ref<CarControleScriptAndroid> imt3;
    engine::Ref<SceneJuhang> imt4;
    int GamjumWin = 0;
    float mytimer1 = 0.2f;  ///< seconds of slip left before the skid counts
    engine::Ref<engine::WheelCollider> WheelColHit;
    engine::WheelHit hit;

    void on_create() override;
    void fixed_update() override;

  protected:
    /// Describes the fields every watcher shares.
    template <class T>
    static void describe_watcher(engine::TypeBuilder<T>& t);
    /// A quad like `SkiddingScript1::SkidMesh`, `reversed` winding (0, 1, 2), (2, 3, 0).
    void watcher_quad(bool reversed);
};

class SkiddingScript2 : public SlipWatcher {
    JIAKAO_COMPONENT(SkiddingScript2)
  public:
    /// The quad, and once the slip has lasted `mytimer1`, road-test penalty 21 (unless the
    /// examiner suspends it). Nothing calls it while driving: hard braking only squeals.
    void SkidMesh();
};

class SkiddingScript : public SlipWatcher {
    JIAKAO_COMPONENT(SkiddingScript)
  public:
    void SkidMesh();
};

/// Copies `sound` (a template object) to `at` and shows the copy; nothing when empty.
void spawn_squeal(engine::World& w, const ObjRef& sound, engine::Vec3 at);

}  // namespace game
