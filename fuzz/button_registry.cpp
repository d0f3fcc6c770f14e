// The advert button registry's reader: any text is read whole or refused with its line
// named, never a crash; a refused text leaves nine empty lists, a read one keeps only names
// without control characters or outer spaces, each once a list.
#include <algorithm>
#include <string>

#include "engine/core/world.h"
#include "fuzz/target.h"
#include "game/ads/button_registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::World w;
    static game::ads::ADList* list = w.create("btnManager")->add<game::ads::ADList>();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string fault = game::ads::read_ad_list(text, *list);
    if (list->按钮列表.size() != game::ads::kADTypeCount) fuzz::broken("not nine lists");
    for (const auto& l : list->按钮列表) {
        if (!fault.empty() && !l.按钮列表.empty()) fuzz::broken("a refused text left names");
        for (const std::string& name : l.按钮列表) {
            if (name.empty() || name.front() == ' ' || name.back() == ' ')
                fuzz::broken("an empty or untrimmed name");
            if (std::any_of(name.begin(), name.end(), [](unsigned char c) { return c < 0x20; }))
                fuzz::broken("a name with a control character");
            if (std::count(l.按钮列表.begin(), l.按钮列表.end(), name) != 1)
                fuzz::broken("a name twice in one list");
        }
    }
    if (!fault.empty() && fault.rfind("line ", 0) != 0 && fault.rfind("longer", 0) != 0)
        fuzz::broken("a fault that names no line");
    return 0;
}
