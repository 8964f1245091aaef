// Writes RGBA pictures as PNG files (screenshots, art previews), encoded by the stb image
// writer. A file is written under a new name and renamed into place.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class PngWriter {
public:
    // The PNG bytes of a picture given as straight-alpha R, G, B, A bytes, row after row.
    static std::vector<std::uint8_t> encode(int width, int height, std::span<const std::uint8_t> rgba);

    // Writes the picture to `path`; false (and a log line) when the picture or the file is bad.
    // Whatever `path` named before (a file, a link) is replaced, never written through.
    static bool write(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba);

    // Checksums of the format, exposed for the tests.
    static std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);
    static std::uint32_t adler32(std::span<const std::uint8_t> bytes);

    // A zlib stream of `bytes` (deflate with fixed codes and back-references, or stored
    // blocks where those would be larger).
    static std::vector<std::uint8_t> zlibCompress(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
