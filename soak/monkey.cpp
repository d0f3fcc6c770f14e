// jiakao_soak: plays every scene of the catalogue headless with random input and watches
// for trouble. The random input is written as scenario-script lines and run through the
// scenario runner one line at a time, so it reaches the game exactly as a script does and
// a faulty run is saved as a script that replays it:
//
//   jiakao_soak [--seconds S] [--seed N] [--scene-seconds G] [--out DIR]
//
// Every other run of a scene that has a script in soak/lead_in/ starts with it.
// Every frame it checks that no `error` event was logged and that every active physics
// body has a finite pose and velocity and moves slower than kRunawayKmh.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/game.h"
#include "app/scenario.h"
#include "content/catalog.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/pointer.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr float kRunawayKmh = 400;
constexpr float kBelowGround = -50;  ///< metres; no scene has ground this low

// ---- watching ----------------------------------------------------------------------

bool finite(engine::Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool finite(engine::Quat q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

std::string show(engine::Vec3 v) {
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z);
}

/// Checks the bodies at the end of every frame and keeps the first fault it sees.
class Watch : public engine::System {
  public:
    std::string fault;  ///< empty while all is well
    float top_kmh = 0;  ///< the fastest any body went

    void end_frame(engine::World& w) override {
        if (!fault.empty()) return;
        for (engine::RigidBody* b : w.find_components<engine::RigidBody>()) {
            const engine::Object& o = b->object();
            const engine::Vec3 v = b->velocity();
            if (!finite(o.position()) || !finite(o.rotation()))
                return note(w, fmt::format("body {} has a pose that is not finite", o.path()));
            if (!finite(v) || !finite(b->angular_velocity()))
                return note(w, fmt::format("body {} has a velocity that is not finite", o.path()));
            const float kmh = glm::length(v) * 3.6f;
            top_kmh = std::max(top_kmh, kmh);
            if (kmh > kRunawayKmh)
                return note(w,
                            fmt::format("runaway: body {} at {:.0f} km/h (limit {:.0f}), at {}{}",
                                        o.path(), kmh, kRunawayKmh, show(o.position()),
                                        o.position().y < kBelowGround
                                            ? ", far below the ground: off the world's edge"
                                            : ""));
        }
    }
    void note(engine::World& w, std::string what) {
        if (fault.empty())
            fault = fmt::format("{} (game time {:.2f} s)", what, w.clock().scene_time());
    }
};

// ---- playing -----------------------------------------------------------------------

/// Keys a desktop player uses (see the key list in README.md).
const char* const kKeys[] = {"W", "S",     "A", "D", "Up", "Down",   "Left",     "Right",  "C", "I",
                             "B", "Space", "L", "K", "Q",  "E",      "H",        "V",      "1", "2",
                             "3", "4",     "0", "5", "6",  "PageUp", "PageDown", "Escape", "F2"};

std::string name_of(const engine::Object& o) {
    const std::string p = o.path();
    if (p.find_first_of(" .\"@") == std::string::npos) return p;
    return "\"" + p + "\"";
}

/// One run of one scene: random lines, each run at once through the scenario runner.
class Monkey {
  public:
    Monkey(engine::World& w, uint64_t seed, std::ostream& runner_out)
        : w_(w), rng_(seed), runner_(w, kFrameSeconds, runner_out, [&w](const std::string& n) {
              return jiakao::load_scene(w, n);
          }) {}

    /// Runs a whole script first (kept in the replay too); false when a line of it failed.
    bool lead_in(const std::string& script) {
        const jiakao::ParsedScript parsed = jiakao::parse_script(script);
        if (runner_.run(parsed) != 0) return false;
        for (const auto& line : parsed.lines) lines_.push_back(line.text);
        return true;
    }

    /// Plays until `game_seconds` of unscaled time have passed or `stop()` says so.
    template <class Stop>
    void play(double game_seconds, Stop stop) {
        while (w_.clock().unscaled_time() < game_seconds && !stop()) {
            release_due();
            act();
            run(fmt::format("frames {}", pick(1, 40)));
        }
        for (auto& h : holds_) run(h.release);
        holds_.clear();
    }

    const std::vector<std::string>& lines() const { return lines_; }
    long refused() const { return refused_; }

  private:
    struct Hold {
        double until;  ///< unscaled seconds
        std::string release;
    };

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    double real(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng_);
    }

    /// Runs one line; keeps it when it acted (a refused line changes nothing).
    void run(const std::string& line) {
        if (runner_.run(jiakao::parse_script(line)) == 0) {
            lines_.push_back(line);
        } else {
            ++refused_;
        }
    }

    std::vector<engine::Object*> controls() const {
        std::vector<engine::Object*> out;
        for (auto& o : w_.objects()) {
            if (o->destroyed() || !o->active_in_hierarchy()) continue;
            for (auto& c : o->components())
                if (dynamic_cast<engine::ui::PointerHandler*>(c.get())) {
                    out.push_back(o.get());
                    break;
                }
        }
        return out;
    }

    void hold(std::string press, std::string release, double seconds) {
        run(press);
        holds_.push_back({w_.clock().unscaled_time() + seconds, std::move(release)});
    }

    void release_due() {
        for (size_t i = 0; i < holds_.size();) {
            if (holds_[i].until <= w_.clock().unscaled_time()) {
                run(holds_[i].release);
                holds_.erase(holds_.begin() + static_cast<long>(i));
            } else {
                ++i;
            }
        }
    }

    /// A short tap or a long hold (up to 8 s: long enough for full accelerator).
    double hold_seconds() { return pick(0, 2) == 0 ? real(0.05, 0.3) : real(0.3, 8.0); }

    using Controls = std::vector<engine::Object*>;
    engine::Object& any(const Controls& all) {
        return *all[pick(0, static_cast<int>(all.size()) - 1)];
    }

    void press(const Controls& all) { run("press " + name_of(any(all))); }
    void hold_pointer(const Controls& all) {
        const std::string n = name_of(any(all));
        hold("down " + n, "up " + n, hold_seconds());
    }
    void drag(const Controls& all) {
        std::string line = "drag " + name_of(any(all));
        for (int i = pick(1, 4); i > 0; --i)
            line += fmt::format(" {} {}", pick(-300, 300), pick(-300, 300));
        run(line);
    }
    /// A slider or toggle set as a player would, now and then just outside its range.
    void value(const Controls& all) {
        engine::Object& o = any(all);
        if (auto* s = o.get<engine::ui::Slider>()) {
            const double v = real(s->min_value - 1, s->max_value + 1);
            run(fmt::format("value {} {}", name_of(o), pick(0, 1) ? std::round(v) : v));
        } else if (o.get<engine::ui::Toggle>()) {
            run(fmt::format("value {} {}", name_of(o), pick(0, 1)));
        }
    }
    void key(const Controls&) {
        const std::string k = kKeys[pick(0, std::size(kKeys) - 1)];
        hold("key down " + k, "key up " + k, hold_seconds());
    }
    void tilt(const Controls&) { run(fmt::format("tilt {:.2f} {:.2f}", real(-1, 1), real(-1, 1))); }
    /// Belt, key, parking brake off, D with the brake held, a moment of creep, then the
    /// accelerator held long: random keys alone seldom get a car moving.
    void set_off(const Controls&) {
        for (const char* k : {"B", "I", "Space"}) {
            run(fmt::format("key down {}", k));
            run("frames 2");
            run(fmt::format("key up {}", k));
        }
        for (const char* l : {"key down S", "frames 2", "key down 4", "frames 2", "key up 4",
                              "key up S", "frames 30"})
            run(l);
        hold("key down W", "key up W", real(5, 40));
    }

    struct Weighted {
        int weight;
        void (Monkey::*act)(const Controls&);
        bool needs_controls;
    };
    static constexpr Weighted kActions[] = {
        {30, &Monkey::press, true},   {15, &Monkey::hold_pointer, true}, {15, &Monkey::drag, true},
        {8, &Monkey::value, true},    {22, &Monkey::key, false},         {6, &Monkey::tilt, false},
        {4, &Monkey::set_off, false},
    };

    void act() {
        const Controls all = controls();
        int total = 0;
        for (const auto& a : kActions) total += a.weight;
        for (int roll = pick(0, total - 1); const auto& a : kActions) {
            if ((roll -= a.weight) >= 0) continue;
            if (a.needs_controls && all.empty()) return key(all);
            return (this->*a.act)(all);
        }
    }

    engine::World& w_;
    std::mt19937_64 rng_;
    jiakao::ScenarioRunner runner_;
    std::vector<Hold> holds_;
    std::vector<std::string> lines_;
    long refused_ = 0;
};

// ---- the command line --------------------------------------------------------------

struct Args {
    double seconds = 40;        ///< wall-clock budget
    double scene_seconds = 60;  ///< game time per scene run
    uint64_t seed = 0;
    bool seed_given = false;
    std::string out = ".";
};

bool parse_args(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        try {
            if (flag == "--seconds") {
                a.seconds = std::stod(value);
            } else if (flag == "--scene-seconds") {
                a.scene_seconds = std::stod(value);
            } else if (flag == "--seed") {
                a.seed = std::stoull(value);
                a.seed_given = true;
            } else if (flag == "--out") {
                a.out = value;
            } else {
                return false;
            }
        } catch (const std::exception&) {
            return false;
        }
    }
    return a.seconds > 0 && a.scene_seconds > 0;
}

/// The script that every other run of a scene starts with, if the scene has one: it takes
/// the player further than random input would.
std::string lead_in_of(const std::string& scene) {
    std::ifstream in(std::filesystem::path(JIAKAO_SOAK_LEAD_INS) / (scene + ".txt"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The seed of one scene run, so that any one of them replays alone.
uint32_t run_seed(uint64_t seed, int round, int scene) {
    std::seed_seq s{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32),
                    static_cast<uint32_t>(round), static_cast<uint32_t>(scene)};
    uint32_t out;
    s.generate(&out, &out + 1);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    Args a;
    if (!parse_args(argc, argv, a)) {
        std::fprintf(
            stderr,
            "usage: jiakao_soak [--seconds S] [--seed N] [--scene-seconds G] [--out DIR]\n");
        return 2;
    }
    if (!a.seed_given) a.seed = std::random_device{}();
    std::printf("soak: seed %llu, %.0f s, %.0f s of game time a scene run\n",
                static_cast<unsigned long long>(a.seed), a.seconds, a.scene_seconds);
    std::fflush(stdout);

    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    auto out_of_time = [&] { return elapsed() >= a.seconds; };
    const auto scenes = content::scene_catalog().entries();
    long runs = 0, lines = 0, refused = 0, faults = 0;
    std::vector<float> top_kmh(scenes.size(), 0);
    double game_seconds = 0;
    for (int round = 0; !out_of_time(); ++round) {
        for (int s = 0; s < static_cast<int>(scenes.size()) && !out_of_time(); ++s) {
            const std::string& scene = scenes[s].name;
            const uint32_t seed = run_seed(a.seed, round, s);
            engine::World w;
            auto* watch = w.add_system<Watch>();
            w.log().add_sink([&](const engine::LogEvent& e) {
                if (e.kind == "error") watch->note(w, "error event: " + e.text);
            });
            jiakao::Options o;
            o.headless = true;
            o.prefs = ":memory:";
            o.scene = scene;
            o.seed = seed;
            std::string error;
            if (!jiakao::set_up_world(w, o, error)) {
                std::printf("soak: cannot set up %s: %s\n", scene.c_str(), error.c_str());
                return 1;
            }
            std::ostringstream runner_out;  // refused lines say why here; they change nothing
            Monkey m(w, seed, runner_out);
            const std::string lead_in = round % 2 ? lead_in_of(scene) : "";
            if (!lead_in.empty() && !m.lead_in(lead_in))
                watch->note(w, "the lead-in failed: " + runner_out.str());
            m.play(a.scene_seconds, [&] { return !watch->fault.empty() || out_of_time(); });
            ++runs;
            lines += static_cast<long>(m.lines().size());
            refused += m.refused();
            game_seconds += w.clock().unscaled_time();
            top_kmh[s] = std::max(top_kmh[s], watch->top_kmh);
            if (watch->fault.empty()) continue;
            ++faults;
            const std::string file =
                (std::filesystem::path(a.out) / fmt::format("soak-{}-{}.txt", scene, seed))
                    .string();
            std::ofstream f(file);
            f << fmt::format("# soak fault in {}: {}\n", scene, watch->fault);
            f << fmt::format(
                "# replay: jiakao --headless --prefs :memory: --seed {} --scene {} "
                "--script {}\n",
                seed, scene, file);
            for (const auto& l : m.lines()) f << l << "\n";
            std::printf("soak: FAULT in %s (round %d, run seed %u): %s\n  replay script: %s\n",
                        scene.c_str(), round, seed, watch->fault.c_str(), file.c_str());
            std::fflush(stdout);
        }
    }
    const double minutes = elapsed() / 60;
    std::printf(
        "soak: %ld scene runs, %.0f s of game time, %ld lines (%ld refused) in %.1f s: "
        "%.0f runs and %.0f lines a minute; %ld fault(s)\n",
        runs, game_seconds, lines, refused, elapsed(), runs / minutes, lines / minutes, faults);
    for (size_t s = 0; s < scenes.size(); ++s)
        std::printf("soak: %s: top speed %.0f km/h\n", scenes[s].name.c_str(), top_kmh[s]);
    return faults == 0 ? 0 : 1;
}
