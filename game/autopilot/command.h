#pragma once
// The autopilot from outside: the script command `autopilot on|off|to NAME|fault NAME`
// and the `--autopilot` seat that puts it on every skills test's car.
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace game::autopilot {

/// Empty when `words` (after the command word) make a well-formed command, else why not.
std::string check_command(const std::vector<std::string>& words);
/// Carries the command out on the scene's player car; empty when done, else why not.
std::string run_command(engine::World& w, const std::vector<std::string>& words);

/// Keeps an object across scenes that switches the autopilot on in every skills test.
void install_seat(engine::World& w);

class AutopilotSeat : public engine::Component {
    JIAKAO_COMPONENT(AutopilotSeat)
  public:
    void update() override;

  private:
    engine::Object* seated_ = nullptr;  ///< the car last given the autopilot (compared only)
};

}  // namespace game::autopilot
