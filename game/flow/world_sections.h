#pragma once
// The free-drive world in sections: the city ("CityOnOff"), the city highway ("CityHighWay"),
// the summer and winter mountain roads ("SummerM", "WinterM") and the skills yard
// ("GinungMap") are named resources made when the car comes to them and destroyed when it
// leaves. Boundary volumes between them freeze the game on a choice menu (on the pause
// menu's "Panel", over its "menuback"); the button pressed loads the next section and
// resumes. Further volumes swap road pieces, move a reusable crossroads set and hide water.
//
// Every volume notes what came and went during the physics step and acts on it in the next
// frame's update, so that no section is made or destroyed while physics reports.
#include <vector>

#include "engine/core/world.h"
#include "game/names.h"

namespace game {

namespace sections {

/// The player car's tags: the road test's and free driving's.
bool is_player(const engine::Object& o);
/// Shows "menuback", the choice `button` and "WaitText" of "Panel", freezes time and pauses
/// the sound.
void show_menu(engine::World& w, const char* button);
/// Hides what `show_menu` showed and resumes time and sound.
void close_menu(engine::World& w, const char* button);
/// A new instance of the named section, "<name>(Clone)".
engine::Object* load(engine::World& w, const char* name);
/// Destroys `section` (nothing when empty), which releases everything only it used.
void drop(engine::World& w, engine::Object* section);
/// Destroys the city section found by its instance name.
void drop_city(engine::World& w);

}  // namespace sections

/// A volume that notes bodies entering and leaving during the physics step and hands them
/// to `entered` and `left` in the next update.
class SectionVolume : public engine::Component {
  public:
    void on_trigger_enter(engine::Object& other) override;
    void on_trigger_leave(engine::Object& other) override;
    void update() override;

  protected:
    virtual void entered(engine::Object&) {}
    virtual void left(engine::Object&) {}

  private:
    struct Event {
        engine::Ref<engine::Object> body;
        bool enter;
    };
    std::vector<Event> events_;
};

/// Makes the city section when it is created.
class CityOnOff_Chk : public engine::Component {
    JIAKAO_COMPONENT(CityOnOff_Chk)
  public:
    ObjRef CityOnOff;  ///< the city section it made
    void on_create() override;
};

/// The city ↔ city-highway boundary. "CityOnBtn" is shared with the mountain boundary: its
/// `CityOn` answers only the boundary that showed it.
class CrossOnOff_CityWay : public SectionVolume {
    JIAKAO_COMPONENT(CrossOnOff_CityWay)
  public:
    ObjRef Mountain;   ///< the highway section
    ObjRef CityOff;    ///< active while the car is on the city's side
    ObjRef CityOnOff;  ///< the city section (found again by name)
    void CityOn();
    void CityHighWay();

  protected:
    void left(engine::Object& other) override;

  private:
    bool asked_city_ = false;  ///< this boundary showed "CityOnBtn" (shared with CrossOnOff2)
};

/// The city ↔ mountain boundary.
class CrossOnOff2 : public SectionVolume {
    JIAKAO_COMPONENT(CrossOnOff2)
  public:
    ObjRef Snow, Snow2;  ///< the snowfall
    ObjRef Mountain;     ///< the mountain section
    ObjRef sea;          ///< the sea beside the city
    ObjRef CityOff;
    ObjRef CityOnOff;
    void CityOn();
    void WinterM();
    void SummerM();

  protected:
    void left(engine::Object& other) override;

  private:
    void season(const char* section, bool snow);
    bool asked_city_ = false;  ///< this boundary showed "CityOnBtn"
};

/// Shows `CityOff` when the player car enters on the city's side and it is hidden.
class CrossOnOff3 : public SectionVolume {
    JIAKAO_COMPONENT(CrossOnOff3)
  public:
    ObjRef Mountain;  ///< not used
    ObjRef CityOff;

  protected:
    void entered(engine::Object& other) override;
};

/// The city ↔ skills-yard boundary; nothing is dropped until a choice is made.
class GinungMapOnOff : public SectionVolume {
    JIAKAO_COMPONENT(GinungMapOnOff)
  public:
    ObjRef GinungOnOff;  ///< the yard section
    ObjRef CityOff;
    ObjRef CityOnOff;
    void GinungOn();
    void CityOn();

  protected:
    void left(engine::Object& other) override;
};

/// Moves the reusable crossroads set and the car packs to where they are wanted next when
/// any body enters (traffic too).
class CrossOnOff : public SectionVolume {
    JIAKAO_COMPONENT(CrossOnOff)
  public:
    ObjRef CarPack_X_From, CarPack_X_To, CarPack_Y_From, CarPack_Y_To;
    ObjRef CarPack_R1_From, CarPack_R1_To, CarPack_R2_From, CarPack_R2_To;
    ObjRef CrossMain_4Way, CrossMain_3_2Way, CrossMain_4_2Way;
    ObjRef CrossMain_4Way_OFF, CrossMain_3_2Way_OFF, CrossMain_4_2Way_OFF;
    ObjRef CrossOpenOff1;  ///< not used
    ObjRef CrossOpenOn;    ///< where the crossroads set goes

  protected:
    void entered(engine::Object& other) override;
};

/// A road piece swap for a body tagged exactly "MainCar": shows `WayOn`, hides `WayOff`.
class WayOnOff : public SectionVolume {
    JIAKAO_COMPONENT(WayOnOff)
  public:
    ObjRef WayOn, WayOff;

  protected:
    void entered(engine::Object& other) override;
};

/// Shows its `WayOnOff` while a "MainCar" body is inside.
class WayOnOff2 : public SectionVolume {
    JIAKAO_COMPONENT(WayOnOff2)
  public:
    ObjRef WayOnOff;

  protected:
    void entered(engine::Object& other) override;
    void left(engine::Object& other) override;
};

/// Hides `Water` while the player car is inside.
class WaterCollider : public SectionVolume {
    JIAKAO_COMPONENT(WaterCollider)
  public:
    ObjRef Water;

  protected:
    void entered(engine::Object& other) override;
    void left(engine::Object& other) override;
};

}  // namespace game
