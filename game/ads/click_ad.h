#pragma once
// Advert buttons: ClickAD asks for its kind of advert every so many presses; OV_ClickAD
// carries the overlay's by-name request.
#include <string>

#include "engine/ui/pointer.h"
#include "game/names.h"

namespace game::ads {

/// The advert ClickAD asks for; each name is the host method called.
enum class ADClass {
    ShowTestNative = 0,
    ShowTestTable = 1,
    ShowADOnPlay = 2,
    ShowADOnAnyWhere = 3,
    ShowOPPO = 4,
    ShowVIVO = 5,
    ShowOV = 6,
};

/// The host method of `c`; nullptr for a number that is no ADClass.
const char* host_method(ADClass c);

class ClickAD : public engine::Component, public ui::PointerHandler {
    JIAKAO_COMPONENT(ClickAD)
  public:
    int _adtype = static_cast<int>(ADClass::ShowADOnAnyWhere);  ///< an ADClass
    int 弹出广告的点击次数 = 0;  ///< presses that pass without an advert
    int ClickTime = 0;           ///< presses counted since the last advert

    /// One press: counts it and, past the count, asks for the advert (logging nothing when
    /// the host does not take it).
    void OnPointerDown();

    bool takes(ui::PointerEventKind kind) const override {
        return kind == ui::PointerEventKind::Down;
    }
    void on_pointer(ui::PointerEventKind, const ui::PointerEvent&) override { OnPointerDown(); }
};

class OV_ClickAD : public engine::Component, public ui::PointerHandler {
    JIAKAO_COMPONENT(OV_ClickAD)
  public:
    /// Calls the host method `ADName`; when it fails, "接口：" + ADName + "没有实现。".
    static void ShowAD(engine::World& w, const std::string& ADName);

    bool takes(ui::PointerEventKind kind) const override {
        return kind == ui::PointerEventKind::Down;
    }
    void on_pointer(ui::PointerEventKind, const ui::PointerEvent&) override {}
};

}  // namespace game::ads
