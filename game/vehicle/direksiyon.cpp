/*
 * Runs an on-screen steering wheel turned by mouse or finger, and an object that moves forward and
 * is steered by it. on_start() must lay the wheel out first, since update() tests presses against
 * its rectangle and measures angles from its centre. While held, the wheel follows the pointer;
 * otherwise it turns back to zero. KusHareket finds the wheels on one named object and reads their
 * tilt on each update.
 */
#include "game/vehicle/direksiyon.h"

#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/gui.h"
#include "game/vehicle/steering_wheel.h"

namespace game {

void Direksiyon::describe(engine::TypeBuilder<Direksiyon>& t) {
    describe_wheel(t);
}
void DireksiyonAndroid::describe(engine::TypeBuilder<DireksiyonAndroid>& t) {
    describe_touch_wheel(t);
}

engine::Vec2 Direksiyon::screen() const {
    return engine::ui::ui_screen_size(world());
}

engine::Vec2 Direksiyon::screen_point(engine::Vec2 window) const {
    // Flips y from counting down from the top, as the rectangle does, to counting up from the
    // bottom, as the centre does.
    return {window.x, screen().y - window.y};
}

void Direksiyon::on_start() {
    const engine::Vec2 s = screen();
    const float side = direksiyonEbat;
    direksiyonKonum = {s.x - side - 900, s.y - side - 10, side, side};
    // The centre has its y flipped: with a side of 200 on a screen 1080 high, the rectangle starts
    // at y 870 and the centre lies at 110.
    direksiyonMerkez = {direksiyonKonum.x + side / 2, s.y - direksiyonKonum.y - side / 2};
    direksiyonEgim = 0;
    direksiyonTutuluyor = false;
}

void Direksiyon::follow(engine::Vec2 p) {
    const float a = angle_from_up(direksiyonMerkez, p);
    // Close to the centre a tiny move would swing the angle widely, so neither the tilt nor the
    // remembered angle changes there.
    if (glm::distance(p, direksiyonMerkez) > 20) {
        const float turn = a - direksiyonEskiEgim;
        // The angle counts with opposite signs on the two halves: going from 30 to 40 adds 10 on
        // the left and takes 10 off on the right.
        direksiyonEgim += p.x <= direksiyonMerkez.x ? turn : -turn;
        direksiyonEgim = std::clamp(direksiyonEgim, -maksimumDonusAcisi, maksimumDonusAcisi);
        direksiyonEskiEgim = a;
    }
}

void Direksiyon::return_to_centre() {
    if (std::fabs(direksiyonEgim) < 1e-5f) return;
    const float step = direksiyonDuzelmeHizi * world().clock().delta();
    // A step longer than the remaining tilt would overshoot and swing about zero, so it ends at
    // exactly 0: tilt 12 with step 5 gives 7, tilt 3 gives 0.
    if (std::fabs(step) > std::fabs(direksiyonEgim)) {
        direksiyonEgim = 0;
    } else {
        direksiyonEgim += direksiyonEgim > 0 ? -step : step;
    }
}

void Direksiyon::update() {
    auto& in = world().input();
    const engine::Vec2 mouse = screen_point(in.mouse_position());
    if (direksiyonTutuluyor) {
        // Followed before the release is checked, so the last movement still counts.
        follow(mouse);
        if (in.mouse_released(0)) direksiyonTutuluyor = false;
        return;
    }
    if (in.mouse_pressed(0) && direksiyonKonum.contains(in.mouse_position())) {
        direksiyonTutuluyor = true;
        // Starting from the angle at the grab keeps the wheel from jumping to the pointer.
        direksiyonEskiEgim = angle_from_up(direksiyonMerkez, mouse);
    }
    return_to_centre();
}

void DireksiyonAndroid::update() {
    const auto& touches = world().input().touches();
    if (direksiyonTutuluyor) {
        engine::Vec2 p{0};
        bool lifted = false;
        for (const auto& t : touches)
            if (t.id == parmakId) {
                p = screen_point(t.position);
                lifted =
                    t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
            }
        follow(p);
        if (lifted) direksiyonTutuluyor = false;
        return;
    }
    for (const auto& t : touches)
        if (t.phase == engine::TouchPhase::Began && direksiyonKonum.contains(t.position)) {
            direksiyonTutuluyor = true;
            direksiyonEskiEgim = angle_from_up(direksiyonMerkez, screen_point(t.position));
            parmakId = t.id;  // the last such finger wins
        }
    return_to_centre();
}

void Direksiyon::on_gui() {
    if (!direksiyonTexture) return;
    const engine::gui::Matrix saved = engine::gui::matrix();
    engine::gui::rotate_around_pivot(-direksiyonEgim, direksiyonKonum.center() + deltaPivot);
    engine::gui::draw_texture(direksiyonKonum, direksiyonTexture);
    // Restored so that later GUI drawing is not rotated too.
    engine::gui::set_matrix(saved);
}

void KusHareket::describe(engine::TypeBuilder<KusHareket>& t) {
    t.field("direksiyon", &KusHareket::direksiyon)
        .field("direksiyonAndroid", &KusHareket::direksiyonAndroid);
}

void KusHareket::on_start() {
    engine::Object* o = world().find("WheelControler");
    if (!o) return;
    // The touch wheel is a kind of mouse wheel: tell them apart by their exact type.
    for (auto* d : o->get_all<Direksiyon>()) {
        if (auto* touch = dynamic_cast<DireksiyonAndroid*>(d)) {
            direksiyonAndroid = touch;
        } else {
            direksiyon = d;
        }
    }
}

void KusHareket::update() {
    engine::Object& o = object();
    float e = 0;
    bool steered = true;
    // An enabled mouse wheel takes precedence; the touch wheel is read only without one.
    if (auto* d = direksiyon.get(); d && d->enabled()) {
        e = d->EgimiAl();
    } else if (auto* a = direksiyonAndroid.get()) {
        e = a->EgimiAl();
    } else {
        steered = false;
    }
    if (steered) {
        // Banks by the tilt, keeping the heading: a tilt of 100 rolls 12 degrees, and the next
        // line turns the object by -0.5.
        o.set_euler_angles({0, o.euler_angles().y, e * 6 / 50});
        o.set_rotation(o.rotation() * engine::angle_axis(-e / 200, engine::kUp));
    }
    o.translate(o.forward() * 5.0f * world().clock().delta());
    engine::Vec3 p = o.position();
    // Holds the object at height 0 whatever the move did.
    p.y = 0;
    o.set_position(p);
}

}  // namespace game
