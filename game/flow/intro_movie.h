#pragma once
// The main menu's intro movie, and the menu's first pictures after it.
//
// The movie plays the first time in a run that the menu comes in behind a loading bar (the
// start canvas's load, a loading screen's): a player coming back to the menu after every
// test does not sit through it again, and a menu loaded at once (a developer's --scene, a
// script's `scene`) opens ready to use.
#include <string>

#include "engine/core/world.h"
#include "engine/reflect/describe.h"

namespace game {

class IntroMovie : public engine::Component {
    JIAKAO_COMPONENT(IntroMovie)
  public:
    std::string selectedVideo;                ///< path of the movie file (under the asset folder)
    engine::Ref<engine::Object> BeforeIntro;  ///< shown until the movie begins

    /// Hides `BeforeIntro`.
    void BeforIntro();
    /// True from the scene's start while the movie shows.
    bool playing() const;
    void on_start() override;

  private:
    engine::Ref<engine::Object> screen_;
};

class ButtonInvoke_Intro : public engine::Component {
    JIAKAO_COMPONENT(ButtonInvoke_Intro)
  public:
    engine::Ref<engine::Object> ButtonOK, ButtonOK2;  ///< not used
    engine::Ref<engine::Object> FirstFade, God1;      ///< shown, in this order, at the start

    void on_start() override;
};

/// True once the intro movie has started in this world (this run).
bool intro_played(engine::World& w);

}  // namespace game
