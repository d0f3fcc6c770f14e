#pragma once
// The publisher's tip and pause panels. `Tavo_PausePanelManager` (kept across scenes, the
// first instance only) builds them in code when it has none: a tip panel with a line and a
// button "好的", and a full-screen pause panel with a button "继续游戏" that freezes the game
// while it shows. A tip may carry a relay: the caller's object is renamed with "_Pendra"
// while it waits, and once the player has gone on from the pause panel the manager sends
// the caller's method its value by name (only an operation callable from outside takes it).
// `TipTimer` is a tip that comes back every so often with a counted-down confirm.
#include <string>
#include <vector>

#include "engine/time/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/names.h"

namespace game {

class Tavo_PausePanelManager : public engine::Component {
    JIAKAO_COMPONENT(Tavo_PausePanelManager)
  public:
    static constexpr const char* kObjectName = "Tavo_PausePanelManager";
    /// The suffix a caller's object carries while its relay is pending.
    static constexpr const char* Tavo_TYPE = "_Pendra";

    std::string health_tip = "健康游戏提醒：请合理安排游戏时间。";  ///< "健康提示"
    std::vector<ui::SpriteRef> promo_images;  ///< "宣传图": pictures for the pause panel
    bool timed_tip = false;                   ///< "定时提示": the reminder comes by itself
    int TipDelay = 30;                        ///< seconds between reminders
    bool across_scenes = true;                ///< "跨场景展示": kept when scenes change
    ObjRef TipPanel, PausePanel;
    Ref<ui::Text> TipPanelText;
    float m_TimeScale = 1;  ///< the time scale going on from the pause panel restores

    /// The live manager of `w`, or nullptr.
    static Tavo_PausePanelManager* instance(engine::World& w);

    /// The reminder (unless a relay is pending), again every `TipDelay` seconds.
    void ShowTip();
    /// `info` on the tip panel, unless a relay is pending.
    void ShowTip(const std::string& info);
    /// The same, its button locked for `Delay` seconds of real time, counting down.
    void ShowTip(const std::string& info, int Delay);
    /// The relay: `info` on the tip panel; `_method` of `caller` gets `_value` once the
    /// player goes on from the pause panel. While another relay waits this one is refused
    /// (with a log line).
    void ShowTip(engine::Object& caller, const std::string& _method, const std::string& _value,
                 const std::string& info);
    /// Locks `btn` for `DelayTime` seconds of real time, its caption followed by the
    /// seconds left in parentheses.
    engine::Routine TipBtnDelay(int DelayTime, Ref<ui::Button> btn);
    /// Restores the time scale and delivers a pending relay.
    void CallBack();
    /// A random picture of the promotion pictures on the pause panel (none without any).
    void RandomImage();
    /// The host's vendor adverts.
    void ShowOV();
    /// The host's advert `ADName`; a host without it is not mentioned.
    void ShowAD(std::string ADName);
    /// Shows the pause panel (the host, on coming back to the game).
    void ShowPausePanel();
    /// The tip's "好的": hides the tip, asks for an advert; a relay goes on to the pause panel.
    void TipButton();
    /// The pause panel's "继续游戏": hides it, restores time, delivers a pending relay.
    void PauseButton();

    /// The relay pending, if any (kept for the whole world).
    bool relay_pending() const;

    void on_create() override;
    void on_start() override;
    void on_destroy() override;

  private:
    void remember_time_scale();
    void show_tip_text(const std::string& info);
};

/// On the pause panel: while it shows, the game stands still and its button waits 2 s.
class Tavo_PausePanelController : public engine::Component {
    JIAKAO_COMPONENT(Tavo_PausePanelController)
  public:
    static constexpr const char* PanelName = "Tavo_PausePanel";
    static constexpr float kLockSeconds = 2;  ///< real time

    float PauseTimeScale = 1;  ///< the time scale before the panel showed

    /// Re-enables the panel's button after `time` seconds of real time.
    engine::Routine ButtonCanClick(float time);

    void on_create() override;
    void on_enable() override;
    void on_disable() override;

  private:
    bool listener_was_paused_ = false;
};

/// A tip that shows 60 s into its scene and every 48 s after, its confirm counted down.
class TipTimer : public engine::Component {
    JIAKAO_COMPONENT(TipTimer)
  public:
    static constexpr float kFirstSeconds = 60, kRepeatSeconds = 48;

    ObjRef TipPanel;  ///< its first child
    Ref<ui::Button> Confirm_btn;
    Ref<ui::Text> Confirm_Text;  ///< the text inside Confirm_btn

    void ShowTip();
    /// "3", "2", "1" a second apart (game time), then "确认" with the button usable.
    engine::Routine Countdown();
    /// The confirm: the start canvas's information panel says "继续游戏"; the tip hides.
    void Confirm();

    void on_start() override;
};

/// Small transform helpers of the overlay.
struct Tavo_KuoZhan {
    /// Puts `t` at the world origin, unrotated, at unit local scale; returns it.
    static engine::Object& Zero(engine::Object& t);
};

}  // namespace game
