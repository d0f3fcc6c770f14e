#include "engine/video/movie_player.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/render/render_system.h"

namespace engine::video {

void MoviePlayer::describe(TypeBuilder<MoviePlayer>& t) {
    t.field("path", &MoviePlayer::path)
        .field("loop", &MoviePlayer::loop)
        .op("Play", &MoviePlayer::play)
        .op("Stop", &MoviePlayer::stop);
}

bool pictures_wanted(World& w) {
    const auto* rs = w.system<render::RenderSystem>();
    return rs && rs->backend();
}

void MoviePlayer::play() {
    Movie::Opened opened = load_movie(path);
    movie_ = std::move(opened.movie);
    texture_.reset();  // another movie may have another size
    position_ = 0;
    playing_ = false;
    if (!movie_) {
        world().log().warning(fmt::format("movie {}: {}; not played", path, opened.error));
        return;
    }
    const MovieInfo& i = movie_->info();
    world().log().line(
        fmt::format("movie {} plays: {}x{}, {} pictures at {:.3g} a second, {:.2f} s", path,
                    i.width, i.height, i.frames, i.fps(), i.length()));
    playing_ = true;
    if (pictures_wanted(world())) show(0);
}

void MoviePlayer::stop() {
    if (playing_) end("stopped");
}

void MoviePlayer::end(const char* how) {
    playing_ = false;
    world().log().line(fmt::format("movie {} {} at {:.2f} s", path, how, position_));
}

void MoviePlayer::update() {
    if (!playing_) return;
    position_ += world().clock().unscaled_delta();
    const double length = movie_->info().length();
    if (position_ >= length) {
        if (!loop) {
            position_ = length;
            end("ended");
            return;
        }
        position_ = std::fmod(position_, length);
    }
    if (pictures_wanted(world())) show(static_cast<int64_t>(position_ * movie_->info().fps()));
}

// Decodes up to picture `frame` (from the start again when it lies behind) and shows it.
void MoviePlayer::show(int64_t frame) {
    Movie& m = *movie_;
    frame = std::min(frame, m.info().frames - 1);
    if (frame == m.frame()) return;
    if (frame < m.frame()) m.rewind();
    while (m.frame() < frame && m.next_frame()) {
    }
    if (!m.error().empty()) {
        world().log().warning(fmt::format("movie {}: {}; ended there", path, m.error()));
        end("ended");
        return;
    }
    m.picture(rgba_);
    const MovieInfo& i = m.info();
    if (!texture_) {
        texture_ = std::make_shared<render::Texture>("movie:" + path, i.width, i.height);
        texture_->wrap = render::Wrap::Clamp;
    }
    texture_->set_pixels(i.width, i.height, rgba_);
}

}  // namespace engine::video
