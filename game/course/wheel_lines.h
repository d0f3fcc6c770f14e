#pragma once
// Painted lines the wheels must not touch. A touch costs the line's penalty and disarms the
// line for 10 s, so one drive over it (four wheels, both sides) is fined once.
#include "game/cockpit/gear_swich.h"

namespace game {

/// What both kinds of line do; they differ only in their penalty code.
class WheelLine : public engine::Component {
  public:
    Ref<GearSwich> imt3;
    int seclate5 = 0;  ///< 1 while disarmed

    /// Re-arms the line.
    void seclate() { seclate5 = 0; }
    void on_trigger_enter(engine::Object& other) override;

  protected:
    explicit WheelLine(int code) : code_(code) {}
    template <class Line>
    static void describe_line(engine::TypeBuilder<Line>& t) {
        t.template field<Ref<GearSwich>>("imt3", &Line::imt3)
            .template field<int>("seclate5", &Line::seclate5)
            .template op<void>("seclate", &Line::seclate);
    }

  private:
    int code_;
};

/// A yellow wheel line (penalty 14).
class YellowLineColl : public WheelLine {
    JIAKAO_COMPONENT(YellowLineColl)
  public:
    YellowLineColl() : WheelLine(14) {}
};

/// A wheel detection line (penalty 19).
class T_YellowLineColl : public WheelLine {
    JIAKAO_COMPONENT(T_YellowLineColl)
  public:
    T_YellowLineColl() : WheelLine(19) {}
};

}  // namespace game
