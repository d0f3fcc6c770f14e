// The main menu's carousel and camera, built as the menu scene builds them.
#include <gtest/gtest.h>

#include "content/menu/menu_backdrop.h"
#include "content/menu/menu_carousel.h"
#include "engine/core/application.h"
#include "engine/ui/build.h"
#include "engine/ui/text.h"
#include "tests/game/game_world.h"

namespace {

using game::ScrollRectSnap_CS;

/// The carousel on its canvas with `progress` stored as "btnnum"; launches are counted.
struct CarouselFixture : test::GameWorld {
    ScrollRectSnap_CS* c = nullptr;
    std::vector<int> launched;

    // The progress goes into the preferences before the carousel is built, and the spare locks and
    // launch listeners go in before the batch ends, so the single frame run afterwards already
    // meets the complete setup.
    explicit CarouselFixture(int progress, size_t locks = 9) {
        engine::store::prefs(w).set_int("btnnum", progress);
        w.begin_batch();
        engine::Object& canvas = engine::ui::add_canvas(w, "Canvas");
        c = &content::menu::add_mode_carousel(w, canvas);
        // More lock icons than cards, as a longer carousel would have.
        while (c->Lock.size() < locks) c->Lock.push_back(w.create("SpareLock", &canvas));
        // Each listener captures its own index by value, so `launched` records which entry fired
        // and in what order. It also captures `this`, so the fixture has to stay where it was
        // constructed.
        for (size_t i = 0; i < c->on_launch.size(); ++i) {
            c->on_launch[i].add([this, i] { launched.push_back(static_cast<int>(i)); });
        }
        w.end_batch();
        frames(1);
    }
    float strip_x() const { return c->panel->anchored_position.x; }
    // A lock counts as open when its icon is switched off. Indices come out ascending, which lets
    // tests compare the result with a plain ordered list.
    std::vector<int> open_locks() const {
        std::vector<int> out;
        for (size_t i = 0; i < c->Lock.size(); ++i)
            if (!c->Lock[i]->active_self()) out.push_back(static_cast<int>(i));
        return out;
    }
};

TEST(Carousel, TheProgressOpensLockIconsUpToTheNinth) {
    struct Case {
        int progress;
        std::vector<int> open;
    };
    // Progress n opens entries 0 to n, so 0 still opens one entry and 3 opens four. With 101 and
    // eleven icons the opening stops at index 8, leaving the last two locked.
    const Case cases[] = {{0, {0}}, {3, {0, 1, 2, 3}}, {101, {0, 1, 2, 3, 4, 5, 6, 7, 8}}};
    for (const Case& k : cases) {
        CarouselFixture f(k.progress, 11);
        EXPECT_EQ(f.open_locks(), k.open) << "btnnum " << k.progress;
        EXPECT_EQ(f.c->SaveData, k.progress);
        // The spacing between entries, on which the strip positions in the later tests rest: entry
        // k is centred at x = -300 * k.
        EXPECT_EQ(f.c->bttnDistance, 300);
    }
    // A list shorter than the progress opens what it has.
    CarouselFixture f(101, 5);
    EXPECT_EQ(f.open_locks(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(Carousel, AFreshMenuStandsOnTheFirstEntryAndAStoredOneGlidesThere) {
    CarouselFixture fresh(0);
    fresh.seconds(1);
    EXPECT_EQ(fresh.c->buttclickchk, 0);
    EXPECT_EQ(fresh.strip_x(), 0);
    EXPECT_EQ(fresh.c->minButtonNum, 0);

    CarouselFixture f(3);
    // The flag is 1 while the strip glides to the stored entry and drops to 0 on arrival, so it
    // can be polled for the end of the movement.
    EXPECT_EQ(f.c->buttclickchk, 1);
    ASSERT_TRUE(f.until([&] { return f.c->buttclickchk == 0; }, 1));
    EXPECT_EQ(f.c->minButtonNum, 3);
    EXPECT_NEAR(f.strip_x(), -900, 1);
    EXPECT_NEAR(f.c->bttn[3]->object().local_scale().x, ScrollRectSnap_CS::kGrown, 0.01f);
    for (int k : {0, 1, 2, 4})
        EXPECT_NEAR(f.c->bttn[k]->object().local_scale().x, 1, 0.01f) << "entry " << k;
    EXPECT_TRUE(f.launched.empty());
}

TEST(Carousel, OnATieTheRightHandEntryIsCentred) {
    CarouselFixture f(4);
    // Lets the opening glide to entry 4 run out first, so that it doesn't move the strip after it
    // is placed by hand.
    f.seconds(1);
    f.c->dragging = true;  // the player holds the strip halfway between entries 1 and 2
    f.c->panel->set_anchored_position({-450, 0});
    f.frames(1);
    // Entries 1 and 2 are centred at -300 and -600, so at -450 both are 150 away, and the higher
    // index wins the tie.
    EXPECT_EQ(f.c->distance[1], f.c->distance[2]);
    EXPECT_EQ(f.c->minButtonNum, 2);
    EXPECT_EQ(f.strip_x(), -450) << "no snap while dragged";
    f.c->EndDrag();
    f.seconds(0.5);
    EXPECT_NEAR(f.strip_x(), -600, 0.5f);
}

TEST(Carousel, OnlyAClickOnAnOpenCentredEntryLaunches) {
    // Progress 2 opens entries 0 to 2, which makes entry 3 the nearest locked one.
    CarouselFixture f(2);
    f.seconds(1.5);
    ASSERT_EQ(f.c->minButtonNum, 2);
    f.c->buttonclick(1);  // open, off centre: glides there
    f.seconds(1.5);
    EXPECT_EQ(f.c->minButtonNum, 1);
    EXPECT_TRUE(f.launched.empty());
    f.c->buttonclick(3);  // locked: glides there, whether centred or not
    f.seconds(1.5);
    // The first click has already centred entry 3, so this one shows that the lock alone is enough
    // to prevent a launch.
    f.c->buttonclick(3);
    f.seconds(1.5);
    EXPECT_EQ(f.c->minButtonNum, 3);
    EXPECT_TRUE(f.launched.empty());
    f.c->buttonclick(2);
    f.seconds(1.5);
    f.c->buttonclick(2);  // open and centred
    EXPECT_EQ(f.launched, std::vector<int>{2});
    EXPECT_TRUE(f.c->FullScroll->active_self());
    f.seconds(1.1);
    EXPECT_FALSE(f.c->FullScroll->active_self()) << "gone a second after the launch";
}

/// The backdrop's camera with a fade and the garage's caption.
struct TourFixture : test::GameWorld {
    game::cameraMoveTest* cam = nullptr;
    engine::Object* fade = nullptr;
    engine::ui::Text* caption = nullptr;
    // The licence count is stored before the camera is built, and the card starts switched off, so
    // a card seen active in a test was turned on by the camera's own code.
    explicit TourFixture(int licences = 0) {
        engine::store::prefs(w).set_int("FreeJuhang2", licences);
        w.begin_batch();
        cam = &content::menu::add_menu_backdrop(w);
        fade = w.create("Fade");
        cam->FadeShowAni = fade;
        cam->Driverlicense2 = w.create("Card2");
        cam->Driverlicense2->set_active(false);
        engine::Object& canvas = engine::ui::add_canvas(w, "Canvas");
        caption = engine::ui::add_element(canvas, "Caption").add<engine::ui::Text>();
        cam->ButtonText = caption;
        w.end_batch();
        frames(1);
    }
};

TEST(MenuCamera, EachWaypointIsReachedWithOneFadeAndTheTourGoesRound) {
    TourFixture f;
    EXPECT_FALSE(f.fade->active_self());
    EXPECT_FALSE(f.cam->Driverlicense2->active_self());
    const size_t n = f.cam->ToCamera.size();
    ASSERT_GE(n, 5u);
    int fades = 0;
    bool was = false;
    // Starts with the waypoint the camera is on after the fixture's first frame. An index is added
    // only when it changes, giving the visiting order without repeats.
    std::vector<int> order{f.cam->i};
    // The frame limit ends the loop if the camera gets stuck, and the size check after it then
    // fails instead of the test hanging.
    for (int frame = 0; frame < 60 * 60 && order.size() <= n; ++frame) {
        f.frames(1);
        // Counts only the change from hidden to shown, so a fade that stays up for many frames
        // counts once.
        if (f.fade->active_self() && !was) ++fades;
        was = f.fade->active_self();
        if (f.cam->i != order.back()) {
            order.push_back(f.cam->i);
            EXPECT_LT(f.cam->currentLerptime, 0.02f) << "the leg clock restarts";
            EXPECT_EQ(fades, static_cast<int>(order.size()) - 1) << "one fade a waypoint";
        }
    }
    // One more than the number of waypoints, because the return to the start is recorded too; `k %
    // n` turns that last index back into 0.
    ASSERT_EQ(order.size(), n + 1);
    for (size_t k = 0; k <= n; ++k) EXPECT_EQ(order[k], static_cast<int>(k % n));
}

TEST(MenuCamera, EarnedCardsShowAndTheGaragesConfirmRestartsTheTour) {
    TourFixture f(1);
    EXPECT_TRUE(f.cam->Driverlicense2->active_self());
    f.seconds(3);
    // Without this the running tour would go on moving the camera, and `held` would not be a fixed
    // position to compare with.
    f.cam->stop_all_routines();
    const engine::Vec3 held = f.cam->object().position();
    f.caption->text = "购买";
    f.cam->startCouR();
    f.seconds(2);
    EXPECT_EQ(f.cam->object().position(), held) << "only the confirm caption restarts it";
    f.caption->text = "选择";
    f.cam->startCouR();
    EXPECT_EQ(f.cam->i, 0);
    // The restart resets the waypoint at once but waits before moving: the camera is still in
    // place after 1.1 seconds and has left it by 1.3.
    f.seconds(1.1);
    EXPECT_EQ(f.cam->object().position(), held);
    f.seconds(0.2);
    EXPECT_NE(f.cam->object().position(), held);
}

TEST(MenuCamera, TheBackKeyQuitsAtOnceOnATouchDeviceOnly) {
    for (auto platform : {engine::Platform::Desktop, engine::Platform::Touch}) {
        // A new world for each platform, so a quit requested in one pass can't show up in the
        // next.
        TourFixture f;
        engine::application(f.w).platform = platform;
        f.w.input().press_key("Escape");
        f.frames(1);
        EXPECT_EQ(engine::application(f.w).quit_requested(), platform == engine::Platform::Touch);
    }
}

}  // namespace
