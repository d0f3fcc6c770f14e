#pragma once
// Keyboard and controller on the main menu: left and right move the carousel's centred entry,
// Enter (Space, controller A) clicks it as a pointer would, so an open centred entry
// launches; on the desktop Escape (controller Back) asks whether to leave the game.
#include "game/menu/scroll_rect_snap.h"

namespace game {

class MenuKeys : public engine::Component {
    JIAKAO_COMPONENT(MenuKeys)
  public:
    Ref<ScrollRectSnap_CS> carousel;
    ObjRef QuitPanel;  ///< "退出游戏？": shown by Escape on the desktop

    void update() override;
    /// The arrows beside the carousel: the entry to the left or right comes to the centre.
    void Previous();
    void Next();
    /// The quit panel's buttons.
    void Quit();
    void StayInGame();

  private:
    /// The entry the keys last aimed at while a glide still runs; else the centred one.
    int aimed(const ScrollRectSnap_CS& c) const;
    void step(ScrollRectSnap_CS& c, int by);
    int aim_ = 0;
    float stick_ = 0;  // the left stick's x last frame
};

}  // namespace game
