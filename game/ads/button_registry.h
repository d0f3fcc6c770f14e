#pragma once
// The advert button registry: nine lists of element names, one per advert type, read from
// assets/ads/btnManager.txt. ShowADManager puts a listener on every button and toggle of each
// scene; a click looks the element's object name up in the lists and asks the host for the
// adverts its lists say, or for the catch-all advert when no list claims it. Holding two
// keys while clicking moves an element between lists for the rest of the run.
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"
#include "game/names.h"

namespace game::ads {

/// What an element's place in a list means; the value is the list's place in the registry.
enum class ADType {
    OV都弹广告按钮 = 0,  ///< "ShowOPPO" then "ShowVIVO"
    OPPO广告的按钮 = 1,  ///< "ShowOPPO"
    VIVO广告的按钮 = 2,  ///< "ShowVIVO"
    测试原生的按钮 = 3,  ///< "ShowTestNative"
    测试插屏的按钮 = 4,  ///< "ShowTestChaPing"
    游戏操作的按钮 = 5,  ///< "ShowADOnPlay" instead of the catch-all
    激励广告的按钮 = 6,  ///< nothing
    不接广告的按钮 = 7,  ///< nothing
    更新列表的按钮 = 8,  ///< a re-scan for new elements after 1 second
};
inline constexpr size_t kADTypeCount = 9;

/// The type's name, as the registry file heads its list.
std::string_view ad_type_name(ADType t);

/// One list of element names.
struct BtnList {
    explicit BtnList(ADType t) : name(ad_type_name(t)), m_adType(t) {}
    std::string name;  ///< the ADType's name
    ADType m_adType;
    std::vector<std::string> 按钮列表;

    bool Contains(std::string_view btn_name) const;
    /// Adds the name unless the list has it already.
    void Add(std::string_view btn_name);
    void Remove(std::string_view btn_name);
    ADType adType() const { return m_adType; }
};

/// The registry "btnManager" on the object of that name. The three flags are kept from the
/// file and read by nothing.
class ADList : public engine::Component {
    JIAKAO_COMPONENT(ADList)
  public:
    bool 关闭Log = false;
    bool 打印按钮名字 = true;
    bool 接口Log = false;
    std::vector<BtnList> 按钮列表 = empty_lists();  ///< one per ADType, in value order

    BtnList& list(ADType t) { return 按钮列表[static_cast<size_t>(t)]; }
    /// Back to a new registry's state: nine empty lists, the flags at their defaults.
    void clear();
    static std::vector<BtnList> empty_lists();
};

/// Reads the registry's text into `into`. On a fault `into` is left empty (nine empty
/// lists, flags at their defaults) and the result says what and on which line; empty when
/// the text was read whole.
///
/// The text: `#` starts a comment line; blank lines are skipped; `[name]` starts the list of
/// that ADType name; every other line inside a list is one element name (spaces at either
/// end dropped); before the first list, lines `flag = 0` or `flag = 1` set the three flags.
std::string read_ad_list(std::string_view text, ADList& into);

/// The registry's file.
std::filesystem::path button_registry_path();

/// Reads the registry file at `path` into `into`; a file that cannot be read or is damaged
/// leaves `into` empty and is one warning. False then.
bool read_ad_list_file(engine::World& w, const std::filesystem::path& path, ADList& into);

class ShowADManager : public engine::Component {
    JIAKAO_COMPONENT(ShowADManager)
  public:
    static constexpr const char* kObjectName = "Tavo_ADManager";

    std::string _thisScene;  ///< the scene for which listeners were last attached
    std::vector<Ref<ui::Button>> _allButton;
    std::vector<Ref<ui::Toggle>> _allToggle;

    /// The live instance, or nullptr.
    static ShowADManager* ShowADOnAnyWhereInstance(engine::World& w);

    void on_create() override;

    /// The lookup and requests for one click of the element named `btn_name`.
    void ClickEvent(const std::string& btn_name);
    /// List `ad_type` holds the name; with `ADMethpd`, that runs when it does.
    bool checkButton(ADType ad_type, std::string_view btn_name,
                     const std::function<void()>& ADMethpd = {});
    /// While keys `key_1` and `key_2` are held, adds the name to list `adType`.
    void AdAddBtn(std::string_view key_1, std::string_view key_2, ADType adType,
                  std::string_view btn_name);
    /// While both keys are held, takes the name out of every list.
    void AdRemoveBtn(std::string_view key_1, std::string_view key_2, std::string_view btn_name);
    /// Prints "更新列表"; a second later new elements get their listeners.
    void RefreshBtnList();

    void isNewScene();
    void CreateListener();
    void RefreshBtnList_Con();

    void doNothing() {}
    void ShowClickTipe(const std::string&) {}

  private:
    /// The registry the publisher's advert manager loaded; nullptr when there is none.
    ADList* registry();
    std::string scene_key() const;
    void listen(ui::Button& b);
    void listen(ui::Toggle& t);
};

}  // namespace game::ads
