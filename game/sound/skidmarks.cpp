/*
 * Draws tyre marks and sounds squeals in two separate ways. WheelSkidmarks measures its wheel's
 * slip in fixed_update and feeds the Skidmarks component it found, which keeps the sections in a
 * ring and rebuilds one mesh in late_update when something was added. The other scripts lay quads
 * through lay_quad, a new object for each, with skidding and lastPos carrying the strip from call
 * to call. SlipWatcher's fixed_update only measures slip, sounds the squeal and runs the timer;
 * its quads, and the penalty in SkiddingScript2, come from SkidMesh, which is called separately.
 */
#include "game/sound/skidmarks.h"

#include <fmt/format.h>

#include <cmath>

#include "game/cockpit/scene_juhang.h"
#include "game/scenery/destroy_timer_script.h"
#include "game/vehicle/car_controle_script_android.h"

namespace game {

using engine::Vec3;
using engine::Vec4;

namespace {

constexpr float kQuadLift = 0.01f;  ///< metres the per-wheel quads float above the contact
constexpr int kSkidPenalty = 21;
constexpr int kMostMarks = 1 << 16;  ///< sections a ring may hold

engine::Object& root_of(engine::Object& o) {
    engine::Object* r = &o;
    while (r->parent()) r = r->parent();
    return *r;
}

/// The wheel's contact now; untouched (no slip, no collider) while it is in the air.
engine::WheelHit contact(const engine::WheelCollider* wheel) {
    engine::WheelHit hit;
    if (wheel) wheel->get_ground_hit(hit);
    return hit;
}

bool finite3(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// The ring slot of section number `n` (any integer) in a ring of `size`.
size_t slot(int n, int size) {
    return static_cast<size_t>(((n % size) + size) % size);
}

bool touches(const engine::WheelHit& hit) {
    return hit.collider != nullptr;
}

/// Winding of a per-wheel quad: (2, 1, 0), (0, 3, 2), or reversed (0, 1, 2), (2, 3, 0).
constexpr uint32_t kQuadTriangles[2][6] = {{2, 1, 0, 0, 3, 2}, {0, 1, 2, 2, 3, 0}};

/// One quad of a wheel's own strip at its contact, continuing the last one when `skidding`.
/// Returns whether it continued a strip.
bool lay_quad(engine::World& w, const engine::WheelCollider& wheel, float width,
              const render::MaterialRef& material, int& skidding, std::array<Vec3, 2>& last,
              bool reversed) {
    const engine::WheelHit hit = contact(&wheel);
    engine::Object* mark = w.create("Mark");
    auto mesh = std::make_shared<render::Mesh>();
    mesh->name = "Mark";
    const engine::Quat r = wheel.object().rotation();
    const Vec3 right = hit.point + r * Vec3(width, kQuadLift, 0);
    const Vec3 left = hit.point + r * Vec3(-width, kQuadLift, 0);
    const bool continued = skidding == 1;
    if (continued) {
        // The last edge is stored left then right, so it is read back swapped to keep the order
        // right, left, left, right that the triangles and uv rely on.
        mesh->vertices = {last[1], last[0], left, right};
    } else {
        // The first quad starts and ends on the same edge and so has no area; it only records
        // where the strip begins for the next call.
        mesh->vertices = {right, left, left, right};
        skidding = 1;
    }
    last = {mesh->vertices[2], mesh->vertices[3]};
    const auto& tri = kQuadTriangles[reversed ? 1 : 0];
    mesh->indices.assign(std::begin(tri), std::end(tri));
    mesh->uv = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};
    mesh->recalculate_normals();
    mark->add<render::MeshRenderer>(mesh, material);
    mark->add<DestroyTimerScript>();
    return continued;
}

}  // namespace

void spawn_squeal(engine::World& w, const ObjRef& sound, Vec3 at) {
    const engine::Object* original = sound.get();
    if (!original) return;
    engine::Object* copy = w.instantiate(*original);
    copy->set_position(at);
    copy->set_rotation(engine::Quat(1, 0, 0, 0));
    copy->set_active(true);
}

// ---- Skidmarks ---------------------------------------------------------------------------

void Skidmarks::describe(engine::TypeBuilder<Skidmarks>& t) {
    t.field("maxMarks", &Skidmarks::maxMarks)
        .field("markWidth", &Skidmarks::markWidth)
        .field("groundOffset", &Skidmarks::groundOffset)
        .field("Audio1", &Skidmarks::Audio1)
        .field("soundEmition", &Skidmarks::soundEmition)
        .field("soundWait", &Skidmarks::soundWait)
        .field("numMarks", &Skidmarks::numMarks)
        .field("updated", &Skidmarks::updated)
        .op("SetUp", &Skidmarks::SetUp);
}

void Skidmarks::on_start() {
    // Section positions are in world space but the mesh hangs on this object, so an offset here
    // would shift the marks.
    if (object().position() != Vec3(0)) object().set_position(Vec3(0));
}

void Skidmarks::on_enable() {
    // Until SetUp has run the ring is empty and AddSkidMark returns -1. Enabling again schedules
    // SetUp again, which wipes the marks.
    invoke("SetUp", 2.1f);
}

void Skidmarks::SetUp() {
    if (maxMarks < 1 || maxMarks > kMostMarks) {
        world().log().warning(fmt::format(
            "Skidmarks: maxMarks {} is not between 1 and {}; using 1024", maxMarks, kMostMarks));
        maxMarks = 1024;
    }
    skidmarks.assign(static_cast<size_t>(maxMarks), markSection{});
    numMarks = 0;
    auto* holder = object().get<render::MeshRenderer>();
    if (!holder) holder = object().add<render::MeshRenderer>();
    if (!holder->mesh) {
        holder->mesh = std::make_shared<render::Mesh>();
        holder->mesh->name = "Skidmarks";
    }
    if (material) holder->set_shared_material(material);
    mesh_ = holder->mesh;
}

// Adds one section and returns its number, which the caller passes back as lastIndex to continue
// the strip. A lastIndex of -1 starts a new strip; -1 is also what a refused mark returns, so a
// refusal breaks the strip.
int Skidmarks::AddSkidMark(Vec3 pos, Vec3 normal, float intensity, int lastIndex) {
    if (soundWait <= 0) {
        if (auto* a = Audio1.get()) a->play();
        soundWait = 1;
    }
    // Runs down only during calls, refused marks included, and is shared by the wheels that call:
    // with soundEmition 4, a sound is due after 0.25 seconds of summed call time.
    soundWait -= world().clock().delta() * soundEmition;

    intensity = std::min(intensity, 1.0f);
    const bool finite = std::isfinite(intensity) && finite3(pos) && finite3(normal);
    if (intensity < 0 || !finite || skidmarks.empty()) return -1;
    const int size = static_cast<int>(skidmarks.size());
    // Between set-ups numMarks only grows and slot wraps it: in a full ring of 1024, section 1024
    // lands in slot 0 and overwrites the oldest.
    markSection& cur = skidmarks[slot(numMarks, size)];
    cur.pos = pos + normal * groundOffset;
    cur.normal = normal;
    cur.intensity = intensity;
    cur.lastIndex = lastIndex;
    if (lastIndex != -1) {
        markSection& prev = skidmarks[slot(lastIndex, size)];
        const Vec3 d = cur.pos - prev.pos;
        // The cross product points to the side of the travel: moving along +z on ground with
        // normal +y gives x = (-1, 0, 0), so with markWidth 0.4 posl lies 0.2 towards -x and posr
        // 0.2 towards +x.
        Vec3 x = glm::cross(d, normal);
        const float len = glm::length(x);
        x = len > 1e-6f ? x / len : Vec3(0);  // a wheel that did not move gives no width
        cur.posl = cur.pos + x * markWidth * 0.5f;
        cur.posr = cur.pos - x * markWidth * 0.5f;
        cur.tangent = Vec4(x, 1);
        // The first section of a strip has no direction of its own and takes over the edges of the
        // second. The quad between them has no length, so the visible mark begins at the second
        // section.
        if (prev.lastIndex == -1) {
            prev.tangent = cur.tangent;
            prev.posl = cur.posl;
            prev.posr = cur.posr;
        }
    }
    ++numMarks;
    updated = true;
    return numMarks - 1;
}

void Skidmarks::late_update() {
    if (!updated) return;
    updated = false;
    rebuild();
}

void Skidmarks::rebuild() {
    if (!mesh_) return;
    render::Mesh& m = *mesh_;
    m.vertices.clear();
    m.normals.clear();
    m.colors.clear();
    m.uv.clear();
    m.indices.clear();
    const int size = static_cast<int>(skidmarks.size());
    const int count = std::min(numMarks, size);
    uint32_t s = 0;
    for (int i = 0; i < count; ++i) {
        const markSection& c = skidmarks[static_cast<size_t>(i)];
        // Skips strip starts and sections whose predecessor may be overwritten, which would
        // stretch a quad to an unrelated mark. With size 1024 and numMarks 1100 the ring holds 76
        // to 1099, and a lastIndex of 76 or less is dropped.
        if (c.lastIndex == -1 || c.lastIndex <= numMarks - size) continue;
        const markSection& p = skidmarks[slot(c.lastIndex, size)];
        m.vertices.insert(m.vertices.end(), {p.posl, p.posr, c.posl, c.posr});
        m.normals.insert(m.normals.end(), {p.normal, p.normal, c.normal, c.normal});
        m.colors.insert(m.colors.end(),
                        {engine::Color(0, 0, 0, p.intensity), engine::Color(0, 0, 0, p.intensity),
                         engine::Color(0, 0, 0, c.intensity), engine::Color(0, 0, 0, c.intensity)});
        m.uv.insert(m.uv.end(), {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        // Counts the quads written, not the slots visited, so skipped sections leave no gap in the
        // indices.
        const uint32_t v = 4 * s;
        m.indices.insert(m.indices.end(), {v, v + 2, v + 1, v + 2, v + 3, v + 1});
        ++s;
    }
    m.changed();
}

// ---- WheelSkidmarks ----------------------------------------------------------------------

void WheelSkidmarks::describe(engine::TypeBuilder<WheelSkidmarks>& t) {
    t.field("skidCaller", &WheelSkidmarks::skidCaller)
        .field("RGBDY", &WheelSkidmarks::RGBDY)
        .field("startSlipValue", &WheelSkidmarks::startSlipValue)
        .field("skidmarks", &WheelSkidmarks::skidmarks)
        .field("lastSkidmark", &WheelSkidmarks::lastSkidmark)
        .field("wheel_col", &WheelSkidmarks::wheel_col);
}

void WheelSkidmarks::on_start() {
    engine::Object& root = root_of(object());
    skidCaller = &root;
    RGBDY = root.get<engine::RigidBody>();
    wheel_col = object().get<engine::WheelCollider>();
    skidmarks = world().find_component<Skidmarks>();
    if (!skidmarks.get())
        world().log().line("No skidmarks object found. Skidmarks will not be drawn");
}

void WheelSkidmarks::fixed_update() {
    auto* strip = skidmarks.get();
    if (!strip) return;
    const engine::WheelHit hit = contact(wheel_col.get());
    const float slip = std::abs(hit.sideways_slip);
    // Ends the strip, so the next slip starts a new one instead of being joined across the gap. A
    // wheel in the air reads slip 0 and, with a threshold of 0 or more, ends up here too.
    if (slip <= startSlipValue) {
        lastSkidmark = -1;
        return;
    }
    const auto* body = RGBDY.get();
    const Vec3 velocity = body ? body->velocity() : Vec3(0);
    // The mark is laid ahead of the contact by two steps of travel: 20 m/s with a step of 0.02 s
    // moves it 0.8 m. Intensity is half the slip, so AddSkidMark's cap of 1 is reached at slip 2.
    lastSkidmark = strip->AddSkidMark(hit.point + velocity * 2.0f * world().clock().delta(),
                                      hit.normal, slip * 0.5f, lastSkidmark);
}

// ---- SkiddingScript1 ---------------------------------------------------------------------

void SkiddingScript1::describe(engine::TypeBuilder<SkiddingScript1>& t) {
    t.field("currentFrictionValue", &SkiddingScript1::currentFrictionValue)
        .field("skidAt", &SkiddingScript1::skidAt)
        .field("soundEmition", &SkiddingScript1::soundEmition)
        .field("soundWait", &SkiddingScript1::soundWait)
        .field("skidSound", &SkiddingScript1::skidSound)
        .field("markWidth", &SkiddingScript1::markWidth)
        .field("skidding", &SkiddingScript1::skidding)
        .op("SkidMesh", &SkiddingScript1::SkidMesh);
}

void SkiddingScript1::update() {
    const auto* wheel = object().get<engine::WheelCollider>();
    const engine::WheelHit hit = contact(wheel);
    currentFrictionValue = std::abs(hit.sideways_slip);
    const float rpm = wheel ? wheel->rpm() : 0;
    const bool throttle = world().input().axis("Vertical") > 0 && touches(hit);
    if ((currentFrictionValue >= skidAt || (rpm > 300 && throttle)) && soundWait <= 0) {
        spawn_squeal(world(), skidSound, hit.point);
        soundWait = 1;
    }
    // Runs down whether or not the wheel slips, so after a long enough quiet spell the next slip
    // squeals at once; with soundEmition 10, steady slip squeals about every 0.1 seconds.
    soundWait -= world().clock().delta() * soundEmition;
    if (currentFrictionValue >= skidAt || (rpm > -300 && throttle))
        SkidMesh();
    else
        skidding = 0;
}

void SkiddingScript1::SkidMesh() {
    if (const auto* wheel = object().get<engine::WheelCollider>())
        lay_quad(world(), *wheel, markWidth, skidMaterial, skidding, lastPos, false);
}

// ---- the road test's slip watchers -------------------------------------------------------

// The shared fields, seen as the derived type's own.
#define WATCHER_FIELD(n) field(#n, static_cast<decltype(SlipWatcher::n) T::*>(&T::n))
template <class T>
void SlipWatcher::describe_watcher(engine::TypeBuilder<T>& t) {
    t.WATCHER_FIELD(currentFrictionValue)
        .WATCHER_FIELD(currentFrictionValue2)
        .WATCHER_FIELD(skidAt)
        .WATCHER_FIELD(skidAt2)
        .WATCHER_FIELD(soundEmition)
        .WATCHER_FIELD(soundWait)
        .WATCHER_FIELD(skidSound)
        .WATCHER_FIELD(markWidth)
        .WATCHER_FIELD(skidding)
        .WATCHER_FIELD(imt3)
        .WATCHER_FIELD(imt4)
        .WATCHER_FIELD(GamjumWin)
        .WATCHER_FIELD(mytimer1)
        .WATCHER_FIELD(WheelColHit)
        .op("SkidMesh", &T::SkidMesh);
}
#undef WATCHER_FIELD

void SlipWatcher::on_create() {
    imt3 = world().find_component<CarControleScriptAndroid>();
    imt4 = world().find_component<SceneJuhang>();
    WheelColHit = object().get<engine::WheelCollider>();
}

void SlipWatcher::fixed_update() {
    hit = contact(WheelColHit.get());
    currentFrictionValue = std::abs(hit.sideways_slip);
    currentFrictionValue2 = std::abs(hit.forward_slip);
    const auto* car = imt3.get();
    // Only forward slip needs this speed to squeal; sideways slip squeals at any speed. Without a
    // car, forward slip makes no sound.
    const bool fast = car && car->currentSpeed > 10;
    if ((currentFrictionValue >= skidAt || (currentFrictionValue2 >= skidAt2 && fast)) &&
        soundWait <= 0) {
        spawn_squeal(world(), skidSound, hit.point);
        soundWait = 1;
    }
    const float dt = world().clock().delta();
    soundWait -= dt * soundEmition;
    // The timer runs down by slip time alone and is not restored when grip returns, so short slips
    // add up until SkiddingScript2::SkidMesh refills it. Speed is not asked here, so forward slip
    // counts even when it is too slow to squeal.
    if (currentFrictionValue >= skidAt || currentFrictionValue2 >= skidAt2)
        mytimer1 -= dt;
    else
        skidding = 0;
}

// Only a reversed strip sets GamjumWin, and only once a quad continues it, so the first quad of a
// skid does not.
void SlipWatcher::watcher_quad(bool reversed) {
    if (const auto* wheel = WheelColHit.get())
        if (lay_quad(world(), *wheel, markWidth, skidMaterial, skidding, lastPos, reversed))
            GamjumWin = reversed ? 1 : GamjumWin;
}

void SkiddingScript2::describe(engine::TypeBuilder<SkiddingScript2>& t) {
    describe_watcher(t);
}

void SkiddingScript2::SkidMesh() {
    watcher_quad(true);
    auto* examiner = imt4.get();
    // The quad is laid whatever the examiner says; the rest waits until the timer has run out.
    // After the refill to 0.2 it takes another 0.2 seconds of slip to get past here, and from then
    // on forward slip is measured against a threshold of 1.
    if (mytimer1 > 0 || !examiner || examiner->NoSkidding == 1) return;
    mytimer1 = 0.2f;
    skidAt2 = 1;
    // The timer is already refilled by now, so it restarts for cars without this tag too.
    if (root_of(object()).tag() == "MainCar") examiner->Gamjum(kSkidPenalty);
}

void SkiddingScript::describe(engine::TypeBuilder<SkiddingScript>& t) {
    describe_watcher(t);
}

void SkiddingScript::SkidMesh() {
    watcher_quad(false);
}

}  // namespace game
