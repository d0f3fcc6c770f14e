#pragma once
// The start scene's small menu: go to a driving scene, set the sound. The full main menu
// with its mode carousel replaces it later.
#include "engine/audio/audio.h"
#include "engine/core/world.h"

namespace game {

class StartMenu : public engine::Component {
    JIAKAO_COMPONENT(StartMenu)
  public:
    engine::Ref<engine::AudioSource> click;
    void LoadSkills() { go("Car_Drive_Ginung"); }
    void LoadParking() { go("Parking"); }
    /// The city: the road test ("SceneCheck" 2) or free driving (4).
    void LoadRoad() { go_city(2); }
    void LoadFreeDrive() { go_city(4); }
    /// Listener volume from a slider, 0..1.
    void SetVolume(float v);
    /// Sound on (1) or off (0) from a toggle.
    void SetSound(int on);

  private:
    void go(const char* scene);
    void go_city(int scene_check);
    float volume_ = 1;
    bool sound_ = true;
};

}  // namespace game
