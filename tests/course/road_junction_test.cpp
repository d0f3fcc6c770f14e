// The road junction's volumes: stop lines against the signal, exits against the lane entered,
// crosswalks, the junction interior's speeds and lines, the road start and the waiting
// volumes. The bare yard's car is driven through a volume (it touches with its shell and four
// wheels and must count once) or touches are delivered straight to a volume to time a rule.
#include <algorithm>

#include "game/course/course_cues.h"
#include "game/course/road_junction_interior.h"
#include "game/course/road_start.h"
#include "game/course/road_stop_lines.h"
#include "game/course/road_volume.h"
#include "game/course/road_waiting.h"
#include "tests/course/course_fixture.h"

namespace course_test {
namespace {

using game::code;
using game::RoadLane;

// A volume at the origin across the car's way north; the car comes from the south.
const Vec3 kSouth{0, 0, -10}, kNorth{0, 0, 10};
constexpr float kSpeed = 5;  // m/s

// The yard with a road examiner added. Codes raised with that examiner are collected through the
// penalty watcher in codes_, where raised() and raised_count() read them; volume() and head()
// build what a test drives through.
struct Junction : Yard {
    Junction() {
        road = w.create("Examiner")->add<game::SceneJuhang>();
        road->MainCar = body;
        g->checkScene = 2;  // the examiner's own rules stay out of these tests
        // The watcher is set through a free function and captures this, so the destructor has to
        // clear it: otherwise a penalty raised in the next test would write into a dead fixture.
        // The check on road keeps out codes raised with another examiner.
        game::course::watch_road_penalties([this](const game::SceneJuhang& s, int c) {
            if (&s == road) codes_.push_back(c);
        });
        auto& canvas = *w.find("CanvasUP");
        auto* lever = engine::ui::add_element(canvas, "slider").add<engine::ui::Slider>();
        lever->max_value = 3;
        lever->whole_numbers = true;
        g->slider = lever;
        set_lever(game::kLeverD);
        place(kSouth, heading(0));
    }

    ~Junction() { game::course::watch_road_penalties({}); }

    /// The codes the volumes raised with the examiner, in order (from the `n`-th on).
    std::vector<int> raised(size_t n = 0) const {
        // n is clamped to the number of codes, so a start beyond the end gives an empty list and
        // not an invalid range: with two codes, raised(5) begins at 2 and returns nothing.
        return {codes_.begin() + static_cast<long>(std::min(n, codes_.size())), codes_.end()};
    }
    int raised_count(int c) const { return static_cast<int>(std::ranges::count(codes_, c)); }

    void set_lever(int at) { g->slider->set_value_without_notify(static_cast<float>(at)); }
    void set_signals(bool left, bool right) {
        // Both switches are toggles, so one is pressed just when its state differs from the wanted
        // one; with the left signal on, set_signals(true, false) leaves the left switch alone. The
        // right state is read after the left switch has acted.
        if ((g->arrowlight1 == 1) != left) g->allowlightSW();
        if ((g->arrowlight2 == 1) != right) g->allowlightSW2();
    }
    void brake() { car->brakeenter(); }

    /// A trigger box of `size` on the road at `at` carrying a `V` linked to the examiner.
    template <class V>
    V* volume(Vec3 at = {0, 0, 0}, Vec3 size = {4, 2.5f, 1}) {
        Object* o = w.create("Volume");
        // The box is centred on its object, so it is raised by half its height to stand on the
        // road: the default 2.5 m box reaches from 0 to 2.5 above `at`.
        o->set_position(at + Vec3(0, size.y / 2, 0));
        auto* box = o->add<engine::BoxCollider>();
        box->size = size;
        box->is_trigger = true;
        V* v = o->add<V>();
        v->imt4 = road;
        // imt3 is the cockpit in some volume types and the car in others. Each requires clause
        // keeps the assignment that compiles for V and drops the rest, so one helper can wire them
        // all.
        if constexpr (requires { v->imt3 = g; }) v->imt3 = g;
        if constexpr (requires { v->imt3 = car; }) v->imt3 = car;
        if constexpr (requires { v->imt = car; }) v->imt = car;
        return v;
    }
    /// A head of type `Head` held at phase code `code`.
    template <class Head>
    Head* head(float code) {
        Head* h = w.create("Head")->add<Head>();
        h->vPos = code;
        // The large timer value is what holds the phase; the head must not move on to another code
        // while the car is still driving up.
        h->mytimerSign = 1e6f;
        return h;
    }
    /// Drives the car north through the origin at `kmh` and stops it beyond.
    void drive_through(float kmh = kSpeed * 3) { drive(kNorth, 0, kmh / 3); }

  private:
    std::vector<int> codes_;
};

TEST(RoadStopLine, LaneAgainstThePhase) {
    // A lane code has the arm as its tens digit: 31 is Arm3Left, 12 Arm1Straight. Passing on the
    // lane's own phase stores that code in GvarIn; passing against it leaves 0 and costs 1, with
    // 47 on top if the lever is in D and the brake is free. The right-turn rows share y 0.21 and
    // go by x: 0.5 admits, 0 costs, 0.3 does neither.
    struct Case {
        RoadLane lane;
        float y, x;  // the codes the volume holds
        int lever;
        bool brake;
        int lane_in;  // GvarIn afterwards
        std::vector<int> raised;
    };
    using L = RoadLane;
    const int D = game::kLeverD, R = game::kLeverR;
    const Case cases[] = {
        {L::Arm3Left, 0.415f, 0.5f, D, false, 31, {}},
        {L::Arm3Left, 0.21f, 0.5f, D, false, 0, {1, 47}},
        {L::Arm3Left, 0.21f, 0.5f, R, false, 0, {1}},
        {L::Arm3Left, 0.21f, 0.5f, D, true, 0, {1}},
        {L::Arm1Left, 0.345f, 0.5f, D, false, 0, {1, 47}},
        {L::Arm1Straight, 0.21f, 0.5f, D, false, 12, {}},
        {L::Arm3Straight2, 0.415f, 0.5f, D, false, 0, {1, 47}},
        {L::Arm4LeftStraight, 0.345f, 0.5f, D, false, 41, {}},
        {L::Arm2Straight, 0.21f, 0.5f, D, false, 0, {1, 47}},
        {L::Arm3Right, 0.21f, 0.5f, D, false, 34, {}},
        {L::Arm1Right, 0.21f, 0, D, false, 0, {1, 47}},
        {L::Arm4Right, 0.21f, 0.3f, D, false, 0, {}},  // neither walk nor don't walk
        {L::Crosswalk1, 0.21f, 0.5f, D, false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lane " << code(c.lane) << " at " << c.y << "/" << c.x
                                        << " lever " << c.lever << (c.brake ? " braking" : ""));
        Junction j;
        auto* v = j.volume<game::StopLinecolliderCrossOut>();
        v->InColl = code(c.lane);
        v->StopLineY = c.y;
        v->StopLineX = c.x;
        // Starts away from 0 so that the reset by the stop line can be seen; it is expected in
        // each row, with or without a fault.
        j.road->CRvarOut = 3;
        j.set_lever(c.lever);
        if (c.brake) j.brake();
        j.drive_through();
        EXPECT_EQ(j.road->GvarIn, c.lane_in);
        EXPECT_EQ(j.raised(), c.raised);
        EXPECT_EQ(j.road->CRvarOut, 0);
        EXPECT_FLOAT_EQ(v->StopLineY, c.y);  // no head: the scene's codes stay
        EXPECT_TRUE(j.errors().empty());
    }
}

template <class Member, class Head>
void reads_its_head(float go, int lane) {
    SCOPED_TRACE(Member::kTypeName);
    Junction j;
    auto* v = j.volume<Member>();
    // With a head linked, its phase code is copied to both StopLineY and StopLineX. That is how a
    // walk head showing 0.5 can admit a right-turn lane such as 34, which goes by x.
    v->imtS = j.head<Head>(go);
    v->InColl = lane;
    j.drive_through();
    EXPECT_FLOAT_EQ(v->StopLineY, go);
    EXPECT_FLOAT_EQ(v->StopLineX, go);
    EXPECT_EQ(j.road->GvarIn, lane);
    EXPECT_TRUE(j.raised().empty());
    // Reflected under its own name with the family's fields in order, the head last.
    std::vector<std::string> fields;
    // Compares the whole list, so a renamed, added or reordered field fails here even if the
    // volume still judges correctly.
    for (const auto& f : engine::type_of<Member>().fields) fields.push_back(f.name);
    EXPECT_EQ(fields, (std::vector<std::string>{"InColl", "OutColl", "StopLineY", "StopLineX",
                                                "imt4", "imt3", "imtS"}));
}

TEST(RoadStopLine, EachMemberReadsItsHead) {
    using namespace game;
    reads_its_head<StopLinecolliderIlban, SignLightAniILBAN>(0.415f, 31);
    reads_its_head<StopLinecolliderDongSi1, SignLightAniDONGSI1>(0.345f, 41);
    reads_its_head<StopLinecolliderDongSi2, SignLightAniDONGSI2>(0.345f, 22);
    reads_its_head<StopLinecolliderDongSiWalk1, SignWalk>(0.5f, 34);
    reads_its_head<StopLinecolliderDongSiWalk2, SignWalk_hiden_1>(0.5f, 14);
    reads_its_head<StopLinecolliderIlbanWalk, SignWalk_4_2>(0.5f, 43);
    reads_its_head<StopLinecolliderIlbanWalk2, SignWalk_4_1>(0.5f, 23);
}

TEST(RoadStopLine, ExitAgainstTheLaneEntered) {
    // An exit that fits the lane in GvarIn is stored in GvarOut; one that does not costs 5 and
    // leaves 0. Exit 11 accepts 41 and 32 but not 33, while 33 may leave by 12. With no lane
    // recorded (0) the exit is a fault too.
    struct Case {
        int lane_in, exit, exit_after;
        std::vector<int> raised;
    };
    const Case cases[] = {
        {41, 11, 11, {}}, {32, 11, 11, {}}, {33, 11, 0, {5}}, {33, 12, 12, {}},
        {0, 12, 0, {5}},  {23, 13, 13, {}}, {14, 43, 43, {}}, {42, 43, 0, {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "exit " << c.exit << " after " << c.lane_in);
        Junction j;
        auto* v = j.volume<game::StopLinecolliderCrossOut>();
        v->OutColl = c.exit;
        j.road->GvarIn = c.lane_in;
        j.drive_through();
        EXPECT_EQ(j.road->GvarOut, c.exit_after);
        EXPECT_EQ(j.road->GvarIn, c.lane_in);
        EXPECT_EQ(j.raised(), c.raised);
    }
}

// Whether a crosswalk is crossed on a turn depends on the lane entered: from lane 11, Crosswalk2
// is a left turn and needs the signal, while Crosswalk3 is straight ahead and needs none. A signal
// that has just cancelled itself, arrowLChk 1, counts as given.
TEST(RoadStopLine, CrosswalkTurns) {
    struct Case {
        const char* name;
        RoadLane crosswalk;
        int lane_in;
        float x;
        bool left, right;
        int left_cancelled;
        std::vector<int> raised;  // 0.5 s after entering
    };
    using L = RoadLane;
    const Case cases[] = {
        {"left turn unsignalled", L::Crosswalk2, 11, 0.5f, false, false, 0, {29}},
        {"left turn signalled", L::Crosswalk2, 11, 0.5f, true, false, 0, {}},
        {"left signal just cancelled", L::Crosswalk2, 11, 0.5f, false, false, 1, {}},
        {"left turn from 41", L::Crosswalk1, 41, 0.5f, false, false, 0, {29}},
        {"right turn unsignalled", L::Crosswalk2, 34, 0.5f, false, false, 0, {29}},
        {"right turn signalled", L::Crosswalk2, 34, 0.5f, false, true, 0, {}},
        {"straight across", L::Crosswalk3, 11, 0.5f, false, false, 0, {}},
        {"pedestrians walking", L::Crosswalk4, 12, 0, false, false, 0, {12}},
        {"pedestrians walking, turn unsignalled", L::Crosswalk4, 14, 0, false, false, 0, {12, 29}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Junction j;
        auto* v = j.volume<game::StopLinecolliderCrossOut>();
        v->InColl = code(c.crosswalk);
        v->StopLineX = c.x;
        j.road->GvarIn = c.lane_in;
        j.set_signals(c.left, c.right);
        j.g->arrowLChk = c.left_cancelled;
        // The touch is delivered by hand while the car stands 10 m to the south, so the time to
        // the verdict runs from exactly here.
        v->on_trigger_enter(*j.body);
        j.wait(0.26);
        // Counts 29 alone, because the pedestrian code 12 may already be in the list; nothing here
        // says that 12 is delayed.
        EXPECT_EQ(j.raised_count(29), 0);  // not yet
        j.wait(0.24);
        EXPECT_EQ(j.raised(), c.raised);
    }
}

TEST(RoadStopLine, UnlinkedVolumeSaysSoOnce) {
    Junction j;
    auto* v = j.volume<game::StopLinecolliderCrossOut>();
    v->InColl = code(RoadLane::Arm1Left);
    v->imt4 = nullptr;
    j.drive_through();
    // The way back touches the volume a second time; the single error below shows that the report
    // is not repeated.
    j.drive(kSouth, 0, kSpeed);
    ASSERT_EQ(j.errors().size(), 1u);
    EXPECT_NE(j.errors()[0].find("StopLinecolliderCrossOut without imt4"), std::string::npos);
    EXPECT_TRUE(j.raised().empty());
}

TEST(RoadStopLine, TrafficIsNotJudged) {
    Junction j;
    j.body->set_tag("AI");
    auto* line = j.volume<game::StopLinecolliderCrossOut>({0, 0, -2});
    // For the main car this would be costly: Arm3Left at 0.21 is against the phase, and 80 km/h
    // after lane 14 is far above the 30 allowed on a turn.
    line->InColl = code(RoadLane::Arm3Left);
    line->StopLineY = 0.21f;
    j.volume<game::StopLinecollider1>({0, 0, 2})->InColl = 0;
    j.road->GvarIn = 14;
    j.drive_through(80);
    EXPECT_TRUE(j.raised().empty());
    EXPECT_EQ(j.road->GvarIn, 14);
}

TEST(RoadJunction, TurningSpeedAndLines) {
    // Path 0 checks the turning speed: after lanes 14 and 41, 30 km/h passes and 31 costs 24,
    // while lane 12 may do 40. The other paths are lines that are wrong for certain lanes, driven
    // at 15 km/h to keep the speed rule out: 214 costs 26 after 43 but nothing after 34.
    struct Case {
        int path, lane_in;
        float kmh;
        std::vector<int> raised;
    };
    const Case cases[] = {
        {0, 14, 31, {24}},   {0, 14, 30, {}},     {0, 41, 31, {24}}, {0, 12, 40, {}},
        {214, 43, 15, {26}}, {211, 14, 15, {26}}, {214, 34, 15, {}}, {112, 11, 15, {25}},
        {111, 41, 15, {25}}, {111, 11, 15, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "path " << c.path << " after " << c.lane_in << " at " << c.kmh);
        Junction j;
        auto* v = j.volume<game::StopLinecollider1>();
        v->InColl = c.path;
        j.road->GvarIn = c.lane_in;
        // Set to 2 so that the junction's reset of the count to 0 is visible.
        j.road->i = 2;
        j.drive_through(c.kmh);
        EXPECT_EQ(j.raised(), c.raised);
        EXPECT_EQ(j.road->i, 0);
    }
}

TEST(RoadJunction, SpeedWhileInside) {
    // Above 70 km/h code 28 comes again on each step. In the slow zone 31 km/h costs 37 once,
    // because the fault also clears SafeZoneChk and so ends the check; at 30 the mark stays.
    struct Case {
        float kmh;
        int safe_zone;
        std::vector<int> raised;
        int safe_zone_after;
    };
    const Case cases[] = {
        {70, 0, {}, 0},
        {71, 0, std::vector<int>(9, 28), 0},  // every step but the first, when the car stood
        {30, 1, {}, 1},
        {31, 1, {37}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kmh << " km/h, slow zone " << c.safe_zone);
        Junction j;
        j.volume<game::StopLinecollider1>({0, 0, 0}, {4, 2.5f, 100})->InColl = 211;
        // The volume reaches from z -50 to 50, so the car is inside from the start and is still
        // inside after ten steps.
        j.place({0, 0, -30}, heading(0));
        j.road->SafeZoneChk = c.safe_zone;
        j.rb->set_velocity({0, 0, c.kmh / 3});
        j.frames(10);
        EXPECT_EQ(j.raised(), c.raised);
        EXPECT_EQ(j.road->SafeZoneChk, c.safe_zone_after);
    }
}

TEST(RoadStart, TheIndicatorSequence) {
    // Step 1 leaves the start volume the car stood in; every later step enters the next start
    // volume along the road, and then leaves it again, which changes nothing.
    struct Step {
        // In "every fault" the car leaves without the left signal (39), still has it on at the
        // third step (40) and lacks the right one at the fourth (29), yet z moves on each time. A
        // sixth volume leaves z at 5.
        bool left, right;
        int right_cancelled;
        std::vector<int> raised;
        int z;
        const char* help;
    };
    const char* ask = "关闭左转向指示灯。";
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"by the book",
         {{true, false, 0, {}, 1, ""},
          {true, false, 0, {}, 2, ask},
          {false, true, 0, {}, 3, ""},
          {false, true, 0, {}, 4, ""},
          {false, true, 0, {}, 5, ""}}},
        {"every fault",
         {{false, true, 0, {39}, 1, ""},
          {true, false, 0, {}, 2, ask},
          {true, false, 0, {40}, 3, ""},
          {true, false, 0, {29}, 4, ""},
          {true, false, 0, {}, 5, ""},
          {false, false, 0, {}, 5, ""}}},
        {"right indicator just cancelled",
         {{true, false, 0, {}, 1, ""},
          {false, false, 0, {}, 2, ""},
          {false, false, 0, {}, 3, ""},
          {false, false, 1, {}, 4, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Junction j;
        auto* start = j.volume<game::StartCol>();
        // Entering the first volume must not move the sequence on: the loop's first check still
        // expects z 0 after this wait.
        start->on_trigger_enter(*j.body);
        j.wait(0.2);
        j.g->say("");  // whatever the cockpit said before
        int z = 0, n = 0;
        for (const Step& s : c.steps) {
            SCOPED_TRACE(testing::Message() << "step " << ++n);
            EXPECT_EQ(j.road->z, z);
            j.set_signals(s.left, s.right);
            j.g->arrowRChk = s.right_cancelled;
            // Remembers how many codes there were, so that raised(before) returns this step's
            // codes alone.
            const size_t before = j.raised().size();
            game::StartCol* v = n == 1 ? start : j.volume<game::StartCol>();
            n == 1 ? v->on_trigger_leave(*j.body) : v->on_trigger_enter(*j.body);
            // Two waits of 0.06 s straddle the delay: z still has its old value after the first
            // and its new one after the second, about 0.12 s after the touch.
            j.wait(0.06);
            EXPECT_EQ(j.road->z, z);  // 0.1 s later
            j.wait(0.06);
            z = s.z;
            EXPECT_EQ(j.raised(before), s.raised);
            EXPECT_EQ(j.road->z, z);
            EXPECT_EQ(j.g->helptext->text, s.help);
            EXPECT_EQ(game::shown(j.g->pointer11), *s.help != 0);
            if (n > 1) v->on_trigger_leave(*j.body);
            j.wait(0.2);
        }
    }
}

TEST(RoadStart, LastStepSwitchesTheRightIndicatorOff) {
    Junction j;
    auto* v = j.volume<game::StartCol>();
    // Starts just before the last step, with the right signal on; reaching z 5 must switch it off
    // without the driver's help.
    j.road->z = 4;
    j.set_signals(false, true);
    v->on_trigger_enter(*j.body);
    j.wait(0.2);
    EXPECT_EQ(j.g->arrowlight2, 0);
    EXPECT_EQ(j.road->z, 5);
}

TEST(RoadStart, HintGoesWhenTheLeftIndicatorGoesOff) {
    Junction j;
    auto* v = j.volume<game::StartCol>();
    j.road->z = 1;
    j.set_signals(true, false);
    v->on_trigger_enter(*j.body);
    j.wait(0.2);
    // Asserted, because the hint's disappearance below means nothing unless it was up first.
    // Cancelling the signal clears pointer and text within one frame but leaves z at 2.
    ASSERT_TRUE(game::shown(j.g->pointer11));
    j.set_signals(false, false);
    j.frames(1);
    EXPECT_FALSE(game::shown(j.g->pointer11));
    EXPECT_EQ(j.g->helptext->text, "");
    EXPECT_EQ(j.road->z, 2);
}

TEST(RoadStart, OnlyTheMainCarCounts) {
    Junction j;
    auto* v = j.volume<game::StartCol>();
    Object* other = j.w.create("Other");
    other->add<engine::RigidBody>();
    other->set_tag("AI");
    // From the main car, leaving without the left signal would cost 39 and take z to 1; both
    // touches of this body must change nothing.
    v->on_trigger_enter(*other);
    v->on_trigger_leave(*other);
    j.wait(0.2);
    EXPECT_EQ(j.road->z, 0);
    EXPECT_TRUE(j.raised().empty());
}

/// The car standing still in a waiting volume of type `V` in front of a head.
template <class V>
struct Waiting : Junction {
    // `go` says which phase lets the car depart and `code` is the phase shown at first. Volumes
    // with an UpC read the phase from a lamp's texture offset, the others from a linked head;
    // set() hides that difference from the tests.
    V* v = nullptr;
    Waiting(int go, float code) {
        v = volume<V>();
        v->CollName = game::code(game::RoadLine::WaitingPlace);
        v->CollName2 = go;
        if constexpr (requires { v->UpC; }) {
            auto* lamp = w.create("Lamp")->add<engine::render::MeshRenderer>(
                nullptr, engine::render::make_material({1, 1, 1, 1}));
            v->UpC = lamp;
            set(code);
        } else {
            v->imtS = head<typename V::HeadType>(code);
        }
        // The car is moved in last, when lamp or head is already linked, so the volume is fully
        // wired at the first touch.
        place({0, 0, 0}, heading(0));
    }
    void set(float code) {
        if constexpr (requires { v->UpC; })
            v->UpC->shared_material()->set_texture_offset({0, code});
        else
            v->imtS->vPos = code;
    }
};

TEST(RoadWaiting, StandingInGear) {
    struct Case {
        // Neutral and brake are needed together: N alone or D with the brake held costs 22 just as
        // D does, once by 5.5 s and a second time by 11.5 s.
        int lever;
        bool brake;
        int after_5_5s, after_11_5s;
    };
    const int D = game::kLeverD, N = game::kLeverN;
    for (auto c :
         {Case{D, false, 1, 2}, Case{D, true, 1, 2}, Case{N, false, 1, 2}, Case{N, true, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "lever " << c.lever << (c.brake ? " braking" : ""));
        Waiting<game::GamjumLinecolliderNChk1> j(0, 0.79f);
        EXPECT_EQ(j.road->CollName, game::code(game::RoadLine::WaitingPlace));
        j.set_lever(c.lever);
        if (c.brake) j.brake();
        j.wait(5.5);
        EXPECT_EQ(j.raised_count(22), c.after_5_5s);
        j.wait(6);
        EXPECT_EQ(j.raised_count(22), c.after_11_5s);
        EXPECT_EQ(static_cast<int>(j.raised().size()), j.raised_count(22));
        j.drive(kNorth, 0, kSpeed);
        EXPECT_EQ(j.road->CollName, 0);
    }
}

TEST(RoadWaiting, NeutralWithTheBrakeStartsTheCountAgain) {
    Waiting<game::GamjumLinecolliderNChk2> j(0, 0.78f);
    j.wait(4);
    j.set_lever(game::kLeverN);
    j.brake();
    j.frames(1);
    j.car->brakeexit();
    j.set_lever(game::kLeverD);
    // Four seconds in D had already run. Had the single frame in N with the brake not cleared
    // them, the penalty would fall early in this wait; it comes between 5.9 and 6.1 s after the
    // reset.
    j.wait(5.9);
    EXPECT_EQ(j.raised_count(22), 0);
    j.wait(0.2);
    EXPECT_EQ(j.raised_count(22), 1);
}

TEST(RoadWaiting, SlowToDepart) {
    using namespace game;
    // In N with the brake held, so that only the departure is judged.
    auto run = [](auto& j, float allowance, float go, float stop) {
        j.set_lever(kLeverN);
        j.brake();
        j.wait(allowance - 0.5);
        j.set(stop);  // the go phase ends before the allowance: the timer starts again
        j.wait(1);
        EXPECT_TRUE(j.raised().empty());
        j.set(go);
        j.wait(allowance - 0.5);
        EXPECT_TRUE(j.raised().empty());
        j.wait(1);
        EXPECT_EQ(j.raised(), std::vector<int>{23});
        EXPECT_FLOAT_EQ(j.v->StopLineY, go);
    };
    {
        SCOPED_TRACE("lamp");
        Waiting<GamjumLinecollider1> j(code(WaitingGo::Lamp), 1.345f);
        run(j, 20, 1.345f, 0.79f);
    }
    {
        SCOPED_TRACE("green");
        Waiting<GamjumLinecolliderNChk1> j(code(WaitingGo::Green), 0.21f);
        run(j, 30, 0.21f, 0.79f);
    }
    {
        SCOPED_TRACE("arrow");
        Waiting<GamjumLinecolliderNChk3> j(code(WaitingGo::LeftArrow), 0.415f);
        run(j, 30, 0.415f, 0.345f);
    }
}

TEST(RoadWaiting, LampVolumeCountsOnlyTheMainCar) {
    Waiting<game::GamjumLinecollider1> j(game::code(game::WaitingGo::Lamp), 1.345f);
    j.body->set_tag("AI");
    // Cleared after the constructor has moved the car in, so that a value written by the volume
    // would show. The 25 s below outlast the lamp's 20 s allowance.
    j.road->CollName = 0;
    j.drive({0, 0, 0.5f}, 0, 1);
    j.wait(25);
    EXPECT_EQ(j.road->CollName, 0);
    EXPECT_TRUE(j.raised().empty());
}

}  // namespace
}  // namespace course_test
