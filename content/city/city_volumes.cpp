/*
 * Turns the city's plan into trigger boxes that carry the rules of the road test. lay_course
 * builds the junctions first through the junction kit; then one Layer makes the other boxes along
 * streets, runs and turns, and the lay_ functions hang a component on each and give it what it
 * needs from CourseLinks. Plan points are flat: their x and y become world x and z. Layer counts
 * its boxes, and lay_course adds that count to the junctions' own for Course::volumes. The U-turn
 * step reads signal heads from the finished junctions, so it has to come after them.
 */
#include "content/city/city_volumes.h"

#include <cmath>

#include <fmt/format.h>

#include "content/city/city_plan.h"
#include "engine/physics/colliders.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "game/course/road_codes.h"
#include "game/course/road_end.h"
#include "game/course/road_junction_interior.h"
#include "game/course/road_lane_change.h"
#include "game/course/road_lines.h"
#include "game/course/road_navigation.h"
#include "game/course/road_start.h"
#include "game/course/road_zones.h"

namespace content::city {

namespace render = engine::render;
using engine::Object;
using engine::Vec3;
using game::RoadLine;

namespace {

constexpr float kTall = 2.5f;   // volumes judged on the car's shell
constexpr float kThin = 0.15f;  // a painted line's volume

// Makes the boxes for all the lay_ functions below. Each goes under `root_`, on the rule layer, as
// a trigger, and is counted once; the caller adds the rule component to the object it gets back.
class Layer {
  public:
    Layer(engine::World& w, Object* root) : w_(w), root_(root) {}

    /// A trigger box over the plan segment a-b, `width` across it.
    Object* along(const std::string& name, Vec2 a, Vec2 b, float width) {
        const Vec2 d = b - a;
        const float len = glm::length(d);
        Object* o = w_.create(name, root_);
        const Vec2 c = (a + b) * 0.5f;
        // Raised by half its height, so that the box stands on y = 0: with kTall at 2.5 its centre
        // is at 1.25.
        o->set_position({c.x, kTall / 2, c.y});
        // Plan y is world z, so the yaw is measured from +y: a segment towards (0, 1) turns the
        // box 0 degrees, one towards (1, 0) 90. At a millimetre or less there is no direction to
        // take, and the box stays unturned.
        if (len > 1e-3f) o->set_euler_angles({0, glm::degrees(std::atan2(d.x, d.y)), 0});
        o->set_layer(kRuleLayer);
        auto* box = o->add<engine::BoxCollider>();
        // In the box's own axes x is the width and z the length along the segment; a segment of no
        // length still gives a box 0.2 m long.
        box->size = {width, kTall, std::max(len, 0.2f)};
        box->is_trigger = true;
        ++count;
        return o;
    }
    /// Across every lane of one direction at a place, `depth` metres deep.
    Object* across(const std::string& name, const Across& at, float depth, bool pocket = true) {
        const Section& s = kStreets[at.street].section;
        // With a pocket the box starts one lane width nearer the middle of the street, so that it
        // covers the pocket too; callers pass false to leave it out.
        const float from = pocket && has_pocket(s) ? s.median / 2 - kLane : s.median / 2;
        const float to = s.half_width() - 0.3f;
        const Vec2 l = across_point(at, from), r = across_point(at, to);
        const Vec2 mid = (l + r) * 0.5f, d = direction(kStreets[at.street]) * float(at.dir);
        // The segment runs in the driving direction and the lateral span becomes the width: a
        // depth of 2 reaches 1 m before the place and 1 m past it.
        return along(name, mid - d * (depth / 2), mid + d * (depth / 2), glm::length(r - l));
    }
    int count = 0;

  private:
    engine::World& w_;
    Object* root_;
};

/// A line or zone volume of code `code`, judging any body.
game::GamjumLinecollider* line_volume(Object* o, const CourseLinks& l, RoadLine code) {
    auto* v = o->add<game::GamjumLinecollider>();
    // Qualified, since the parameter `code` hides the function of that name here.
    v->CollName = game::code(code);
    v->imt4 = l.examiner->examiner;
    v->imt3 = l.cockpit;
    v->imt = l.car;
    return v;
}

/// Road edges, centre lines, footpaths and the solid lane lines before stop lines.
void lay_lines(Layer& L, const CourseLinks& l) {
    // One counter serves all the names below, so no number comes up twice: a run with an edge, a
    // centre line and one solid line gives RoadEdge1, CentreLine2 and NoLaneChange3.
    int n = 0;
    for (const Run& r : all_runs()) {
        const RunMarks m = run_marks(r);
        auto line = [&](const Line& ln, RoadLine code, const char* name) {
            // Lines under half a metre get no volume and use up no number; the same goes for one
            // whose `to` lies before its `from`, as the difference is negative.
            if (ln.to - ln.from < 0.5f) return;
            line_volume(L.along(fmt::format("{}{}", name, ++n), run_point(r, ln.to, ln.lateral),
                                run_point(r, ln.from, ln.lateral), kThin),
                        l, code);
        };
        line(m.edge, RoadLine::RoadEdge, "RoadEdge");
        // The outer line of each double yellow pair.
        if (!m.centre.empty()) line(m.centre.front(), RoadLine::CentreLine, "CentreLine");
        for (const Line& s : m.solid) line(s, RoadLine::NoLaneChange, "NoLaneChange");
    }
    for (int si = 0; si < int(std::size(kStreets)); ++si) {
        const Street& s = kStreets[si];
        const float hw = s.section.half_width();
        for (int side = 0; side < 2; ++side)
            for (Vec2 span : kerb_spans(si, side)) {
                // The middle of the pavement. The box is 0.4 m narrower than the pavement, which
                // leaves 0.2 m free along the kerb and along the far side.
                const float lat = (hw + kPavement / 2) * (side == 0 ? 1.0f : -1.0f);
                line_volume(L.along(fmt::format("FootPath{}", ++n), on_street(s, 1, span.x, lat),
                                    on_street(s, 1, span.y, lat), kPavement - 0.4f),
                            l, RoadLine::FootPath);
            }
    }
}

/// Lane strips on the multi-lane stretches, the bus lane.
void lay_lanes(Layer& L, const CourseLinks& l) {
    int n = 0;
    for (const Stretch& st : kLaneStrips) {
        ++n;
        const Street& s = kStreets[st.street];
        for (int lane = 1; lane <= s.section.lanes; ++lane) {
            const float lat = lane_centre(s.section, lane);
            // A strip 1.2 m wide down the lane's middle, not the whole lane, so strips side by
            // side stay apart and a car between two lanes need not touch both.
            auto* v = L.along(fmt::format("Lane{}_{}", lane, n), on_street(s, st.dir, st.from, lat),
                              on_street(s, st.dir, st.to, lat), 1.2f)
                          ->add<game::CharoChange>();
            v->CharoColl = lane;
            v->imt4 = l.examiner->examiner;
            v->imt3 = l.car;
            v->imt5 = l.cockpit;
        }
    }
    const Street& s = kStreets[kBusLane.street];
    // The bus lane is the one with the highest number. Its box leaves 0.6 m free on each side of
    // the lane.
    const float lat = lane_centre(s.section, s.section.lanes);
    line_volume(L.along("BusLane", on_street(s, kBusLane.dir, kBusLane.from, lat),
                        on_street(s, kBusLane.dir, kBusLane.to, lat), kLane - 1.2f),
                l, RoadLine::ForbiddenLane);
}

/// The school zone on the avenue, both ways: its signs, the zone, its speed.
void lay_school(Layer& L, const CourseLinks& l) {
    const Street& s = kStreets[0];
    const float hw = s.section.half_width();
    // Centred on the street's middle and 0.3 m short of each edge, so one box covers both
    // directions.
    auto full = [&](const char* name, float a, float b) {
        return L.along(name, on_street(s, 1, a, 0), on_street(s, 1, b, 0), 2 * hw - 0.6f);
    };
    line_volume(full("SchoolSignSouth", kSchoolFrom - 1, kSchoolFrom + 1), l, RoadLine::SchoolSign);
    line_volume(full("SchoolSignNorth", kSchoolTo - 1, kSchoolTo + 1), l, RoadLine::SchoolSign);
    auto* zone = full("SchoolZone", kSchoolFrom, kSchoolTo)->add<game::SafeZoneEnt>();
    zone->imt4 = l.examiner->examiner;
    zone->imt3 = l.cockpit;
    // Begins and ends 2 m inside the zone, while the sign boxes reach only 1 m in, so 1 m lies
    // between them at either end.
    auto* speed =
        full("SchoolSpeed", kSchoolFrom + 2, kSchoolTo - 2)->add<game::StopLinecollider1>();
    speed->InColl = game::code(game::JunctionPath::Turning);
    speed->imt4 = l.examiner->examiner;
    speed->imt3 = l.car;
}

/// The start place and the two checks after it, over the avenue's northbound lanes.
void lay_start(Layer& L, const CourseLinks& l) {
    int n = 0;
    // The first entry only takes its turn: its box is set from kStart, 8 m long and within one
    // lane. The later entries are places along the avenue and give boxes 2 m deep over the
    // northbound lanes, without the pocket.
    for (float at : kStartChecks) {
        Object* o = n == 0 ? L.along("StartPlace", {kStart.x, kStart.y - 4},
                                     {kStart.x, kStart.y + 4}, kLane - 0.2f)
                           : L.across(fmt::format("StartCheck{}", n), {0, +1, at}, 2, false);
        auto* v = o->add<game::StartCol>();
        v->imt4 = l.examiner->examiner;
        v->imt3 = l.cockpit;
        v->imt = l.car;
        ++n;
    }
}

/// The prompts before every turn and the end of each after it.
void lay_navigation(Layer& L, const CourseLinks& l) {
    const RoadExaminer& ex = *l.examiner;
    int n = 0;
    for (const Turn& t : kTurns) {
        // The turn's place in kTurns, counted from 1, ties the names together: NaviEnd2 stands
        // after the turn whose prompts are named Navi2_ and their code.
        ++n;
        for (int code : kPromptCodes) {
            auto* v = L.across(fmt::format("Navi{}_{}", n, code), prompt_at(t, code), 2)
                          ->add<game::NaviColl>();
            v->CollN = code;
            // Text, pictures and objects are the examiner's own, shared by every prompt; only the
            // code and the turn's `navi` differ from box to box.
            v->Mtext = ex.Mtext;
            v->NaviAnim = ex.NaviAnim;
            v->NaviSprite1 = ex.NaviSprite[0];
            v->NaviSprite2 = ex.NaviSprite[1];
            v->NaviSprite3 = ex.NaviSprite[2];
            v->NaviSprite4 = ex.NaviSprite[3];
            v->NaviObject = ex.NaviObject;
            v->NaviObject2 = ex.NaviObject2;
            v->NaviNum = t.navi;
            v->imt4 = ex.examiner;
            v->Navi2 = kNaviPictures;
        }
        L.across(fmt::format("NaviEnd{}", n), t.after, 2)->add<game::Navi2onoff>()->imt4 =
            ex.examiner;
    }
}

/// The U-turn at its junction's arm: the opening in the double yellow (701) with the head's
/// arrow check, and the U-turn place's arm volumes (5 in over the far lane 1, 5 out further on).
void lay_uturn(Layer& L, const CourseLinks& l, const Course& c) {
    for (const Turn& t : kTurns) {
        if (t.navi != 4) continue;
        const Junction& j = kJunctions[t.junction];
        const Section& sec = arm_section(j, t.arm);
        const float reach = arm_reach(j, t.arm);
        // Points in the junction's axes: `d` out along the arm, `lat` to the right coming in.
        auto at = [&](float d, float lat) {
            // The outward direction turned by a quarter: for an arm out along (0, 1) it is (-1,
            // 0), the right hand of a driver coming in.
            const Vec2 o = arm_out(t.arm), right{-o.y, o.x};
            return junction_point(j, o * (reach + d) + right * lat);
        };
        // The opening in the median before the stop line: the car sweeps over the U-turn line
        // (701) first, then the U-turn place's way in (5); it comes out on the far lanes 2
        // and 3 (5 out).
        const float d0 = kArm.stop_line + 1, d1 = kArm.stop_line + kUturnGap;
        const float near_lat = sec.median / 2 - kLane - 0.3f, far_lat = -sec.median / 2 + 0.3f;
        auto region = [&](const char* name, float lat0, float lat1, float a, float b) {
            // The lateral span becomes the box's width through its absolute value, so the two
            // limits may come in either order.
            const float mid = (lat0 + lat1) / 2;
            return L.along(name, at(a, mid), at(b, mid), std::abs(lat1 - lat0));
        };
        // Ends at -2, while the way in starts at -3: a car turning across from the incoming side
        // reaches this box first.
        Object* line = region("UturnLine", near_lat, -2, d0, d1);
        line_volume(line, l, RoadLine::UturnLine);
        auto* u = line->add<game::UturnLinecolliderIlban_1>();
        u->imt4 = l.examiner->examiner;
        const kit::JunctionHeads& h = c.junctions[t.junction].heads;
        // Arm 1 takes its own head, any other arm number that of arm 3. If there is none, the two
        // lamp fields below stay unset.
        game::SignLightAniILBAN* head = t.arm == 1 ? h.arm1 : h.arm3;
        if (head) {
            u->C_Left = head->Ilban_R_Left;
            u->H_Green = head->Ilban_G;
        }
        auto* in = region("UturnIn", -3, far_lat, d0, d1)->add<game::CourseOutCk>();
        in->imt4 = l.examiner->examiner;
        in->CollInN = static_cast<int>(game::Arm::Uturn);
        // Negative, so on the outgoing side: from 0.3 m inside the second lane to 0.3 m short of
        // the road's edge. The box starts 1 m past the opening and is 5 m long.
        const float lane2 = -(sec.median / 2 + kLane + 0.3f), lane3 = -(sec.half_width() - 0.3f);
        auto* out = region("UturnOut", lane2, lane3, d1 + 1, d1 + 6)->add<game::CourseOutCk>();
        out->imt4 = l.examiner->examiner;
        // Only the way out is set here and only the way in above, both with the same arm code; the
        // field left alone keeps its default.
        out->CollOutN = static_cast<int>(game::Arm::Uturn);
    }
}

/// The crossroads hint, the parking entrance and the end of the course.
void lay_finish(engine::World& w, Layer& L, const CourseLinks& l, Object* root) {
    line_volume(L.across("CrossHint", {2, +1, kCrossHintAt}, 2, false), l, RoadLine::CrossHint);
    const Street& east = kStreets[1];
    const float hw = east.section.half_width();
    // Here the segment crosses the pavement instead of following the street, so the entrance's
    // width is the box's width, less half a metre at each end.
    auto* park = L.along("ParkingEntrance", on_street(east, -1, kParkingAt, hw + 1),
                         on_street(east, -1, kParkingAt, hw + kPavement), kParkingWidth - 1)
                     ->add<game::ParkingCol>();
    park->imt4 = l.examiner->examiner;
    park->imt3 = l.cockpit;
    auto* end =
        L.across("CourseEnd", {1, -1, kEndVolumeAt}, 2, false)->add<game::GamjumLinecolliderEnd>();
    end->CollName = game::code(RoadLine::CourseEnd);
    end->imt4 = l.examiner->examiner;
    end->imt3 = l.cockpit;
    end->imt = l.car;
    // What the end code shows: a board of yellow and black stripes scrolling up beside the
    // finish lanes, hidden until then.
    Object* board = w.create("EndJucha", root);
    // The board stands 1 m beyond the road's edge, clear of the lanes. It is not made through
    // Layer, so it is not counted as a volume.
    const Vec2 b = on_street(east, -1, kEndVolumeAt - 20, hw + 1);
    board->set_position({b.x, 2.4f, b.y});
    auto stripes = render::make_material(
        {1, 1, 1, 1}, render::checker_texture("end board", 8, 64, {0.95f, 0.8f, 0.15f, 1},
                                              {0.08f, 0.08f, 0.08f, 1}, 8));
    board->add<render::MeshRenderer>(render::box_mesh({2.4f, 1.2f, 0.1f}), stripes);
    board->add<game::EndJuhangSign>();
    board->set_active(false);
    end->EndJucha = board;
    L.across("EndOfTest", {1, -1, kEndOfTestAt}, 2, false)->add<game::End_Charo>()->imt3 =
        l.cockpit;
}

}  // namespace

Course lay_course(engine::World& w, const CourseLinks& links) {
    Course c;
    c.root = w.create("Course");
    // `links.examiner` is read without a check, here and in the steps below, so it must be set
    // before the course is laid.
    kit::JunctionLinks jl{links.cockpit, links.examiner->examiner, links.car, kRuleLayer};
    for (const Junction& j : kJunctions) {
        kit::JunctionSize size;
        size.lane = kLane;
        size.through = {j.through.lanes, j.through.median};
        size.cross = {j.cross.lanes, j.cross.median};
        size.crosswalk_from = kArm.crosswalk_from;
        size.crosswalk_to = kArm.crosswalk_to;
        size.stop_line = kArm.stop_line;
        size.line_depth = kArm.line_depth;
        size.waiting = kArm.waiting;
        size.corner = kCorner;
        size.missing = j.missing;
        size.route = true;
        // Pushed in the order of kJunctions, because lay_uturn finds its heads by the same index.
        c.junctions.push_back(kit::signalled_junction(w, c.root, j.name, jl,
                                                      {{j.centre.x, 0, j.centre.y}, j.yaw}, size));
        c.volumes += c.junctions.back().volumes;
    }
    Layer L(w, w.create("Lines", c.root));
    lay_lines(L, links);
    lay_lanes(L, links);
    lay_school(L, links);
    lay_start(L, links);
    lay_navigation(L, links);
    lay_uturn(L, links, c);
    lay_finish(w, L, links, c.root);
    // Added once every step has run, since each of them goes on raising the count.
    c.volumes += L.count;
    return c;
}

}  // namespace content::city
