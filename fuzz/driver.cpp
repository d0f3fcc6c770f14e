// The driver of a fuzz target in the normal builds (libFuzzer drives it in the fuzz preset):
//
//   fuzz_X [--seconds S] [--seed N] PATH...
//
// replays every file named (a folder: every file in it, sorted), then, for S seconds,
// runs mutations of them made by a seeded generator, no longer than the longest of them
// or 4096 bytes. An input that crashes is written to
// crash-X-<seed>-<n> in the current folder first, so that it can join the corpus.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "fuzz/target.h"

extern "C" void __sanitizer_set_death_callback(void (*)(void)) __attribute__((weak));

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// The input being run, for the crash handlers (which may only call async-signal-safe code).
const uint8_t* g_data = nullptr;
size_t g_size = 0;
char g_crash_file[256] = "";

void keep_crashing_input() {
    if (!g_data || !g_crash_file[0]) return;
    const int fd = ::open(g_crash_file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    for (size_t done = 0; done < g_size;) {
        const ssize_t n = ::write(fd, g_data + done, g_size - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    const char note[] = "fuzz: the crashing input is kept in ";
    (void)!::write(2, note, sizeof note - 1);
    (void)!::write(2, g_crash_file, std::strlen(g_crash_file));
    (void)!::write(2, "\n", 1);
    g_data = nullptr;
}

void on_signal(int sig) {
    keep_crashing_input();
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

void run(const Bytes& input) {
    g_data = input.data();
    g_size = input.size();
    LLVMFuzzerTestOneInput(input.data(), input.size());
    g_data = nullptr;
}

Bytes read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Changes an input in one to eight places: bit flips, bytes set, inserted, removed or
/// copied, edge values, or a piece of another input spliced in.
class Mutator {
  public:
    Mutator(uint64_t seed, size_t max_len) : rng_(seed), max_len_(max_len) {}

    Bytes mutate(const std::vector<Bytes>& corpus) {
        Bytes b = corpus[below(corpus.size())];
        for (size_t n = 1 + below(8); n > 0; --n) once(b, corpus);
        if (b.size() > max_len_) b.resize(max_len_);
        return b;
    }

  private:
    size_t below(size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng_);
    }
    uint8_t any_byte() { return static_cast<uint8_t>(below(256)); }

    void once(Bytes& b, const std::vector<Bytes>& corpus) {
        static const uint8_t kEdges[] = {0, 1, 0x7f, 0x80, 0xff, '"', ' ', '\n', '.', '-', '9'};
        const size_t at = below(b.size() + 1);
        switch (below(7)) {
            case 0:
                if (!b.empty()) b[below(b.size())] ^= static_cast<uint8_t>(1u << below(8));
                break;
            case 1:
                if (!b.empty()) b[below(b.size())] = any_byte();
                break;
            case 2:
                b.insert(b.begin() + static_cast<long>(at), 1 + below(4), any_byte());
                break;
            case 3:
                if (!b.empty()) {
                    const size_t from = below(b.size());
                    b.erase(
                        b.begin() + static_cast<long>(from),
                        b.begin() + static_cast<long>(std::min(b.size(), from + 1 + below(16))));
                }
                break;
            case 4:
                if (!b.empty()) {
                    const size_t from = below(b.size());
                    const Bytes piece(
                        b.begin() + static_cast<long>(from),
                        b.begin() + static_cast<long>(std::min(b.size(), from + 1 + below(32))));
                    b.insert(b.begin() + static_cast<long>(below(b.size() + 1)), piece.begin(),
                             piece.end());
                }
                break;
            case 5:
                if (!b.empty()) b[below(b.size())] = kEdges[below(std::size(kEdges))];
                break;
            default: {
                const Bytes& other = corpus[below(corpus.size())];
                if (other.empty()) break;
                const size_t from = below(other.size());
                const size_t len = 1 + below(std::min<size_t>(64, other.size() - from));
                b.insert(b.begin() + static_cast<long>(at), other.begin() + static_cast<long>(from),
                         other.begin() + static_cast<long>(from + len));
            }
        }
    }

    std::mt19937_64 rng_;
    size_t max_len_;
};

}  // namespace

int main(int argc, char** argv) {
    const std::string target = fs::path(argv[0]).filename().string();
    double seconds = 0;
    uint64_t seed = 1;
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool has_value = i + 1 < argc;
        try {
            if (a == "--seconds" && has_value) {
                seconds = std::stod(argv[++i]);
            } else if (a == "--seed" && has_value) {
                seed = std::stoull(argv[++i]);
            } else if (fs::is_directory(a)) {
                std::vector<fs::path> in;
                for (const auto& e : fs::directory_iterator(a))
                    if (e.is_regular_file()) in.push_back(e.path());
                std::sort(in.begin(), in.end());
                files.insert(files.end(), in.begin(), in.end());
            } else if (fs::is_regular_file(a)) {
                files.emplace_back(a);
            } else {
                std::fprintf(stderr, "%s: no file or folder %s\n", target.c_str(), a.c_str());
                return 2;
            }
        } catch (const std::exception&) {
            std::fprintf(stderr, "usage: %s [--seconds S] [--seed N] PATH...\n", target.c_str());
            return 2;
        }
    }
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) ::signal(sig, on_signal);
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(keep_crashing_input);

    std::vector<Bytes> corpus;
    for (const auto& f : files) {
        corpus.push_back(read_file(f));
        std::snprintf(g_crash_file, sizeof g_crash_file, "%s", f.c_str());  // already on disk
        g_crash_file[0] = '\0';
        run(corpus.back());
    }
    std::printf("%s: %zu inputs replayed\n", target.c_str(), corpus.size());
    if (seconds <= 0) return 0;
    if (corpus.empty()) corpus.emplace_back();

    size_t max_len = 4096;
    for (const auto& c : corpus) max_len = std::max(max_len, c.size());
    Mutator m(seed, max_len);
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    long runs = 0;
    for (; elapsed() < seconds; ++runs) {
        const Bytes input = m.mutate(corpus);
        std::snprintf(g_crash_file, sizeof g_crash_file, "crash-%s-%llu-%ld", target.c_str(),
                      static_cast<unsigned long long>(seed), runs);
        run(input);
    }
    std::printf("%s: %ld mutated inputs in %.1f s (%.0f a second), seed %llu\n", target.c_str(),
                runs, elapsed(), runs / elapsed(), static_cast<unsigned long long>(seed));
    return 0;
}
