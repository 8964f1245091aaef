/*
 * Checks the base model's reading of a document's version and the factory that picks a model type
 * by key. A version that is present but unusable makes the model drop its document, while a
 * missing one counts as 0. The factory tests then show that a registered key gives its own type,
 * any other key a plain model, and that the model shares the caller's document.
 */
#include "storage/ModelFactory.h"

#include <gtest/gtest.h>

#include "base/Log.h"
#include "storage/KnobsModel.h"
#include "storage/SpecialsModel.h"

namespace halvorn::storage {
namespace {

struct VersionCase {
    const char* document;  // null: the document is missing
    int version;
    bool documentKept;
};

// Streaming a null character pointer is undefined, so the missing document gets a text of its own.
void PrintTo(const VersionCase& c, std::ostream* out) { *out << (c.document ? c.document : "(missing)"); }

class ModelVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(ModelVersion, AnIntegerVersionIsReadAndAnyOtherMakesTheDocumentUnusable) {
    const VersionCase& c = GetParam();
    base::LogCapture log;
    const DefaultModel model(c.document ? std::make_shared<Json>(Json::parse(c.document)) : nullptr);
    EXPECT_EQ(model.version(), c.version);
    EXPECT_EQ(model.hasDocument(), c.documentKept);
    // A missing document is not an error and stays silent; the complaint belongs to one that was
    // given and turned down.
    EXPECT_EQ(log.containsSubstring("is not an integer; the document is ignored"), c.document && !c.documentKept);
    if (!c.documentKept) {
        // Once the document is dropped its other entries go too, so "a" can no longer be read.
        EXPECT_TRUE(model.getData().getKeys().empty());
        EXPECT_EQ(model.getVersion(), "0");
    }
}

// Whole numbers are accepted as numbers or as text, negative ones included. The value 99999999999
// is whole but beyond the 2,147,483,647 a 32-bit int can hold, so it is refused like 1.5.
INSTANTIATE_TEST_SUITE_P(Documents, ModelVersion,
                         ::testing::Values(VersionCase{nullptr, 0, false}, VersionCase{R"({})", 0, true},
                                           VersionCase{R"({"version": 3, "a": 1})", 3, true},
                                           VersionCase{R"({"version": "4"})", 4, true},
                                           VersionCase{R"({"version": -1})", -1, true},
                                           VersionCase{R"({"version": 1.5, "a": 1})", 0, false},
                                           VersionCase{R"({"version": "two", "a": 1})", 0, false},
                                           VersionCase{R"({"version": null})", 0, false},
                                           VersionCase{R"({"version": 99999999999})", 0, false},
                                           VersionCase{R"({"version": [1]})", 0, false}));

TEST(ModelFactory, BuildsTheRegisteredTypeAndAPlainModelForOtherKeys) {
    ModelFactory factory;
    factory.AddDataType("factory_test_knobs", ModelType::of<KnobsModel>());
    const auto data = std::make_shared<Json>(Json::parse(R"({"version": 2, "coupon": {"max": 1}})"));
    const auto built = factory.getNewModel("factory_test_knobs", data);
    const auto* knobs = dynamic_cast<const KnobsModel*>(built.get());
    ASSERT_NE(knobs, nullptr);
    EXPECT_EQ(knobs->getMaximumCoupons(), 1);
    EXPECT_EQ(knobs->version(), 2);

    const auto plain = factory.getNewModel("factory_test_unregistered", data);
    EXPECT_EQ(dynamic_cast<const KnobsModel*>(plain.get()), nullptr);
    EXPECT_EQ(plain->version(), 2);
}

TEST(ModelFactory, TheModelSharesTheDocumentItWasBuiltFrom) {
    ModelFactory factory;
    const auto data = std::make_shared<Json>(Json::parse(R"({"a": 1})"));
    const auto model = factory.getNewModel("factory_test_unregistered", data);
    (*data)["b"] = 2;
    // The entry was added after the model was built, so finding it shows that no copy was taken.
    EXPECT_EQ(model->getData().getInt("b", 0), 2);
}

TEST(ModelFactory, RegisteringAKeyAgainWithAnotherTypeIsLoggedAndTheLastTypeWins) {
    ModelFactory factory;
    base::LogCapture log;
    factory.AddDataType("factory_test_twice", ModelType::of<KnobsModel>());
    factory.AddDataType("factory_test_twice", ModelType::of<KnobsModel>());
    // Registering the same type twice is harmless and silent; only the change of type below is
    // logged.
    EXPECT_TRUE(log.lines().empty());
    factory.AddDataType("factory_test_twice", ModelType::of<SpecialsModel>());
    EXPECT_TRUE(log.containsSubstring("factory_test_twice was registered with another model type"));
    EXPECT_NE(dynamic_cast<SpecialsModel*>(factory.getNewModel("factory_test_twice", nullptr).get()), nullptr);
}

}  // namespace
}  // namespace halvorn::storage
