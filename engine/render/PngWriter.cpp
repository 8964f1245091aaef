#include "engine/render/PngWriter.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "base/Log.h"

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

// Deflate's bit order: values least significant bit first, Huffman codes most significant first.
class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void bits(std::uint32_t value, int count) {
        buffer_ |= static_cast<std::uint64_t>(value) << filled_;
        filled_ += count;
        while (filled_ >= 8) {
            out_.push_back(static_cast<std::uint8_t>(buffer_));
            buffer_ >>= 8;
            filled_ -= 8;
        }
    }
    void code(std::uint32_t code, int length) {
        std::uint32_t reversed = 0;
        for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
        bits(reversed, length);
    }
    void flush() {
        if (filled_ > 0) out_.push_back(static_cast<std::uint8_t>(buffer_));
        buffer_ = 0;
        filled_ = 0;
    }

private:
    std::vector<std::uint8_t>& out_;
    std::uint64_t buffer_ = 0;
    int filled_ = 0;
};

void writeLiteral(BitWriter& w, int symbol) {
    if (symbol < 144) {
        w.code(0x30 + symbol, 8);
    } else if (symbol < 256) {
        w.code(0x190 + symbol - 144, 9);
    } else if (symbol < 280) {
        w.code(symbol - 256, 7);
    } else {
        w.code(0xC0 + symbol - 280, 8);
    }
}

constexpr std::array<int, 29> LENGTH_BASE = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> LENGTH_EXTRA = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> DIST_BASE = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                           33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                           1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> DIST_EXTRA = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

void writeMatch(BitWriter& w, int length, int distance) {
    int li = 28;
    while (LENGTH_BASE[li] > length) --li;
    writeLiteral(w, 257 + li);
    if (LENGTH_EXTRA[li] > 0) w.bits(length - LENGTH_BASE[li], LENGTH_EXTRA[li]);
    int di = 29;
    while (DIST_BASE[di] > distance) --di;
    w.code(di, 5);
    if (DIST_EXTRA[di] > 0) w.bits(distance - DIST_BASE[di], DIST_EXTRA[di]);
}

void appendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void appendChunk(std::vector<std::uint8_t>& out, const char* type, std::span<const std::uint8_t> data) {
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    std::size_t typeStart = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    std::span<const std::uint8_t> crcPart(out.data() + typeStart, 4 + data.size());
    appendBigEndian(out, PngWriter::crc32(crcPart));
}

int paeth(int a, int b, int c) {
    int p = a + b - c;
    int pa = std::abs(p - a);
    int pb = std::abs(p - b);
    int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Each row gets the filter whose output has the smallest sum of magnitudes, which keeps the
// flat areas of a game screen as long runs of zeros.
std::vector<std::uint8_t> filterRows(int width, int height, std::span<const std::uint8_t> rgba) {
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> out;
    out.reserve((stride + 1) * height);
    std::array<std::vector<std::uint8_t>, 5> candidates;
    for (auto& c : candidates) c.resize(stride);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba.data() + stride * y;
        const std::uint8_t* up = y > 0 ? row - stride : nullptr;
        long best = -1;
        int bestFilter = 0;
        for (int f = 0; f < 5; ++f) {
            long sum = 0;
            for (std::size_t i = 0; i < stride; ++i) {
                int left = i >= 4 ? row[i - 4] : 0;
                int above = up ? up[i] : 0;
                int corner = (up && i >= 4) ? up[i - 4] : 0;
                int predicted = 0;
                switch (f) {
                    case 1: predicted = left; break;
                    case 2: predicted = above; break;
                    case 3: predicted = (left + above) / 2; break;
                    case 4: predicted = paeth(left, above, corner); break;
                    default: break;
                }
                auto v = static_cast<std::uint8_t>(row[i] - predicted);
                candidates[f][i] = v;
                sum += v < 128 ? v : 256 - v;
            }
            if (best < 0 || sum < best) {
                best = sum;
                bestFilter = f;
            }
        }
        out.push_back(static_cast<std::uint8_t>(bestFilter));
        out.insert(out.end(), candidates[bestFilter].begin(), candidates[bestFilter].end());
    }
    return out;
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
    std::vector<std::uint8_t> out;
    out.reserve(bytes.size() / 4 + 64);
    out.push_back(0x78);  // deflate, 32 KiB window
    out.push_back(0x01);  // check bits for the header above, fastest level
    BitWriter w(out);
    w.bits(1, 1);  // the only block, and the last
    w.bits(1, 2);  // fixed Huffman codes

    constexpr int WINDOW = 32768;
    constexpr int HASH_BITS = 15;
    constexpr int MAX_CHAIN = 24;
    constexpr int MAX_MATCH = 258;
    const int n = static_cast<int>(bytes.size());
    std::vector<int> head(1 << HASH_BITS, -1);
    std::vector<int> prev(WINDOW, -1);
    auto hashAt = [&](int i) {
        std::uint32_t v = bytes[i] | (bytes[i + 1] << 8) | (bytes[i + 2] << 16);
        return static_cast<int>((v * 2654435761u) >> (32 - HASH_BITS));
    };
    auto insert = [&](int i) {
        if (i + 2 >= n) return;
        int h = hashAt(i);
        prev[i % WINDOW] = head[h];
        head[h] = i;
    };

    int i = 0;
    while (i < n) {
        int bestLength = 0;
        int bestDistance = 0;
        if (i + 2 < n) {
            int candidate = head[hashAt(i)];
            int limit = std::min(MAX_MATCH, n - i);
            for (int chain = 0; candidate >= 0 && i - candidate <= WINDOW && chain < MAX_CHAIN; ++chain) {
                int length = 0;
                while (length < limit && bytes[candidate + length] == bytes[i + length]) ++length;
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = i - candidate;
                    if (length == limit) break;
                }
                int next = prev[candidate % WINDOW];
                if (next >= candidate) break;  // the slot was reused by a newer position
                candidate = next;
            }
        }
        if (bestLength >= 3) {
            writeMatch(w, bestLength, bestDistance);
            for (int k = 0; k < bestLength; ++k) insert(i + k);
            i += bestLength;
        } else {
            writeLiteral(w, bytes[i]);
            insert(i);
            ++i;
        }
    }
    writeLiteral(w, 256);
    w.flush();
    appendBigEndian(out, adler32(bytes));
    return out;
}

std::vector<std::uint8_t> PngWriter::encode(int width, int height, std::span<const std::uint8_t> rgba) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    appendBigEndian(header, static_cast<std::uint32_t>(width));
    appendBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    appendChunk(out, "IHDR", header);
    appendChunk(out, "IDAT", zlibCompress(filterRows(width, height, rgba)));
    appendChunk(out, "IEND", {});
    return out;
}

bool PngWriter::write(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        base::Log::error("PngWriter :: picture size does not match its pixels: " + path);
        return false;
    }
    std::vector<std::uint8_t> png = encode(width, height, rgba);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) {
        base::Log::error("PngWriter :: cannot open " + path);
        return false;
    }
    if (std::fwrite(png.data(), 1, png.size(), file.get()) != png.size()) {
        base::Log::error("PngWriter :: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace engine
