// The scenario parser: any text gives either lines or one error naming its line, never a
// crash; every line it keeps has a command word and a quoted flag per word.
#include <string>

#include "app/scenario.h"
#include "fuzz/target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const jiakao::ParsedScript s = jiakao::parse_script(text);
    if (!s.error.empty()) {
        if (s.error.rfind("line ", 0) != 0) fuzz::broken("a parse error does not name its line");
        return 0;
    }
    for (const auto& l : s.lines)
        if (l.words.empty() || l.words.size() != l.quoted.size() || l.number < 1)
            fuzz::broken("a kept line has no command word or no quoted flag per word");
    return 0;
}
