// Every window through the driver on the screens players hold: two phones
// upright, a large phone upright, a tablet upright and a phone on its side.
// For each label and touch area a window shows, measured on screen: text at
// least 11 pt high (cap height), touch areas at least 44 x 44 pt and on the
// screen, and no text over other text nor touch area half over another.
// On a phone's shape (the long side at least 1.6 times the short one) a point
// is a 390th of the short side, as on a phone 390 points wide, whatever its
// pixels; a tablet's screen is measured as one 820 points wide, which shows
// the same windows larger.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "engine/core/Preferences.h"
#include "rules/LevelTable.h"
#include "tests/apps/HeadlessGame.h"

namespace {

using nlohmann::json;

constexpr double MIN_CAP_POINTS = 11;
// A level past every feature's opening.
constexpr int OPEN_FEATURES_LEVEL = 12;
constexpr double MIN_TOUCH_POINTS = 44;
constexpr double PHONE_SHORT_SIDE_POINTS = 390;
constexpr double TABLET_SHORT_SIDE_POINTS = 820;
constexpr double PHONE_SHAPE = 1.6;
// Rounding of the layout to whole pixels.
constexpr double SLACK_PIXELS = 0.6;

struct Box {
    double x, y, w, h;
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    bool contains(const Box& o) const {
        return o.x >= x - SLACK_PIXELS && o.y >= y - SLACK_PIXELS && o.right() <= right() + SLACK_PIXELS &&
               o.bottom() <= bottom() + SLACK_PIXELS;
    }
    // Overlap of more than a sliver either way.
    bool overlaps(const Box& o) const {
        const double across = std::min(right(), o.right()) - std::max(x, o.x);
        const double down = std::min(bottom(), o.bottom()) - std::max(y, o.y);
        return across > 1 && down > 1;
    }
};

Box boxOf(const json& e) { return {e["x"], e["y"], e["width"], e["height"]}; }

// One thing a phone player would find wrong, and the parts (paths) it is about.
struct Fault {
    std::string text;
    std::vector<std::string> parts;
};

// A spot's drop region for chips on the felt (its name or one of its wings).
bool isSpot(const std::string& name) { return name.find("/Spots/") != std::string::npos; }

// What a phone player would find wrong with one window's layout report.
std::vector<Fault> faultsOf(const json& layout) {
    std::vector<Fault> faults;
    const double width = layout["screen"]["width"];
    const double height = layout["screen"]["height"];
    const double shortSide = std::min(width, height);
    const bool phone = std::max(width, height) >= PHONE_SHAPE * shortSide;
    const double point = shortSide / (phone ? PHONE_SHORT_SIDE_POINTS : TABLET_SHORT_SIDE_POINTS);
    const auto& texts = layout["texts"];
    for (const auto& t : texts) {
        const std::string name = t["name"];
        const std::string what = name + " \"" + t["text"].get<std::string>() + "\"";
        if (t["cap"].get<double>() + SLACK_PIXELS < MIN_CAP_POINTS * point)
            faults.push_back({what + ": text " + std::to_string(t["cap"].get<double>() / point) + " pt high", {name}});
        if (t["cut"] == true) faults.push_back({what + ": cut off by its panel or the screen", {name}});
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (boxOf(texts[i]).overlaps(boxOf(texts[j]))) {
                const std::string a = texts[i]["name"];
                const std::string b = texts[j]["name"];
                faults.push_back({a + " and " + b + ": text over text", {a, b}});
            }
    std::vector<const json*> touches;
    for (const auto& t : layout["touches"]) {
        const Box b = boxOf(t);
        // A blocker over the whole screen is meant to cover what lies below it.
        if (t["reached"] != true || (b.w >= width && b.h >= height)) continue;
        touches.push_back(&t);
        const std::string name = t["name"];
        if (std::min(b.w, b.h) + SLACK_PIXELS < MIN_TOUCH_POINTS * point)
            faults.push_back({name + ": touch area " + std::to_string(b.w / point) + " x " +
                                  std::to_string(b.h / point) + " pt",
                              {name}});
        if (!Box{0, 0, width, height}.contains(b)) faults.push_back({name + ": touch area off the screen", {name}});
    }
    for (std::size_t i = 0; i < touches.size(); ++i)
        for (std::size_t j = i + 1; j < touches.size(); ++j) {
            const Box a = boxOf(*touches[i]);
            const Box b = boxOf(*touches[j]);
            // One inside the other is a panel holding its buttons; half over each other is a mistap.
            // A spot holds no button: a button anywhere on its drop region takes chips meant for it.
            const bool onSpot = isSpot((*touches[i])["name"]) != isSpot((*touches[j])["name"]);
            if (a.overlaps(b) && (onSpot || (!a.contains(b) && !b.contains(a)))) {
                const std::string first = (*touches[i])["name"];
                const std::string second = (*touches[j])["name"];
                faults.push_back({first + " and " + second + ": touch areas over each other", {first, second}});
            }
        }
    return faults;
}

// A window: the driver lines that bring it up, the object whose subtree it
// draws, and the lines that take it away (lines apart by "; "). The table is
// the whole scene.
struct Window {
    const char* name;
    const char* open;
    const char* root;
    const char* close;
};

constexpr Window WINDOWS[] = {
    {"Table", "", "", ""},
    {"OutOfCredits", "open OutOfCredits", "OutOfCredits", "close OutOfCredits"},
    {"LevelUpPopup", "open LevelUpPopup", "LevelUpPopup", "close LevelUpPopup"},
    {"BigWin", "open BigWin", "BigWin", "close BigWin"},
    {"BonusPanel", "open BonusPanel", "BonusPanel", "close BonusPanel"},
    {"History", "tap HistoryButton", "HistoryClip", "tap HistoryClose"},
    {"Odds", "open Odds", "Odds", "close Odds"},
    {"SettingsWindow", "open SettingsWindow", "SettingsWindow", "close SettingsWindow"},
    // The store and what it opens over itself, turned with it on a phone held upright.
    {"Store", "tap CreditsButton", "StoreRoot", ""},
    {"StoreVipOffer", "tap VipHelpButton", "StoreVipOffer", "tap VipWindowClose"},
    {"PurchaseSheet", "tap StoreItem2", "PurchaseSheetPanel", ""},
    {"StoreReceipt", "tap PurchaseSheetBuy", "StoreReceipt", "tap ReceiptCollect"},
    {"StoreClosed", "open StoreClosed", "StoreClosed", "close StoreClosed"},
    {"StorePurchaseRefused", "open StorePurchaseRefused", "StorePurchaseRefused", "close StorePurchaseRefused"},
    {"StorePurchaseFailed", "advance 0.6; iap fail declined; tap StoreItem1",
     "StorePurchaseFailed", "tap PurchaseFailedClose; tap StoreClose"},
    {"WhaleRewardWindow", "open WhaleRewardWindow", "WhaleRewardWindow", "close WhaleRewardWindow"},
    {"WatchVideosPopup", "open WatchVideosPopup", "WatchVideosPopup", "close WatchVideosPopup"},
    {"EventsWindow", "open EventsWindow", "EventsWindow", "close EventsWindow"},
    {"GrantedItems", "open GrantedItems", "GrantedItems", "close GrantedItems"},
    {"GrantedItemsPlain", "open GrantedItemsPlain", "GrantedItemsPlain", "close GrantedItemsPlain"},
    {"NewAward", "open NewAward", "NewAward", "close NewAward"},
    {"ConsolationPopup", "open ConsolationPopup", "ConsolationPopup", "close ConsolationPopup"},
    {"BetTip", "open BetTip", "BetTip", "close BetTip"},
    {"DoubleBetTip", "open DoubleBetTip", "DoubleBetTip", "close DoubleBetTip"},
    {"Level5Message", "open Level5Message", "Level5Message", "close Level5Message"},
    {"Level5Gift", "open Level5Gift", "Level5Gift", "close Level5Gift"},
    {"OutOfChips", "open OutOfChips", "OutOfChips", "close OutOfChips"},
    {"BetAllPanel", "open BetAllPanel", "BetAllPanel", "close BetAllPanel"},
    {"Leaderboards", "open Leaderboards", "Leaderboards", "close Leaderboards"},
    {"LeaderboardWin", "open LeaderboardWin", "LeaderboardWin", "close LeaderboardWin"},
    {"Clubs", "open Clubs", "Clubs", "close Clubs"},
    {"ClubsDetails", "open Clubs; tap Clubs/Menu/SelectionPage/Plates/EventPlate/View", "Clubs", "close Clubs"},
    {"ClubsRank", "open Clubs; tap ClubsRanking", "Clubs", "close Clubs"},
    {"ClubsPoints", "open Clubs; tap ClubsPoints", "Clubs", "close Clubs"},
    {"Profile", "open Profile", "Profile", "close Profile"},
};

// Windows whose layout for that screen is not done yet, by screen: the walk
// still measures them and fails once one of them has nothing left to fix, so
// that it comes off this list. Every other window must pass.
const std::map<std::string, std::set<std::string>> NOT_YET_LAID_OUT = {};

// Parts of a window not yet laid out on the screens named, by the start of their
// path: a fault about such parts alone is reported, not failed, and a listed part
// with no fault left fails the walk, so that it comes off this list.
struct PartsNotYet {
    const char* window;
    std::set<std::string> sizes;
    std::vector<std::string> parts;
};

// On a phone on its side, the bonus box's captions, and the squeeze's one-time word, which
// has no room for its text at the readable size where no card or control lies.
const std::vector<PartsNotYet> PARTS_NOT_YET_LAID_OUT = {
    {"Table",
     {"844x390", "932x430"},
     {"UIRoot/Table/Hud/BonusButton/", "UIRoot/Table/Hands/SqueezeOffer/Text"}},
    {"TableWithEveryFeature", {"844x390", "932x430"}, {"UIRoot/Table/Hud/BonusButton/"}},
};

const std::vector<std::string>* partsNotYet(const std::string& window, const std::string& size) {
    for (const PartsNotYet& entry : PARTS_NOT_YET_LAID_OUT)
        if (window == entry.window && entry.sizes.count(size)) return &entry.parts;
    return nullptr;
}

bool startsWithOneOf(const std::string& path, const std::vector<std::string>& prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const std::string& prefix) { return path.rfind(prefix, 0) == 0; });
}

bool notYet(const std::string& window, const std::string& size) {
    const auto found = NOT_YET_LAID_OUT.find(window);
    return found != NOT_YET_LAID_OUT.end() && (found->second.count(size) || found->second.count("*"));
}

std::string joined(const std::vector<Fault>& faults) {
    std::ostringstream out;
    for (const Fault& f : faults) out << "\n  " << f.text;
    return out.str();
}

// The driver lines of "a; b; c".
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t to = std::min(text.find("; ", from), text.size());
        out.push_back(text.substr(from, to - from));
        from = to + 2;
    }
    return out;
}

class PhoneLayoutHeadlessTest : public testing::TestWithParam<const char*> {};

void judge(const std::string& window, const std::string& size, const json& layout) {
    ASSERT_EQ(layout["ok"], true) << window << " at " << size << ": " << layout.dump();
    std::vector<Fault> faults = faultsOf(layout);
    if (notYet(window, size)) {
        EXPECT_FALSE(faults.empty()) << window << " at " << size
                                     << " is laid out now: take it off the list of windows not yet laid out";
        std::printf("not yet laid out: %s at %s (%zu faults)\n", window.c_str(), size.c_str(), faults.size());
        return;
    }
    if (const std::vector<std::string>* parts = partsNotYet(window, size)) {
        const auto aboutListedParts = [parts](const Fault& f) {
            return std::all_of(f.parts.begin(), f.parts.end(),
                               [parts](const std::string& part) { return startsWithOneOf(part, *parts); });
        };
        for (const std::string& part : *parts) {
            const bool faulty = std::any_of(faults.begin(), faults.end(), [&](const Fault& f) {
                return aboutListedParts(f) &&
                       std::any_of(f.parts.begin(), f.parts.end(),
                                   [&](const std::string& named) { return named.rfind(part, 0) == 0; });
            });
            EXPECT_TRUE(faulty) << part << " in " << window << " at " << size
                                << " is laid out now: take it off the list of parts not yet laid out";
        }
        const auto listed = std::stable_partition(faults.begin(), faults.end(), [&](const Fault& f) { return !aboutListedParts(f); });
        std::printf("not yet laid out: parts of %s at %s (%zu faults)\n", window.c_str(), size.c_str(),
                    static_cast<std::size_t>(faults.end() - listed));
        faults.erase(listed, faults.end());
    }
    EXPECT_TRUE(faults.empty()) << window << " at " << size << ":" << joined(faults);
}

// Starts a game at `size`, played by `pointer`, and plays it to its first
// betting: past the launch ad and the tutorial, each measured by `judgeWindow`
// (its name and the driver's layout of it) while it shows.
template <class Judge>
void playToTheFirstBetting(Game& game, Judge judgeWindow) {
    ASSERT_TRUE(game.started());
    game.advanceUntil([](const json& s) { return s["scene"] == "Game"; }, 12);
    json s = game.advanceUntil([](const json& st) { return !st["ad"].is_null() || st["tutorial"] == true; }, 15);
    if (!s["ad"].is_null()) {
        game.send("advance 0.5");
        judgeWindow("AdOverlay", game.send("layout AdOverlay"));
        game.send("tap AdClose");
    }
    s = game.advanceUntil([](const json& st) { return st["tutorial"] == true; }, 15);
    ASSERT_EQ(s["tutorial"], true);
    game.send("advance 0.5");
    judgeWindow("Tutorial", game.send("layout Tutorial"));
    for (int tries = 0; tries < 20 && game.state()["tutorial"] == true; ++tries) {
        game.send("tap TutorialNext");
        game.send("advance 0.4");
    }
    game.advanceUntil([](const json& st) { return st["betting_disabled"] == false; }, 5);
}

std::vector<std::string> gameArguments(const std::filesystem::path& dir, const std::string& size, const char* pointer) {
    return {"--headless", "--data-dir", dir.string(), "--seed", "5", "--utc", "2024-03-01T12:00:00Z", "--size",
            size, "--pointer", pointer};
}

TEST_P(PhoneLayoutHeadlessTest, EveryWindowIsReadableAndAFingertipWide) {
    const std::string size = GetParam();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("baccarat-phone-" + std::to_string(::getpid()) + "-" + size);
    std::filesystem::remove_all(dir);
    // Every screen walked is a phone's or a tablet's, played by touch.
    Game game(gameArguments(dir, size, "touch"));
    playToTheFirstBetting(game, [&](const std::string& window, const json& layout) { judge(window, size, layout); });
    if (HasFatalFailure()) return;
    for (const Window& w : WINDOWS) {
        for (const std::string& line : lines(w.open)) {
            const json opened = game.send(line);
            ASSERT_EQ(opened["ok"], true) << w.name << ": " << line << ": " << opened.dump();
            game.send("advance 0.3");
        }
        game.send("advance 0.6");
        judge(w.name, size, game.send(*w.root ? std::string("layout ") + w.root : std::string("layout")));
        for (const std::string& line : lines(w.close)) game.send(line);
        game.send("advance 0.4");
    }
    game.send("quit");
    EXPECT_EQ(game.exitCode(), 0);
    std::filesystem::remove_all(dir);
}

// The table of a player far enough on for every feature's button (the ranks,
// the clubs, the events, free credits, the bet on everything unlocked), which
// a new player's walk does not show, on a phone on its side.
class OpenFeaturesHeadlessTest : public testing::TestWithParam<const char*> {};

TEST_P(OpenFeaturesHeadlessTest, TheTableWithEveryFeatureOpenIsReadableAndAFingertipWide) {
    const std::string size = GetParam();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("baccarat-features-" + std::to_string(::getpid()) + "-" + size);
    std::filesystem::remove_all(dir);
    {
        // A first session makes the player's record; the next starts from it, far on.
        Game first(gameArguments(dir, size, "touch"));
        playToTheFirstBetting(first, [](const std::string&, const json&) {});
        if (HasFatalFailure()) return;
        first.send("quit");
        ASSERT_EQ(first.exitCode(), 0);
    }
    {
        engine::Preferences prefs(dir / engine::Preferences::FILE_NAME);
        prefs.setInt("player_level", OPEN_FEATURES_LEVEL);
        prefs.setString("player_experience", std::to_string(LevelTable::xpNeededForLevel(OPEN_FEATURES_LEVEL) - 1));
        ASSERT_TRUE(prefs.save());
    }
    Game game(gameArguments(dir, size, "touch"));
    ASSERT_TRUE(game.started());
    game.passLaunchScreens();
    game.advanceUntil([](const json& s) { return s["window"].is_null() && s["ad"].is_null(); }, 10);
    game.send("advance 1");
    for (const char* button : {"LeaderboardsButton", "ClubsButton", "EventsButton", "EarnMoreButton"})
        EXPECT_EQ(game.send(std::string("find ") + button)["active"], true) << button;
    judge("TableWithEveryFeature", size, game.send("layout"));
    game.send("quit");
    EXPECT_EQ(game.exitCode(), 0);
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Sideways, OpenFeaturesHeadlessTest, testing::Values("844x390", "932x430"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The upright table during a happy hour, whose badge a new player's walk at noon does
// not show: the badge's text (the longer of the shipped hours' names) at the readable
// size, on the screen and clear of the rest of the table.
class HappyHourTableHeadlessTest : public testing::TestWithParam<const char*> {};

// Half an hour into the first happy hour of the shipped schedule with this tag, in UTC.
std::string insideShippedHappyHour(const std::string& tag) {
    std::ifstream file(std::string(BACCARAT_SOURCE_DATA_DIR) + "/specials.json");
    const json document = json::parse(file);
    for (const auto& [key, entry] : document["specials"].items())
        if (entry["tag"] == tag)
            return base::DateTime(base::DateTime::UNIX_EPOCH_TICKS +
                                      (entry["start_time"].get<long long>() + 1800) * 10'000'000LL,
                                  base::DateTimeKind::Utc)
                .toRoundTripString();
    return "";
}

TEST_P(HappyHourTableHeadlessTest, TheBadgeIsReadableOnTheTable) {
    const std::string size = GetParam();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("baccarat-happyhour-" + std::to_string(::getpid()) + "-" + size);
    std::filesystem::remove_all(dir);
    // The schedule's hours are local; the game's zone is UTC here.
    ::setenv("TZ", "UTC", 1);
    const std::string inside = insideShippedHappyHour("2x_Bonus_Collect");
    ASSERT_FALSE(inside.empty());
    Game game({"--headless", "--data-dir", dir.string(), "--seed", "5", "--utc", inside, "--size", size, "--pointer",
               "touch"});
    playToTheFirstBetting(game, [](const std::string&, const json&) {});
    if (HasFatalFailure()) return;
    game.send("advance 1");
    ASSERT_EQ(game.state()["happy_hour"], "2x Bonus Collect!");
    ASSERT_EQ(game.send("find HappyHourBadge")["active"], true);
    judge("TableInAHappyHour", size, game.send("layout"));
    game.send("quit");
    EXPECT_EQ(game.exitCode(), 0);
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Upright, HappyHourTableHeadlessTest, testing::Values("360x800", "390x844", "1080x2400"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// A desktop window played with a mouse keeps the wide table's own places. Its
// buttons, whose areas are still a fingertip wide, lie on no spot's drop region
// either, but for those below (by the start of their path), which wait for room
// of their own: the walk fails once one of them is clear of the spots.
const std::vector<std::string> DESKTOP_BUTTONS_NOT_YET_OFF_THE_SPOTS = {
    // Between the Player pair box and the Player band, and over the pair box's top.
    "UIRoot/Table/Hud/BuyMoreButton", "UIRoot/Table/Hud/ProfileButton",
    // Over the Banker pair box's top and the Banker band's bottom.
    "UIRoot/Table/Hud/SettingsButton", "UIRoot/Table/Controls/BetAllButton"};

class DesktopTableHeadlessTest : public testing::TestWithParam<const char*> {};

TEST_P(DesktopTableHeadlessTest, NoButtonLiesOnASpot) {
    const std::string size = GetParam();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("baccarat-desktop-" + std::to_string(::getpid()) + "-" + size);
    std::filesystem::remove_all(dir);
    Game game(gameArguments(dir, size, "mouse"));
    playToTheFirstBetting(game, [](const std::string&, const json&) {});
    if (HasFatalFailure()) return;
    const json layout = game.send("layout");
    ASSERT_EQ(layout["ok"], true) << layout.dump();
    std::vector<Fault> onSpots;
    for (const Fault& f : faultsOf(layout))
        if (std::any_of(f.parts.begin(), f.parts.end(), isSpot)) onSpots.push_back(f);
    for (const std::string& button : DESKTOP_BUTTONS_NOT_YET_OFF_THE_SPOTS) {
        const auto isButton = [&](const std::string& part) { return part.rfind(button, 0) == 0; };
        const auto listed = std::remove_if(onSpots.begin(), onSpots.end(), [&](const Fault& f) {
            return std::any_of(f.parts.begin(), f.parts.end(), isButton);
        });
        EXPECT_NE(listed, onSpots.end()) << button << " at " << size
                                         << " is off the spots now: take it off the list of those not yet";
        onSpots.erase(listed, onSpots.end());
    }
    EXPECT_TRUE(onSpots.empty()) << "at " << size << ":" << joined(onSpots);
    game.send("quit");
    EXPECT_EQ(game.exitCode(), 0);
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Windows, DesktopTableHeadlessTest, testing::Values("1280x720", "1920x1080"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

INSTANTIATE_TEST_SUITE_P(Screens, PhoneLayoutHeadlessTest,
                         testing::Values("360x800", "390x844", "1080x2400", "820x1180", "844x390", "932x430"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
