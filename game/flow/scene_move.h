#pragma once
// The forwarders of the intermediate scenes: each loads its driving scene as soon as its
// scene starts.
#include "engine/core/world.h"

namespace game {

/// Loads `target()` when its scene starts.
class SceneForwarder : public engine::Component {
  public:
    virtual const char* target() const = 0;
    void on_start() override;
};

#define JIAKAO_SCENE_FORWARDER(T, scene)                      \
    class T : public SceneForwarder {                         \
        JIAKAO_COMPONENT(T)                                   \
      public:                                                 \
        const char* target() const override { return scene; } \
    };

JIAKAO_SCENE_FORWARDER(SceneMove_Gi, "Car_Drive_Ginung")
JIAKAO_SCENE_FORWARDER(SceneMove_Ju, "Car_Drive_Juhang")
JIAKAO_SCENE_FORWARDER(SceneMove_Hi, "HighWay")
JIAKAO_SCENE_FORWARDER(SceneMove_Pa, "Parking")

#undef JIAKAO_SCENE_FORWARDER

}  // namespace game
