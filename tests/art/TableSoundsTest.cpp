/*
 * Checks synthesised sound clips at three levels: the raw 16-bit samples, the WAV bytes wrapped
 * around them, and the files that registration leaves in a folder. The last test writes to the
 * system temp folder and clears its own subfolder before and after use.
 */
#include "art/TableSounds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/SoundClips.h"

namespace {

TEST(TableSoundsTest, EveryClipIsShortAudibleAndRepeatable) {
    for (std::string_view name : TableSounds::clipNames()) {
        const auto samples = TableSounds::synthesise(name);
        ASSERT_FALSE(samples.empty()) << name;
        EXPECT_LE(samples.size(), static_cast<std::size_t>(2 * TableSounds::SAMPLE_RATE)) << name;
        int peak = 0;
        // Widening to int first matters for -32768, whose magnitude does not fit in 16 bits.
        for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 3000) << name;
        EXPECT_LT(peak, 32767) << name;  // never clipped
        EXPECT_LT(std::abs(samples.back()), 200) << name;  // no click at the end
        EXPECT_EQ(TableSounds::synthesise(name), samples) << name;
    }
    EXPECT_TRUE(TableSounds::synthesise("applause").empty());
}

TEST(TableSoundsTest, WavFileHeaderDescribesTheSamples) {
    const std::string wav = TableSounds::wavFile({1, -1, 2});
    // The header takes 44 bytes and the three 16-bit samples take 6.
    ASSERT_EQ(wav.size(), 44u + 6u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(static_cast<unsigned char>(wav[40]), 6u);
    // The sample rate is stored low byte first: 22050 is 0x5622, so byte 24 holds 0x22 and byte 25
    // holds 0x56.
    EXPECT_EQ(static_cast<unsigned char>(wav[24]) | static_cast<unsigned char>(wav[25]) << 8, 22050);
}

TEST(TableSoundsTest, MutedRegistersNamesOnlyAndSoundOnWritesFiles) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("table-sounds-" + std::to_string(::getpid()));
    // Leftovers from an earlier run with the same process id would make the later check that
    // muting creates no folder fail.
    std::filesystem::remove_all(folder);

    engine::SoundClips muted;
    muted.setMuted(true);
    TableSounds::registerClips(muted, folder.string());
    EXPECT_EQ(muted.clips().size(), TableSounds::clipNames().size());
    EXPECT_TRUE(muted.has("chip"));
    EXPECT_TRUE(muted.clips().at("chip").empty());
    EXPECT_FALSE(std::filesystem::exists(folder));

    engine::SoundClips heard;
    TableSounds::registerClips(heard, folder.string());
    const std::string path = heard.clips().at("levelUp");
    ASSERT_FALSE(path.empty());
    std::ifstream file(path, std::ios::binary);
    std::string head(4, '\0');
    file.read(head.data(), 4);
    EXPECT_EQ(head, "RIFF");
    EXPECT_EQ(std::filesystem::file_size(path), 44 + 2 * TableSounds::synthesise("levelUp").size());
    std::filesystem::remove_all(folder);
}

}  // namespace
