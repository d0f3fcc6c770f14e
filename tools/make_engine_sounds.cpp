// Synthesises the super cars' engine recordings: for each car sixteen seamless one-second
// loops, one per layer of the engine-sound table, from a small model of the engine at that
// layer's speed. Writes 16-bit mono WAV files named <car>_<layer>.wav into a folder;
// tools/make_sounds.sh encodes them as Ogg Vorbis under assets/audio/engine.
//
//   make_engine_sounds OUT_DIR
//
// The model, per engine speed: a four-stroke engine of n cylinders fires n times every two
// turns of the crank. Each firing is a pressure pulse, a little different per cylinder (that
// difference is what gives the half orders their burble), rung through the exhaust's
// resonances; noise shaped by the same firing rhythm stands for the exhaust's rasp and the
// intake's roar, and a thin whine (a turbocharger's or an electric motor's) rides on top. Load
// raises the pulses' strength and brightness and the noise. Every part repeats exactly within
// the loop: the engine cycle is rounded to a whole number of cycles a loop, the noise is one
// loop long, and the filters are run round the loop until they have settled, so the end joins
// the start without a step.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "game/sound/engine_layers.h"
#include "game/vehicle/car_catalogue.h"

namespace {

constexpr int kRate = 22050;  ///< samples a second
constexpr int kLoop = kRate;  ///< samples a loop: one second
constexpr double kPi = 3.14159265358979323846;
constexpr double kTargetRms =
    0.09;  ///< every layer alike (about -21 dBFS: three may sound at once)

/// The character of one car's engine; its speeds come from the car catalogue.
struct EngineVoice {
    game::EngineRecording recording;
    const char* name;  ///< clip name prefix
    int cylinders;
    double unevenness;     ///< spread of the cylinders' pulse strengths, 0..1
    double pipe_hz;        ///< the exhaust's main resonance
    double rasp;           ///< exhaust noise under load
    double intake;         ///< intake roar under load
    double whine;          ///< whine level (turbo or electric motor)
    double whine_per_rpm;  ///< whine frequency in Hz per engine rpm
    unsigned seed;
};

// clang-format off
constexpr EngineVoice kVoices[] = {
    // recording, name, cylinders, unevenness, pipe Hz, rasp, intake, whine, whine Hz/rpm, seed
    {game::EngineRecording::Bugatti,   "bugatti",   16, 0.18, 180, 0.35, 0.55, 0.05, 0.55, 3},
    {game::EngineRecording::Lambor,    "lambor",    10, 0.30, 260, 0.55, 0.30, 0.00, 0.00, 7},
    {game::EngineRecording::Ferrari,   "ferrari",   12, 0.12, 340, 0.40, 0.35, 0.00, 0.00, 10},
    {game::EngineRecording::LaFerrari, "laferrari", 12, 0.15, 320, 0.45, 0.45, 0.04, 1.10, 11},
};
// clang-format on

/// A two-pole resonator (band-pass, unity gain at its centre), run round a loop.
struct Resonator {
    double b0, a1, a2;
    Resonator(double hz, double q) {
        const double w = 2 * kPi * std::min(hz, 0.45 * kRate) / kRate;
        const double r = std::exp(-w / (2 * q));
        a1 = -2 * r * std::cos(w);
        a2 = r * r;
        b0 = (1 - r * r) / 2;
    }
};

/// `x` filtered round the loop until the filter has settled: the result is periodic.
std::vector<double> ring(const std::vector<double>& x, const Resonator& f) {
    std::vector<double> y(x.size());
    double y1 = 0, y2 = 0, x2 = 0, x1 = 0;
    for (int pass = 0; pass < 4; ++pass)
        for (size_t i = 0; i < x.size(); ++i) {
            const double v = f.b0 * (x[i] - x2) - f.a1 * y1 - f.a2 * y2;
            x2 = x1;
            x1 = x[i];
            y2 = y1;
            y1 = v;
            y[i] = v;
        }
    return y;
}

/// A one-pole low-pass, run round the loop likewise.
std::vector<double> smooth(const std::vector<double>& x, double hz) {
    const double k = 1 - std::exp(-2 * kPi * hz / kRate);
    std::vector<double> y(x.size());
    double s = 0;
    for (int pass = 0; pass < 3; ++pass)
        for (size_t i = 0; i < x.size(); ++i) y[i] = s += k * (x[i] - s);
    return y;
}

void add(std::vector<double>& to, const std::vector<double>& x, double gain) {
    for (size_t i = 0; i < to.size(); ++i) to[i] += gain * x[i];
}

/// One loop of the engine at `rpm` under `load` (0 coasting .. 1 full throttle).
std::vector<double> engine_loop(const EngineVoice& v, double rpm, double load) {
    std::mt19937 random(v.seed * 7919u + static_cast<unsigned>(rpm));
    std::uniform_real_distribution<double> uniform(-1, 1);

    // Whole engine cycles (two crank turns) a loop, so the loop joins.
    const int cycles = std::max(1, static_cast<int>(std::lround(rpm / 120.0 * kLoop / kRate)));
    const double cycle = static_cast<double>(kLoop) / cycles;  // samples
    const double firing_hz = cycles * v.cylinders * static_cast<double>(kRate) / kLoop;

    // The firing pulses: each cylinder its own strength and a slightly early or late firing.
    std::vector<double> strength(v.cylinders), shift(v.cylinders);
    for (int c = 0; c < v.cylinders; ++c) {
        strength[c] = 1 + v.unevenness * uniform(random);
        shift[c] = 0.04 * v.unevenness * uniform(random);
    }
    const double spacing = cycle / v.cylinders;
    const double width = std::max(3.0, spacing * (0.55 - 0.3 * load));  // harder: shorter
    std::vector<double> pulses(kLoop, 0.0), rhythm(kLoop, 0.0);
    for (int k = 0; k < cycles; ++k)
        for (int c = 0; c < v.cylinders; ++c) {
            const double at = k * cycle + (c + shift[c]) * spacing;
            for (int s = 0; s < static_cast<int>(width) + 1; ++s) {
                const double t = s / width;
                if (t > 1) break;
                const double shape = std::sin(kPi * t) * std::exp(-3 * t);  // sharp rise, tail
                const int i = ((static_cast<int>(std::floor(at)) + s) % kLoop + kLoop) % kLoop;
                pulses[i] += strength[c] * shape;
                rhythm[i] += shape;
            }
        }
    // No steady pressure: only the pulses' swing is heard.
    double mean = 0;
    for (double p : pulses) mean += p;
    mean /= kLoop;
    for (double& p : pulses) p -= mean;

    // Exhaust: the pulses themselves (the firing frequency and its orders) and the pipe's
    // resonances, brighter under load.
    std::vector<double> exhaust(kLoop, 0.0);
    add(exhaust, smooth(pulses, 900 + 2600 * load), 1.0);
    add(exhaust, ring(pulses, Resonator(v.pipe_hz, 3)), 1.2);
    add(exhaust, ring(pulses, Resonator(v.pipe_hz * 2.7, 5)), 0.5 + 0.6 * load);
    add(exhaust, ring(pulses, Resonator(70, 2)), 0.8);  // the body's boom

    // Noise, one loop long, so it joins too.
    std::vector<double> noise(kLoop);
    for (double& n : noise) n = uniform(random);
    const std::vector<double> beat = smooth(rhythm, firing_hz * 2);
    double beat_peak = 1e-9;
    for (double b : beat) beat_peak = std::max(beat_peak, std::abs(b));
    std::vector<double> rasp(kLoop), roar(kLoop);
    const std::vector<double> rasp_band = ring(noise, Resonator(1400 + rpm * 0.12, 1.2));
    const std::vector<double> roar_band = ring(noise, Resonator(650 + rpm * 0.18, 0.9));
    for (int i = 0; i < kLoop; ++i) {
        const double b = beat[i] / beat_peak;
        rasp[i] = rasp_band[i] * (0.25 + b);       // the rasp comes with each firing
        roar[i] = roar_band[i] * (0.6 + 0.4 * b);  // the intake breathes more evenly
    }
    add(exhaust, rasp, v.rasp * (0.25 + load));
    add(exhaust, roar, v.intake * (0.2 + load) * (0.5 + rpm / 6000) * 0.6);

    // The whine: a whole number of periods a loop.
    if (v.whine > 0) {
        const double hz = std::round(v.whine_per_rpm * rpm * kLoop / kRate) * kRate / kLoop;
        for (int i = 0; i < kLoop; ++i)
            exhaust[i] += v.whine * (0.3 + load) * std::sin(2 * kPi * hz * i / kRate);
    }

    // Level every layer alike, rounding off the highest peaks.
    double sum = 0;
    for (double e : exhaust) sum += e * e;
    const double gain = kTargetRms / std::max(1e-9, std::sqrt(sum / kLoop));
    for (double& e : exhaust) e = 0.95 * std::tanh(e * gain / 0.95);
    return exhaust;
}

void put16(std::ofstream& f, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

bool write_wav(const std::filesystem::path& path, const std::vector<double>& x) {
    std::ofstream f(path, std::ios::binary);
    const uint32_t data = static_cast<uint32_t>(x.size() * 2);
    f << "RIFF";
    put16(f, 36 + data, 4);
    f << "WAVEfmt ";
    put16(f, 16, 4);
    put16(f, 1, 2);  // PCM
    put16(f, 1, 2);  // mono
    put16(f, kRate, 4);
    put16(f, kRate * 2, 4);
    put16(f, 2, 2);
    put16(f, 16, 2);
    f << "data";
    put16(f, data, 4);
    for (double s : x)
        put16(f, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767))), 2);
    return static_cast<bool>(f);
}

/// Real engine speed of a layer, from the table's units: idle at layer 0, the car's red line
/// at the top of the table.
double layer_rpm(const game::EngineCurve& e, int layer) {
    const auto& t = game::kDefaultEngineLayers;
    if (layer == 0) return e.idle_rpm;
    const double from = t.normal[0], to = t.max[game::kEngineLayers - 1];
    return e.idle_rpm + (e.redline_rpm - e.idle_rpm) * (t.normal[layer] - from) / (to - from);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "make_engine_sounds: cannot make %s: %s\n", out.c_str(),
                     ec.message().c_str());
        return 1;
    }
    int made = 0;
    for (const EngineVoice& v : kVoices) {
        const game::CarInfo* car = nullptr;
        for (int n = 0; n < game::kCarCount && !car; ++n)
            if (game::car_info(n).engine_recording == v.recording) car = &game::car_info(n);
        if (!car) {
            std::fprintf(stderr, "make_engine_sounds: no car has the %s recording\n", v.name);
            return 1;
        }
        for (int layer = 0; layer < game::kEngineLayers; ++layer) {
            const double rpm = layer_rpm(car->engine, layer);
            const double load = layer == 0 ? 0.15 : 0.85;  // idling, else pulling
            char name[64];
            std::snprintf(name, sizeof name, "%s_%02d.wav", v.name, layer);
            if (!write_wav(out / name, engine_loop(v, rpm, load))) {
                std::fprintf(stderr, "make_engine_sounds: cannot write %s\n", (out / name).c_str());
                return 1;
            }
            ++made;
        }
    }
    std::printf("make_engine_sounds: %d loops in %s\n", made, out.c_str());
    return 0;
}
