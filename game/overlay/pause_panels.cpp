/*
 * Shows tips and a pause panel, and can hand a value back to whoever asked for a tip. The first
 * manager in a world builds missing panels, binds their buttons and hides both. A relay runs from
 * ShowTip with a caller, through TipButton and the pause panel, to PauseButton, which schedules
 * CallBack to send the value. The pending relay sits in a per-world system, not in the manager, so
 * it outlives a manager that is destroyed. The pause panel's controller freezes time and sound
 * whenever the panel is enabled; TipTimer runs a separate, repeating tip of its own.
 */
#include "game/overlay/pause_panels.h"

#include "engine/audio/audio.h"
#include "engine/ui/build.h"
#include "engine/ui/focus.h"
#include "game/ads/ad_requests.h"
#include "game/flow/tavo_canvas.h"

namespace game {

namespace {

/// The relay and the live manager, one set per world.
struct PausePanelState : engine::System {
    Ref<Tavo_PausePanelManager> instance;
    ObjRef CallerObject;        ///< the caller's object, renamed while it waits
    std::string preCallerName;  ///< its own name; empty: no relay pending
    std::string MethodName;     ///< the operation the value goes back to
    std::string CallBackValue;  ///< the value
};

PausePanelState& state(engine::World& w) {
    if (auto* s = w.system<PausePanelState>()) return *s;
    return *w.add_system<PausePanelState>();
}

constexpr engine::Color kPanelColour{0.97f, 0.97f, 0.95f, 1};
constexpr engine::Color kButtonColour{0.95f, 0.55f, 0.1f, 1};
constexpr engine::Color kTextColour{0, 0, 0, 1};

void show(const ObjRef& o, bool on) {
    if (auto* p = o.get()) p->set_active(on);
}

ui::Text* caption_of(const ui::Button& b) {
    return b.object().get_in_children<ui::Text>(true);
}

// The panels as they are built when a scene brings none of its own.

/// A child panel with an image, centred, 800 × 600.
engine::Object& CreatePanel(engine::Object& parent, const char* PanelName) {
    engine::Object& p = ui::add_element(parent, PanelName, {800, 600});
    p.set_local_scale({1, 1, 1});
    p.add<ui::Image>()->color = kPanelColour;
    return p;
}

/// A child "Text" filling `Panel`: 45 units, black, centred.
ui::Text& CreateText(engine::Object& Panel) {
    engine::Object& o = ui::add_element(Panel, "Text");
    ui::rect_of(o).stretch();
    auto* t = o.add<ui::Text>();
    t->font_size = 45;
    t->color = kTextColour;
    t->alignment = ui::TextAnchor::MiddleCenter;
    // The text takes no pointer hits, so a press on a caption reaches the button behind it.
    t->raycast_target = false;
    return *t;
}

/// A child "Button" 225 × 75, 63 units above `Panel`'s bottom edge, captioned `BtnText`.
ui::Button& CreateButton(engine::Object& Panel, const char* BtnText) {
    engine::Object& o = ui::add_element(Panel, "Button", {225, 75});
    ui::RectTransform& r = ui::rect_of(o);
    // Both anchors and the pivot sit at the bottom centre, so the 63 units run from the panel's
    // bottom edge to the button's.
    r.set_anchors({0.5f, 0}, {0.5f, 0});
    r.set_pivot({0.5f, 0});
    r.set_anchored_position({0, 63});
    o.add<ui::Image>()->color = kButtonColour;
    CreateText(o).text = BtnText;
    return *o.add<ui::Button>();
}

/// A modal scope on `panel` whose keys press `b`.
void focus_on(engine::Object& panel, ui::Button& b) {
    auto* scope = panel.add<ui::FocusScope>();
    scope->first = &b;
    scope->back = &b;
}

}  // namespace

// ---- Tavo_PausePanelManager ----

void Tavo_PausePanelManager::describe(engine::TypeBuilder<Tavo_PausePanelManager>& t) {
    // ShowTip has four overloads; the cast picks the one without arguments, which is also the one
    // invoke("ShowTip") repeats.
    t.field("健康提示", &Tavo_PausePanelManager::health_tip)
        .field("定时提示", &Tavo_PausePanelManager::timed_tip)
        .field("TipDelay", &Tavo_PausePanelManager::TipDelay)
        .field("跨场景展示", &Tavo_PausePanelManager::across_scenes)
        .field("TipPanel", &Tavo_PausePanelManager::TipPanel)
        .field("TipPanelText", &Tavo_PausePanelManager::TipPanelText)
        .field("PausePanel", &Tavo_PausePanelManager::PausePanel)
        .field("m_TimeScale", &Tavo_PausePanelManager::m_TimeScale)
        .op("ShowTip",
            static_cast<void (Tavo_PausePanelManager::*)()>(&Tavo_PausePanelManager::ShowTip))
        .op("CallBack", &Tavo_PausePanelManager::CallBack)
        .op("RandomImage", &Tavo_PausePanelManager::RandomImage)
        .op("ShowOV", &Tavo_PausePanelManager::ShowOV)
        .op("ShowAD", &Tavo_PausePanelManager::ShowAD)
        .op("ShowPausePanel", &Tavo_PausePanelManager::ShowPausePanel, engine::FromOutside)
        .op("TipButton", &Tavo_PausePanelManager::TipButton)
        .op("PauseButton", &Tavo_PausePanelManager::PauseButton);
}

Tavo_PausePanelManager* Tavo_PausePanelManager::instance(engine::World& w) {
    auto* s = w.system<PausePanelState>();
    return s ? s->instance.get() : nullptr;
}

bool Tavo_PausePanelManager::relay_pending() const {
    auto* s = world().system<PausePanelState>();
    // A non-empty name is the whole test, so CallBack ends a relay by clearing it.
    return s && !s->preCallerName.empty();
}

void Tavo_PausePanelManager::on_create() {
    PausePanelState& s = state(world());
    // A later copy goes before it builds panels or takes the registered name.
    if (Tavo_PausePanelManager* first = s.instance.get(); first && first != this) {
        object().destroy();
        return;
    }
    s.instance = this;
    engine::Object& o = object();
    o.set_name(kObjectName);
    // Each panel is built only if it was not supplied, so a scene may bring one and leave the
    // other to the code.
    if (!TipPanel) {
        engine::Object& tip = CreatePanel(o, "TipPanel");
        ui::Text& line = CreateText(tip);
        line.text = "记得修改一下这个的尺寸";
        line.wrap = true;         // wraps across
        line.clip_lines = false;  // runs on downwards
        ui::RectTransform& r = ui::rect_of(line.object());
        // Replaces the stretch from CreateText with a fixed 600 × 300 box, 50 units above the
        // centre, to leave room for the button below.
        r.set_anchors({0.5f, 0.5f}, {0.5f, 0.5f});
        r.set_size_delta({600, 300});
        r.set_anchored_position({0, 50});
        focus_on(tip, CreateButton(tip, "好的"));
        TipPanel = &tip;
        // Points at the tip's line, not at the button's caption, which is a second Text under the
        // same panel.
        TipPanelText = &line;
    }
    if (!PausePanel) {
        engine::Object& pause = CreatePanel(o, "PausePanel");
        ui::Button& go_on = CreateButton(pause, "继续游戏");
        focus_on(pause, go_on);
        // The panel now fills its parent instead of 800 × 600, so the button moves up from 63 to
        // 350 units above the bottom edge.
        ui::rect_of(pause).stretch();
        ui::rect_of(go_on.object()).set_anchored_position({0, 350});
        pause.set_active(false);  // hidden before its controller can freeze anything
        pause.add<Tavo_PausePanelController>();
        PausePanel = &pause;
    }
    if (across_scenes) o.keep_across_scenes();
}

void Tavo_PausePanelManager::on_start() {
    if (instance(world()) != this) return;
    // The first Button found under each panel is taken as its confirm, in a supplied panel as well
    // as a built one.
    if (auto* tip = TipPanel.get())
        if (auto* b = tip->get_in_children<ui::Button>(true)) b->on_click.bind(*this, "TipButton");
    if (!PausePanel) PausePanel = object().find_child(Tavo_PausePanelController::PanelName);
    if (auto* pause = PausePanel.get())
        if (auto* b = pause->get_in_children<ui::Button>(true))
            b->on_click.bind(*this, "PauseButton");
    show(TipPanel, false);
    show(PausePanel, false);
    // The first reminder takes half as long again: with TipDelay 30 it is due after 45 seconds,
    // and each later one 30 seconds after the one before.
    if (timed_tip) invoke("ShowTip", static_cast<float>(TipDelay) * 1.5f);
}

void Tavo_PausePanelManager::on_destroy() {
    // Unregisters only itself, so a rejected copy leaves the first manager in place. The relay's
    // fields stay as they are.
    if (auto* s = world().system<PausePanelState>(); s && s->instance.get() == this)
        s->instance = Ref<Tavo_PausePanelManager>();
}

void Tavo_PausePanelManager::remember_time_scale() {
    m_TimeScale = world().clock().scale();
}

void Tavo_PausePanelManager::show_tip_text(const std::string& info) {
    if (auto* t = TipPanelText.get()) t->text = info;
    show(TipPanel, true);
}

void Tavo_PausePanelManager::ShowTip() {
    remember_time_scale();
    // A pending relay keeps its own text on the panel; this reminder is skipped, but the next one
    // is still scheduled.
    if (!relay_pending()) show_tip_text(health_tip);
    invoke("ShowTip", static_cast<float>(TipDelay));
}

void Tavo_PausePanelManager::ShowTip(const std::string& info) {
    remember_time_scale();
    world().log().line(state(world()).preCallerName);
    if (!relay_pending()) show_tip_text(info);
}

void Tavo_PausePanelManager::ShowTip(const std::string& info, int Delay) {
    if (auto* tip = TipPanel.get())
        if (auto* b = tip->get_in_children<ui::Button>(true))
            start_routine("TipBtnDelay", TipBtnDelay(Delay, Ref<ui::Button>(b)));
    ShowTip(info);
}

void Tavo_PausePanelManager::ShowTip(engine::Object& caller, const std::string& _method,
                                     const std::string& _value, const std::string& info) {
    PausePanelState& s = state(world());
    // A copy, because the object is renamed below and the plain name is needed to restore it.
    const std::string name = caller.name();
    if (!s.preCallerName.empty()) {
        // One relay at a time: the waiting one keeps its value; this caller hears nothing.
        world().log().line(name + " 的 " + _method + " 方法调用了弹窗，但 " + s.preCallerName +
                           " 的弹窗还在等待，没有显示");
        return;
    }
    world().log().line(name + "(" + name + Tavo_TYPE + ")的 " + _method +
                       " 方法调用了弹窗.\n值为：" + _value + " ,提示信息为： " + info);
    s.preCallerName = name;
    s.CallerObject = &caller;
    s.MethodName = _method;
    s.CallBackValue = _value;
    // The suffix marks the object CallBack will address: a caller named "Shop" waits as
    // "Shop_Pendra", while preCallerName keeps "Shop".
    caller.set_name(name + Tavo_TYPE);
    // Goes straight to the panel: the relay now counts as pending, so ShowTip(info) would refuse
    // to show its own text.
    show_tip_text(info);
}

engine::Routine Tavo_PausePanelManager::TipBtnDelay(int DelayTime, Ref<ui::Button> btn) {
    // The button may go while it waits: every step looks it up again.
    const auto caption = [&btn](const std::string& s) {
        // The lambda refers to btn in the routine's own frame, where parameters passed by value
        // live on across each wait.
        if (auto* b = btn.get())
            if (auto* t = caption_of(*b)) t->text = s;
    };
    ui::Text* words = btn ? caption_of(*btn) : nullptr;
    // The unadorned caption is kept as a copy, so each step starts from it and the counts don't
    // pile up.
    const std::string plain = words ? words->text : std::string();
    if (auto* b = btn.get()) b->interactable = false;
    // With DelayTime 3 and caption "好的" this shows "好的(3)", "好的(2)" and "好的(1)", a second each.
    // Zero or less skips the loop and unlocks the button at once. Real time keeps the count going
    // while the game's time scale is 0.
    for (int n = DelayTime; n >= 1; --n) {
        caption(plain + "(" + std::to_string(n) + ")");
        co_await engine::realtime_seconds(1);
    }
    caption(plain);
    if (auto* b = btn.get()) b->interactable = true;
}

void Tavo_PausePanelManager::CallBack() {
    world().clock().set_scale(m_TimeScale);
    world().log().line("CallBack");
    PausePanelState& s = state(world());
    if (s.preCallerName.empty()) return;
    const std::string waiting = s.preCallerName + Tavo_TYPE;
    // Only an operation callable from outside takes the value; anything else is refused
    // (and logged) by the message itself.
    world().send_message(waiting, s.MethodName, engine::Value(s.CallBackValue));
    // The caller may have gone meanwhile; the relay is cleared below all the same, or every later
    // one would be refused.
    if (engine::Object* caller = world().find(waiting)) caller->set_name(s.preCallerName);
    s.CallerObject = ObjRef();
    s.preCallerName.clear();
    s.MethodName.clear();
    s.CallBackValue.clear();
    world().log().line("CallBack：" + s.MethodName + s.CallBackValue + s.preCallerName);
}

void Tavo_PausePanelManager::RandomImage() {
    auto* pause = PausePanel.get();
    auto* image = pause ? pause->get<ui::Image>() : nullptr;
    if (!image) return;
    // With no pictures the sprite is emptied, so none is left over from an earlier call.
    image->sprite = promo_images.empty() ? ui::SpriteRef()
                                         : promo_images[static_cast<size_t>(world().random().range(
                                               0, static_cast<int>(promo_images.size())))];
}

void Tavo_PausePanelManager::ShowOV() {
    ads::tavo(world(), ads::Placement::ShowOPPO);
    ads::tavo(world(), ads::Placement::ShowVIVO);
}

void Tavo_PausePanelManager::ShowAD(std::string ADName) {
    ads::tavo_quiet(world(), ADName);
}

void Tavo_PausePanelManager::ShowPausePanel() {
    show(PausePanel, true);
}

void Tavo_PausePanelManager::TipButton() {
    show(TipPanel, false);
    // The picture is chosen before the pause panel can open below, so the panel appears with the
    // new one.
    RandomImage();
    ads::tavo(world(), ads::Placement::ShowADOnPlay);
    // The relay's value goes back from the pause panel, so a relay's tip leads there.
    if (relay_pending()) ShowPausePanel();
}

void Tavo_PausePanelManager::PauseButton() {
    // Read while the relay is still pending; CallBack clears it about a tenth of a second later,
    // after the panel has been hidden.
    if (relay_pending()) invoke("CallBack", 0.1f);
    show(PausePanel, false);
    // Comes after hiding, because the controller's on_disable puts back its own PauseTimeScale;
    // the manager's m_TimeScale has the last word.
    world().clock().set_scale(m_TimeScale);
}

// ---- Tavo_PausePanelController ----

void Tavo_PausePanelController::describe(engine::TypeBuilder<Tavo_PausePanelController>& t) {
    t.field("PauseTimeScale", &Tavo_PausePanelController::PauseTimeScale)
        .op("ButtonCanClick", &Tavo_PausePanelController::ButtonCanClick);
}

void Tavo_PausePanelController::on_create() {
    // Renames the panel built as "PausePanel" to the name the manager's on_start searches for when
    // it has no panel.
    object().set_name(PanelName);
}

void Tavo_PausePanelController::on_enable() {
    // Must be read before the scale is set to 0, or on_disable would restore 0 and the game would
    // stay frozen.
    PauseTimeScale = world().clock().scale();
    world().clock().set_scale(0);
    auto& audio = engine::audio(world());
    // Remembered so that a listener already paused by something else stays paused when the panel
    // closes. Sources that ignore the listener's pause, such as the background music, play on.
    listener_was_paused_ = audio.listener_paused();
    audio.set_listener_paused(true);
    if (auto* b = object().get_in_children<ui::Button>(true)) b->interactable = false;
    // The lock counts real time, since game time stands still from the line above and a wait on it
    // would not end.
    start_routine("ButtonCanClick", ButtonCanClick(kLockSeconds));
}

void Tavo_PausePanelController::on_disable() {
    world().clock().set_scale(PauseTimeScale);
    engine::audio(world()).set_listener_paused(listener_was_paused_);
}

engine::Routine Tavo_PausePanelController::ButtonCanClick(float time) {
    co_await engine::realtime_seconds(time);
    if (auto* b = object().get_in_children<ui::Button>(true)) b->interactable = true;
}

// ---- TipTimer ----

void TipTimer::describe(engine::TypeBuilder<TipTimer>& t) {
    t.field("TipPanel", &TipTimer::TipPanel)
        .field("Confirm_btn", &TipTimer::Confirm_btn)
        .field("Confirm_Text", &TipTimer::Confirm_Text)
        .op("ShowTip", &TipTimer::ShowTip)
        .op("Countdown", &TipTimer::Countdown)
        .op("Confirm", &TipTimer::Confirm);
}

void TipTimer::on_start() {
    const auto& kids = object().children();
    // The component sits on the parent and hides only its first child, so its own object stays
    // active for the timed calls.
    TipPanel = kids.empty() ? nullptr : kids.front();
    if (auto* b = Confirm_btn.get()) {
        Confirm_Text = caption_of(*b);
        b->on_click.bind(*this, "Confirm");
    }
    show(TipPanel, false);
    invoke("ShowTip", kFirstSeconds);
}

void TipTimer::ShowTip() {
    show(TipPanel, true);
    if (auto* b = Confirm_btn.get()) b->interactable = false;
    start_routine("Countdown", Countdown());
    // Each showing schedules the next, counted from when the tip appears and not from the confirm:
    // 60, 108, 156 seconds and so on.
    invoke("ShowTip", kRepeatSeconds);
}

engine::Routine TipTimer::Countdown() {
    for (const char* n : {"3", "2", "1"}) {
        if (auto* t = Confirm_Text.get()) t->text = n;
        // Game time, unlike TipBtnDelay: a pause panel that sets the scale to 0 also holds this
        // count. Both references are looked up again after each wait, as the button may have gone.
        co_await engine::seconds(1);
    }
    if (auto* t = Confirm_Text.get()) t->text = "确认";
    if (auto* b = Confirm_btn.get()) b->interactable = true;
}

void TipTimer::Confirm() {
    tavo_events(world()).ShowPausePanel.invoke("继续游戏");
    show(TipPanel, false);
}

// ---- Tavo_KuoZhan ----

engine::Object& Tavo_KuoZhan::Zero(engine::Object& t) {
    // Position and rotation are set in world space but scale is local, so a scaled parent still
    // affects the size. The quaternion takes its real part first, which makes this one the
    // identity.
    t.set_position({0, 0, 0});
    t.set_rotation(engine::Quat(1, 0, 0, 0));
    t.set_local_scale({1, 1, 1});
    return t;
}

}  // namespace game
