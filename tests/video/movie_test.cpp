// The movie decoder on the committed title movie and on damaged copies of it; the player
// with and without a renderer; the full-screen movie and the ways to cancel it.
#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <fstream>
#include <iterator>

#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "engine/video/full_screen.h"
#include "engine/video/movie.h"

namespace {

using engine::video::Movie;

// Feeds movie bytes held in memory straight to the decoder, then drives the player by stepping a
// World in frames of 1/60 s and reading back its state and its log. The decoder tests share one
// file and make each damaged copy from it, so the expected values (640 x 360, 96 pictures at 24 a
// second, 4 s) belong to that file and change with it. The player tests rest on the same 4 s: they
// add up their run() times to land just before or just after the end.
const char* const kIntro = JIAKAO_SOURCE_DIR "/assets/video/intro.ogv";

std::vector<uint8_t> intro_bytes() {
    std::ifstream in(kIntro, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The bytes with the first page's header packet changed by `edit`, its checksum made right
// again, so that the damage reaches the header reader.
template <class Edit>
std::vector<uint8_t> with_first_header(std::vector<uint8_t> b, Edit edit) {
    // An Ogg page header is 27 fixed bytes plus one length byte per segment, and byte 26 holds the
    // number of segments.
    const size_t header = 27 + b[26];
    edit(b.data() + header);
    // b[27], the first segment length, serves as the body size. That holds because Theora's first
    // header packet is 42 bytes: below 255, so it takes one segment, and it is alone on its page.
    ogg_page p{b.data(), static_cast<long>(header), b.data() + header, b[27]};
    ogg_page_checksum_set(&p);
    return b;
}

TEST(Movie, TheTitleMovieOpensWithItsLengthAndDecodesEveryPicture) {
    auto opened = Movie::open(intro_bytes());
    ASSERT_TRUE(opened.movie) << opened.error;
    Movie& m = *opened.movie;
    EXPECT_EQ(m.info().width, 640);
    EXPECT_EQ(m.info().height, 360);
    EXPECT_DOUBLE_EQ(m.info().fps(), 24);
    EXPECT_EQ(m.info().frames, 96);
    EXPECT_DOUBLE_EQ(m.info().length(), 4);
    std::vector<uint8_t> rgba;
    m.picture(rgba);  // before the first picture: black
    EXPECT_EQ(rgba[0] + rgba[1] + rgba[2], 0);
    // next_frame() returns false both at the end and on a failure, so the error text checked below
    // tells the two apart.
    while (m.next_frame()) {
    }
    EXPECT_TRUE(m.error().empty()) << m.error();
    // Pictures count from 0, so the last of 96 is 95; -1 stands for the place before the first, as
    // after rewind().
    EXPECT_EQ(m.frame(), 95);
    m.picture(rgba);
    ASSERT_EQ(rgba.size(), 640u * 360 * 4);
    // The last picture: the title's letters, near white, in the middle of the top third.
    int bright = 0;
    for (int y = 60; y < 150; ++y)
        for (int x = 200; x < 440; ++x) {
            const uint8_t* p = &rgba[(y * 640 + x) * 4];
            bright += p[0] > 230 && p[1] > 220 && p[2] > 190;
        }
    // The window holds 240 x 90 = 21600 pixels, so about 7% of them must be bright.
    EXPECT_GT(bright, 1500);
    m.rewind();
    EXPECT_EQ(m.frame(), -1);
    EXPECT_TRUE(m.next_frame());
    EXPECT_EQ(m.frame(), 0);
}

TEST(Movie, DamagedFilesAreRefusedWithAReason) {
    const auto good = intro_bytes();
    auto cut = good;
    cut.resize(good.size() / 2);
    auto flipped = good;
    // The checksum is left stale here, unlike in with_first_header, so the page check itself must
    // notice the one changed bit.
    flipped[good.size() / 3] ^= 0x40;
    auto noise = good;
    // The products wrap at 256; byte 0 becomes 0, which already breaks the "OggS" mark that starts
    // a page.
    for (size_t i = 0; i < 64; ++i) noise[i] = static_cast<uint8_t>(i * 37);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* says;
    };
    const Case cases[] = {
        {"empty", {}, "empty"},
        {"not Ogg", {'R', 'I', 'F', 'F', 0, 0, 0, 0}, "damaged"},
        {"cut short", cut, "cut short"},
        {"a flipped bit", flipped, "checksum"},
        {"noise at the start", noise, "damaged"},
        {"another codec", with_first_header(good, [](uint8_t* h) { h[1] = 'v'; }), "no Theora"},
        {"a picture of 8192 x 8192 in a frame a million pixels a side",
         with_first_header(good,
                           [](uint8_t* h) {
                               // Frame width and height in 16-pixel macroblocks: 0xffff x 16 =
                               // 1048560 pixels each.
                               h[10] = h[11] = h[12] = h[13] = 0xff;
                               // Picture width and height, three bytes each with the high byte
                               // first: 0x002000 = 8192.
                               h[14] = h[17] = 0, h[15] = h[18] = 0x20, h[16] = h[19] = 0;
                           }),
         "out of bounds"},
        {"a rate of 1000 a second",
         with_first_header(good,
                           [](uint8_t* h) {
                               // Rate as a fraction of two 32-bit numbers, high byte first: 0x03e8
                               // / 1 = 1000.
                               h[22] = 0, h[23] = 0, h[24] = 0x03, h[25] = 0xe8;
                               h[26] = 0, h[27] = 0, h[28] = 0, h[29] = 1;
                           }),
         "frame rate"},
    };
    // No picture is ever asked for, so open() itself has to find damage that lies deep in the
    // file.
    for (const Case& c : cases) {
        auto opened = Movie::open(c.bytes);
        EXPECT_FALSE(opened.movie) << c.what;
        EXPECT_NE(opened.error.find(c.says), std::string::npos) << c.what << ": " << opened.error;
    }
    auto missing = engine::video::load_movie("no/such/movie.ogv");
    EXPECT_FALSE(missing.movie);
    EXPECT_NE(missing.error.find("cannot read"), std::string::npos);
}

// Gives the render system a backend, which is what makes the player decode, while nothing is
// drawn.
struct NoDraw : engine::render::RenderBackend {
    void render(engine::World&) override {}
    engine::render::FrameStats stats() const override { return {}; }
};

struct Player : ::testing::Test {
    engine::World w;
    std::vector<std::string> lines;
    Player() {
        engine::ui::install_ui(w);
        // Each line starts with the event's kind, so a test can search for "warning movie ..." and
        // check the severity too.
        w.log().add_sink(
            [this](const engine::LogEvent& e) { lines.push_back(e.kind + " " + e.text); });
    }
    // Whole frames only, so the time that passes is `seconds` rounded up to a frame, give or take
    // rounding in the sum.
    void run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) w.frame(1.0 / 60);
    }
    // Counts the lines that contain `s`, not its occurrences: a line adds at most 1.
    int count(const std::string& s) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(s) != std::string::npos;
        return n;
    }
};

TEST_F(Player, WithoutARendererTheMoviePlaysByItsLengthAloneOnUnscaledTime) {
    auto* p = w.create("screen")->add<engine::video::MoviePlayer>();
    p->path = kIntro;
    p->play();
    w.clock().set_scale(0);  // a frozen game does not hold the movie
    run(3.9);
    EXPECT_TRUE(p->playing());
    EXPECT_FALSE(p->texture());  // nothing decoded
    // 3.9 + 0.2 = 4.1 s, just past the 4 s length.
    run(0.2);
    EXPECT_FALSE(p->playing());
    EXPECT_EQ(count("ended at 4.00 s"), 1);
}

TEST_F(Player, WithARendererPicturesFollowThePlayPositionAndALoopGoesRound) {
    // Set before play(), since the texture is expected as soon as play() returns, before a frame
    // has run.
    engine::render::render_system(w).set_backend(std::make_unique<NoDraw>());
    auto* p = w.create("screen")->add<engine::video::MoviePlayer>();
    p->path = kIntro;
    p->loop = true;
    p->play();
    ASSERT_TRUE(p->texture());
    EXPECT_EQ(p->texture()->width(), 640);
    const uint64_t first = p->texture()->version();
    run(2);
    EXPECT_GT(p->texture()->version(), first);
    run(3);
    EXPECT_TRUE(p->playing());
    // 2 + 3 = 5 s played, less one round of 4 s, leaves 1 s; the tolerance is three frames.
    EXPECT_NEAR(p->position(), 1, 0.05);
    p->stop();
    EXPECT_FALSE(p->playing());
}

TEST_F(Player, AMissingFileIsOneWarningAndTheMovieHasEnded) {
    auto& movie = engine::video::play_full_screen(w, "video/none.ogv", {0, 0, 0, 1},
                                                  engine::video::MovieCancel::OnInput);
    EXPECT_FALSE(movie.showing());
    // Some thirty frames, to show that the warning is not repeated on each of them.
    run(0.5);
    EXPECT_EQ(count("warning movie video/none.ogv: cannot read"), 1);
}

TEST_F(Player, AFullScreenMovieEndsAtATouchAClickOrAnyKey) {
    struct Case {
        const char* what;
        void (*act)(engine::Input&);
        bool ends;
    };
    const Case cases[] = {
        {"a key", [](engine::Input& in) { in.press_key("Space"); }, true},
        {"a click", [](engine::Input& in) { in.mouse_down(0); }, true},
        {"a touch",
         [](engine::Input& in) {
             in.touch(1, {100, 100}, engine::TouchPhase::Began);
         },
         true},
        {"the mouse moving",
         [](engine::Input& in) {
             in.set_mouse({300, 200});
         },
         false},
    };
    for (const Case& c : cases) {
        auto& movie = engine::video::play_full_screen(w, kIntro, {0, 0, 0, 1},
                                                      engine::video::MovieCancel::OnInput);
        // The movie must be seen running first, so that its end can be put down to the input
        // alone.
        run(0.5);
        ASSERT_TRUE(movie.showing()) << c.what;
        c.act(w.input());
        w.frame(1.0 / 60);
        EXPECT_EQ(movie.showing(), !c.ends) << c.what;
        // Everything is released whichever case ran, because the cases share one world and a key
        // still held would carry over into the next.
        w.input().release_key("Space");
        w.input().mouse_up(0);
        w.input().touch(1, {100, 100}, engine::TouchPhase::Ended);
        // The object outlives the end of its movie, so each case removes its own; `movie` must not
        // be used after this.
        movie.object().destroy();
        run(0.1);
    }
}

TEST_F(Player, AFullScreenMovieWithoutCancelPlaysToItsEndOnTopOfEverything) {
    auto& movie =
        engine::video::play_full_screen(w, kIntro, {0, 0, 0, 1}, engine::video::MovieCancel::None);
    EXPECT_EQ(movie.object().get<engine::ui::Canvas>()->sorting_order,
              engine::video::kMovieSortingOrder);
    run(1);
    w.input().press_key("Escape");
    run(1);
    EXPECT_TRUE(movie.showing());
    // 1 + 1 + 2.1 = 4.1 s in all: the movie ends by its length, with Escape down since the first
    // second.
    run(2.1);
    EXPECT_FALSE(movie.showing());
}

}  // namespace
