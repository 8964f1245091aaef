// The language and sound choices of the settings window, played through the
// driver: Portuguese shows at once and after a restart on the same data
// folder, and the sound switch holds too.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "HeadlessGame.h"

namespace {

using nlohmann::json;

// Runs whole games headless and reads the language, the sound switch and the labels back as JSON.
// The launch helper starts a Game and brings it to an unlocked table with no window open; the
// tests then tap objects by name, advance the game's time so that the taps take effect, and check
// the state, labels and stored preferences. Launches within a test use the fixture's one data
// folder, which is how a second launch can find what the first one saved.
class LanguageHeadlessTest : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side out of each other's folder.
    // Removing it first matters when an id comes round again, as saved preferences would change
    // the starting language.
    LanguageHeadlessTest()
        : dir(std::filesystem::temp_directory_path() / ("baccarat-language-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir);
    }
    ~LanguageHeadlessTest() override { std::filesystem::remove_all(dir); }

    // The default of "en" keeps the host's own locale out of the result. A failed start is
    // recorded with EXPECT, since ASSERT cannot be used in a function that returns a value.
    std::unique_ptr<Game> launch(const std::string& deviceLanguage = "en") {
        auto game = std::make_unique<Game>(
            std::vector<std::string>{"--headless", "--data-dir", dir.string(), "--seed", "3"}, "/dev/null",
            deviceLanguage);
        EXPECT_TRUE(game->started());
        game->passLaunchScreens();
        game->advanceUntil([](const json& s) { return s["window"].is_null() && s["locked"] == false; }, 10);
        return game;
    }

    static json labels(Game& game, const std::string& name) { return game.send("find " + name)["labels"]; }

    std::filesystem::path dir;
};

TEST_F(LanguageHeadlessTest, PortugueseChosenInTheSettingsShowsAtOnceAndAfterARestart) {
    {
        // The inner scope destroys this game before the second launch opens the same folder.
        auto game = launch();
        json s = game->state();
        EXPECT_EQ(s["language"], "en");
        EXPECT_EQ(s["deal_button"]["label"], "DEAL");
        EXPECT_EQ(game->send("tap SettingsButton")["object"], "SettingsButton");
        game->send("advance 0.5");
        EXPECT_EQ(game->state()["window"], "SettingsWindow");
        EXPECT_EQ(labels(*game, "SettingsWindow")[0], "SETTINGS");
        EXPECT_EQ(game->send("tap LanguageOption_pt")["object"], "LanguageOption_pt");
        // Short enough that the window is still open for the title check below; 0.3 later, 0.4
        // after the tap, it has to be gone.
        game->send("advance 0.1");
        s = game->state();
        EXPECT_EQ(s["language"], "pt");
        EXPECT_EQ(s["deal_button"]["label"], "DAR");
        EXPECT_EQ(labels(*game, "SettingsWindow")[0], "AJUSTES") << "the open window changes with it";
        game->send("advance 0.3");
        EXPECT_TRUE(game->state()["window"].is_null())
            << "the picker closes its window a moment after a choice";
        EXPECT_EQ(game->send("pref i18n")["value"], "pt");
        EXPECT_EQ(game->send("pref Language")["value"], "pt");

        // The picker closed the window, so it must be opened again to reach the sound switch.
        EXPECT_EQ(game->send("tap SettingsButton")["object"], "SettingsButton");
        game->send("advance 0.5");
        EXPECT_EQ(game->send("tap SoundToggle")["object"], "SoundToggle");
        EXPECT_EQ(game->state()["sound"], false);
        // The preference stores the switch as a number, while the state reports it as a boolean.
        EXPECT_EQ(game->send("pref sound")["value"], 0);
        game->send("quit");
        EXPECT_EQ(game->exitCode(), 0);
    }
    // Launched with "en" again, so Portuguese here can come only from the saved pick.
    auto game = launch();
    const json s = game->state();
    EXPECT_EQ(s["language"], "pt");
    EXPECT_EQ(s["deal_button"]["label"], "DAR");
    EXPECT_EQ(s["sound"], false);
    EXPECT_EQ(labels(*game, "TotalBetCaption")[0], "APOSTA");
    EXPECT_EQ(game->send("tap SettingsButton")["object"], "SettingsButton");
    game->send("advance 0.5");
    EXPECT_EQ(labels(*game, "LanguageOption_pt")[0], "Português");
    const json window = labels(*game, "SettingsWindow");
    EXPECT_NE(std::find(window.begin(), window.end(), "Versão 0.0"), window.end()) << window.dump();
}

TEST_F(LanguageHeadlessTest, TheDevicesLanguageChoosesTheTableUntilThePlayerPicksOne) {
    struct Case {
        const char* device;
        const char* language;
        const char* deal;
        const char* totalBet;
    };
    // Region and encoding must not matter: "pt_BR.UTF-8" gives "pt", and "zh_SG", without an
    // encoding, gives the same table as "zh_CN.UTF-8".
    const Case cases[] = {
        {"en_US.UTF-8", "en", "DEAL", "TOTAL BET"},
        {"pt_BR.UTF-8", "pt", "DAR", "APOSTA"},
        {"es_MX.UTF-8", "es", "REPARTIR", "APUESTA"},
        {"zh_CN.UTF-8", "zh-Hans", "发牌", "总下注"},
        {"zh_SG", "zh-Hans", "发牌", "总下注"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        // The previous case's game is already destroyed at the end of its loop pass, so its folder
        // can go and this case starts without preferences.
        std::filesystem::remove_all(dir);
        auto game = launch(c.device);
        const json s = game->state();
        EXPECT_EQ(s["language"], c.language);
        EXPECT_EQ(s["deal_button"]["label"], c.deal);
        EXPECT_EQ(labels(*game, "TotalBetCaption")[0], c.totalBet);
        // A null tells a language taken from the device from a picked one, which is written under
        // this key.
        EXPECT_TRUE(game->send("pref i18n")["value"].is_null()) << "the device's language is only a request";
        game->send("quit");
    }

    // A pick in the picker holds over the device's language after a restart.
    std::filesystem::remove_all(dir);
    {
        auto game = launch("pt_BR.UTF-8");
        EXPECT_EQ(game->send("tap SettingsButton")["object"], "SettingsButton");
        game->send("advance 0.5");
        EXPECT_EQ(labels(*game, "LanguageOption_zh-Hans")[0], "简体中文") << "each language in its own name";
        EXPECT_EQ(labels(*game, "LanguageOption_es")[0], "Español");
        EXPECT_EQ(game->send("tap LanguageOption_zh-Hans")["object"], "LanguageOption_zh-Hans");
        game->send("advance 0.5");
        EXPECT_EQ(game->state()["deal_button"]["label"], "发牌");
        game->send("quit");
        EXPECT_EQ(game->exitCode(), 0);
    }
    // The device alone would give "pt", so "zh-Hans" shows that the saved pick wins.
    auto game = launch("pt_BR.UTF-8");
    EXPECT_EQ(game->state()["language"], "zh-Hans");
    EXPECT_EQ(game->state()["deal_button"]["label"], "发牌");
}

}  // namespace
