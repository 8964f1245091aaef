/*
 * Finds a text document under the data roots and reads it whole. loadText() relies on resolve(),
 * which checks the path, drops a leading "data/" and probes the folders from dataRoots(). The
 * explicit root is process-wide state without a lock; nothing is cached, so a changed root counts
 * from the next lookup.
 */
#include "engine/core/Resources.h"

#include <cstdlib>
#include <fstream>

#include "base/Log.h"

namespace engine {

namespace {

std::filesystem::path& explicitRoot() {
    static std::filesystem::path root;
    return root;
}

}  // namespace

void Resources::setDataRoot(std::filesystem::path root) { explicitRoot() = std::move(root); }

std::vector<std::filesystem::path> Resources::dataRoots() {
    // An explicit root stands alone: the environment and the built-in folders are no fallback for
    // it.
    if (!explicitRoot().empty()) return {explicitRoot()};
    if (const char* env = std::getenv("BACCARAT_DATA_DIR"); env && *env) return {std::filesystem::path(env)};
    std::vector<std::filesystem::path> roots;
#ifdef BACCARAT_BUILD_DATA_DIR
    roots.emplace_back(BACCARAT_BUILD_DATA_DIR);
#endif
#ifdef BACCARAT_SOURCE_DATA_DIR
    roots.emplace_back(BACCARAT_SOURCE_DATA_DIR);
#endif
    return roots;
}

bool Resources::isSafePath(std::string_view path) {
    if (path.empty()) return false;
    const std::filesystem::path p{std::string(path)};
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory() || path.front() == '/' ||
        path.front() == '\\')
        return false;
    // Whole parts are compared, so "a..b" passes while "a/../b" is refused.
    for (const auto& part : p)
        if (part == "..") return false;
    // Where '\\' is no separator, "..\\x" is a single part that the loop above lets through.
    return path.find('\\') == std::string_view::npos;
}

std::optional<std::filesystem::path> Resources::resolve(std::string_view path,
                                                        const std::vector<std::string>& endings) {
    if (!isSafePath(path)) {
        base::Log::warning("Resources :: refused path " + std::string(path));
        return std::nullopt;
    }
    // Paths may name the data folder itself ("data/knobs").
    if (path.starts_with("data/")) path.remove_prefix(5);
    if (path.empty()) return std::nullopt;
    // Every ending is tried in one root before the next, so an earlier root's ".txt" wins over a
    // later root's ".json".
    for (const auto& root : dataRoots())
        for (const auto& ending : endings) {
            std::filesystem::path file = root / (std::string(path) + ending);
            std::error_code error;
            if (std::filesystem::is_regular_file(file, error)) return file;
        }
    return std::nullopt;
}

std::optional<std::string> Resources::loadText(std::string_view path) {
    const auto file = resolve(path);
    if (!file) return std::nullopt;
    std::error_code error;
    if (const std::uintmax_t size = std::filesystem::file_size(*file, error); !error && size > MAX_TEXT_BYTES) {
        base::Log::warning("Resources :: " + file->string() + " holds " + std::to_string(size) +
                           " bytes, more than the " + std::to_string(MAX_TEXT_BYTES) + " a document may; not read");
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        base::Log::warning("Resources :: could not read " + file->string());
        return std::nullopt;
    }
    // Read in one piece: a stream copied a character at a time costs the browser's start.
    std::string text;
    char buffer[16384];
    // The last, short read fails but still fills the buffer: 20000 bytes arrive as 16384, then
    // 3616 through gcount().
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    return text;
}

}  // namespace engine
