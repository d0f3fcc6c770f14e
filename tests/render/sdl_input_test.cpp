/*
 * Feeds hand-made SDL events to SdlInput and checks what the game then reads from Input. Small
 * helpers build the key, mouse and finger events, and the fixture keeps one SdlInput and one Input
 * across frames, because releases held back and touch numbers carry over from frame to frame.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/platform/sdl_input.h"

namespace {

using engine::Input;
using engine::TouchPhase;
using engine::Vec2;
using engine::platform::key_name;
using engine::platform::SdlInput;

// Mouse positions are multiplied by the scale, `kOne` leaving them as they are; finger positions
// are fractions of the window, multiplied by the screen size.
const Vec2 kOne{1, 1}, kScreen{1280, 720};

SDL_Event key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    return e;
}

SDL_Event button(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(SdlInput, KeysGetTheGamesNames) {
    const std::pair<SDL_Keycode, const char*> cases[] = {
        {SDLK_w, "W"},
        {SDLK_UP, "Up"},
        {SDLK_SPACE, "Space"},
        {SDLK_ESCAPE, "Escape"},
        {SDLK_AC_BACK, "Escape"},
        {SDLK_F1, "F1"},
        {SDLK_F11, "F11"},
        {SDLK_LSHIFT, "LeftShift"},
        {SDLK_7, "7"},
        {SDLK_CAPSLOCK, ""},
    };
    for (const auto& [k, name] : cases) EXPECT_EQ(key_name(k), name) << SDL_GetKeyName(k);
}

// Frame boundaries as the shell makes them: begin_frame, events, the world's frame.
class SdlInputTest : public ::testing::Test {
  protected:
    // The old frame is closed before begin_frame passes on the releases held back during it, so
    // that they count as news of the new frame.
    void next_frame() {
        in.end_frame();
        sdl.begin_frame(in);
    }
    Input in;
    SdlInput sdl;
};

TEST_F(SdlInputTest, PressAndReleaseInOneFrameAreSeenInTurn) {
    sdl.handle(key(SDL_KEYDOWN, SDLK_w), in, kOne, kScreen);
    sdl.handle(key(SDL_KEYUP, SDLK_w), in, kOne, kScreen);
    sdl.handle(button(SDL_MOUSEBUTTONDOWN, 100, 50), in, Vec2(2), kScreen);
    sdl.handle(button(SDL_MOUSEBUTTONUP, 100, 50), in, Vec2(2), kScreen);
    // The release has already been handled but is held back, so the key still reads as down in the
    // frame of its press.
    EXPECT_TRUE(in.key_pressed("W"));
    EXPECT_TRUE(in.key("W"));
    EXPECT_TRUE(in.mouse_pressed(0));
    EXPECT_EQ(in.mouse_position(), Vec2(200, 100)) << "window points become pixels";

    next_frame();
    EXPECT_TRUE(in.key_released("W"));
    EXPECT_FALSE(in.key("W"));
    EXPECT_TRUE(in.mouse_released(0));

    // A release in a later frame goes through at once.
    sdl.handle(key(SDL_KEYDOWN, SDLK_SPACE), in, kOne, kScreen);
    next_frame();
    sdl.handle(key(SDL_KEYUP, SDLK_SPACE), in, kOne, kScreen);
    EXPECT_TRUE(in.key_released("Space"));
}

TEST_F(SdlInputTest, TouchesAreNumberedFromZeroInWindowPixels) {
    sdl.handle(finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), in, kOne, kScreen);
    sdl.handle(finger(SDL_FINGERDOWN, 91, 0.1f, 0.1f), in, kOne, kScreen);
    sdl.handle(finger(SDL_FINGERUP, 77, 0.5f, 0.25f), in, kOne, kScreen);
    ASSERT_EQ(in.touches().size(), 2u);
    EXPECT_EQ(in.touches()[0].id, 0);
    // 0.5 of 1280 and 0.25 of 720.
    EXPECT_EQ(in.touches()[0].position, Vec2(640, 180));
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began) << "a tap ends in the next frame";
    EXPECT_EQ(in.touches()[1].id, 1);

    next_frame();
    // An ended touch stays listed for this one frame and is gone after the next boundary, which
    // frees its number.
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
    next_frame();
    sdl.handle(finger(SDL_FINGERDOWN, 12, 0.9f, 0.9f), in, kOne, kScreen);
    // The two are finger 91, still down as number 1, and the new finger 12. The list is not sorted
    // by number: the new touch comes last although it takes 0.
    ASSERT_EQ(in.touches().size(), 2u);
    EXPECT_EQ(in.touches()[1].id, 0) << "the freed number is taken again";
}

}  // namespace
