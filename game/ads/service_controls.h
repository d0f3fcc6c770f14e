#pragma once
// The publisher's service controls, set by the host at run time: the customer-service e-mail
// line, the privacy-policy button and the more-games button. Each asks the host for its
// setting when it becomes enabled; the answer "-1" hides it.
#include <string>
#include <string_view>

#include "engine/reflect/describe.h"
#include "engine/ui/pointer.h"
#include "engine/ui/text.h"
#include "game/names.h"

namespace game::ads {

/// What sets one service control apart: its messages, name and host calls.
struct ServiceWords {
    const char* ready;         ///< printed at set-up
    const char* object_name;   ///< the name the control's object takes
    const char* renamed;       ///< printed when set-up gives the object that name
    const char* host_setting;  ///< the host call asking for the setting
    const char* callback;      ///< the operation the host answers
    const char* caption;       ///< the button's words; nullptr: none
    const char* caption_set;   ///< printed when set-up writes them
    const char* host_press;    ///< the host call of a press; nullptr: none
};

/// The part the three share: set-up, the ask when enabled, hiding on "-1", the host calls.
class ServiceControl : public engine::Component, public ui::PointerHandler {
  public:
    std::string TestValue;  ///< sent to the host with the ask

    /// Host `ADName` with no text; a failure logs "接口：" + name + "()没有实现".
    void ShowAD(const std::string& ADName);
    /// Host `ADName` with three texts; a failure logs the typed parameter list.
    void ShowAD(const std::string& ADName, const std::string& a, const std::string& b,
                const std::string& c);

    void on_create() override;
    /// Asks the host for the setting. A control no host answers (the desktop has none) would
    /// show a placeholder address or a button that does nothing: it hides at its next frame.
    void on_enable() override;
    void update() override;
    bool takes(ui::PointerEventKind kind) const override;
    void on_pointer(ui::PointerEventKind, const ui::PointerEvent&) override;

  protected:
    template <class T>
    static void describe_control(engine::TypeBuilder<T>& t) {
        t.field("TestValue", static_cast<std::string T::*>(&ServiceControl::TestValue));
    }
    explicit ServiceControl(const ServiceWords& words, std::string test_value)
        : TestValue(std::move(test_value)), words_(words) {}
    /// The host's answer: "-1" prints "隐藏" + the object's name and hides it (true).
    bool hide_on(std::string_view value);

  private:
    const ServiceWords& words_;
    bool unserved_ = false;  ///< the host did not take the setting's call
};

class EmailManager : public ServiceControl {
    JIAKAO_COMPONENT(EmailManager)
  public:
    static constexpr const char* kMailDomain = "@example.com";

    Ref<ui::Text> EmailNum;  ///< the line showing the address

    EmailManager();
    void on_create() override;
    void on_enable() override;
    void SetEmail(const std::string& EmailManagerName, const std::string& SetMethod,
                  const std::string& testValue);
    /// Host callback: "-1" hides the line, anything else is the address shown.
    void setEmail(std::string value);
};

class PolicyManager : public ServiceControl {
    JIAKAO_COMPONENT(PolicyManager)
  public:
    bool FirstEnable = false;  ///< kept, not used

    PolicyManager();
    void SetPolicy(const std::string& PolicyManagerName, const std::string& SetMethod,
                   const std::string& testValue);
    /// Host callback: "-1" hides the button; anything else changes nothing.
    void setPolicy(std::string value) { hide_on(value); }
    void Policy() { ShowAD("Policy"); }
};

class MoreGameManager : public ServiceControl {
    JIAKAO_COMPONENT(MoreGameManager)
  public:
    bool FirstEnable = false;  ///< kept, not used

    MoreGameManager();
    void SetMoreGame(const std::string& MoreGameManagerName, const std::string& SetMethod,
                     const std::string& testValue);
    /// Host callback: "-1" hides the button; anything else changes nothing.
    void setMoreGame(std::string value) { hide_on(value); }
    void MoreGame() { ShowAD("MoreGame"); }
};

}  // namespace game::ads
