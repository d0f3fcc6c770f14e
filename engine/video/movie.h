#pragma once
// Ogg Theora movies. A movie file is read whole and checked when it is opened: every Ogg
// page whole with its checksum right, a Theora stream with its three headers, a picture size
// and a frame rate within bounds, and a length read from the stream's last page. Pictures
// are decoded one at a time, only when asked for, so a run that shows nothing never decodes.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine::video {

/// What a movie's headers and last page say.
struct MovieInfo {
    int width = 0;   ///< picture pixels
    int height = 0;  ///< picture pixels
    int fps_numerator = 0;
    int fps_denominator = 1;
    int64_t frames = 0;  ///< pictures in the stream, from its last page

    double fps() const { return static_cast<double>(fps_numerator) / fps_denominator; }
    double length() const { return static_cast<double>(frames) / fps(); }  ///< seconds
};

/// Bounds a movie must keep to be opened (a bad header asks for no huge picture).
inline constexpr int kMaxMovieSide = 2048;                  ///< pixels, either way
inline constexpr int64_t kMaxMovieArea = 1920 * 1088;       ///< coded pixels of a frame
inline constexpr double kMaxMovieFps = 120;                 ///< frames a second
inline constexpr double kMaxMovieLength = 3600;             ///< seconds
inline constexpr size_t kMaxMovieBytes = size_t{64} << 20;  ///< file size

class Movie {
  public:
    struct Opened {
        std::unique_ptr<Movie> movie;  ///< null when the bytes are not a movie we play
        std::string error;             ///< why, when `movie` is null
    };
    /// Checks the bytes and reads the headers; decodes no picture.
    static Opened open(std::vector<uint8_t> bytes);
    ~Movie();
    Movie(const Movie&) = delete;
    Movie& operator=(const Movie&) = delete;

    const MovieInfo& info() const { return info_; }

    /// Decodes the next picture. False at the end of the stream, or when a packet cannot be
    /// decoded (then `error()` says why and every later call is false too).
    bool next_frame();
    /// Index of the picture last decoded; -1 before the first.
    int64_t frame() const { return frame_; }
    /// Back to before the first picture.
    void rewind();
    /// The picture last decoded, RGBA rows from the top, `width` × `height` (black before the
    /// first); `rgba` is resized to fit.
    void picture(std::vector<uint8_t>& rgba) const;
    const std::string& error() const { return error_; }

  private:
    struct Impl;
    explicit Movie(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    MovieInfo info_;
    int64_t frame_ = -1;
    std::string error_;
};

/// Reads and opens a movie file; a relative path not found from the working folder is looked
/// up in the asset folder. A missing, oversized or damaged file gives the reason in `error`.
Movie::Opened load_movie(const std::filesystem::path& path);

}  // namespace engine::video
