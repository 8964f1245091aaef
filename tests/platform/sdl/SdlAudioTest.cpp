/*
 * Covers sound mixing in SdlAudio by writing small WAV files to disk, loading them under names and
 * comparing the mixed samples with values worked out by hand. Most tests build an SdlAudio with a
 * chosen Format and call mix themselves, so no device's timing affects the result. The last test
 * goes through SdlAudio::install instead, where SoundClips passes play requests on to the player.
 * Each test has its own folder, and environment changes are undone when their scope ends.
 */
#include "engine/platform/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/core/SoundClips.h"
#include "art/TableSounds.h"

namespace engine {
namespace {

// A folder of sound files for one test, removed afterwards.
class SdlAudioTest : public testing::Test {
protected:
    // The process id and the test's name both go into the folder name, so test processes running
    // side by side do not write over each other's files.
    SdlAudioTest()
        : folder_(std::filesystem::temp_directory_path() /
                  ("sdl-audio-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::create_directories(folder_);
    }
    ~SdlAudioTest() override { std::filesystem::remove_all(folder_); }

    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = (folder_ / name).string();
        // The stream is a temporary that is flushed and closed at the end of this statement, so
        // the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string writeWav(const std::string& name, const std::vector<std::int16_t>& samples) {
        return write(name + ".wav", TableSounds::wavFile(samples));
    }

    std::filesystem::path folder_;
};

// Sets an environment variable for a scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied because the pointer from getenv may stop being valid once setenv
        // runs.
        if (const char* old = std::getenv(name)) previous_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // An empty optional means the variable was not set at all, which differs from set but
        // empty, so it is unset again.
        if (previous_) setenv(name_, previous_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> previous_;
};

// The buffer starts filled with 99, so a sample that mix leaves untouched shows up as 99 and
// cannot pass for silence.
std::vector<std::int16_t> mixed(SdlAudio& audio, int frames) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames * audio.format().channels), 99);
    audio.mix(out.data(), frames);
    return out;
}

TEST_F(SdlAudioTest, VoicesMixAtTheirVolumesClampAndEnd) {
    SdlAudio audio(SdlAudio::Format{TableSounds::SAMPLE_RATE, 1});
    ASSERT_TRUE(audio.load("a", writeWav("a", {1000, -2000, 3000, 30000})));
    EXPECT_EQ(audio.frames("a"), 4u);

    EXPECT_TRUE(audio.play("a", 1.0f));
    EXPECT_TRUE(audio.play("a", 0.5f));
    EXPECT_EQ(audio.voices(), 2u);
    // Both voices play the same clip, at full and half volume: 1000 + 500 = 1500 and -2000 - 1000
    // = -3000.
    EXPECT_EQ(mixed(audio, 2), (std::vector<std::int16_t>{1500, -3000}));
    // Mixing resumes at the third sample: 3000 + 1500 = 4500, then 30000 + 15000 = 45000 is
    // clamped to 32767. The last two frames lie past the clip's end and are silent.
    EXPECT_EQ(mixed(audio, 4), (std::vector<std::int16_t>{4500, 32767, 0, 0})) << "the sum is held at full scale";
    EXPECT_EQ(audio.voices(), 0u);
    EXPECT_EQ(mixed(audio, 2), (std::vector<std::int16_t>{0, 0}));

    EXPECT_FALSE(audio.play("missing"));
}

TEST_F(SdlAudioTest, TheOldestVoiceGivesWayBeyondTheLimit) {
    SdlAudio audio(SdlAudio::Format{TableSounds::SAMPLE_RATE, 1});
    ASSERT_TRUE(audio.load("loud", writeWav("loud", {1000, 1000})));
    ASSERT_TRUE(audio.load("soft", writeWav("soft", {1, 1})));
    audio.play("loud");
    for (std::size_t i = 0; i < SdlAudio::MAX_VOICES; ++i) audio.play("soft");
    EXPECT_EQ(audio.voices(), SdlAudio::MAX_VOICES);
    // One play more than the limit was asked for. With the loud voice dropped, the sum is 1 for
    // each voice; had a soft one gone instead, it would be 999 higher.
    EXPECT_EQ(mixed(audio, 1), std::vector<std::int16_t>{static_cast<std::int16_t>(SdlAudio::MAX_VOICES)});
}

TEST_F(SdlAudioTest, ClipsAreConvertedToTheOutputFormat) {
    SdlAudio audio(SdlAudio::Format{44100, 2});
    const std::vector<std::int16_t> samples = TableSounds::synthesise(TableSounds::CHIP);
    ASSERT_TRUE(audio.load("chip", writeWav("chip", samples)));
    const std::size_t frames = audio.frames("chip");
    // Frames are counted once for both channels, so only the change of rate doubles the count. The
    // 64 frames of leeway allow for the converter's rounding at the ends.
    EXPECT_NEAR(static_cast<double>(frames), 2.0 * static_cast<double>(samples.size()), 64.0);

    audio.play("chip");
    const std::vector<std::int16_t> out = mixed(audio, static_cast<int>(frames));
    bool sounded = false;
    for (std::size_t i = 0; i < out.size(); i += 2) {
        ASSERT_EQ(out[i], out[i + 1]) << "a mono clip sounds the same on both sides, frame " << i / 2;
        sounded = sounded || out[i] != 0;
    }
    EXPECT_TRUE(sounded);
    // Mixing exactly frames() frames is enough to end the voice; no further call is needed.
    EXPECT_EQ(audio.voices(), 0u);
}

TEST_F(SdlAudioTest, UnreadableFilesAreReportedAndNeverPlay) {
    SdlAudio audio(SdlAudio::Format{});
    base::LogCapture log;
    // Two ways to fail: a file that exists but holds no usable sound, and a path with no file.
    for (const std::string& path : {write("noise.wav", "RIFF and then nothing a sound file needs"),
                                    (folder_ / "absent.wav").string()}) {
        EXPECT_FALSE(audio.load("bad", path)) << path;
        EXPECT_TRUE(log.containsSubstring("SdlAudio :: cannot read the sound " + path)) << path;
    }
    EXPECT_FALSE(audio.loaded("bad"));
    EXPECT_FALSE(audio.play("bad"));
}

TEST_F(SdlAudioTest, EveryClipTheTableWritesLoads) {
    SoundClips clips;
    TableSounds::registerClips(clips, (folder_ / "sounds").string());
    SdlAudio audio(SdlAudio::Format{TableSounds::SAMPLE_RATE, 1});
    audio.loadAll(clips);
    for (std::string_view name : TableSounds::clipNames()) {
        EXPECT_TRUE(audio.loaded(name)) << name;
        // The output has the clips' own rate and one channel, so conversion must leave the length
        // exactly as synthesised.
        EXPECT_EQ(audio.frames(name), TableSounds::synthesise(name).size()) << name;
    }
}

// Without sound hardware the game still asks for sounds: the requests are taken
// and nothing fails, whether the driver opens a stand-in device or none at all.
TEST_F(SdlAudioTest, InstalledPlayerTakesPlaysWithoutSoundHardware) {
    struct Case {
        const char* driver;
        bool device;
    };
    for (const Case c : {Case{"dummy", true}, Case{"no-such-driver", false}}) {
        // SDL reads this variable when its audio starts, so it has to be set before install.
        ScopedEnv env("SDL_AUDIODRIVER", c.driver);
        base::LogCapture log;
        SoundClips clips;
        TableSounds::registerClips(clips, (folder_ / "sounds").string());
        // A weak pointer watches the player's lifetime without extending it. The inner block drops
        // the test's own shared pointer, leaving the clips' player to keep the audio alive until
        // setPlayer({}) lets it go.
        std::weak_ptr<SdlAudio> held;
        {
            const std::shared_ptr<SdlAudio> audio = SdlAudio::install(clips);
            held = audio;
            EXPECT_EQ(audio->hasDevice(), c.device) << c.driver;
            EXPECT_EQ(audio->loaded(TableSounds::CARD), c.device) << c.driver;
            std::size_t noSound = 0;
            for (const base::LogLine& line : log.lines())
                noSound += line.level == base::LogLevel::Info && line.text.starts_with("SdlAudio :: no sound");
            EXPECT_EQ(noSound, c.device ? 0u : 1u) << c.driver;
        }
        clips.play(TableSounds::CARD);
        clips.play(TableSounds::BIG_WIN, 0.5f);
        EXPECT_EQ(clips.totalPlays(), 2) << c.driver;
        EXPECT_FALSE(held.expired()) << "the clips' player keeps the audio";
        clips.setPlayer({});
        EXPECT_TRUE(held.expired()) << c.driver;
    }
}

}  // namespace
}  // namespace engine
