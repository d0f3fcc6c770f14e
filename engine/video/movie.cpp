// Ogg pages walked and checked here, packets through libogg, pictures through libtheora.
#include "engine/video/movie.h"

#include <fmt/format.h>
#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "engine/audio/asset_root.h"

namespace engine::video {

namespace {

struct Page {
    size_t at = 0;  ///< where the page starts in the file
    size_t header = 0, body = 0;
    int serial = 0;
    int64_t granule = -1;
    bool first_of_stream = false;
};

// A view into bytes, nothing is copied: bytes must outlive the result and not be resized
// meanwhile.
ogg_page as_ogg(std::vector<uint8_t>& bytes, const Page& p) {
    ogg_page o{};
    o.header = bytes.data() + p.at;
    o.header_len = static_cast<long>(p.header);
    o.body = bytes.data() + p.at + p.header;
    o.body_len = static_cast<long>(p.body);
    return o;
}

// The whole file must be Ogg pages end to end, each with its checksum right: the decoders
// trust what they are given.
std::string read_pages(std::vector<uint8_t>& b, std::vector<Page>& pages) {
    constexpr size_t kHeader = 27;
    size_t at = 0;
    for (int n = 0; at < b.size(); ++n) {
        // The length is tested first, as the other two tests read bytes of the page's header. The
        // last one accepts only version 0 of the page format.
        if (b.size() - at < kHeader || std::memcmp(&b[at], "OggS", 4) != 0 || b[at + 4] != 0)
            return fmt::format("Ogg page {} is damaged or cut short", n);
        Page p;
        p.at = at;
        // The segment count is followed by that many length bytes, whose sum is the body size:
        // segments of 255, 255 and 10 give a header of 30 bytes and a body of 520.
        const size_t segments = b[at + 26];
        p.header = kHeader + segments;
        if (b.size() - at < p.header) return fmt::format("Ogg page {} is cut short", n);
        for (size_t i = 0; i < segments; ++i) p.body += b[at + kHeader + i];
        if (b.size() - at - p.header < p.body) return fmt::format("Ogg page {} is cut short", n);
        uint8_t header[kHeader + 255];
        // ogg_page_checksum_set writes its result into the header, so it gets a copy and the
        // file's own checksum stays there to compare with. The segment count is one byte, so 27 +
        // 255 bytes are enough.
        std::memcpy(header, &b[at], p.header);
        ogg_page check = as_ogg(b, p);
        check.header = header;
        ogg_page_checksum_set(&check);
        if (std::memcmp(header + 22, &b[at + 22], 4) != 0)
            return fmt::format("Ogg page {} fails its checksum", n);
        ogg_page o = as_ogg(b, p);
        p.serial = ogg_page_serialno(&o);
        p.granule = ogg_page_granulepos(&o);
        p.first_of_stream = ogg_page_bos(&o) != 0;
        pages.push_back(p);
        at += p.header + p.body;
    }
    if (pages.empty()) return "the file is empty";
    return {};
}

// In Theora the top bit of a packet's first byte marks a header. An empty packet is a picture
// packet that repeats the previous picture, so the length is tested before the byte is read.
bool is_header(const ogg_packet& op) {
    return op.bytes > 0 && (op.packet[0] & 0x80);
}

uint8_t clamp_byte(int v) {
    return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

}  // namespace

// Owns the file's bytes and the libogg and libtheora state. Pages go into stream only as packets
// are asked for; info and setup are kept after opening, because each rewind() leads to a new
// decoder made from them.
struct Movie::Impl {
    std::vector<uint8_t> bytes;
    std::vector<Page> pages;  ///< of the Theora stream only
    size_t next_page = 0;
    ogg_stream_state stream{};
    th_info info{};
    th_comment comment{};
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;  ///< made on the first picture asked for

    Impl() {
        th_info_init(&info);
        th_comment_init(&comment);
    }
    ~Impl() {
        if (decoder) th_decode_free(decoder);
        th_setup_free(setup);
        th_comment_clear(&comment);
        th_info_clear(&info);
        ogg_stream_clear(&stream);
    }

    void restart() {
        ogg_stream_reset_serialno(&stream, pages.front().serial);
        next_page = 0;
    }

    /// The stream's next packet; false when its pages are used up.
    bool packet(ogg_packet& op) {
        // Feeds pages one at a time until a packet is complete, as a packet may span several
        // pages. op points into the stream's buffer, so it must be used before the next call.
        for (;;) {
            const int got = ogg_stream_packetout(&stream, &op);
            if (got == 1) return true;
            if (got < 0) continue;  // a gap in the page sequence: go on after it
            if (next_page == pages.size()) return false;
            ogg_page o = as_ogg(bytes, pages[next_page++]);
            ogg_stream_pagein(&stream, &o);
        }
    }
};

Movie::Movie(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Movie::~Movie() = default;

// Checks the pages, picks the Theora stream, reads its headers and works out the length. The
// result is a movie standing before its first picture, or a null movie with the reason.
Movie::Opened Movie::open(std::vector<uint8_t> bytes) {
    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(bytes);
    std::vector<Page> all;
    if (std::string e = read_pages(impl->bytes, all); !e.empty()) return {nullptr, e};

    // The first stream that begins with a Theora identification header.
    ogg_stream_init(&impl->stream, 0);
    int serial = 0;
    bool found = false;
    for (const Page& p : all) {
        if (!p.first_of_stream) continue;
        // libogg refuses pages of another serial number, so the stream is set to each candidate
        // before its first page goes in.
        ogg_stream_reset_serialno(&impl->stream, p.serial);
        ogg_page o = as_ogg(impl->bytes, p);
        ogg_packet op{};
        if (ogg_stream_pagein(&impl->stream, &o) == 0 &&
            ogg_stream_packetpeek(&impl->stream, &op) == 1 && op.bytes >= 7 &&
            std::memcmp(op.packet, "\x80theora", 7) == 0) {
            serial = p.serial;
            found = true;
            break;
        }
    }
    if (!found) return {nullptr, "no Theora video stream in the file"};
    for (const Page& p : all)
        if (p.serial == serial) impl->pages.push_back(p);
    // Starts over on the chosen stream, so the identification packet peeked at above comes out
    // again as the first header.
    impl->restart();

    // The three headers; the identification header's sizes are checked before anything
    // is made from them.
    th_info& ti = impl->info;
    int headers = 0;
    ogg_packet op{};
    while (headers < 3) {
        if (!impl->packet(op) || !is_header(op))
            return {nullptr, "the Theora headers are incomplete"};
        if (th_decode_headerin(&ti, &impl->comment, &impl->setup, &op) <= 0)
            return {nullptr, fmt::format("Theora header {} is damaged", headers + 1)};
        ++headers;
        if (headers == 1) {
            if (ti.pic_width < 1 || ti.pic_height < 1 || ti.pic_width > kMaxMovieSide ||
                ti.pic_height > kMaxMovieSide ||
                int64_t{ti.frame_width} * ti.frame_height > kMaxMovieArea ||
                ti.pic_x + ti.pic_width > ti.frame_width ||
                ti.pic_y + ti.pic_height > ti.frame_height)
                return {nullptr,
                        fmt::format("picture size {}x{} (coded {}x{}) is out of bounds",
                                    ti.pic_width, ti.pic_height, ti.frame_width, ti.frame_height)};
            // The zero test comes first because the next one divides. The upper limits let both
            // numbers survive the cast to int below.
            if (ti.fps_numerator == 0 || ti.fps_denominator == 0 ||
                static_cast<double>(ti.fps_numerator) / ti.fps_denominator > kMaxMovieFps ||
                ti.fps_numerator > 0x7fffffffu || ti.fps_denominator > 0x7fffffffu)
                return {nullptr, fmt::format("frame rate {}/{} is out of bounds", ti.fps_numerator,
                                             ti.fps_denominator)};
        }
    }

    // The length from the last page that ends a picture. Streams of version 3.2.1 and later
    // count pictures from 1 in their granule positions, older ones from 0.
    int64_t granule = -1;
    for (const Page& p : impl->pages)
        if (p.granule >= 0) granule = p.granule;
    MovieInfo info;
    info.width = static_cast<int>(ti.pic_width);
    info.height = static_cast<int>(ti.pic_height);
    info.fps_numerator = static_cast<int>(ti.fps_numerator);
    info.fps_denominator = static_cast<int>(ti.fps_denominator);
    if (granule >= 0) {
        // The high bits hold the number of the last keyframe and the low bits the pictures since:
        // with a shift of 6, 645 splits into key 10 and delta 5, so 15 pictures when counted from
        // 1 and 16 when counted from 0.
        const int shift = ti.keyframe_granule_shift;
        const int64_t key = granule >> shift;
        const int64_t delta = granule - (key << shift);
        const bool from_one = (ti.version_major << 16 | ti.version_minor << 8 |
                               ti.version_subminor) >= (3 << 16 | 2 << 8 | 1);
        info.frames = key + delta + (from_one ? 0 : 1);
    }
    if (info.frames < 1) return {nullptr, "the stream holds no pictures"};
    if (info.length() > kMaxMovieLength)
        return {nullptr, fmt::format("the stream says it lasts {:.0f} s, longer than {:.0f} s",
                                     info.length(), kMaxMovieLength)};

    auto movie = std::unique_ptr<Movie>(new Movie(std::move(impl)));
    movie->info_ = info;
    movie->rewind();
    return {std::move(movie), {}};
}

// Pictures build on earlier ones, so going back needs a new decoder, which next_frame makes from
// the kept setup. error_ stays, so a movie that failed to decode gives no more pictures.
void Movie::rewind() {
    Impl& m = *impl_;
    if (m.decoder) th_decode_free(m.decoder);
    m.decoder = nullptr;
    m.restart();
    frame_ = -1;
}

// Decodes one picture and moves frame_ on to it; with 15 frames the last frame_ is 14. False means
// the end or a failure, told apart by error_. A stream whose pages run out early ends without an
// error.
bool Movie::next_frame() {
    Impl& m = *impl_;
    if (!error_.empty() || frame_ + 1 >= info_.frames) return false;
    if (!m.decoder) {
        m.decoder = th_decode_alloc(&m.info, m.setup);
        if (!m.decoder) {
            error_ = "the Theora decoder refused the stream's headers";
            return false;
        }
    }
    ogg_packet op{};
    while (m.packet(op)) {
        // After a rewind the stream starts with its three headers again.
        if (is_header(op)) continue;
        op.granulepos = -1;  // the decoder counts pictures itself
        const int r = th_decode_packetin(m.decoder, &op, nullptr);
        // TH_DUPFRAME means the picture repeats the one before; it still takes up its place in
        // time, so it is counted.
        if (r == 0 || r == TH_DUPFRAME) {
            ++frame_;
            return true;
        }
        error_ = fmt::format("picture {} cannot be decoded (Theora error {})", frame_ + 1, r);
        return false;
    }
    return false;
}

void Movie::picture(std::vector<uint8_t>& rgba) const {
    const int w = info_.width, h = info_.height;
    rgba.resize(static_cast<size_t>(w) * h * 4);
    th_ycbcr_buffer planes;
    if (!impl_->decoder || frame_ < 0 || th_decode_ycbcr_out(impl_->decoder, planes) != 0) {
        for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = i % 4 == 3 ? 255 : 0;
        return;
    }
    const th_info& ti = impl_->info;
    // Chroma planes are half the size one way or both for 4:2:2 and 4:2:0.
    const int sx = planes[1].width < planes[0].width ? 1 : 0;
    const int sy = planes[1].height < planes[0].height ? 1 : 0;
    // The shown picture can be a part of the coded frame, so its offset is added before the chroma
    // shift: with x0 = 1 and x = 1, luma column 2 takes chroma column 1.
    const int x0 = static_cast<int>(ti.pic_x), y0 = static_cast<int>(ti.pic_y);
    uint8_t* out = rgba.data();
    for (int y = 0; y < h; ++y) {
        const unsigned char* yr =
            planes[0].data + static_cast<ptrdiff_t>(y0 + y) * planes[0].stride;
        const unsigned char* ur =
            planes[1].data + static_cast<ptrdiff_t>((y0 + y) >> sy) * planes[1].stride;
        const unsigned char* vr =
            planes[2].data + static_cast<ptrdiff_t>((y0 + y) >> sy) * planes[2].stride;
        for (int x = 0; x < w; ++x, out += 4) {
            // BT.601 studio range, in fixed point.
            const int c = 298 * (yr[x0 + x] - 16) + 128;
            const int d = ur[(x0 + x) >> sx] - 128;
            const int e = vr[(x0 + x) >> sx] - 128;
            // The factors are scaled by 256, and the 128 in c makes the shift round to nearest.
            // Luma 235 with neutral chroma gives 65390 >> 8 = 255; with e = 100 red comes to 415,
            // which is why the results are clamped.
            out[0] = clamp_byte((c + 409 * e) >> 8);
            out[1] = clamp_byte((c - 100 * d - 208 * e) >> 8);
            out[2] = clamp_byte((c + 516 * d) >> 8);
            out[3] = 255;
        }
    }
}

Movie::Opened load_movie(const std::filesystem::path& path) {
    std::error_code ec;
    // A relative path that exists from the working directory wins; only otherwise is it looked up
    // under asset_root(). A file found in neither place is reported by file_size through ec.
    std::filesystem::path file = path;
    if (file.is_relative() && !std::filesystem::exists(file, ec) && !asset_root().empty())
        file = asset_root() / file;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return {nullptr, fmt::format("cannot read {}", path.string())};
    if (size > kMaxMovieBytes)
        return {nullptr,
                fmt::format("{} is {} bytes, more than a movie may be", path.string(), size)};
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return {nullptr, fmt::format("cannot read {}", path.string())};
    return Movie::open(std::move(bytes));
}

}  // namespace engine::video
