/*
 * Runs three host-configured controls from one base class and a table of words for each. Set-up
 * gives the object its fixed name; enabling then sends that name, a callback name and a test value
 * to the host, so the name has to be in place first. A refused request sets a flag that the next
 * update turns into hiding the object, while an accepted one leaves the control showing until the
 * callback brings a value.
 */
#include "game/ads/service_controls.h"

#include "engine/ui/selectable.h"
#include "game/host/host_calls.h"

namespace game::ads {

namespace {

// ServiceControl keeps a reference to its table, so the tables need static storage. The closing
// nulls mean no caption and no press: on_create stops after the naming and takes() turns down
// every pointer event.
constexpr ServiceWords kEmail{"邮箱检测器已就绪",
                              "Tavo_EmailManager",
                              "邮箱管理器名字已重置",
                              "SetEmail",
                              "setEmail",
                              nullptr,
                              nullptr,
                              nullptr};
constexpr ServiceWords kPolicy{"隐私政策检测器已就绪",
                               "Tavo_PolicyManager",
                               "隐私政策管理器名字已重置",
                               "SetPolicy",
                               "setPolicy",
                               "隐私政策",
                               "隐私政策按钮文案已重置为“隐私政策”",
                               "Policy"};
constexpr ServiceWords kMoreGame{"更多精彩检测器已就绪",
                                 "Tavo_MoreGameManager",
                                 "更多精彩管理器名字已重置",
                                 "SetMoreGame",
                                 "setMoreGame",
                                 "更多精彩",
                                 "更多精彩按钮文案已重置为“更多精彩”",
                                 "MoreGame"};

constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr int kEmailFontSize = 20;

// Searches the children in order and returns the first text found, or null. A text on `o` itself
// is not considered.
ui::Text* text_below(engine::Object& o) {
    for (engine::Object* c : o.children())
        if (auto* t = c->get_in_children<ui::Text>(true)) return t;
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- ServiceControl

void ServiceControl::ShowAD(const std::string& ADName) {
    // The result is dropped, so a press the host refuses leaves the control as it is.
    request(world(), ADName, {}, Failure::Interface);
}

void ServiceControl::ShowAD(const std::string& ADName, const std::string& a, const std::string& b,
                            const std::string& c) {
    request(world(), ADName, {a, b, c}, Failure::Interface);
}

void ServiceControl::on_create() {
    world().log().line(words_.ready);
    if (object().name() != words_.object_name) {
        world().log().line(words_.renamed);
        object().set_name(words_.object_name);
    }
    // A table without a caption has a null caption_set too, which must not reach the log.
    if (!words_.caption) return;
    if (ui::Text* t = text_below(object())) t->text = words_.caption;
    world().log().line(words_.caption_set);
}

// For the e-mail control the host gets "SetEmail" with "Tavo_EmailManager", "setEmail" and the
// test value. The flag is rewritten at each enable, so a control shown again asks afresh and stays
// if the host now accepts.
void ServiceControl::on_enable() {
    unserved_ = !request(world(), words_.host_setting,
                         {object().name(), words_.callback, TestValue}, Failure::Interface);
}

void ServiceControl::update() {
    if (!unserved_) return;
    unserved_ = false;
    world().log().line("隐藏" + object().name());
    object().set_active(false);
}

bool ServiceControl::takes(ui::PointerEventKind kind) const {
    // Refusing the event when host_press is null also keeps on_pointer from building a string from
    // a null pointer.
    return words_.host_press && kind == ui::PointerEventKind::Down;
}

void ServiceControl::on_pointer(ui::PointerEventKind, const ui::PointerEvent&) {
    ShowAD(words_.host_press);
}

bool ServiceControl::hide_on(std::string_view value) {
    // Compared as text, not as a number: "-01" or "-1 " would not hide the control.
    if (value != "-1") return false;
    world().log().line("隐藏" + object().name());
    object().set_active(false);
    return true;
}

// ---------------------------------------------------------------- EmailManager

EmailManager::EmailManager() : ServiceControl(kEmail, "1234567890") {}

void EmailManager::describe(engine::TypeBuilder<EmailManager>& t) {
    describe_control(t);
    // The operation name has to equal kEmail.callback, since that is the name handed to the host
    // for its answer.
    t.field("EmailNum", &EmailManager::EmailNum)
        .op("setEmail", &EmailManager::setEmail, engine::FromOutside);
}

void EmailManager::on_create() {
    ServiceControl::on_create();
    // A text already assigned to the field keeps its own look and words; only one found here gets
    // the grey placeholder.
    if (EmailNum) return;
    ui::Text* t = text_below(object());
    if (!t) return;
    EmailNum = t;
    t->color = kGrey;
    t->font_size = kEmailFontSize;
    t->text = "客服邮箱：" + TestValue + kMailDomain;
}

void EmailManager::on_enable() {
    ServiceControl::on_enable();
    if (auto* b = object().get<ui::Button>()) b->set_enabled(false);
}

// A direct ask with the caller's own texts. It leaves unserved_ alone, so a refusal here does not
// hide the control.
void EmailManager::SetEmail(const std::string& EmailManagerName, const std::string& SetMethod,
                            const std::string& testValue) {
    ShowAD("SetEmail", EmailManagerName, SetMethod, testValue);
}

void EmailManager::setEmail(std::string value) {
    if (hide_on(value)) return;
    if (ui::Text* t = EmailNum.get()) t->text = "客服邮箱：" + value + kMailDomain;
}

// ---------------------------------------------------------------- PolicyManager

PolicyManager::PolicyManager() : ServiceControl(kPolicy, "1") {}

void PolicyManager::describe(engine::TypeBuilder<PolicyManager>& t) {
    describe_control(t);
    // "setPolicy" has to stay equal to kPolicy.callback.
    t.field("FirstEnable", &PolicyManager::FirstEnable)
        .op("setPolicy", &PolicyManager::setPolicy, engine::FromOutside)
        .op("Policy", &PolicyManager::Policy);
}

void PolicyManager::SetPolicy(const std::string& PolicyManagerName, const std::string& SetMethod,
                              const std::string& testValue) {
    ShowAD("SetPolicy", PolicyManagerName, SetMethod, testValue);
}

// ---------------------------------------------------------------- MoreGameManager

MoreGameManager::MoreGameManager() : ServiceControl(kMoreGame, "1") {}

void MoreGameManager::describe(engine::TypeBuilder<MoreGameManager>& t) {
    describe_control(t);
    // "setMoreGame" has to stay equal to kMoreGame.callback.
    t.field("FirstEnable", &MoreGameManager::FirstEnable)
        .op("setMoreGame", &MoreGameManager::setMoreGame, engine::FromOutside)
        .op("MoreGame", &MoreGameManager::MoreGame);
}

void MoreGameManager::SetMoreGame(const std::string& MoreGameManagerName,
                                  const std::string& SetMethod, const std::string& testValue) {
    ShowAD("SetMoreGame", MoreGameManagerName, SetMethod, testValue);
}

}  // namespace game::ads
