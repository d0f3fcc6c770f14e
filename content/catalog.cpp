/*
 * Ties each scene's name and position to the function that builds it, and fills a world with the
 * resources that scenes ask for by name.
 */
#include "content/catalog.h"

#include "content/city/city_scene.h"
#include "content/flow/middle_scenes.h"
#include "content/highway/highway_scene.h"
#include "content/kit/bad_words.h"
#include "content/menu/menu_scene.h"
#include "content/parking/parking_scene.h"
#include "content/practice/practice_scene.h"
#include "content/start/start_scene.h"
#include "content/world/world_sections.h"
#include "content/yard/yard_scene.h"

namespace content {

// Makes a new catalogue on each call and returns it by value. Positions 0 to 5 are taken here in
// order, and add_middle_scenes is handed the same object to fill further.
engine::SceneCatalog scene_catalog() {
    engine::SceneCatalog c;
    c.add("StartScene", 0, build_start_scene);
    c.add("New_first_Scene", 1, build_menu_scene);
    c.add("Car_Drive_Ginung", 2, build_yard_scene);
    c.add("Car_Drive_Juhang", 3, build_city_scene);
    c.add("Parking", 4, build_parking_scene);
    c.add("HighWay", 5, build_highway_scene);
    add_middle_scenes(c);
    c.add("PracticeTrack", -1, build_practice_scene);
    return c;
}

void register_resources(engine::World& w) {
    // The named resources; every other name is refused with a clear message.
    kit::add_bad_words(w);
    register_world_sections(w);
}

}  // namespace content
