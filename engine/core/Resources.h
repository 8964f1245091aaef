// Text resources shipped in the data folder, by path ("data/knobs" or
// "knobs"): the path is tried with ".json", ".txt" and as given. The data
// folder is BACCARAT_DATA_DIR when set, else the build's data folder, then the
// source tree's. Paths that climb out ("..") or are absolute are refused.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
public:
    // No shipped document is near this; a larger file is refused (logged with
    // its size) rather than read whole into memory.
    static constexpr std::uintmax_t MAX_TEXT_BYTES = 8u << 20;

    static std::optional<std::string> loadText(std::string_view path);
    // The file a resource path names, trying the given endings in order.
    static std::optional<std::filesystem::path> resolve(std::string_view path,
                                                        const std::vector<std::string>& endings = {".json", ".txt",
                                                                                                   ""});
    // Replaces the folders searched; an empty path restores the default.
    static void setDataRoot(std::filesystem::path root);
    static std::vector<std::filesystem::path> dataRoots();
    static bool isSafePath(std::string_view path);
};

}  // namespace engine
