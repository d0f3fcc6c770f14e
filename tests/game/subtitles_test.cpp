/*
 * Checks that the subtitle band follows the cockpit's voices, that the voice clips have words, and
 * that a missing sound device turns subtitles on. Tests start or stop audio sources, let frames
 * pass, then read the band and its line. The on/off choice lives in the "Subtitles" preference of
 * the world's store, so it outlasts a single Subtitles component.
 */
#include "game/cockpit/subtitles.h"

#include <gtest/gtest.h>

#include "engine/ui/focus.h"
#include "game/cockpit/voice_lines.h"
#include "tests/game/fixture.h"

namespace {

using game::Subtitles;

struct SubtitleFixture : test::CarFixture {
    Subtitles& s = *g->object().get<Subtitles>();
    bool shown() const { return s.band && s.band->active_self(); }
    std::string words() const { return s.line ? s.line->text : ""; }
    // Press and release each get a frame of their own, so the game sees one key press and the next
    // tap counts as a new one.
    void tap(const char* key) {
        w.input().press_key(key);
        frames(1);
        w.input().release_key(key);
        frames(1);
    }
};

TEST(Subtitles, AVoiceShowsItsWordsUntilItEndsAndTTurnsThemOffAndOn) {
    SubtitleFixture f;
    EXPECT_FALSE(f.shown());
    f.g->geartest->play();
    f.frames(1);
    EXPECT_TRUE(f.shown());
    EXPECT_EQ(f.words(), "踩住刹车，把档位换到D档，再换回P档。");
    // A voice begun later speaks over it: its words show.
    f.g->junjolight->play();
    f.frames(1);
    EXPECT_EQ(f.words(), "下面进行灯光检查，请打开近光灯。");
    // The first voice is still playing underneath, so its words come back.
    f.g->junjolight->stop();
    f.frames(1);
    EXPECT_EQ(f.words(), "踩住刹车，把档位换到D档，再换回P档。");

    f.tap("T");
    EXPECT_FALSE(f.shown());
    // The default of -1 tells a stored 0 from a choice that was not stored.
    EXPECT_EQ(engine::store::prefs(f.w).get_int("Subtitles", -1), 0);
    f.tap("T");
    EXPECT_TRUE(f.shown());
    EXPECT_EQ(engine::store::prefs(f.w).get_int("Subtitles", -1), 1);

    ASSERT_TRUE(f.until([&] { return !f.g->geartest->is_playing(); }, 10));
    f.frames(1);
    EXPECT_FALSE(f.shown());
    EXPECT_EQ(f.words(), "");
}

TEST(Subtitles, EveryVoiceOfTheCockpitHasItsWordsInTheTable) {
    SubtitleFixture f;
    EXPECT_EQ(game::bad_voice_rows(), std::vector<std::string>{});
    ASSERT_TRUE(f.s.voices);
    // With no children the loop below would pass without checking a single voice.
    ASSERT_FALSE(f.s.voices->children().empty());
    for (engine::Object* o : f.s.voices->children()) {
        auto* source = o->get<engine::AudioSource>();
        ASSERT_TRUE(source && source->clip) << o->name();
        EXPECT_GT(source->clip->length, 0) << source->clip->name;
        EXPECT_FALSE(game::voice_words(source->clip->name).empty()) << source->clip->name;
    }
    EXPECT_EQ(game::voice_words("chime"), "");  // tones say nothing
}

TEST(Subtitles, WithoutASoundDeviceTheGameSaysSoOnceAndTurnsThemOn) {
    SubtitleFixture f;
    // Stored as off first, so the 1 read later shows that the missing device turned subtitles on.
    engine::store::prefs(f.w).set_int("Subtitles", 0);
    engine::audio(f.w).set_device_missing(true);
    auto scene_subtitles = [&f] {
        // What a scene's cockpit makes: a band with its line.
        engine::Object* band = f.w.create("Band");
        auto* s = f.w.create("Subtitles")->add<Subtitles>();
        s->band = band;
        s->line = f.w.create("Line", band)->add<engine::ui::Text>();
        s->voices = f.s.voices;
        return s;
    };
    Subtitles* first = scene_subtitles();
    // A panel up at the start (the yard's introduction) holds the notice back until it goes.
    f.g->PanelAnim->add<engine::ui::FocusScope>();
    f.g->PanelAnim->set_active(true);
    // Longer than the notice lasts: had its time run behind the panel, nothing would be left to
    // show once the panel goes.
    f.seconds(first->notice_seconds + 1);
    f.g->PanelAnim->set_active(false);
    f.frames(2);
    EXPECT_TRUE(first->band->active_self());
    EXPECT_EQ(first->line->text, Subtitles::kNoDeviceNotice);
    EXPECT_EQ(engine::store::prefs(f.w).get_int("Subtitles", -1), 1);
    f.seconds(first->notice_seconds + 0.1);
    EXPECT_FALSE(first->band->active_self());
    // A second component in the same world stays silent, because the notice has already been
    // given.
    Subtitles* next = scene_subtitles();
    f.frames(2);
    EXPECT_FALSE(next->band->active_self());
}

}  // namespace
