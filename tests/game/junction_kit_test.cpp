// The junction kit lays each lane's stop line with its code and the member reading the right
// head, the exits with their codes, and the three-way variant without the missing arm's
// movements, its lines on fixed codes that allow every lane.
#include <gtest/gtest.h>

#include <string>

#include "content/kit/junction_kit.h"
#include "game/course/road_stop_lines.h"
#include "game/course/road_waiting.h"
#include "tests/game/game_world.h"

namespace {

using content::kit::JunctionSize;

/// The component of type T on the kit's volume `name`, nullptr if none.
template <class T>
T* volume(const content::kit::JunctionVolumes& j, const std::string& name) {
    engine::Object* o = j.root->find_child("Volumes/" + name);
    return o ? o->get<T>() : nullptr;
}

TEST(JunctionKit, EveryLaneReadsItsHead) {
    test::GameWorld gw;
    const auto j = content::kit::signalled_junction(gw.w, nullptr, "J", {}, {}, JunctionSize{});
    const content::kit::JunctionHeads& h = j.heads;
    struct Lane {
        const char* name;
        int in;
        const engine::Component* head;  ///< the head its member reads
    };
    // Arms 1 and 3: pocket, two straight lanes, the right turn under the head of the crosswalk
    // it turns over (arm 3 turns over crosswalk 2, arm 1 over 4).
    const auto* s31 = volume<game::StopLinecolliderIlban>(j, "StopLine31");
    const auto* s33 = volume<game::StopLinecolliderIlban>(j, "StopLine33");
    const auto* s34 = volume<game::StopLinecolliderDongSiWalk1>(j, "StopLine34");
    const auto* s14 = volume<game::StopLinecolliderDongSiWalk2>(j, "StopLine14");
    const auto* s21 = volume<game::StopLinecolliderDongSi1>(j, "StopLine21");
    const auto* s23 = volume<game::StopLinecolliderIlbanWalk2>(j, "StopLine23");
    const auto* s42 = volume<game::StopLinecolliderDongSi2>(j, "StopLine42");
    const auto* s43 = volume<game::StopLinecolliderIlbanWalk>(j, "StopLine43");
    ASSERT_TRUE(s31 && s33 && s34 && s14 && s21 && s23 && s42 && s43);
    const Lane lanes[] = {
        {"31", s31->InColl, s31->imtS.get()}, {"33", s33->InColl, s33->imtS.get()},
        {"34", s34->InColl, s34->imtS.get()}, {"14", s14->InColl, s14->imtS.get()},
        {"21", s21->InColl, s21->imtS.get()}, {"23", s23->InColl, s23->imtS.get()},
        {"42", s42->InColl, s42->imtS.get()}, {"43", s43->InColl, s43->imtS.get()}};
    const engine::Component* heads[] = {h.arm3, h.arm3,  h.walk2, h.walk4,
                                        h.arm2, h.walk1, h.arm4,  h.walk3};
    for (size_t i = 0; i < std::size(lanes); ++i) {
        EXPECT_EQ(std::to_string(lanes[i].in), lanes[i].name);
        EXPECT_EQ(lanes[i].head, heads[i]) << "lane " << lanes[i].name;
        EXPECT_NE(heads[i], nullptr);
    }
    // Exits: the arm, then the lane from the centre outwards; the waiting place of the pocket
    // waits for the arrow.
    for (const char* exit : {"11", "12", "13", "21", "33", "43"}) {
        const auto* e = volume<game::StopLinecolliderCrossOut>(j, std::string("Exit") + exit);
        ASSERT_NE(e, nullptr) << exit;
        EXPECT_EQ(std::to_string(e->OutColl), exit);
    }
    const auto* wait31 = volume<game::GamjumLinecolliderNChk1>(j, "Waiting31");
    ASSERT_NE(wait31, nullptr);
    EXPECT_EQ(wait31->CollName2, 2);
    EXPECT_EQ(wait31->CollName, 1000);
}

TEST(JunctionKit, ThreeWayLeavesOutTheMissingArm) {
    test::GameWorld gw;
    JunctionSize size;
    size.missing = 2;
    const auto j = content::kit::signalled_junction(gw.w, nullptr, "T", {}, {}, size);
    EXPECT_NE(j.heads.turn, nullptr);
    EXPECT_NE(j.heads.through, nullptr);
    EXPECT_EQ(j.heads.arm1, nullptr);
    EXPECT_EQ(j.heads.walk3way.size(), 3u);
    // No way leads to arm 2: arm 3's right turn, arm 1's left, arm 4's straight lane.
    for (const char* none : {"StopLine34", "StopLine11", "StopLine42", "Exit21", "Crosswalk2"})
        EXPECT_EQ(j.root->find_child(std::string("Volumes/") + none), nullptr) << none;
    // The rest record the lane on fixed codes that allow it.
    const auto* right = volume<game::StopLinecolliderCrossOut>(j, "StopLine43");
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->InColl, 43);
    EXPECT_FLOAT_EQ(right->StopLineX, 0.5f);
    EXPECT_NE(volume<game::StopLinecolliderCrossOut>(j, "StopLine31"), nullptr);
}

}  // namespace
