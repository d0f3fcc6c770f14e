#pragma once
// The windowed shell: runs a world in a desktop window, or offscreen for a screenshot.
#include <string>

#include "engine/core/world.h"
#include "engine/platform/window.h"

namespace engine::platform {

/// Opens the window and plays: SDL events into the world's input, one world frame per
/// displayed frame, F11 full screen (and the player's full-screen choice followed), F1 the
/// developer inspector. Between frames the loop sleeps: vsync where the context has it, never
/// faster than the display (or than `max_fps`). Returns 0 when the window is closed (or
/// `keep_running` says stop); 1, with a message on stderr, when no window can be made.
int run_windowed(World& w, const WindowOptions& options);

/// Runs the world offscreen in frames of 1/60 s until `at_seconds` of game time have passed
/// (or, should the game freeze time, `at_seconds` + 10 s of real time), draws one more frame
/// of `width` × `height` pixels and writes it to `path` as PNG. False, with the reason in
/// `error`, when there is no display or GL, or the file cannot be written.
bool take_screenshot(World& w, const std::string& path, double at_seconds, int width = 1280,
                     int height = 720, std::string* error = nullptr);

/// Tells the world's renderer and UI how large the picture is, in pixels.
void set_screen_size(World& w, Vec2 pixels);

}  // namespace engine::platform
