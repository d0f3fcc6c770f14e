#pragma once
// The report kept for sharing: a picture (PNG) and its text side by side in the reports
// folder, named by the date and time, never over an existing file.
#include <cstdint>
#include <string>
#include <vector>

namespace game::report {

/// `$XDG_DATA_HOME/jiakao/reports`, else `$HOME/.local/share/jiakao/reports`; empty when
/// neither is set.
std::string reports_folder();

struct Saved {
    std::string png, txt;  ///< the files written; empty on failure
    std::string error;     ///< why nothing was written; empty on success
};
/// Writes `<folder>/成绩单-<stamp>.png` and `.txt` (with "-2", "-3" … when taken), making the
/// folder. `rgba` is `width` × `height` RGBA8, rows from the top.
Saved save_report(const std::string& folder, const std::string& stamp,
                  const std::vector<uint8_t>& rgba, int width, int height,
                  const std::vector<std::string>& lines);

}  // namespace game::report
