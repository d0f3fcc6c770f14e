#pragma once
// Adverts placed by scene content alone. ShowADOnPlay and ShowADOnAnyWhere, when their scene
// starts, make every button click and toggle change of the loaded scene (inactive objects
// included) ask for their advert; ShowADOnFinish asks each time its object is enabled.
#include "game/ads/ad_requests.h"
#include "game/names.h"

namespace game::ads {

/// Adds a listener asking for `p` to every button and toggle there is now.
void listen_everywhere(engine::World& w, Placement p);

class ShowADOnPlay : public engine::Component {
    JIAKAO_COMPONENT(ShowADOnPlay)
  public:
    void on_start() override { listen_everywhere(world(), Placement::ShowADOnPlay); }
};

class ShowADOnAnyWhere : public engine::Component {
    JIAKAO_COMPONENT(ShowADOnAnyWhere)
  public:
    void on_start() override { listen_everywhere(world(), Placement::ShowADOnAnyWhere); }
};

class ShowADOnFinish : public engine::Component {
    JIAKAO_COMPONENT(ShowADOnFinish)
  public:
    void on_enable() override { tavo(world(), Placement::ShowADOnFinish); }
};

}  // namespace game::ads
