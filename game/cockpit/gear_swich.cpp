#include "game/cockpit/gear_swich.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/store/world_prefs.h"
#include "game/vehicle/car_catalogue.h"
#include "game/vehicle/car_controle_script_android.h"
#include "game/vehicle/car_number.h"
#include "game/vehicle/virtualjoystick.h"

namespace game {

namespace {
const engine::Color kLabelOn{0.2f, 0.85f, 0.3f, 1};
const engine::Color kLabelOff{0.55f, 0.55f, 0.55f, 1};
}  // namespace

// ---- small helpers ------------------------------------------------------------------

void GearSwich::show(const ObjRef& o, bool on) {
    if (auto* obj = o.get()) obj->set_active(on);
}
void GearSwich::play(const SoundRef& s) {
    if (auto* a = s.get()) a->play();
}
bool GearSwich::playing(const SoundRef& s) {
    auto* a = s.get();
    return a && a->is_playing();
}
void GearSwich::set_sprite(const Ref<ui::Image>& image, const ui::SpriteRef& sprite) {
    if (auto* i = image.get()) i->sprite = sprite;
}
void GearSwich::set_text(const Ref<ui::Text>& t, const std::string& s) {
    if (auto* x = t.get()) x->text = s;
}

void GearSwich::say(const std::string& line) {
    auto* t = helptext.get();
    if (!t) return;
    if (t->text != line) world().log().event("help", line);
    t->text = line;
}

void GearSwich::set_score(int points) {
    score = points;
    set_text(scoretext, std::to_string(score));
}

int GearSwich::lever() const {
    auto* s = slider.get();
    return s ? static_cast<int>(std::lround(s->value)) : kLeverN;
}

void GearSwich::set_lever(int position) {
    if (auto* s = slider.get()) s->set_value(static_cast<float>(position));
}

void GearSwich::show_countdown(float t) {
    // A timer set far out by a script overflows t * 100: no figure then rather than a bad cast.
    seconds = engine::checked_int(std::fmod(t, 60.0f)).value_or(0);
    fraction = engine::checked_int(std::fmod(t * 100.0f, 100.0f)).value_or(0);
    const char* sign = fraction < 0 ? "-" : "";
    set_text(timertext, fmt::format("{}:{}{:02d}", seconds, sign, std::abs(fraction)));
}

void GearSwich::hide_pointers_1_to_6() {
    for (auto* p : {&pointer1, &pointer2, &pointer3, &pointer4, &pointer5, &pointer6})
        show(*p, false);
}

void GearSwich::lenses(int side, bool on) {
    auto set = [on](const Ref<render::MeshRenderer>& r) {
        if (auto* m = r.get()) m->set_enabled(on);
    };
    if (side != 2) {  // left (or both)
        set(LensFL);
        set(LensRL);
    }
    if (side != 1) {  // right (or both)
        set(LensFR);
        set(LensRR);
    }
}

void GearSwich::head_lights(bool on, float range, float aim_degrees) {
    for (auto* l : {&headlightL, &headlightR})
        if (auto* light = l->get()) {
            light->set_enabled(on);
            light->range = range;
        }
    if (aim_degrees < 0) return;
    for (auto* a : {&headlightLT, &headlightRT})
        if (auto* o = a->get()) {
            engine::Vec3 e = o->local_euler_angles();
            o->set_local_euler_angles({aim_degrees, e.y, e.z});
        }
}

void GearSwich::play_belt(const Ref<engine::Animator>& a) {
    auto* anim = a.get();
    if (!anim || !anim->controller || anim->controller->states.empty()) return;
    anim->speed = 1;
    anim->play(anim->controller->states.front().name);
}

// ---- lifecycle ------------------------------------------------------------------------

void GearSwich::on_create() {
    p = {1, 1, 1, 1};
    engine::audio(world()).set_listener_paused(false);
    say("请系好安全带。");
    SceneChk = engine::store::prefs(world()).get_int("SceneCheck");
    if (auto* car = imt.get()) car->brakePower = 400;
}

void GearSwich::on_start() {
    auto& prefs = engine::store::prefs(world());
    SaveData = prefs.get_int("btnnum");
    SaveData2 = read_car_number(world(), false);
    randomvar = world().random().range(0, 2);

    if (auto* s = slider.get()) s->on_value_changed.bind(*this, "ValueChangeCheck");

    if (auto* c = UpCamera.get()) c->set_enabled(true);
    if (auto* l = UpCameraAudioL.get()) l->set_enabled(true);
    if (auto* c = DownCamera.get()) c->set_enabled(false);
    if (auto* l = DownCameraAudioL.get()) l->set_enabled(false);
    show(CanvasDOWN, false);
    show(CanvasUP, true);
    show(wiper1, false);
    show(wiper2, false);
    for (auto* a : {&arrow1, &arrow2})
        if (auto* img = a->get()) img->color = p;
    show(point11Trans, false);

    const bool manual = manual_car();
    if (auto* car = imt.get()) car->brakePower = car_info(SaveData2).released_brake_nm;
    auto turn = [](const ObjRef& o, engine::Vec3 euler) {
        if (auto* obj = o.get()) obj->set_local_euler_angles(euler);
    };
    turn(AutoGearObj, {0, manual ? 90.0f : 0.0f, 0});
    turn(StickGearObj, {0, manual ? 0.0f : 90.0f, 0});
    turn(pointer7, {manual ? 90.0f : 0.0f, 180, 90});
    turn(pointer8, {manual ? 90.0f : 0.0f, 180, 90});
    show(CluchiObj, manual);

    if (auto* car = imt.get()) SpeedCom = car->currentSpeed;

    if (checkScene == 1) {
        show(MiniMap1, true);
        show(MiniMapPoint, true);
        show(scrollp, true);
        show(FadeOutGO, true);
        say("请先系好安全带");
    } else if (checkScene == 0) {
        show(scrollp, false);
        show(FadeOutGO, true);
    }

    const bool bike = car_info(SaveData2).kind == CarKind::Motorbike;
    for (auto* o : {&CanvasBike, &BikePack, &BikeCamera}) show(*o, bike);
    for (auto* o : {&CanvasCar, &CarPack, &CarCamera}) show(*o, !bike);
}

bool GearSwich::manual_car() const {
    return car_info(SaveData2).manual();
}

void GearSwich::update() {
    common_frame_steps();
    if (checkScene == 1) skills_step();
}

void GearSwich::common_frame_steps() {
    auto* car = imt.get();
    const float dt = world().clock().delta();
    // 1. speed warning (never in free driving)
    if (car && car->currentSpeed >= 60 && speedchk == 0 && SceneChk != 4) {
        speedchk = 1;
        SpeedMessage();
    }
    // 3. the lever follows the manual stick
    if (auto* stick = imt6.get()) {
        if (stick->GearNum != StickGear) {
            const int g = stick->GearNum;
            set_lever(g == 0 ? kLeverN : g == 6 ? kLeverR : kLeverD);
            updategear();
        }
        StickGear = stick->GearNum;
    }
    // 4. wipers
    if (wipersw2 == 1) wiper_step();
    // 5. signal windows
    mytimerArrow1 = arrowlight1 == 1 ? mytimerArrow1 - dt : 4.0f;
    mytimerArrow2 = arrowlight2 == 1 ? mytimerArrow2 - dt : 4.0f;
    // 6. speed read-out
    if (car && SpeedCom != car->currentSpeed) {
        set_text(speedtext, std::to_string(car->currentSpeed));
        SpeedCom = car->currentSpeed;
    }
}

void GearSwich::wiper_step() {
    auto* w1 = wiper1.get();
    if (!w1) return;
    const float step = 1.3f * world().clock().delta();
    auto sweep = [&](float by) {
        for (auto* w : {&wiper1, &wiper2})
            if (auto* o = w->get()) {
                engine::Quat q = o->local_rotation();
                q.z += by;
                o->set_local_rotation(q);
            }
    };
    const float z1 = w1->local_rotation().z;
    if (z1 < 0.9f && wipersw == 0) {
        sweep(step);
    } else if (z1 > 0.9f) {
        wipersw = 1;
    }
    const float z2 = w1->local_rotation().z;
    if (z2 > 0 && wipersw == 1) {
        sweep(-step);
    } else if (z2 < 0) {
        wipersw = 0;
    }
}

// ---- switches ----------------------------------------------------------------------

void GearSwich::keysw() {
    click();
    if (keyswnum == 0 && safeswnum == 1 && keyready == 1) {
        hide_pointers_1_to_6();
        if (engine::Object* panel = world().find("Panel"))
            for (const char* n : {"safebeltL", "safebeltR", "safebeltL2", "safebeltR2"})
                if (engine::Object* c = panel->find_child(n)) c->set_active(false);
        set_sprite(keyobject, keyon);
        switch (SaveData2) {
            case 3:
                invoke("EngineSoundOn3", 3);
                break;
            case 7:
                invoke("EngineSoundOn", 3);
                break;
            case 10:
                invoke("EngineSoundOn2", 3);
                break;
            case 11:
                invoke("EngineSoundOn4", 3);
                break;
            default:
                break;
        }
        keyswnum = 1;
        set_lever(kLeverP);
        play(carenginAudio);
        return;
    }
    set_sprite(keyobject, keyoff);
    for (auto* o :
         {&EngineSound_Lambor, &EngineSound_Ferrari, &EngineSound_Bugatti, &EngineSound_LaFerrari})
        show(*o, false);
    keyswnum = 0;
    if (auto* car = imt.get()) car->brakePower = 400;
    devices_off(true);
}

void GearSwich::devices_off(bool parking_brake) {
    // With the key off each switch can only switch its device off.
    const int key = keyswnum;
    keyswnum = 0;
    if (parking_brake) sidegearsw();
    lightSW();
    lightupSW();
    wiperSW();
    dangerSW();
    allowlightSW();
    allowlightSW2();
    keyswnum = key;
}

void GearSwich::switch_reset() {
    devices_off(true);
    keyswnum = 1;
}

void GearSwich::safebeltswf() {
    click();
    if (safebeltsw == 1) {
        show(safebeltL2, true);
        show(safebeltR2, true);
        show(safebeltL, false);
        show(safebeltR, false);
        cancel_invoke();
        invoke("SafebeltOff", 6);
        play_belt(safebeltL2Ani);
        play_belt(safebeltR2Ani);
        safebeltsw = 0;
        set_sprite(safeobject, safeoff);
        safeswnum = 0;
        return;
    }
    set_sprite(safeobject, safeon);
    safebeltsw = 1;
    safeswnum = 1;
    if (step() == ExamStep::Seated) {
        play(safebeltAudio);
        show(AudioSkip, false);
    }
    show(safebeltL2, false);
    show(safebeltR2, false);
    show(safebeltL, true);
    show(safebeltR, true);
    cancel_invoke();
    invoke("SafebeltOff", 6);
    play_belt(safebeltLAni);
    play_belt(safebeltRAni);
    hide_pointers_1_to_6();
}

void GearSwich::SafebeltOff() {
    for (auto* o : {&safebeltL, &safebeltR, &safebeltL2, &safebeltR2}) show(*o, false);
}

void GearSwich::sidegearsw() {
    if (sidegearswnum == 0) {
        if (keyswnum != 1) return;
        set_sprite(sidegearobject, sidegearon);
        sidegearswnum = 1;
        show(pointer3, false);
        updategear();
        return;
    }
    sidegearswnum = 0;
    set_sprite(sidegearobject, sidegearoff);
    if (auto* car = imt.get()) car->brakePower = 400;
}

void GearSwich::updategear() {
    auto* car = imt.get();
    if (sidegearswnum == 0 || !car) return;
    const bool manual = manual_car();
    switch (lever()) {
        case kLeverP:
            car->MotorInputTouch = 0;
            car->brakePower = manual ? 0.0f : 300.0f;
            car->gearRwork = 0;
            break;
        case kLeverR:
            car->brakePower = 0;
            car->MotorCo = 0.8f;
            car->gearRwork = 1;
            car->MotorInputTouch = manual ? 0.0f : -0.07f;
            break;
        case kLeverN:
            car->MotorInputTouch = 0;
            car->brakePower = 0;
            car->gearRwork = 0;
            break;
        case kLeverD:
            car->brakePower = 0;
            car->gearRwork = 0;
            car->MotorCo = 0.8f;
            show(pointer7, false);
            show(pointer9, false);
            show(pointer92, false);
            car->MotorInputTouch = manual ? 0.0f : 0.1f;
            break;
        default:
            break;
    }
}

void GearSwich::colour_lever_labels() {
    const int at = lever();
    const Ref<ui::Text>* labels[] = {&textp, &textr, &textn, &textd};
    for (int i = 0; i < 4; ++i)
        if (auto* t = labels[i]->get()) t->color = i == at ? kLabelOn : kLabelOff;
}

void GearSwich::ValueChangeCheck() {
    const int at = lever();
    colour_lever_labels();
    click();
    auto* car = imt.get();
    if (!manual_car() && car && car->breakon == 0 && (at == kLeverP || at == kLeverR)) {
        set_lever(kLeverN);
        say("踩下刹车并换档。");
    }
}

void GearSwich::ValueChangeCheck2() {
    auto* car = imt.get();
    if (car && car->breakon == 0 && (lever() == kLeverP || lever() == kLeverR))
        say("踩下刹车并换档。");
}

void GearSwich::GearMsg() {
    auto* car = imt.get();
    if (car && car->breakon == 1) return;
    say(manual_car() ? "踩下离合器并换档。" : "踩下制动器，将档位换至D。");
}

void GearSwich::lightSW() {
    click();
    if (lightsw == 0 && keyswnum == 1) {
        head_lights(true, 15, 65);
        lightsw = 1;
        lightupsw = 0;
        set_sprite(lightobject, lighton);
        set_sprite(lightupobject, lightupoff);
        lightswnum = 1;
        lightupswnum = 0;
        return;
    }
    head_lights(false, 15, -1);
    lightsw = 0;
    lightupsw = 0;
    set_sprite(lightobject, lightoff);
    lightswnum = 0;
}

void GearSwich::lightupSW() {
    click();
    if (lightupsw == 0 && keyswnum == 1) {
        head_lights(true, 20, 50);
        lightsw = 0;
        lightupsw = 1;
        set_sprite(lightupobject, lightupon);
        set_sprite(lightobject, lightoff);
        lightupswnum = 1;
        lightswnum = 0;
        return;
    }
    head_lights(false, 15, -1);
    lightsw = 0;
    lightupsw = 0;
    set_sprite(lightupobject, lightupoff);
    lightupswnum = 0;
}

void GearSwich::wiperSW() {
    click();
    if (wipersw2 == 1) {
        show(wiper1, false);
        show(wiper2, false);
        set_sprite(wiperobject, wiperoff);
        wipersw2 = 0;
        wiperswnum = 1;
    } else if (keyswnum == 1) {
        show(wiper1, true);
        show(wiper2, true);
        set_sprite(wiperobject, wiperon);
        wipersw2 = 1;
        wiperswnum = 1;
    }
}

void GearSwich::signal_off(int side) {
    if (side == 1) {
        arrowlight1 = 0;
        stop_routine("allowlight");
    } else {
        arrowlight2 = 0;
        stop_routine("allowlight2");
    }
    lenses(side, false);
}

void GearSwich::signal_switch(int side) {
    click();
    int& own = side == 1 ? arrowlight1 : arrowlight2;
    const Ref<ui::Image>& own_image = side == 1 ? arrow1 : arrow2;
    const Ref<ui::Image>& other_image = side == 1 ? arrow2 : arrow1;
    const ui::SpriteRef& own_off = side == 1 ? arrowloff : arrowroff;
    if (own == 1) {
        if (dangerlight == 1) return;  // not cancelled under the hazard lights
        signal_off(side);
        set_sprite(own_image, own_off);
        if (auto* s = ArrowSound.get()) s->stop();
        return;
    }
    if (dangerlight == 1 || keyswnum == 0) return;
    play(ArrowSound);
    signal_off(side == 1 ? 2 : 1);
    own = 1;
    start_routine(side == 1 ? "allowlight" : "allowlight2");
    set_sprite(own_image, side == 1 ? arrowlon : arrowron);
    set_sprite(other_image, side == 1 ? arrowroff : arrowloff);
}

void GearSwich::allowlightSW() {
    signal_switch(1);
}
void GearSwich::allowlightSW2() {
    signal_switch(2);
}

void GearSwich::dangerSW() {
    click();
    play(ArrowSound);
    if (dangerlight == 1 || keyswnum == 0) {
        if (auto* s = ArrowSound.get()) s->stop();
        set_sprite(dangerobject, dangeroff);
        dangerlight = 0;
        stop_routine("dangerlightF");
        lenses(0, false);
        return;
    }
    set_sprite(dangerobject, dangeron);
    arrowlight1 = 0;
    arrowlight2 = 0;
    stop_routine("allowlight");
    stop_routine("allowlight2");
    lenses(0, false);
    dangerlight = 1;
    start_routine("dangerlightF");
    set_sprite(arrow1, arrowloff);
    set_sprite(arrow2, arrowroff);
}

engine::Routine GearSwich::allowlight() {
    lenses(1, true);
    co_await engine::seconds(0.5);
    lenses(1, false);
    co_await engine::seconds(0.5);
    start_routine("allowlight");
}

engine::Routine GearSwich::allowlight2() {
    lenses(2, true);
    co_await engine::seconds(0.5);
    lenses(2, false);
    co_await engine::seconds(0.5);
    start_routine("allowlight2");
}

engine::Routine GearSwich::dangerlightF() {
    lenses(0, true);
    co_await engine::seconds(0.5);
    lenses(0, false);
    co_await engine::seconds(0.5);
    start_routine("dangerlightF");
}

// ---- messages ----------------------------------------------------------------------

void GearSwich::SpeedMessage() {
    say("每小时超过70的任何资格都将被取消资格。");
    invoke("SpeedMessage2", 5);
}
void GearSwich::SpeedMessage2() {
    say("");
    speedchk = 0;
}
void GearSwich::SchoolMessage() {
    say("将学校门前的速度降低到30公斤以下");
}
void GearSwich::SchoolMessage2() {
    say("儿童保护关闭。");
    invoke("SchoolMessage3", 5);
}
void GearSwich::SchoolMessage3() {
    say("");
}
void GearSwich::CrossMessage() {
    say("如果没有人，您甚至可以在红灯处右转。");
    invoke("CrossMessage2", 10);
}
void GearSwich::CrossMessage2() {
    say("");
}
void GearSwich::EndMessage() {
    say("停在最右边的车道。");
}

void GearSwich::AudioStop() {
    for (auto* s : {&geartest, &geartest1jong, &junjolight, &start1, &safebeltAudio})
        if (auto* a = s->get()) a->stop();
    show(AudioSkip, false);
}

// ---- markers -------------------------------------------------------------------------

void SceneGinung::on_create() {
    if (auto* g = world().find_component<GearSwich>()) {
        imt3 = g;
        g->checkScene = 1;
    }
}

void SceneGinung::describe(engine::TypeBuilder<SceneGinung>& t) {
    t.field("imt3", &SceneGinung::imt3)
        .field("GvarIn", &SceneGinung::GvarIn)
        .field("GvarOut", &SceneGinung::GvarOut);
}

}  // namespace game
