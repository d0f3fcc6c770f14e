#pragma once
// Plays a movie file into a texture, paced on unscaled time (a frozen game does not stop
// it). Pictures are decoded only while a renderer draws the world; without one (headless
// runs) the movie plays by its length alone, as sound clips do. A missing or damaged file is
// one warning and the movie has ended at once.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/describe.h"
#include "engine/render/texture.h"
#include "engine/video/movie.h"

namespace engine::video {

class MoviePlayer : public Component {
    JIAKAO_COMPONENT(MoviePlayer)
  public:
    std::string path;   ///< movie file; a relative path is also looked for in the asset folder
    bool loop = false;  ///< start again at the end instead of ending

    /// Opens `path` and plays it from the start.
    void play();
    /// Ends the movie where it is (its last picture stays in the texture).
    void stop();
    bool playing() const { return playing_; }
    double position() const { return position_; }  ///< seconds into the movie
    double length() const { return movie_ ? movie_->info().length() : 0; }  ///< seconds
    /// The movie's headers, or null before a movie was opened.
    const MovieInfo* info() const { return movie_ ? &movie_->info() : nullptr; }
    /// The picture at the play position; null until one has been decoded.
    const render::TextureRef& texture() const { return texture_; }

    void update() override;

  private:
    void show(int64_t frame);
    void end(const char* how);
    std::unique_ptr<Movie> movie_;
    render::TextureRef texture_;
    std::vector<uint8_t> rgba_;
    double position_ = 0;
    bool playing_ = false;
};

/// True when pictures are wanted: a renderer draws this world.
bool pictures_wanted(World& w);

}  // namespace engine::video
