#pragma once
// The publisher's service controls on a canvas: the customer-service e-mail line and the
// privacy-policy and more-games buttons, each hidden when the host answers "-1".
#include "engine/core/world.h"

namespace content::kit {

/// The three controls along the bottom left of `canvas`.
void add_service_controls(engine::Object& canvas);

}  // namespace content::kit
