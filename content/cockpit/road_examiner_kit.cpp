#include "content/cockpit/road_examiner_kit.h"

namespace content {

RoadExaminer add_road_examiner(engine::World& w, const Cockpit& cockpit, engine::Object* main_car) {
    RoadExaminer r;
    engine::Object& o = *w.create("SceneJuhang");
    r.examiner = o.add<game::SceneJuhang>();
    r.examiner->imt3 = cockpit.controller;
    r.examiner->MainCar = main_car;
    return r;
}

}  // namespace content
