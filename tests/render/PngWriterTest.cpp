/*
 * Checks the PNG writer by reading its output back with a small decoder written here. Encoded
 * bytes go through decodePng, which walks the chunks, joins the IDAT data, hands it to Inflater
 * and then undoes the row filters, so a picture must survive the whole round trip. The decoder
 * borrows crc32 and adler32 from PngWriter, which is why those two are first held against fixed
 * values. The last cases write real files and look at what is left in the folder, on success and
 * on failure.
 */
#include "engine/render/PngWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Log.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// An independent reader for what the writer may produce: zlib streams of stored or
// fixed-code deflate blocks.
class Inflater {
public:
    explicit Inflater(const Bytes& in) : in_(in) {}

    // Reads the two header bytes, then blocks until one is marked as last, then the four-byte
    // checksum of the unpacked data. A malformed stream throws, which fails the running test.
    Bytes zlib() {
        if (in_.size() < 6) throw std::runtime_error("short stream");
        // The two header bytes, read as one big-endian number, must divide by 31: 0x7801 is 30721
        // = 31 × 991. A low nibble of 8 names deflate.
        if (((in_[0] << 8) | in_[1]) % 31 != 0 || (in_[0] & 0x0F) != 8) throw std::runtime_error("bad header");
        pos_ = 2;
        Bytes out;
        bool last = false;
        while (!last) {
            last = bit();
            int type = bits(2);
            if (type == 0) {
                // A stored block begins at a byte boundary. The unread bits of the current byte
                // are dropped, and pos_ already stands at the next byte.
                bitCount_ = 0;
                int len = in_.at(pos_) | (in_.at(pos_ + 1) << 8);
                // Steps over the length and the two-byte complement that follows it.
                pos_ += 4;
                for (int i = 0; i < len; ++i) out.push_back(in_.at(pos_++));
            } else if (type == 1) {
                fixedBlock(out);
            } else {
                throw std::runtime_error("unexpected block type");
            }
        }
        bitCount_ = 0;
        std::uint32_t adler = (in_.at(pos_) << 24) | (in_.at(pos_ + 1) << 16) | (in_.at(pos_ + 2) << 8) | in_.at(pos_ + 3);
        if (adler != PngWriter::adler32(out)) throw std::runtime_error("adler mismatch");
        return out;
    }

private:
    // Bits leave each byte lowest first. A new byte is fetched only when the old one is used up,
    // so pos_ is always one past the byte being read.
    int bit() {
        if (bitCount_ == 0) {
            current_ = in_.at(pos_++);
            bitCount_ = 8;
        }
        int b = current_ & 1;
        current_ >>= 1;
        --bitCount_;
        return b;
    }
    // The first bit read is the lowest of the number: 1, 1, 0 gives 3. Zero bits give 0, which
    // codes without extra bits rely on.
    int bits(int n) {
        int v = 0;
        for (int i = 0; i < n; ++i) v |= bit() << i;
        return v;
    }
    // Huffman codes arrive highest bit first, the reverse of bits(), so the code grows by shifting
    // left. Each length has its own range of values: seven zero bits give 256, the end of the
    // block, while the eight-bit code 48 gives the byte 0.
    int literal() {
        int code = 0;
        for (int len = 1; len <= 9; ++len) {
            code = (code << 1) | bit();
            if (len == 7 && code <= 23) return 256 + code;
            if (len == 8 && code >= 48 && code <= 191) return code - 48;
            if (len == 8 && code >= 192 && code <= 199) return 280 + code - 192;
            if (len == 9 && code >= 400) return 144 + code - 400;
        }
        throw std::runtime_error("bad literal code");
    }
    void fixedBlock(Bytes& out) {
        static const int LBASE[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                    31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static const int LEXTRA[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        static const int DBASE[] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,    65,    97,    129,
                                    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
        static const int DEXTRA[] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
        for (;;) {
            int sym = literal();
            if (sym < 256) {
                out.push_back(static_cast<std::uint8_t>(sym));
            } else if (sym == 256) {
                return;
            } else {
                int li = sym - 257;
                // Symbol 266 has index 9: base 13 and one extra bit, so the length is 13 or 14.
                int length = LBASE[li] + bits(LEXTRA[li]);
                int code = 0;
                // Fixed blocks store distance codes as five plain bits, highest first. Code 4 has
                // base 5 and one extra bit, so it means 5 or 6.
                for (int i = 0; i < 5; ++i) code = (code << 1) | bit();
                int distance = DBASE[code] + bits(DEXTRA[code]);
                // Must come before the copy, where a larger distance would wrap the unsigned
                // index.
                if (distance > static_cast<int>(out.size())) throw std::runtime_error("distance too far");
                // Copies byte by byte because a match may overlap its own output: distance 1 and
                // length 258 repeat the last byte 258 times.
                for (int i = 0; i < length; ++i) out.push_back(out[out.size() - distance]);
            }
        }
    }

    // Borrowed, not copied: the input must outlive the reader.
    const Bytes& in_;
    std::size_t pos_ = 0;
    int current_ = 0;
    int bitCount_ = 0;
};

std::uint32_t be32(const Bytes& b, std::size_t at) {
    return (b.at(at) << 24) | (b.at(at + 1) << 16) | (b.at(at + 2) << 8) | b.at(at + 3);
}

// Picks the neighbour closest to a + b - c, with ties going to a, then b. For a = 10, b = 20, c =
// 10 the estimate is 20, so b is chosen.
int paeth(int a, int b, int c) {
    int p = a + b - c;
    int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Reads the PNG back: checks the signature and every chunk's checksum, undoes the filters.
Bytes decodePng(const Bytes& png, int& width, int& height) {
    const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));
    std::size_t at = 8;
    Bytes idat;
    bool ended = false;
    while (at < png.size()) {
        std::uint32_t len = be32(png, at);
        std::string type(png.begin() + at + 4, png.begin() + at + 8);
        // The checksum covers the type and the data but not the length field, hence the start at 4
        // and the extra four bytes.
        std::span<const std::uint8_t> crcPart(png.data() + at + 4, len + 4);
        EXPECT_EQ(PngWriter::crc32(crcPart), be32(png, at + 8 + len)) << type;
        if (type == "IHDR") {
            width = static_cast<int>(be32(png, at + 8));
            height = static_cast<int>(be32(png, at + 12));
            // Eight bits to a channel and colour type 6, which is RGBA; the four-byte steps below
            // depend on it.
            EXPECT_EQ(png[at + 16], 8);
            EXPECT_EQ(png[at + 17], 6);
        } else if (type == "IDAT") {
            // The compressed stream may be split over several IDAT chunks, so it is joined before
            // being inflated.
            idat.insert(idat.end(), png.begin() + at + 8, png.begin() + at + 8 + len);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + len;
    }
    EXPECT_TRUE(ended);
    Bytes raw = Inflater(idat).zlib();
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    // Each row carries one filter byte in front: 37 × 23 pixels give (148 + 1) × 23 = 3427 bytes.
    EXPECT_EQ(raw.size(), (stride + 1) * height);
    Bytes pixels(stride * height);
    for (int y = 0; y < height; ++y) {
        int filter = raw[y * (stride + 1)];
        for (std::size_t i = 0; i < stride; ++i) {
            int v = raw[y * (stride + 1) + 1 + i];
            // Neighbours come from pixels already restored, four bytes back for the same channel.
            // Those outside the picture count as zero.
            int left = i >= 4 ? pixels[y * stride + i - 4] : 0;
            int above = y > 0 ? pixels[(y - 1) * stride + i] : 0;
            int corner = (y > 0 && i >= 4) ? pixels[(y - 1) * stride + i - 4] : 0;
            int predicted = filter == 1 ? left : filter == 2 ? above : filter == 3 ? (left + above) / 2
                          : filter == 4 ? paeth(left, above, corner) : 0;
            // Filters work modulo 256, so the cast must wrap: 200 + 100 gives 44.
            pixels[y * stride + i] = static_cast<std::uint8_t>(v + predicted);
        }
    }
    return pixels;
}

TEST(PngWriterTest, ChecksumsMatchTheirReferenceValues) {
    const std::string digits = "123456789";
    const std::string word = "Wikipedia";
    EXPECT_EQ(PngWriter::crc32({reinterpret_cast<const std::uint8_t*>(digits.data()), digits.size()}), 0xCBF43926u);
    EXPECT_EQ(PngWriter::adler32({reinterpret_cast<const std::uint8_t*>(word.data()), word.size()}), 0x11E60398u);
    EXPECT_EQ(PngWriter::adler32({}), 1u);
    // Long input: the sums must be reduced before they overflow.
    Bytes ones(100000, 0xFF);
    // A plain reference that reduces after each byte, so its sums stay small.
    std::uint64_t a = 1, b = 0;
    for (std::uint8_t v : ones) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    EXPECT_EQ(PngWriter::adler32(ones), static_cast<std::uint32_t>((b << 16) | a));
}

TEST(PngWriterTest, CompressedStreamsInflateToTheirInput) {
    // The fixed seed gives the same noise in each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<Bytes> inputs;
    inputs.push_back({});
    inputs.push_back({42});
    inputs.push_back(Bytes(70000, 0));  // one long run: maximal matches back-to-back
    Bytes noise(50000);
    for (auto& v : noise) v = static_cast<std::uint8_t>(random());
    inputs.push_back(noise);
    // A pattern repeating at a distance near the window's end.
    Bytes far(32768 + 300);
    // The last 300 bytes repeat the first 300 at distance 32768, the greatest that deflate can
    // express.
    for (std::size_t i = 0; i < far.size(); ++i) far[i] = i < 32768 ? static_cast<std::uint8_t>(random()) : far[i - 32768];
    inputs.push_back(far);
    Bytes text;
    for (int i = 0; i < 2000; ++i) text.push_back(static_cast<std::uint8_t>("abcabdabe"[i % 9] + (i % 97 == 0)));
    inputs.push_back(text);
    for (const Bytes& input : inputs) {
        Bytes packed = PngWriter::zlibCompress(input);
        EXPECT_EQ(Inflater(packed).zlib(), input) << "input of " << input.size() << " bytes";
    }
    // The round trip alone would also pass with stored blocks; this shows that long runs really
    // shrink.
    EXPECT_LT(PngWriter::zlibCompress(Bytes(70000, 0)).size(), 1000u);
}

TEST(PngWriterTest, EncodedPictureDecodesToItsPixels) {
    const int w = 37, h = 23;
    Bytes pixels(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &pixels[(y * w + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 7);
            p[1] = static_cast<std::uint8_t>(y * 11);
            p[2] = static_cast<std::uint8_t>((x * y) ^ 0x5A);
            p[3] = static_cast<std::uint8_t>(x < 10 ? 255 : 128 + y);
        }
    }
    int width = 0, height = 0;
    Bytes decoded = decodePng(PngWriter::encode(w, h, pixels), width, height);
    EXPECT_EQ(width, w);
    EXPECT_EQ(height, h);
    EXPECT_EQ(decoded, pixels);
}

TEST(PngWriterTest, WriteRefusesBadInputAndReportsIt) {
    base::LogCapture log;
    Bytes four(4, 0);
    const std::string dir = testing::TempDir();
    // A 2 × 2 picture needs 16 bytes, and only four are given.
    EXPECT_FALSE(PngWriter::write(dir + "/bad.png", 2, 2, four));
    EXPECT_TRUE(log.containsSubstring("does not match"));
    EXPECT_FALSE(PngWriter::write(dir + "/no/such/folder/x.png", 1, 1, four));
    EXPECT_TRUE(log.containsSubstring("cannot open"));
    ASSERT_TRUE(PngWriter::write(dir + "/one.png", 1, 1, four));
    EXPECT_GT(std::filesystem::file_size(dir + "/one.png"), 50u);
}

// What stands at the screenshot's name beforehand: the picture replaces it, and
// nothing it points at is written.
TEST(PngWriterTest, WriteReplacesWhatStandsAtTheNameAndNeverFollowsALink) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(testing::TempDir()) / "png-replace";
    // Leftovers of an earlier run would upset the file counts below.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path record = dir / "preferences.sqlite";
    struct Case {
        const char* name;
        void (*make)(const fs::path& shot, const fs::path& record);
    };
    const Case cases[] = {
        {"nothing", [](const fs::path&, const fs::path&) {}},
        {"an older picture",
         [](const fs::path& shot, const fs::path&) {
             std::FILE* f = std::fopen(shot.c_str(), "wb");
             std::fputs("old", f);
             std::fclose(f);
         }},
        {"a link to the record",
         [](const fs::path& shot, const fs::path& record) { fs::create_symlink(record, shot); }},
        {"a link to a missing file",
         [](const fs::path& shot, const fs::path& record) {
             // Writing through this link would create the missing target, which the check for
             // ".gone" below would notice.
             fs::create_symlink(record.string() + ".gone", shot);
         }},
    };
    const Bytes pixels(4 * 3 * 4, 0x7F);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The record is written afresh for each case, so damage done in one cannot carry over
            // into the next.
            std::FILE* f = std::fopen(record.c_str(), "wb");
            std::fputs("the player's record", f);
            std::fclose(f);
        }
        const fs::path shot = dir / "shot.png";
        c.make(shot, record);
        ASSERT_TRUE(PngWriter::write(shot.string(), 4, 3, pixels));
        // symlink_status looks at the name itself; status would follow the link.
        EXPECT_FALSE(fs::is_symlink(fs::symlink_status(shot)));
        EXPECT_EQ(fs::file_size(record), std::string("the player's record").size());
        EXPECT_FALSE(fs::exists(record.string() + ".gone"));
        std::FILE* f = std::fopen(shot.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        Bytes written(fs::file_size(shot));
        EXPECT_EQ(std::fread(written.data(), 1, written.size(), f), written.size());
        std::fclose(f);
        int width = 0, height = 0;
        EXPECT_EQ(decodePng(written, width, height), pixels);
        // Only the picture and the record: no temporary file left behind.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
        // Frees the name, since create_symlink fails where something already stands.
        fs::remove(shot);
    }
    // A folder at the name is not replaced, and the failed write leaves nothing behind.
    base::LogCapture log;
    fs::create_directory(dir / "folder.png");
    EXPECT_FALSE(PngWriter::write((dir / "folder.png").string(), 4, 3, pixels));
    EXPECT_TRUE(log.containsSubstring("cannot write"));
    EXPECT_TRUE(fs::is_directory(dir / "folder.png"));
    // The record and the folder itself make two.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
