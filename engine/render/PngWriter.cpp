#include "engine/render/PngWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "base/Log.h"

// The encoder's implementation lives in this file only, with its functions
// kept private to it.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {
namespace {

constexpr std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr auto CRC_TABLE = makeCrcTable();

// The encoder hands back memory from malloc.
std::vector<std::uint8_t> takeBuffer(unsigned char* bytes, int size) {
    std::unique_ptr<unsigned char, decltype(&std::free)> owned(bytes, &std::free);
    if (!bytes || size < 0) return {};
    return {bytes, bytes + size};
}

std::string errorText() { return std::strerror(errno); }

// Writes all of `bytes` to `fd`.
bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A new file beside `path` that no other name points at: made with O_EXCL,
// so an existing file or link of that name is never opened. -1 on failure.
int createBeside(const std::string& path, std::string& tempPath) {
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path target(path);
    const std::string folder = target.has_parent_path() ? target.parent_path().string() + "/" : std::string();
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = folder + "." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                   std::to_string(counter++);
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

std::uint32_t PngWriter::crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
    std::uint32_t c = crc ^ 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) c = CRC_TABLE[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t PngWriter::adler32(std::span<const std::uint8_t> bytes) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    std::size_t i = 0;
    while (i < bytes.size()) {
        // 5552 bytes is the longest run before the sums can overflow 32 bits.
        std::size_t end = std::min(bytes.size(), i + 5552);
        for (; i < end; ++i) {
            a += bytes[i];
            b += a;
        }
        a %= 65521;
        b %= 65521;
    }
    return (b << 16) | a;
}

std::vector<std::uint8_t> PngWriter::zlibCompress(std::span<const std::uint8_t> bytes) {
    // The encoder writes no block at all for empty input, which no reader
    // accepts: the empty stream is one fixed-code block holding only its end,
    // then the checksum of nothing.
    if (bytes.empty()) return {0x78, 0x5e, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01};
    int size = 0;
    // The encoder only reads its input, though its signature does not say so.
    auto* data = const_cast<unsigned char*>(bytes.data());
    unsigned char* packed =
        stbi_zlib_compress(data, static_cast<int>(bytes.size()), &size, stbi_write_png_compression_level);
    return takeBuffer(packed, size);
}

std::vector<std::uint8_t> PngWriter::encode(int width, int height, std::span<const std::uint8_t> rgba) {
    int size = 0;
    unsigned char* png = stbi_write_png_to_mem(rgba.data(), width * 4, width, height, 4, &size);
    return takeBuffer(png, size);
}

bool PngWriter::write(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        base::Log::error("PngWriter :: picture size does not match its pixels: " + path);
        return false;
    }
    const std::vector<std::uint8_t> png = encode(width, height, rgba);
    if (png.empty()) {
        base::Log::error("PngWriter :: cannot encode " + path);
        return false;
    }
    // Written to a new file and renamed over the name: a link at `path` is
    // replaced and never followed, so a screenshot cannot land in the file it
    // points at, and a reader never sees half a picture.
    std::string tempPath;
    const int fd = createBeside(path, tempPath);
    if (fd < 0) {
        base::Log::error("PngWriter :: cannot open " + path + ": " + errorText());
        return false;
    }
    const bool written = writeAll(fd, png);
    const std::string writeError = written ? std::string() : errorText();
    if (::close(fd) != 0 || !written) {
        base::Log::error("PngWriter :: cannot write " + path + (writeError.empty() ? "" : ": " + writeError));
        ::unlink(tempPath.c_str());
        return false;
    }
    if (::rename(tempPath.c_str(), path.c_str()) != 0) {
        base::Log::error("PngWriter :: cannot write " + path + ": " + errorText());
        ::unlink(tempPath.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
