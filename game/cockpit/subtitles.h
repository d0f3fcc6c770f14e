#pragma once
// The examiner's words on screen while its voice speaks, so that a player without sound can
// take the test. On unless the player turned them off (the preference "Subtitles", 1 or 0;
// T toggles it). Without a sound device the game says so once a run and turns them on.
#include "engine/ui/text.h"
#include "game/names.h"

namespace game {

class Subtitles : public engine::Component {
    JIAKAO_COMPONENT(Subtitles)
  public:
    ObjRef band;               ///< shown while there are words to show
    Ref<ui::Text> line;        ///< the words
    ObjRef voices;             ///< the examiner's voice sources are its children
    float notice_seconds = 5;  ///< real seconds the no-device notice stays up, panels aside

    static constexpr const char* kPref = "Subtitles";
    static constexpr const char* kNoDeviceNotice = "未找到音频设备，已开启字幕";

    /// The player's setting (on when never set).
    bool on();
    /// On to off or off to on, kept in the preference store.
    void toggle();

    void on_start() override;
    void update() override;

  private:
    float notice_left_ = 0;  // seconds
};

}  // namespace game
