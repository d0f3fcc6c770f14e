/*
 * Builds and runs a movie screen: play_full_screen makes the canvas, its background and the
 * picture element, links them to a MoviePlayer and starts it. From then on each update() looks for
 * a cancelling input, hides the whole screen once the player has stopped, and otherwise lets fit()
 * size the picture and hand it the current texture. The screen object is deactivated, not
 * destroyed.
 */
#include "engine/video/full_screen.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/ui/build.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus.h"

namespace engine::video {

void FullScreenMovie::describe(TypeBuilder<FullScreenMovie>& t) {
    t.field("player", &FullScreenMovie::player).field("picture", &FullScreenMovie::picture);
}

namespace {

bool cancel_asked(const Input& in) {
    // Only a touch that begins now counts, so a finger already resting on the screen doesn't end
    // the movie.
    for (const Touch& t : in.touches())
        if (t.phase == TouchPhase::Began) return true;
    for (int b = 0; b < 3; ++b)
        if (in.mouse_pressed(b)) return true;
    return in.any_key_pressed();
}

}  // namespace

void FullScreenMovie::update() {
    MoviePlayer& p = *player;
    if (p.playing() && cancel == MovieCancel::OnInput && cancel_asked(world().input())) p.stop();
    // Asked again after the stop above, so a cancelled movie is hidden in the same update.
    if (!p.playing()) {
        object().set_active(false);
        return;
    }
    fit();
}

// The picture as large as fits the canvas at the movie's shape; white once it has a picture
// to show, the background's colour before.
void FullScreenMovie::fit() {
    ui::RawImage& img = *picture;
    const MovieInfo* info = player->info();
    const auto* canvas = object().get<ui::Canvas>();
    if (!info || !canvas) return;
    const Vec2 screen = ui::ui_screen_size(world());
    const Vec2 room = screen / canvas->scale_for(screen);
    // The smaller ratio wins so that both sides fit: 1920 × 1080 in a room of 1280 × 960 gives
    // min(0.667, 0.889), a picture of 1280 × 720.
    const float scale = std::min(room.x / info->width, room.y / info->height);
    img.object().get<ui::RectTransform>()->set_size_delta(
        {info->width * scale, info->height * scale});
    img.texture = player->texture();
    img.color = img.texture ? Color{1, 1, 1, 1} : object().get<ui::RawImage>()->color;
}

FullScreenMovie& play_full_screen(World& w, const std::string& path, Color background,
                                  MovieCancel cancel) {
    Object& screen = ui::add_canvas(w, "FullScreenMovie", kMovieSortingOrder);
    screen.add<ui::FocusScope>();  // holds the keys from the game below
    auto& back = *screen.add<ui::RawImage>();
    back.color = background;
    Object& pic = ui::add_element(screen, "Picture");
    auto& img = *pic.add<ui::RawImage>();
    img.color = background;
    img.raycast_target = false;
    auto& player = *screen.add<MoviePlayer>();
    player.path = path;
    auto& movie = *screen.add<FullScreenMovie>();
    movie.player = &player;
    movie.picture = &img;
    movie.cancel = cancel;
    player.play();
    if (!player.playing()) screen.set_active(false);
    return movie;
}

}  // namespace engine::video
