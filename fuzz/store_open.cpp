// The preference store opening a file of any bytes: it opens it, or moves it aside and
// starts afresh, or falls back to memory, and says so; after that a write reads back, and
// survives closing and opening again when the store is on disk.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/store/prefs.h"
#include "fuzz/target.h"

namespace {

namespace fs = std::filesystem;

/// A private folder for the fuzzed files, emptied after every input.
const fs::path& folder() {
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "jiakao-fuzz-store-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) fuzz::broken("cannot make a temporary folder");
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(folder(), ec);
        });
        return fs::path(pattern);
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = (folder() / "prefs.sqlite3").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    bool on_disk = false;
    {
        engine::store::OpenResult r = engine::store::Prefs::open(path);
        if (!r.moved_to.empty() && r.message.empty())
            fuzz::broken("the file was moved aside without a message");
        auto& p = r.prefs;
        for (const char* key : {"carnum", "Color_3", "", "fuzz"}) {
            (void)p.get_int(key);
            (void)p.get_text(key);
            (void)p.has(key);
        }
        p.set_int("fuzz", 7);
        p.set_text("fuzz_text", "道路");
        if (p.get_int("fuzz") != 7 || p.get_text("fuzz_text") != "道路")
            fuzz::broken("a write does not read back");
        on_disk = !p.in_memory() && p.last_error().empty();
    }
    if (on_disk) {
        engine::store::OpenResult again = engine::store::Prefs::open(path);
        if (again.prefs.get_int("fuzz") != 7 || again.prefs.get_text("fuzz_text") != "道路")
            fuzz::broken("a committed write is lost on opening again");
    }
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder(), ec)) fs::remove_all(e.path(), ec);
    return 0;
}
