/*
 * Counts presses on an element and, when the count passes the element's limit, asks the host for
 * the advert kind its _adtype selects. The kind becomes a host method name through a table, and a
 * kind outside it is a warning instead of a call.
 */
#include "game/ads/click_ad.h"

#include <fmt/format.h>

#include "game/host/host_calls.h"

namespace game::ads {

namespace {
// Indexed by ADClass value, so the order must follow that enum.
constexpr const char* kAdClassMethods[] = {
    "ShowTestNative", "ShowTestTable", "ShowADOnPlay", "ShowADOnAnyWhere",
    "ShowOPPO",       "ShowVIVO",      "ShowOV",
};
}  // namespace

const char* host_method(ADClass c) {
    const auto i = static_cast<size_t>(c);
    return i < std::size(kAdClassMethods) ? kAdClassMethods[i] : nullptr;
}

void ClickAD::describe(engine::TypeBuilder<ClickAD>& t) {
    t.field("_adtype", &ClickAD::_adtype);
    t.field("弹出广告的点击次数", &ClickAD::弹出广告的点击次数);
    t.field("ClickTime", &ClickAD::ClickTime);
    t.op("OnPointerDown", &ClickAD::OnPointerDown);
}

void ClickAD::OnPointerDown() {
    ++ClickTime;
    // With a limit of 2, presses 1 and 2 return here and press 3 asks; a limit of 0 asks on every
    // press.
    if (ClickTime <= 弹出广告的点击次数) return;
    // Reset before the kind is checked, so a bad _adtype warns once per round, not on every later
    // press.
    ClickTime = 0;
    const char* method = host_method(static_cast<ADClass>(_adtype));
    if (!method) {
        world().log().warning(fmt::format("ClickAD on {}: _adtype {} is no advert kind (0 to {})",
                                          object().name(), _adtype,
                                          std::size(kAdClassMethods) - 1));
        return;
    }
    request(world(), method, {}, Failure::Silent);
}

void OV_ClickAD::describe(engine::TypeBuilder<OV_ClickAD>&) {}

void OV_ClickAD::ShowAD(engine::World& w, const std::string& ADName) {
    request(w, ADName, {}, Failure::Sentence);
}

}  // namespace game::ads
