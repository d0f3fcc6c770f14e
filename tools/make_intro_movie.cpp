// Paints the title movie and encodes it as Ogg Theora: a road at dusk seen from the driver's
// seat, the centre line streaming past, an oncoming car's lights sweeping by, and the title
// "驾考模拟器" fading in over the sky. Everything is computed from the frame number, and the
// stream's serial number is fixed, so the same program makes the same file.
//
//   make_intro_movie OUT.ogv [WIDTH HEIGHT PICTURES]   (tools/make_intro_movie.sh runs it)
//
// The title movie is 640 x 360, 96 pictures; the fuzz seed of the movie decoder is the same
// scene at a tiny size.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

int kWidth = 640, kHeight = 360;  // picture pixels, even
constexpr int kFps = 24;
int kFrames = 4 * kFps;
constexpr int kQuality = 40;  // 0..63
constexpr const char* kFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr char32_t kTitle[] = U"驾考模拟器";

struct Rgb {
    float r = 0, g = 0, b = 0;
};
Rgb mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb add(Rgb a, Rgb b, float k) {
    return {a.r + b.r * k, a.g + b.g * k, a.b + b.b * k};
}
float smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

/// A coverage mask, 0..1 a pixel.
struct Mask {
    int w = 0, h = 0;
    std::vector<float> a;
    float at(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? 0 : a[y * w + x]; }
};

Mask render_title() {
    const int kTitlePixels = std::max(8, kHeight * 76 / 360);  // the letters' height
    FT_Library lib;
    FT_Face face;
    if (FT_Init_FreeType(&lib) || FT_New_Face(lib, kFont, 0, &face)) {
        std::fprintf(stderr, "make_intro_movie: cannot open %s (fonts-wqy-microhei)\n", kFont);
        std::exit(1);
    }
    FT_Set_Pixel_Sizes(face, 0, kTitlePixels);
    const int spacing = kTitlePixels / 8;
    int width = 0;
    for (char32_t c : kTitle) {
        if (!c) break;
        FT_Load_Char(face, c, FT_LOAD_DEFAULT);
        width += static_cast<int>(face->glyph->advance.x >> 6) + spacing;
    }
    Mask m;
    m.w = width - spacing;
    m.h = kTitlePixels * 5 / 4;
    m.a.assign(static_cast<size_t>(m.w) * m.h, 0);
    const int baseline = kTitlePixels;
    int pen = 0;
    for (char32_t c : kTitle) {
        if (!c) break;
        FT_Load_Char(face, c, FT_LOAD_RENDER);
        const FT_GlyphSlot g = face->glyph;
        for (unsigned y = 0; y < g->bitmap.rows; ++y)
            for (unsigned x = 0; x < g->bitmap.width; ++x) {
                const int px = pen + g->bitmap_left + static_cast<int>(x);
                const int py = baseline - g->bitmap_top + static_cast<int>(y);
                if (px >= 0 && py >= 0 && px < m.w && py < m.h)
                    m.a[py * m.w + px] = g->bitmap.buffer[y * g->bitmap.pitch + x] / 255.0f;
            }
        pen += static_cast<int>(g->advance.x >> 6) + spacing;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return m;
}

/// The mask spread by `r` pixels (three box passes each way), for the glow and the shadow.
Mask blurred(const Mask& m, int r, int pad) {
    Mask out;
    out.w = m.w + 2 * pad;
    out.h = m.h + 2 * pad;
    out.a.assign(static_cast<size_t>(out.w) * out.h, 0);
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) out.a[(y + pad) * out.w + x + pad] = m.at(x, y);
    std::vector<float> tmp(out.a.size());
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < out.h; ++y)
            for (int x = 0; x < out.w; ++x) {
                float s = 0;
                for (int k = -r; k <= r; ++k) s += out.at(x + k, y);
                tmp[y * out.w + x] = s / (2 * r + 1);
            }
        for (int y = 0; y < out.h; ++y)
            for (int x = 0; x < out.w; ++x) {
                float s = 0;
                for (int k = -r; k <= r; ++k) {
                    const int yy = y + k;
                    if (yy >= 0 && yy < out.h) s += tmp[yy * out.w + x];
                }
                out.a[y * out.w + x] = s / (2 * r + 1);
            }
    }
    return out;
}

struct Title {
    Mask sharp, glow;
    int pad = 14;
    int x = 0, y = 0;  ///< top-left of the sharp mask on screen
};

/// A soft round light: 1 at the centre, falling off over `radius`.
float glow(float dx, float dy, float radius) {
    return std::exp(-(dx * dx + dy * dy) / (radius * radius));
}

// One picture at time t (seconds).
void paint(const Title& title, float t, std::vector<Rgb>& px) {
    const float horizon = kHeight * 0.56f;
    const float cx = kWidth * 0.5f;
    const float speed = 16;  // metres a second the viewer drives
    // The oncoming car: from 260 m ahead to behind the viewer, in the opposite lane.
    const float car_z = 260 - 95 * t;
    const float car_x = -3.6f;  // metres left of the centre line
    const float cam_h = 1.3f, focal = 300;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            Rgb c;
            const float fy = static_cast<float>(y) + 0.5f, fx = static_cast<float>(x) + 0.5f;
            if (fy < horizon) {
                // Sky: deep blue above, through violet, to an orange band at the horizon.
                const float s = fy / horizon;
                c = mix({0.05f, 0.07f, 0.20f}, {0.36f, 0.20f, 0.38f}, smooth(0.0f, 0.75f, s));
                c = mix(c, {0.98f, 0.55f, 0.25f}, smooth(0.6f, 1.0f, s));
                c = add(c, {1.0f, 0.6f, 0.3f}, 0.55f * glow(fx - kWidth * 0.72f, fy - horizon, 70));
                // Hills against the glow.
                const float ridge = horizon - 14 - 9 * std::sin(fx * 0.013f + 1.3f) -
                                    6 * std::sin(fx * 0.041f + 0.4f) - 3 * std::sin(fx * 0.11f);
                if (fy > ridge) c = mix(c, {0.08f, 0.06f, 0.10f}, 0.92f);
            } else {
                // Ground: the road in perspective, its lines painted by distance.
                const float dy = fy - horizon;
                const float z = cam_h * focal / dy;      // metres ahead
                const float lx = (fx - cx) * z / focal;  // metres right of the centre line
                const Rgb asphalt{0.16f, 0.15f, 0.17f}, verge{0.10f, 0.11f, 0.08f};
                const float road = 1 - smooth(7.0f, 7.3f, std::fabs(lx));
                c = mix(verge, asphalt, road);
                const float line_w = 0.08f + z * 0.004f;  // thickened far off against shimmer
                const bool dash = std::fmod(z + speed * t, 9.0f) < 4.0f;
                if (dash && std::fabs(lx) < line_w) c = {0.85f, 0.70f, 0.25f};
                if (std::fabs(std::fabs(lx) - 6.8f) < line_w) c = {0.80f, 0.80f, 0.78f};
                // The sky's light on the far road, darkening towards the viewer.
                c = mix(c, {0.45f, 0.27f, 0.28f}, 0.55f * std::exp(-dy / 18));
                // The oncoming car lights the road in front of it.
                if (car_z > 1 && z < car_z) {
                    const float d = car_z - z;
                    const float beam =
                        std::exp(-d / 22) * std::exp(-std::pow(lx - car_x, 2) / (1 + d * 0.15f));
                    c = add(c, {1.0f, 0.92f, 0.75f}, 0.6f * beam);
                }
            }
            // The car's two headlamps.
            if (car_z > 2) {
                const float sy = horizon + cam_h * focal / car_z - 0.6f * focal / car_z;
                for (float side : {-0.75f, 0.75f}) {
                    const float sx = cx + (car_x + side) * focal / car_z;
                    const float r = 1.5f + 110 / car_z;
                    const float g =
                        glow(fx - sx, fy - sy, r) + 0.35f * glow(fx - sx, fy - sy, r * 4);
                    c = add(c, {1.0f, 0.95f, 0.85f}, g);
                }
            }
            px[y * kWidth + x] = c;
        }
    }
    // The title: a dark shadow, a warm glow, then the letters, fading in.
    const float a = smooth(1.0f, 2.4f, t);
    const float rise = (1 - a) * 10;
    for (int y = 0; y < title.glow.h; ++y)
        for (int x = 0; x < title.glow.w; ++x) {
            const int sx = title.x - title.pad + x,
                      sy = title.y - title.pad + y + static_cast<int>(rise);
            if (sx < 0 || sy < 0 || sx >= kWidth || sy >= kHeight) continue;
            Rgb& c = px[sy * kWidth + sx];
            const float shadow = title.glow.at(x - 3, y - 4);
            c = mix(c, {0, 0, 0}, 0.55f * a * std::min(1.0f, shadow * 1.6f));
            c = add(c, {1.0f, 0.62f, 0.28f}, 0.5f * a * title.glow.at(x, y));
            const float letter = title.sharp.at(x - title.pad, y - title.pad);
            c = mix(c, {1.0f, 0.96f, 0.88f}, a * letter);
        }
    // In from black.
    const float in = smooth(0.0f, 0.7f, t);
    for (Rgb& c : px) c = {c.r * in, c.g * in, c.b * in};
}

uint8_t byte(float v) {
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// BT.601 studio range, 4:2:0 (chroma averaged over each 2 × 2 block).
void to_ycbcr(const std::vector<Rgb>& px, std::vector<uint8_t>& y, std::vector<uint8_t>& cb,
              std::vector<uint8_t>& cr) {
    auto gamma = [](float v) { return std::pow(std::clamp(v, 0.0f, 1.0f), 1 / 1.1f) * 255; };
    for (int j = 0; j < kHeight; ++j)
        for (int i = 0; i < kWidth; ++i) {
            const Rgb& c = px[j * kWidth + i];
            const float r = gamma(c.r), g = gamma(c.g), b = gamma(c.b);
            y[j * kWidth + i] = byte(16 + (65.481f * r + 128.553f * g + 24.966f * b) / 255);
        }
    for (int j = 0; j < kHeight / 2; ++j)
        for (int i = 0; i < kWidth / 2; ++i) {
            float r = 0, g = 0, b = 0;
            for (int k = 0; k < 4; ++k) {
                const Rgb& c = px[(2 * j + k / 2) * kWidth + 2 * i + k % 2];
                r += gamma(c.r) / 4;
                g += gamma(c.g) / 4;
                b += gamma(c.b) / 4;
            }
            cb[j * (kWidth / 2) + i] = byte(128 + (-37.797f * r - 74.203f * g + 112.0f * b) / 255);
            cr[j * (kWidth / 2) + i] = byte(128 + (112.0f * r - 93.786f * g - 18.214f * b) / 255);
        }
}

void write_pages(ogg_stream_state& os, FILE* out, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
        std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), out);
        std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), out);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 5) {
        std::fprintf(stderr, "usage: make_intro_movie OUT.ogv [WIDTH HEIGHT PICTURES]\n");
        return 2;
    }
    if (argc == 5) {
        kWidth = std::atoi(argv[2]) & ~1;
        kHeight = std::atoi(argv[3]) & ~1;
        kFrames = std::atoi(argv[4]);
        if (kWidth < 16 || kHeight < 16 || kWidth > 1920 || kHeight > 1080 || kFrames < 1 ||
            kFrames > 1000) {
            std::fprintf(stderr,
                         "make_intro_movie: a size of 16 to 1920 x 1080, 1 to 1000 pictures\n");
            return 2;
        }
    }
    Title title;
    title.sharp = render_title();
    title.glow = blurred(title.sharp, 4, title.pad);
    title.x = (kWidth - title.sharp.w) / 2;
    title.y = static_cast<int>(kHeight * 0.16f);

    th_info info;
    th_info_init(&info);
    info.frame_width = (kWidth + 15) & ~15;
    info.frame_height = (kHeight + 15) & ~15;
    info.pic_width = kWidth;
    info.pic_height = kHeight;
    info.pic_x = info.pic_y = 0;
    info.fps_numerator = kFps;
    info.fps_denominator = 1;
    info.aspect_numerator = info.aspect_denominator = 1;
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = TH_PF_420;
    info.target_bitrate = 0;
    info.quality = kQuality;
    info.keyframe_granule_shift = 6;
    th_enc_ctx* enc = th_encode_alloc(&info);
    if (!enc) {
        std::fprintf(stderr, "make_intro_movie: the encoder refused its settings\n");
        return 1;
    }
    FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::fprintf(stderr, "make_intro_movie: cannot write %s\n", argv[1]);
        return 1;
    }
    ogg_stream_state os;
    ogg_stream_init(&os, 0x4a4b);  // fixed, so that the file repeats
    th_comment comment;
    th_comment_init(&comment);
    ogg_packet op;
    // The identification header alone on the first page, then the other two.
    for (bool first = true; th_encode_flushheader(enc, &comment, &op) > 0; first = false) {
        ogg_stream_packetin(&os, &op);
        if (first) write_pages(os, out, true);
    }
    write_pages(os, out, true);

    const int cw = static_cast<int>(info.frame_width), ch = static_cast<int>(info.frame_height);
    std::vector<uint8_t> y(static_cast<size_t>(cw) * ch, 16),
        cb(static_cast<size_t>(cw / 2) * (ch / 2), 128), cr(cb.size(), 128);
    std::vector<uint8_t> py(static_cast<size_t>(kWidth) * kHeight), pcb(py.size() / 4),
        pcr(py.size() / 4);
    std::vector<Rgb> px(static_cast<size_t>(kWidth) * kHeight);
    for (int f = 0; f < kFrames; ++f) {
        paint(title, static_cast<float>(f) / kFps, px);
        to_ycbcr(px, py, pcb, pcr);
        for (int j = 0; j < kHeight; ++j) std::copy_n(&py[j * kWidth], kWidth, &y[j * cw]);
        for (int j = 0; j < kHeight / 2; ++j) {
            std::copy_n(&pcb[j * kWidth / 2], kWidth / 2, &cb[j * cw / 2]);
            std::copy_n(&pcr[j * kWidth / 2], kWidth / 2, &cr[j * cw / 2]);
        }
        th_ycbcr_buffer buf;
        buf[0] = {cw, ch, cw, y.data()};
        buf[1] = {cw / 2, ch / 2, cw / 2, cb.data()};
        buf[2] = {cw / 2, ch / 2, cw / 2, cr.data()};
        if (th_encode_ycbcr_in(enc, buf) != 0) {
            std::fprintf(stderr, "make_intro_movie: the encoder refused picture %d\n", f);
            return 1;
        }
        while (th_encode_packetout(enc, f == kFrames - 1, &op) > 0) ogg_stream_packetin(&os, &op);
        write_pages(os, out, false);
    }
    write_pages(os, out, true);
    const long size = std::ftell(out);
    std::fclose(out);
    ogg_stream_clear(&os);
    th_comment_clear(&comment);
    th_encode_free(enc);
    th_info_clear(&info);
    std::printf("%s: %dx%d, %d pictures at %d a second, %ld bytes\n", argv[1], kWidth, kHeight,
                kFrames, kFps, size);
    return 0;
}
