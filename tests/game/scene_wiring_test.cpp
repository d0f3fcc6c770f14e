// Every scene of the catalogue, built headless for each car, is wired: no `error` event while
// it builds and runs its first second, and the reflected references of the cockpit
// controller, the scene's own controller, the car and the course volumes all point
// somewhere, save the few a scene may leave empty.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <set>
#include <string>
#include <vector>

#include "content/catalog.h"
#include "engine/scenes/scenes.h"
#include "engine/store/world_prefs.h"
#include "game/bike/motorbike_controller.h"
#include "game/cockpit/gear_swich.h"
#include "game/cockpit/scene_juhang.h"
#include "game/course/drill_zone.h"
#include "game/course/finish_volumes.h"
#include "game/course/kerb_stone.h"
#include "game/course/road_end.h"
#include "game/course/road_junction_interior.h"
#include "game/course/road_lane_change.h"
#include "game/course/road_lines.h"
#include "game/course/road_navigation.h"
#include "game/course/road_start.h"
#include "game/course/road_stop_lines.h"
#include "game/course/road_waiting.h"
#include "game/course/road_zones.h"
#include "game/course/start_box.h"
#include "game/course/station_volume.h"
#include "game/course/wheel_lines.h"
#include "game/vehicle/car_controle_script_android.h"
#include "tests/game/game_world.h"

namespace {

using engine::Component;
using engine::Kind;

/// References left empty on purpose, as "Type.field": in every scene (`scene` nullptr) or in
/// one.
struct Unwired {
    const char* scene;
    std::vector<std::string> fields;
};

/// The car's starting places and navigation display, which only the road course has.
std::vector<std::string> no_road_course() {
    return {"CarControleScriptAndroid.PositionPark", "CarControleScriptAndroid.Position_Bus",
            "CarControleScriptAndroid.Navi2"};
}

/// The skills course's positions, minimap and verdict, which scenes without it leave empty.
std::vector<std::string> no_skills_course() {
    return {"GearSwich.MiniMap1",
            "GearSwich.MiniMapPoint",
            "GearSwich.Position2",
            "GearSwich.Position3",
            "GearSwich.Position4",
            "GearSwich.Position5",
            "GearSwich.Position56",
            "GearSwich.Position6",
            "GearSwich.Position7",
            "GearSwich.endchro",
            "GearSwich.endchro1",
            "GearSwich.endchro2",
            "GearSwich.endchro3",
            "GearSwich.endchro4",
            "GearSwich.endchro45",
            "GearSwich.endchro5",
            "GearSwich.endchro6",
            "GearSwich.pols",
            "GearSwich.scrollp",
            "CarControleScriptAndroid.MiniMapPoint",
            "CarControleScriptAndroid.MiniMapPointImg"};
}

const std::vector<Unwired>& unwired() {
    static const std::vector<Unwired> table = {
        // Vehicles, views and screens the game does not build.
        {nullptr,
         {"GearSwich.CanvasCar", "GearSwich.CarPack", "GearSwich.CarCamera", "GearSwich.CanvasBike",
          "GearSwich.BikePack", "GearSwich.BikeCamera", "GearSwich.FadeOutGO",
          "GearSwich.FadeOutAni", "GearSwich.HelpTextAni", "GearSwich.point11Trans",
          "GearSwich.imt4", "GearSwich.imt5", "CarLooks.Nitro", "CarLooks.NitroLafe",
          "CarInput.BTN", "CarControleScriptAndroid.imt4"}},
        {"Car_Drive_Ginung", no_road_course()},
        {"Parking", no_road_course()},
        {"HighWay", no_road_course()},
        // The parking lot has no course, minimap or verdict; the road course has its own
        // course and verdict and no minimap.
        {"Parking", no_skills_course()},
        {"Car_Drive_Juhang", no_skills_course()},
        {"HighWay", no_skills_course()},
    };
    return table;
}

bool may_be_empty(const std::string& scene, const std::string& field) {
    for (const Unwired& u : unwired())
        if (!u.scene || scene == u.scene)
            for (const std::string& f : u.fields)
                if (f == field) return true;
    return false;
}

/// "Type.field" of every reference field of `c` that points nowhere.
std::vector<std::string> empty_refs(const Component& c) {
    std::vector<std::string> out;
    for (const engine::FieldInfo& f : c.type().fields) {
        if (f.kind != Kind::ObjectRef && f.kind != Kind::ComponentRef) continue;
        if (!std::get<engine::EntityRef>(f.get(c)).get())
            out.push_back(fmt::format("{}.{}", c.type().name, f.name));
    }
    return out;
}

template <class... T>
std::vector<const Component*> wired_components(engine::World& w) {
    std::vector<const Component*> out;
    (
        [&] {
            for (T* c : w.find_components<T>(true)) out.push_back(c);
        }(),
        ...);
    return out;
}

TEST(SceneWiring, EveryCatalogueSceneIsWiredForEveryCar) {
    const engine::SceneCatalog catalog = content::scene_catalog();
    std::set<std::string> left_empty;
    for (const engine::SceneEntry& scene : catalog.entries())
        for (int car = 0; car < game::kCarCount; ++car) {
            const std::string where = fmt::format("scene {} car {}", scene.name, car);
            test::GameWorld gw;
            engine::World& w = gw.w;
            std::vector<std::string> errors;
            w.log().add_sink([&](const engine::LogEvent& e) {
                if (e.kind == "error") errors.push_back(e.text);
            });
            engine::store::prefs(w).set_int("carnum", car);
            auto* scenes = w.add_system<engine::SceneManager>(content::scene_catalog());
            content::register_resources(w);
            ASSERT_TRUE(scenes->load(w, scene.name)) << where;
            gw.seconds(1);
            // An intermediate scene has forwarded to its driving scene by now.
            const std::string active = scenes->active();
            EXPECT_EQ(errors, std::vector<std::string>{}) << where;
            for (const Component* c :
                 wired_components<game::GearSwich, game::SceneGinung, game::SceneJuhang,
                                  game::CarControleScriptAndroid, game::CarLooks, game::CarInput,
                                  game::GStopLinecollider, game::StartColGinung, game::EndCol2,
                                  game::endboxcollider, game::DolBalColl, game::YellowLineColl,
                                  game::T_YellowLineColl, game::StonTuchiColl,
                                  game::MotorbikeController>(w))
                for (const std::string& field : empty_refs(*c)) {
                    EXPECT_TRUE(may_be_empty(active, field))
                        << where << ": " << field << " on " << c->object().name() << " is empty";
                    left_empty.insert(field);
                }
        }
    // The table stays true: a reference a scene comes to wire leaves it.
    for (const Unwired& u : unwired())
        for (const std::string& f : u.fields)
            EXPECT_TRUE(left_empty.count(f)) << f << " is wired now: take it off the table";
}

/// The checked lookup names what is missing, who wanted it and the scene.
TEST(SceneWiring, AMissingNameIsAnErrorNamingTheScene) {
    test::GameWorld gw;
    engine::World& w = gw.w;
    engine::SceneCatalog catalog;
    catalog.add("Bare", -1, [](engine::World& sw) { sw.create("Hidden")->set_active(false); });
    auto* scenes = w.add_system<engine::SceneManager>(std::move(catalog));
    ASSERT_TRUE(scenes->load(w, "Bare"));
    std::vector<std::string> errors;
    w.log().add_sink([&](const engine::LogEvent& e) {
        if (e.kind == "error") errors.push_back(e.text);
    });
    EXPECT_EQ(engine::require(w, "Hidden", "test"), nullptr) << "inactive: not found, no error";
    EXPECT_EQ(engine::require(w, "Hidden", "test", true), w.find_any("Hidden"));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(engine::require(w, "Nowhere", "GStopLinecollider"), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "GStopLinecollider needs an object named \"Nowhere\" that scene Bare does not have");
}

}  // namespace
