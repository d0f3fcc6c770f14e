// The movie decoder on any bytes: it opens them or says why not, and an opened movie keeps
// to its bounds and decodes every picture (or stops with a reason) without reading or
// writing outside its buffers. An input whose first byte is odd has the checksums of its
// pages made right first, so that damage inside the pages reaches the header reader and the
// decoder instead of stopping at the checksum.
#include <ogg/ogg.h>

#include <cstring>
#include <vector>

#include "engine/video/movie.h"
#include "fuzz/target.h"

namespace {

void fix_checksums(std::vector<uint8_t>& b) {
    size_t at = 0;
    while (b.size() - at >= 27 && std::memcmp(&b[at], "OggS", 4) == 0) {
        const size_t header = 27 + b[at + 26];
        if (b.size() - at < header) return;
        size_t body = 0;
        for (size_t i = 27; i < header; ++i) body += b[at + i];
        if (b.size() - at - header < body) return;
        ogg_page p{&b[at], static_cast<long>(header), &b[at + header], static_cast<long>(body)};
        ogg_page_checksum_set(&p);
        at += header + body;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::vector<uint8_t> bytes(data + 1, data + size);
    if (data[0] & 1) fix_checksums(bytes);
    auto opened = engine::video::Movie::open(std::move(bytes));
    if (!opened.movie) {
        if (opened.error.empty()) fuzz::broken("a refused movie without a reason");
        return 0;
    }
    engine::video::Movie& m = *opened.movie;
    const auto& i = m.info();
    if (i.width < 1 || i.height < 1 || i.width > engine::video::kMaxMovieSide ||
        i.height > engine::video::kMaxMovieSide || i.frames < 1 ||
        i.length() > engine::video::kMaxMovieLength || !(i.fps() > 0))
        fuzz::broken("an opened movie out of its bounds");
    std::vector<uint8_t> rgba;
    for (int n = 0; n < 64 && m.next_frame(); ++n) {
        if (m.frame() >= i.frames) fuzz::broken("more pictures than the stream says");
        m.picture(rgba);
        if (rgba.size() != static_cast<size_t>(i.width) * i.height * 4)
            fuzz::broken("a picture of the wrong size");
    }
    m.rewind();
    if (m.frame() != -1) fuzz::broken("rewinding does not go back before the first picture");
    return 0;
}
