/*
 * Saves a report as a picture and a text that share one base name. save_report checks its input,
 * makes the folder and encodes the picture in memory before it looks for a free name, so a picture
 * that fails to encode leaves no file behind. If the text cannot be written, the picture just
 * written is removed again. Failures are told in Saved::error.
 */
#include "game/report/report_files.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include <fmt/format.h>

namespace game::report {

namespace {

/// Writes `bytes` to a file that must not exist yet.
bool write_new(const std::string& path, const std::string& bytes, std::string& error) {
    // The "x" makes fopen fail on an existing file, which covers a file that appears after
    // save_report looked for it.
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wbx"), &std::fclose);
    if (!f) {
        error = fmt::format("{}: {}", path, std::strerror(errno));
        return false;
    }
    // Flushing here brings out write errors, such as a full disk, that would otherwise show only
    // at the close, whose result is not looked at.
    if (std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size() ||
        std::fflush(f.get()) != 0) {
        // The message is made before the close and the remove, as either may change errno.
        error = fmt::format("{}: {}", path, std::strerror(errno));
        f.reset();
        std::remove(path.c_str());
        return false;
    }
    return true;
}

}  // namespace

std::string reports_folder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::string(data) + "/jiakao/reports";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/jiakao/reports";
    return {};
}

Saved save_report(const std::string& folder, const std::string& stamp,
                  const std::vector<uint8_t>& rgba, int width, int height,
                  const std::vector<std::string>& lines) {
    Saved out;
    if (folder.empty()) {
        out.error = "没有保存成绩单的文件夹（XDG_DATA_HOME 和 HOME 都未设置）";
        return out;
    }
    // The encoder reads height rows of width * 4 bytes, so the buffer must match: 2 by 3 pixels
    // need 24 bytes.
    if (width < 1 || height < 1 || rgba.size() != size_t(width) * height * 4) {
        out.error = "成绩单图片的尺寸不对";
        return out;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        out.error = fmt::format("{}: {}", folder, ec.message());
        return out;
    }
    std::string png;
    // The card is flat colour: rows left unfiltered pack about as small, in a third of the time.
    stbi_write_force_png_filter = 0;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
        },
        &png, width, height, 4, rgba.data(), width * 4);
    if (png.empty()) {
        out.error = "成绩单图片无法编码为 PNG";
        return out;
    }
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    for (int n = 1; n < 1000; ++n) {
        const std::string base =
            fmt::format("{}/成绩单-{}{}", folder, stamp, n == 1 ? "" : fmt::format("-{}", n));
        // Either file being there rules the name out, so a pair shares one number: the first try
        // has no suffix, the second "-2".
        if (std::filesystem::exists(base + ".png", ec) ||
            std::filesystem::exists(base + ".txt", ec))
            continue;
        if (!write_new(base + ".png", png, out.error)) return out;
        if (!write_new(base + ".txt", text, out.error)) {
            std::remove((base + ".png").c_str());
            return out;
        }
        out.png = base + ".png";
        out.txt = base + ".txt";
        return out;
    }
    out.error = fmt::format("{}: 同一时刻的成绩单太多", folder);
    return out;
}

}  // namespace game::report
