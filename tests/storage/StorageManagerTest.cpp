/*
 * Checks how StorageManager turns the JSON documents shipped with the game into models, and how a
 * first start leaves a local copy of the dynamic ones. A fixture test writes documents with
 * ship(), calls start(), then compares the models with the shipped text and with the file that
 * localFile() names. The resources data root is shared by the whole process, so the fixture points
 * it at its own folder and resets it afterwards. Damaged documents go through one parameterized
 * test, and the last test uses a manager with no keys registered.
 */
#include "storage/StorageManager.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include <gtest/gtest.h>

#include "base/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "storage/BaccaratDataHandler.h"
#include "storage/SpecialsModel.h"

namespace halvorn::storage {
namespace {

namespace fs = std::filesystem;

const char* const SPECIALS = R"({"version": 2, "specials": {"a": {"start_time": 10, "end_time": 20, "tag": "2x_XP"}}})";

// Binary mode keeps line endings as written, so the comparisons cover the final newline too. A
// file that cannot be opened reads as an empty string, so a missing copy shows up as a failed
// comparison rather than an exception.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A temporary persistent data folder (with its preferences) and a temporary
// shipped-data folder that each test fills with the documents it needs.
class StorageManagerTest : public ::testing::Test {
protected:
    StorageManagerTest() : dataRoot(prefs.directory() / "shipped") {
        fs::create_directories(dataRoot);
        engine::Resources::setDataRoot(dataRoot);
    }
    // The body of a destructor runs before the members are destroyed, so the shared root stops
    // pointing into the temporary folder before prefs goes away.
    ~StorageManagerTest() override { engine::Resources::setDataRoot({}); }

    // Takes a path without its extension, which may include a sub-folder: "baccarat/knobs" becomes
    // shipped/baccarat/knobs.json. Shipping the same path again replaces the text. The stream is a
    // temporary, closed at the end of the statement, so the document is complete before the next
    // start() reads it.
    void ship(const std::string& path, const std::string& text) {
        fs::create_directories((dataRoot / path).parent_path());
        std::ofstream(dataRoot / (path + ".json"), std::ios::binary) << text;
    }

    // The key serves both as the document's name and as the argument of getData(). Which of the
    // two maps a key is in decides whether the first start copies its document.
    static DataPathMap staticKeys() { return {{"knobs", ModelType::of<KnobsModel>()}}; }
    static DataPathMap dynamicKeys() { return {{"specials", ModelType::of<SpecialsModel>()}}; }

    // Each call builds a separate manager over the same folders, so a second call within one test
    // stands for a later start of the game.
    std::unique_ptr<StorageManager> start(std::string resourcesPath = "") {
        auto manager = std::make_unique<StorageManager>(std::move(resourcesPath));
        manager->initialize(staticKeys(), dynamicKeys());
        return manager;
    }

    fs::path localFile(const std::string& key) const { return prefs.directory() / "config_files" / (key + ".txt"); }

    // Must stay declared before dataRoot: members are initialized in declaration order, and the
    // constructor derives dataRoot from prefs.directory().
    engine::ScopedPrefs prefs;
    fs::path dataRoot;
};

TEST_F(StorageManagerTest, TheFirstStartCopiesTheDynamicDocumentsOnceAndBuildsEveryModel) {
    ship("knobs", R"({"version": 5, "coupon": {"max": 2}})");
    ship("specials", SPECIALS);
    const auto manager = start();

    // The copy is not byte for byte the shipped text: it is parsed and written out again in
    // compact form with a newline added, so the expected value takes the same route.
    EXPECT_EQ(readFile(localFile("specials")), Json::parse(SPECIALS).dump() + "\n");
    EXPECT_FALSE(fs::exists(localFile("knobs")));  // only dynamic documents are copied
    EXPECT_EQ(manager->getKnobs().getMaximumCoupons(), 2);
    EXPECT_EQ(manager->getKnobs().version(), 5);
    // The cast gives null unless the object built for the key is a SpecialsModel, so this also
    // checks the type registered in dynamicKeys().
    const auto* specials = dynamic_cast<SpecialsModel*>(manager->getData("specials"));
    ASSERT_NE(specials, nullptr);
    EXPECT_EQ(specials->getData().getJsonDictionary("specials").getJsonDictionary("a").getString("tag", ""), "2x_XP");

    // A later start writes nothing, even when the shipped document changed; the
    // models always come from the shipped documents.
    ship("specials", R"({"version": 3})");
    const auto again = start();
    EXPECT_EQ(readFile(localFile("specials")), Json::parse(SPECIALS).dump() + "\n");
    EXPECT_EQ(again->getData("specials")->version(), 3);
}

TEST_F(StorageManagerTest, WithoutAShippedScheduleTheLocalFileIsTheBaseFile) {
    ship("knobs", "{}");
    // Created before start() because the missing document is reported while the manager
    // initializes.
    base::LogCapture log;
    const auto manager = start();
    EXPECT_EQ(readFile(localFile("specials")), "{\"version\":0}\n");
    EXPECT_TRUE(log.contains("Data Storing. Couldn't find file data/specials"));
    const DefaultModel* specials = manager->getData("specials");
    ASSERT_NE(specials, nullptr);
    EXPECT_EQ(specials->version(), 0);
    EXPECT_TRUE(specials->getData().getKeys().empty());
}

// Pointers handed out by getData() have to stay valid and keep their values, so a second load must
// neither replace a model nor refill it.
TEST_F(StorageManagerTest, LooksModelsUpByKeyAndLoadsOnlyOnce) {
    ship("knobs", R"({"coupon": {"max": 2}})");
    ship("specials", SPECIALS);
    const auto manager = start();
    EXPECT_EQ(manager->getData("never_registered"), nullptr);
    EXPECT_EQ(manager->getData("knobs"), &manager->getKnobs());

    DefaultModel* knobs = manager->getData("knobs");
    // The changed value makes a second read visible: 9 would appear in place of 2 even if the
    // model object itself were kept.
    ship("knobs", R"({"coupon": {"max": 9}})");
    manager->loadLocalState();
    EXPECT_EQ(manager->getData("knobs"), knobs);
    EXPECT_EQ(manager->getKnobs().getMaximumCoupons(), 2);
}

TEST_F(StorageManagerTest, AResourcesPathIsASubFolderOfTheShippedData) {
    ship("baccarat/knobs", R"({"coupon": {"max": 4}})");
    ship("baccarat/specials", SPECIALS);
    const auto manager = start("baccarat");
    EXPECT_EQ(manager->documentPath("knobs"), "baccarat/knobs");
    EXPECT_EQ(manager->getKnobs().getMaximumCoupons(), 4);
    // The local copy is named after the data key alone.
    EXPECT_EQ(readFile(localFile("specials")), Json::parse(SPECIALS).dump() + "\n");
}

// Damaged shipped documents: each still starts, gives an empty (default) model
// and logs why.
struct DocumentCase {
    // Also becomes the suffix of the test's name, so it must be unique and consist of characters
    // GoogleTest accepts there.
    const char* name;
    const char* key;                  // the damaged document; the other one is sound
    std::optional<std::string> text;  // none: not shipped
    // Only a part of the expected line, so a case can leave out details that follow, such as the
    // parser's own message.
    const char* logged;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the short name. Without
// it, a failure would show the raw bytes of the struct.
void PrintTo(const DocumentCase& c, std::ostream* out) { *out << c.name; }

class DamagedDocument : public StorageManagerTest, public ::testing::WithParamInterface<DocumentCase> {};

// Only one document is damaged per case and the other is sound, so the checks also show that the
// damage does not spread from one model to the other.
TEST_P(DamagedDocument, StartsWithTheModelAtItsDefaultsAndLogs) {
    const DocumentCase& c = GetParam();
    // Compared as a std::string because == on two const char pointers would compare addresses.
    const bool knobsDamaged = std::string(c.key) == "knobs";
    // No text leaves the document out altogether, which differs from KnobsEmpty, where a file of
    // zero length is shipped.
    if (c.text) {
        ship(c.key, *c.text);
    }
    ship(knobsDamaged ? "specials" : "knobs",
         knobsDamaged ? std::string(SPECIALS) : std::string(R"({"coupon": {"max": 2}})"));
    base::LogCapture log;
    const auto manager = start();
    const KnobsModel& knobs = manager->getKnobs();
    const DefaultModel* specials = manager->getData("specials");
    ASSERT_NE(specials, nullptr);
    const JsonDictionary schedule = specials->getData().getJsonDictionary("specials");
    if (knobsDamaged) {
        // A refused document gives up its valid fields as well: KnobsVersionNotInteger and
        // KnobsNestedTooDeep both contain a maximum of 2, yet the default of 6 is expected.
        EXPECT_EQ(knobs.getMaximumCoupons(), 6);
        EXPECT_EQ(knobs.getCouponsRefreshTime(), 40);
        EXPECT_FALSE(knobs.isPlayerCardEnabled());
        EXPECT_EQ(schedule.getKeys().size(), 1u);
    } else {
        EXPECT_EQ(knobs.getMaximumCoupons(), 2);
        // With an empty schedule the loop has nothing to check. In SpecialsWrongTypes entry "a"
        // has the start time "soon", which must read as the fallback 0.
        for (const std::string& id : schedule.getKeys()) {
            EXPECT_EQ(schedule.getJsonDictionary(id).getInt("start_time", 0), 0);
        }
    }
    // Checked after the reads above, so that lines logged while a property is read count as well
    // as those logged by start().
    EXPECT_TRUE(log.containsSubstring(c.logged)) << "no log line containing: " << c.logged;
    EXPECT_TRUE(fs::exists(localFile("specials")));
}

// The cases cover a missing file, text that does not parse, a root or property of the wrong type,
// and excessive nesting. KnobsNotJson closes only its inner object. The nested cases balance
// 100,000 opening brackets with as many closing ones, so the text is well formed and depth alone,
// against the limit of 64, is the reason for refusal.
INSTANTIATE_TEST_SUITE_P(
    Documents, DamagedDocument,
    ::testing::Values(
        DocumentCase{"KnobsMissing", "knobs", std::nullopt, "Data Storing. Couldn't find file data/knobs"},
        DocumentCase{"KnobsNotJson", "knobs", std::string("{\"coupon\": {\"max\": 2}"),
                     "Data Storing.LoadFromResourcers(\"knobs\"). Error: JsonParseError"},
        DocumentCase{"KnobsEmpty", "knobs", std::string(""),
                     "Data Storing.LoadFromResourcers(\"knobs\"). Error: JsonParseError"},
        DocumentCase{"KnobsNotAnObject", "knobs", std::string("[1, 2]"),
                     "Data Storing.LoadFromResourcers(\"knobs\"). Error: InvalidCastError"},
        DocumentCase{"KnobsVersionNotInteger", "knobs", std::string(R"({"version": "1.0", "coupon": {"max": 2}})"),
                     "the document's version \"1.0\" is not an integer"},
        DocumentCase{"KnobsWrongTypes", "knobs",
                     std::string(R"({"coupon": {"max": "two", "refresh": [40]}, "playercard": {"enabled": "maybe"}})"),
                     "Error trying to get property refresh"},
        DocumentCase{"KnobsNestedTooDeep", "knobs",
                     "{\"a\": " + std::string(100'000, '[') + std::string(100'000, ']') + ", \"coupon\": {\"max\": 2}}",
                     "data/knobs is nested deeper than 64 levels"},
        DocumentCase{"SpecialsMissing", "specials", std::nullopt, "Data Storing. Couldn't find file data/specials"},
        DocumentCase{"SpecialsNestedTooDeep", "specials",
                     "{\"specials\": {\"a\": " + std::string(100'000, '[') + std::string(100'000, ']') + "}, \"b\": 1}",
                     "data/specials is nested deeper than 64 levels"},
        DocumentCase{"SpecialsNotJson", "specials", std::string("specials: none"),
                     "Data Storing.LoadFromResourcers(\"specials\"). Error: JsonParseError"},
        DocumentCase{"SpecialsListNotObject", "specials", std::string(R"({"specials": [{"start_time": 1}]})"),
                     "Error trying to get property specials"},
        DocumentCase{"SpecialsWrongTypes", "specials",
                     std::string(R"({"specials": {"a": {"start_time": "soon", "end_time": null}}})"),
                     "Error trying to get property start_time"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StorageManagerTest, AFailedFirstRunCopyIsLoggedAndTheStartGoesOn) {
    ship("knobs", R"({"coupon": {"max": 2}})");
    ship("specials", SPECIALS);
    // A plain file already holding the folder's name keeps the folder from being created, so the
    // copy fails without any change to access rights.
    std::ofstream(prefs.directory() / "config_files") << "a file where the folder should be";
    base::LogCapture log;
    const auto manager = start();
    EXPECT_TRUE(log.containsSubstring("NOT AN ERROR --> Couldn't read data from local but everything is fine "));
    // The models are built from the shipped documents, so losing the local copy does not affect
    // them.
    EXPECT_EQ(manager->getKnobs().getMaximumCoupons(), 2);
    EXPECT_NE(manager->getData("specials"), nullptr);
}

TEST_F(StorageManagerTest, AFailedWriteIsLoggedAndReportedAsFalse) {
    const DataStoring storer;
    EXPECT_FALSE(storer.SaveData(nullptr, "specials"));
    const Json data = {{"version", 1}};
    base::LogCapture log;
    EXPECT_FALSE(storer.SaveData(&data, "specials"));  // the folder does not exist yet
    EXPECT_TRUE(log.contains("Data Storing.writeDataToFile(). Error: IOError"));
    // SaveData() does not create the folder itself. The same data is saved before and after this
    // call, so the folder is the only difference between failure and success.
    storer.CreateBaseDirectory();
    EXPECT_TRUE(storer.MainDirectoryExists());
    EXPECT_TRUE(storer.SaveData(&data, "specials"));
}

TEST_F(StorageManagerTest, TheShippedDocumentsBuildTheirModels) {
    engine::Resources::setDataRoot({});  // the game's own data folder
    base::LogCapture log;
    const auto manager = start();
    EXPECT_TRUE(log.lines().empty());
    const KnobsModel& knobs = manager->getKnobs();
    EXPECT_TRUE(knobs.isPlayerCardEnabled());
    EXPECT_GE(knobs.version(), 1);
    const auto* specials = dynamic_cast<SpecialsModel*>(manager->getData("specials"));
    ASSERT_NE(specials, nullptr);
    const JsonDictionary schedule = specials->getData().getJsonDictionary("specials");
    ASSERT_FALSE(schedule.getKeys().empty());
    for (const std::string& id : schedule.getKeys()) {
        const JsonDictionary special = schedule.getJsonDictionary(id);
        EXPECT_LT(special.getEpochInUTC("start_time"), special.getEpochInUTC("end_time")) << id;
        const std::string tag = special.getString("tag", "");
        // These are the only two tags accepted, so a schedule that introduces another one needs
        // this line extended.
        EXPECT_TRUE(tag == "2x_XP" || tag == "2x_Bonus_Collect") << id << ": " << tag;
    }
    // Checked a second time because reading a property of the wrong type is logged too, and the
    // loop has read the schedule since the first check.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(StorageManagerTest, TheDataHandlerHandsOutThePlayerKnobsSpecialsAndCardLevel) {
    ship("knobs", R"({"playercard": {"values": [{"amount": 25}, {"amount": 100}]}})");
    ship("specials", SPECIALS);
    const auto manager = start();
    Player player;
    // 24.01 lies below the first listed amount of 25 and must still give level 1, while a total of
    // 0 gives level 0.
    player.total_purchased = 24.01f;
    const BaccaratData::BaccaratDataHandler handler(*manager, player);
    EXPECT_EQ(&handler.getPlayer(), &player);
    EXPECT_EQ(&handler.getKnobs(), &manager->getKnobs());
    EXPECT_EQ(&handler.getSpecials(), manager->getData("specials"));
    EXPECT_EQ(handler.getCardLevel(), 1);
    // Changed after the handler was built: the next call has to see the new total, so the handler
    // must not keep a copy of the player or a level worked out earlier.
    player.total_purchased = 0.f;
    EXPECT_EQ(handler.getCardLevel(), 0);
}

TEST(StorageManagerWithoutModels, AnUnregisteredKnobsOrScheduleReadsAsEmpty) {
    StorageManager manager;
    Player player;
    const BaccaratData::BaccaratDataHandler handler(manager, player);
    // The capture begins after the handler exists, so the two messages expected below must come
    // from the getters and not from the constructor.
    base::LogCapture log;
    EXPECT_EQ(handler.getKnobs().getMaximumCoupons(), 6);
    EXPECT_TRUE(handler.getSpecials().getData().getKeys().empty());
    EXPECT_TRUE(log.containsSubstring("no knobs model"));
    EXPECT_TRUE(log.containsSubstring("no specials model"));
}

}  // namespace
}  // namespace halvorn::storage
