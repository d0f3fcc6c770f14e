// The overlay's background music: a calm loop of soft chords, a slow bell arpeggio and a
// round bass, synthesised here and written as a 16-bit mono WAV file (tools/make_music.sh
// encodes it). Every note is added into one ring of the loop's length, its tail wrapping
// round to the start, and the echo runs round the same ring, so the end joins the start
// without a seam. No randomness: the same program writes the same file.
//
//   make_music OUT.wav
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 22050;           // frames per second
constexpr double kBeat = 60.0 / 66.0;  // seconds per beat
constexpr int kBeatsPerBar = 4;
constexpr double kTwoPi = 2 * std::numbers::pi;

/// A chord of the progression: its bass note and the notes over it (MIDI numbers).
struct Chord {
    int bass;
    int notes[4];
};

// Cmaj7, Am7, Fmaj7, G6, then Em7, Am7, Dm7, G7sus: two phrases of four bars.
constexpr Chord kChords[] = {
    {36, {60, 64, 67, 71}}, {45, {57, 60, 64, 67}}, {41, {57, 60, 64, 65}}, {43, {59, 62, 64, 67}},
    {40, {59, 62, 64, 67}}, {45, {57, 60, 64, 67}}, {38, {57, 60, 62, 65}}, {43, {55, 60, 62, 65}},
};
constexpr int kBars = sizeof(kChords) / sizeof(kChords[0]);

// The arpeggio's order over a bar of eighth notes (indices into the chord's notes; 4 is
// the chord's lowest note an octave up).
constexpr int kArpeggio[8] = {0, 2, 1, 3, 4, 3, 2, 1};

double hz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

class Ring {
  public:
    explicit Ring(size_t frames) : s_(frames, 0.0) {}
    size_t size() const { return s_.size(); }
    /// Adds `voice(t)` for `seconds` from `start` seconds on, wrapping round the loop.
    template <class Voice>
    void add(double start, double seconds, Voice voice) {
        const auto first = static_cast<size_t>(std::lround(start * kRate));
        const auto n = static_cast<size_t>(seconds * kRate);
        for (size_t i = 0; i < n; ++i)
            s_[(first + i) % s_.size()] += voice(static_cast<double>(i) / kRate);
    }
    /// A feedback echo run round the ring until its tail has died away.
    void echo(double delay_seconds, double feedback, double mix) {
        const auto d = static_cast<size_t>(delay_seconds * kRate);
        std::vector<double> wet(s_.size(), 0.0);
        for (int pass = 0; pass < 8; ++pass)  // feedback^8 is far below a 16-bit step
            for (size_t i = 0; i < s_.size(); ++i) {
                const size_t from = (i + s_.size() - d) % s_.size();
                wet[i] = feedback * (s_[from] + wet[from]);
            }
        for (size_t i = 0; i < s_.size(); ++i) s_[i] += mix * wet[i];
    }
    std::vector<int16_t> pcm(double peak) const {
        double top = 1e-9;
        for (double v : s_) top = std::max(top, std::abs(v));
        std::vector<int16_t> out(s_.size());
        for (size_t i = 0; i < s_.size(); ++i)
            out[i] = static_cast<int16_t>(std::lround(s_[i] / top * peak * 32767));
        return out;
    }

  private:
    std::vector<double> s_;
};

/// A soft pad note: two slightly detuned sines with a slow swell and release.
auto pad(double f, double seconds) {
    return [f, seconds](double t) {
        const double swell = std::min(1.0, t / 1.2) * std::min(1.0, (seconds - t) / 1.5);
        return 0.05 * swell * (std::sin(kTwoPi * f * t) + std::sin(kTwoPi * f * 1.003 * t));
    };
}

/// A bell: a sine with a little of its octave, struck and dying away.
auto bell(double f) {
    return [f](double t) {
        const double attack = std::min(1.0, t / 0.01);
        return 0.12 * attack * std::exp(-t * 2.2) *
               (std::sin(kTwoPi * f * t) + 0.25 * std::exp(-t * 3) * std::sin(kTwoPi * 2 * f * t));
    };
}

/// A round bass note.
auto bass(double f, double seconds) {
    return [f, seconds](double t) {
        const double env = std::min(1.0, t / 0.05) * std::min(1.0, (seconds - t) / 0.4);
        return 0.16 * env * std::sin(kTwoPi * f * t);
    };
}

bool write_wav(const char* path, const std::vector<int16_t>& pcm) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    auto u32 = [f](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [f](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    const auto bytes = static_cast<uint32_t>(pcm.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    std::fwrite(pcm.data(), 2, pcm.size(), f);
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_music OUT.wav\n");
        return 2;
    }
    const double bar = kBeat * kBeatsPerBar;
    Ring ring(static_cast<size_t>(std::lround(bar * kBars * kRate)));
    for (int b = 0; b < kBars; ++b) {
        const Chord& c = kChords[b];
        const double at = b * bar;
        for (int n : c.notes) ring.add(at, bar + 1.4, pad(hz(n), bar + 1.4));
        ring.add(at, bar * 0.5, bass(hz(c.bass), bar * 0.5));
        ring.add(at + bar * 0.5, bar * 0.5, bass(hz(c.bass + 7), bar * 0.5));
        for (int i = 0; i < 8; ++i) {
            const int k = kArpeggio[i];
            const int note = k < 4 ? c.notes[k] + 12 : c.notes[0] + 24;
            ring.add(at + i * kBeat / 2, 2.5, bell(hz(note)));
        }
    }
    ring.echo(kBeat * 0.75, 0.35, 0.5);
    if (!write_wav(argv[1], ring.pcm(0.7))) {
        std::fprintf(stderr, "make_music: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
