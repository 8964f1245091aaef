#include "art/ProceduralArt.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/render/EventDelivery.h"
#include "engine/core/Engine.h"
#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "engine/render/PngWriter.h"
#include "art/SampleTableFrame.h"

namespace engine {
namespace {

// One back end for the whole suite: painting the art takes a moment.
class SdlBackendTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        backend_ = new SdlBackend(SdlBackend::Options::headless(ProceduralArt::painters()));
        backend_->loadAllArt();
    }
    static void TearDownTestSuite() { delete backend_; }

    static RgbaImage draw(const DrawList& list) { return backend_->drawOffscreen(list, 1280, 720); }
    static Rgba at(const RgbaImage& image, int x, int y) {
        const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
        return Rgba{p[0], p[1], p[2], p[3]};
    }
    static SdlBackend* backend_;
};
SdlBackend* SdlBackendTest::backend_ = nullptr;

TEST_F(SdlBackendTest, FillsBlendAndClipsNestAndPop) {
    DrawList list;
    list.setClearColor(Rgba{0, 0, 0, 255});
    list.pushClip(PixelRect{100, 100, 200, 200});
    list.pushClip(PixelRect{250, 250, 200, 200});  // the intersection is 250..300
    list.fill(PixelRect{0, 0, 1280, 720}, Rgba{255, 0, 0, 255});
    list.popClip();
    list.fill(PixelRect{0, 0, 1280, 720}, Rgba{0, 0, 255, 128});  // clipped to 100..300
    list.popClip();
    list.fill(PixelRect{600, 600, 10, 10}, Rgba{0, 255, 0, 255});
    RgbaImage image = draw(list);
    EXPECT_NEAR(at(image, 275, 275).r, 127, 2);  // red, then half blue over it
    EXPECT_GT(at(image, 275, 275).b, 120);
    EXPECT_EQ(at(image, 240, 240).r, 0);    // outside the inner clip
    EXPECT_GT(at(image, 240, 240).b, 120);
    EXPECT_EQ(at(image, 310, 310), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(at(image, 605, 605).g, 255);  // after both pops nothing is clipped
}

TEST_F(SdlBackendTest, SpritesAreTintedStretchedAndSliced) {
    DrawList list;
    list.sprite("ui", "white", PixelRect{10, 10, 100, 50}, Rgba{255, 0, 0, 255});
    list.sprite("ui", "white", PixelRect{200, 10, 100, 50}, Rgba{255, 255, 255, 128});
    // A sliced frame keeps its rounded corners however large it is drawn.
    list.sprite(SpriteCommand{"ui", "box_fill", PixelRect{400, 100, 600, 400}, Rgba{255, 255, 255, 255}, 0, true, false});
    RgbaImage image = draw(list);
    EXPECT_EQ(at(image, 60, 35), (Rgba{255, 0, 0, 255}));
    EXPECT_NEAR(at(image, 250, 35).g, 128, 2);
    EXPECT_EQ(at(image, 700, 300), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(at(image, 401, 101).r, 0);    // the corner is cut round, not stretched square
    EXPECT_EQ(at(image, 700, 101).r, 255);  // the top edge is straight

    // At fractional places and sizes (a scaled screen) its pieces still meet: no seam of
    // the colour below runs between two of them.
    for (const PixelRect box : {PixelRect{20.4f, 560.6f, 203.3f, 120.5f}, PixelRect{300.7f, 560.2f, 199.6f, 119.7f},
                                PixelRect{600.5f, 560.5f, 211.1f, 121.1f}}) {
        DrawList one;
        one.setClearColor(Rgba{0, 0, 0, 255});
        one.sprite(SpriteCommand{"ui", "box_fill", box, Rgba{255, 255, 255, 255}, 0, true, false});
        const RgbaImage shown = draw(one);
        const int y = static_cast<int>(box.y + box.h / 2);
        for (int x = static_cast<int>(box.x) + 2; x < static_cast<int>(box.x + box.w) - 2; ++x)
            ASSERT_EQ(at(shown, x, y).r, 255) << "x " << x << " in a box at " << box.x;
    }
}

// Sprites far larger than the picture (a popup's dim reaching past every edge) are drawn from
// their visible part: a copy of the whole would cost 4000 × 4000 pixels at every change of alpha.
TEST_F(SdlBackendTest, SpritesLargerThanThePictureDrawOnlyWhatShows) {
    DrawList list;
    list.setClearColor(Rgba{200, 200, 200, 255});
    list.pushClip(PixelRect{0, 0, 640, 720});
    // A plain sliced sprite of one colour, over the whole picture and beyond, clipped to its left half.
    list.sprite(SpriteCommand{"ui", "white", PixelRect{-1360, -1640, 4000, 4000}, Rgba{0, 0, 0, 128}, 0, true, false});
    list.popClip();
    // A picture (the felt) twice the picture's size, half of it off the left and top edges.
    list.pushClip(PixelRect{0, 600, 1280, 120});
    list.sprite("table", "felt", PixelRect{-1280, -720, 2560, 1440}, Rgba{255, 255, 255, 255});
    list.popClip();
    RgbaImage image = draw(list);
    EXPECT_NEAR(at(image, 10, 10).r, 100, 2);      // grey, half dimmed
    EXPECT_NEAR(at(image, 639, 300).g, 100, 2);
    EXPECT_EQ(at(image, 641, 300), (Rgba{200, 200, 200, 255}));  // outside the clip
    // The felt covers its clipped strip edge to edge, in its own green, not the grey behind.
    for (int x : {0, 640, 1279}) {
        const Rgba felt = at(image, x, 700);
        EXPECT_GT(felt.g, felt.r) << x;
        EXPECT_NE(felt, (Rgba{200, 200, 200, 255})) << x;
    }
    EXPECT_EQ(at(image, 640, 500), (Rgba{200, 200, 200, 255}));

    // Drawn smaller than the logical size, the visible part is still the whole picture.
    DrawList dim;
    dim.setClearColor(Rgba{200, 200, 200, 255});
    dim.sprite(SpriteCommand{"ui", "white", PixelRect{-1360, -1640, 4000, 4000}, Rgba{0, 0, 0, 128}, 0, true, false});
    RgbaImage half = backend_->drawOffscreen(dim, 640, 360);
    EXPECT_NEAR(at(half, 10, 10).r, 100, 2);
    EXPECT_NEAR(at(half, 630, 350).r, 100, 2);
}

TEST_F(SdlBackendTest, RadialFillsShowTheSweptShareOnly) {
    // A 200-pixel square from (100, 100): where its quarters are.
    const int left = 150, right = 250, top = 150, bottom = 250;
    struct Case {
        const char* name;
        RadialFill fill;
        float amount;
        bool counterClockwise;
        std::vector<std::pair<int, int>> shown;
        std::vector<std::pair<int, int>> hidden;
    };
    const Case cases[] = {
        {"whole turn, a quarter: from twelve to three", RadialFill::Whole, 0.25f, false, {{right, top}},
         {{left, top}, {right, bottom}, {left, bottom}}},
        {"whole turn the other way: from twelve back to nine", RadialFill::Whole, 0.25f, true, {{left, top}},
         {{right, top}, {right, bottom}}},
        {"whole turn, three quarters", RadialFill::Whole, 0.75f, false, {{right, top}, {right, bottom}, {left, bottom}},
         {{left, top}}},
        {"half turn about the bottom edge, half of it: the left half", RadialFill::Half, 0.5f, false,
         {{130, 200}, {left, 120}}, {{270, 200}, {right, 120}}},
        {"quarter turn about the bottom-left corner, half: above the diagonal", RadialFill::Quarter, 0.5f, false,
         {{120, 120}, {200, 130}}, {{280, 280}, {280, 200}}},
        {"all of it", RadialFill::Whole, 1.0f, false, {{left, top}, {right, bottom}}, {}},
        {"none of it", RadialFill::Whole, 0.0f, false, {}, {{left, top}, {right, bottom}}},
    };
    for (const Case& c : cases) {
        DrawList list;
        list.setClearColor(Rgba{0, 0, 0, 255});
        SpriteCommand ring{"ui", "white", PixelRect{100, 100, 200, 200}, Rgba{255, 0, 0, 255}, 0, false, false};
        ring.radial = c.fill;
        ring.radialAmount = c.amount;
        ring.radialCounterClockwise = c.counterClockwise;
        list.sprite(ring);
        RgbaImage image = draw(list);
        for (auto [x, y] : c.shown) EXPECT_EQ(at(image, x, y), (Rgba{255, 0, 0, 255})) << c.name << " at " << x << "," << y;
        for (auto [x, y] : c.hidden) EXPECT_EQ(at(image, x, y), (Rgba{0, 0, 0, 255})) << c.name << " at " << x << "," << y;
        EXPECT_EQ(at(image, 50, 50), (Rgba{0, 0, 0, 255})) << c.name;  // nothing outside the square
    }
}

TEST_F(SdlBackendTest, MissingSpritesAreReportedOnceAndWrongAtlasesStillDraw) {
    base::LogCapture log;
    DrawList list;
    list.sprite("ui", "no_such_sprite", PixelRect{0, 0, 10, 10});
    list.sprite("ui", "no_such_sprite", PixelRect{0, 0, 10, 10});
    list.sprite("table", "white", PixelRect{20, 20, 10, 10});  // lives in "ui"
    RgbaImage image = draw(list);
    draw(list);
    EXPECT_EQ(log.count("SdlBackend :: Sprite no_such_sprite does not exist in atlas ui"), 1u);
    EXPECT_EQ(at(image, 25, 25), (Rgba{255, 255, 255, 255}));
}

TEST_F(SdlBackendTest, TextIsAlignedInItsBox) {
    auto litColumns = [&](TextAlign align) {
        DrawList list;
        list.text(TextCommand{"BANKER", PixelRect{100, 100, 600, 60}, 32, FontFace::Bold, align,
                              Rgba{255, 255, 255, 255}, TextEffect::None, {}});
        RgbaImage image = draw(list);
        int first = -1, last = -1;
        for (int x = 0; x < 1280; ++x) {
            for (int y = 100; y < 160; ++y) {
                if (at(image, x, y).r > 128) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
            }
        }
        return std::pair{first, last};
    };
    auto left = litColumns(TextAlign::Left);
    auto centre = litColumns(TextAlign::Center);
    auto right = litColumns(TextAlign::Right);
    EXPECT_NEAR(left.first, 100, 4);
    EXPECT_NEAR(right.second, 700, 4);
    EXPECT_NEAR((centre.first + centre.second) / 2.0, 400, 4);
    EXPECT_GT(left.second - left.first, 100);  // drawn at the asked size, not a smudge
}

TEST_F(SdlBackendTest, MetricsComeFromTheAtlasesAndFonts) {
    EXPECT_EQ(backend_->spriteSize("chips", "chip_green_num"), (PixelSize{84, 84}));
    EXPECT_EQ(backend_->spriteSize("chips", "nothing"), std::nullopt);
    EXPECT_EQ(backend_->spriteSize("nowhere", "felt"), std::nullopt);
    auto names = backend_->spriteNames("ui");
    EXPECT_NE(std::find(names.begin(), names.end(), "red_dot"), names.end());
    EXPECT_TRUE(backend_->spriteNames("nowhere").empty());
    PixelSize small = backend_->measureText("1,000", FontFace::Bold, 16);
    PixelSize large = backend_->measureText("1,000", FontFace::Bold, 32);
    EXPECT_GT(small.width, 20);
    EXPECT_NEAR(large.width, small.width * 2, small.width * 0.25);
}

TEST_F(SdlBackendTest, MetricsAskedBeforeTheArtIsPaintedPaintItFirst) {
    SdlBackend fresh(SdlBackend::Options::headless(ProceduralArt::painters()));
    EXPECT_FALSE(fresh.artLoaded());
    EXPECT_EQ(fresh.spriteSize("cards", "card_back"), (PixelSize{100, 140}));
    EXPECT_TRUE(fresh.artLoaded());
}

TEST_F(SdlBackendTest, ScreenshotOfTheSampleTableIsAPng) {
    DrawList list;
    SampleTableFrame::build(list);
    const std::string path = testing::TempDir() + "/table.png";
    ASSERT_TRUE(backend_->screenshot(list, path));
    std::ifstream file(path, std::ios::binary);
    char signature[8] = {};
    file.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    if (const char* dir = std::getenv("BACCARAT_ART_DUMP")) std::filesystem::copy_file(path, std::string(dir) + "/frame.png", std::filesystem::copy_options::overwrite_existing);
    // The felt shows through where nothing is drawn on it.
    RgbaImage image = draw(list);
    Rgba felt = at(image, 640, 580);
    EXPECT_GT(felt.g, felt.r + 30);
    EXPECT_FALSE(backend_->screenshot(list, testing::TempDir() + "/no/such/dir/x.png"));
}

TEST_F(SdlBackendTest, TheArtIsHeldOnceAndSurvivesDrawingAtAnotherSize) {
    DrawList list;
    SampleTableFrame::build(list);
    const RgbaImage before = draw(list);
    // The software canvas's textures hold the pixels; the atlases keep only their layout.
    for (const auto& atlas : backend_->atlases()) EXPECT_TRUE(atlas->rgba.empty()) << atlas->name;
    // Another size makes another canvas, whose textures are copied from the one before.
    const RgbaImage small = backend_->drawOffscreen(list, 640, 360);
    ASSERT_EQ(small.width, 640);
    // The same picture at half the size: near the average of each 2 × 2 square of the frame.
    double difference = 0;
    for (int y = 0; y < 360; ++y) {
        for (int x = 0; x < 640; ++x) {
            const Rgba s = at(small, x, y);
            const Rgba q[4] = {at(before, 2 * x, 2 * y), at(before, 2 * x + 1, 2 * y), at(before, 2 * x, 2 * y + 1),
                               at(before, 2 * x + 1, 2 * y + 1)};
            difference += std::abs(s.g - (q[0].g + q[1].g + q[2].g + q[3].g) / 4.0);
        }
    }
    EXPECT_LT(difference / (640 * 360), 8.0);
    const RgbaImage after = draw(list);
    EXPECT_EQ(after.rgba, before.rgba);
}

// The felts of the languages share one place of the table atlas: each is painted there when it
// is drawn, and a felt drawn after another shows its own words, however the languages alternate
// and whichever canvas (another size) draws it.
TEST_F(SdlBackendTest, FeltsSharingOnePlaceEachShowTheirOwnWords) {
    auto felt = [](const char* sprite, int width = 1280, int height = 720) {
        DrawList list;
        list.setClearColor(Rgba{0, 0, 0, 255});
        list.sprite("table", sprite, PixelRect{0, 0, 1280, 720});
        return backend_->drawOffscreen(list, width, height);
    };
    const RgbaImage english = felt("felt");
    const RgbaImage portuguese = felt("felt_pt");
    const RgbaImage spanish = felt("felt_es");
    EXPECT_NE(english.rgba, portuguese.rgba);
    EXPECT_NE(portuguese.rgba, spanish.rgba);
    EXPECT_NE(english.rgba, spanish.rgba);
    // The cloth far from the words is the same under every language.
    EXPECT_EQ(at(english, 4, 4), at(portuguese, 4, 4));
    for (const char* sprite : {"felt_pt", "felt", "felt_es", "felt_pt", "felt"}) {
        const RgbaImage& expected = std::string(sprite) == "felt" ? english
                                    : std::string(sprite) == "felt_pt" ? portuguese
                                                                       : spanish;
        EXPECT_TRUE(felt(sprite).rgba == expected.rgba) << sprite << " drawn again";
    }
    // Another size makes another canvas, copied from this one's textures: it draws each language too.
    felt("felt_es");
    const RgbaImage halfSpanish = felt("felt_es", 640, 360);
    const RgbaImage halfEnglish = felt("felt", 640, 360);
    EXPECT_NE(halfSpanish.rgba, halfEnglish.rgba);
    EXPECT_TRUE(felt("felt_es", 640, 360).rgba == halfSpanish.rgba);
    EXPECT_TRUE(felt("felt").rgba == english.rgba);
}

// What a command draws depends on the command alone: drawn again (when copies made at the first
// drawing are used) or clipped, a sprite's pixels are the same.
TEST_F(SdlBackendTest, ACommandDrawsTheSamePixelsWhateverWasDrawnBefore) {
    const SpriteCommand sprites[] = {
        {"ui", "counter_frame", PixelRect{795, 658.1f, 270, 55.8f}, Rgba{255, 255, 255, 204}, 0, true, false},
        {"ui", "badge_blue", PixelRect{835.05f, 675.2f, 27, 18}, Rgba{255, 255, 255, 204}, 0, true, false},
        {"ui", "panel", PixelRect{101.5f, 80.25f, 611.3f, 401.7f}, Rgba{255, 255, 255, 235}, 0, true, false},
        {"ui", "button_gold", PixelRect{540, 470, 203, 61}, Rgba{255, 200, 200, 255}, 0, true, false},
        {"chips", "chip_green_num", PixelRect{600.4f, 330.7f, 109.2f, 109.2f}, Rgba{255, 255, 255, 200}, 0, false, false},
        {"table", "felt", PixelRect{-1280, -720, 2560, 1440}, Rgba{}, 0, false, false},
        {"ui", "white", PixelRect{-1360, -1640, 4000, 4000}, Rgba{0, 0, 0, 150}, 0, true, false},
        {"cards", "card_back", PixelRect{380.3f, 250.6f, 54.17f, 75.83f}, Rgba{}, 15, false, false},
        {"cards", "card_front", PixelRect{800, 250, 75, 105}, Rgba{255, 200, 255, 128}, -8, false, true},
    };
    backend_->setDamageTracking(false);
    for (const SpriteCommand& sprite : sprites) {
        DrawList list;
        list.setClearColor(Rgba{30, 90, 40, 255});
        list.sprite(sprite);
        const RgbaImage first = draw(list);
        draw(list);
        const RgbaImage third = draw(list);
        EXPECT_TRUE(first.rgba == third.rgba) << sprite.sprite << " drawn again";
        // Clipped to its left half, the half is as it was.
        DrawList clipped;
        clipped.setClearColor(Rgba{30, 90, 40, 255});
        clipped.pushClip(PixelRect{0, 0, sprite.dest.x + sprite.dest.w / 2, 720});
        clipped.sprite(sprite);
        clipped.popClip();
        const RgbaImage half = draw(clipped);
        const int edge = std::clamp(static_cast<int>(sprite.dest.x + sprite.dest.w / 2), 0, 1280);
        for (int y = 0; y < 720; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * 1280 * 4;
            ASSERT_TRUE(std::equal(half.rgba.begin() + row, half.rgba.begin() + row + edge * 4, first.rgba.begin() + row))
                << sprite.sprite << " clipped, row " << y;
        }
    }
    // A copy made for one box is not used for another of the same whole size whose corners
    // shrink to other whole pixels (27.4 and 26.6 wide both take 27 pixels).
    DrawList wider, narrower;
    wider.sprite(SpriteCommand{"ui", "badge_blue", PixelRect{100, 100, 27.4f, 18}, Rgba{255, 255, 255, 204}, 0, true, false});
    narrower.sprite(SpriteCommand{"ui", "badge_blue", PixelRect{100, 100, 26.6f, 18}, Rgba{255, 255, 255, 204}, 0, true, false});
    draw(wider);
    draw(wider);
    const RgbaImage afterTheOther = draw(narrower);
    backend_->drawOffscreen(narrower, 640, 360);  // a canvas at another size, then one at this size again:
    EXPECT_TRUE(afterTheOther.rgba == draw(narrower).rgba) << "a sliced sprite drawn from another box's copy";
    backend_->setDamageTracking(true);
}

TEST(SdlBackendWindowTest, AWindowOnTheDummyDisplayDrawsAndWaits) {
    // No display is needed: SDL's dummy video driver stands in for one.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SdlBackend::Options options;
    options.software = true;
    options.art = ProceduralArt::painters();
    SdlBackend backend(options);
    ASSERT_TRUE(backend.ok());
    backend.loadNextAtlas();
    DrawList list;
    list.sprite(SpriteCommand{"ui", "button_green", PixelRect{100, 100, 200, 60}, Rgba{}, 0, true, false});
    list.text("DEAL", PixelRect{100, 100, 200, 60}, 24, Rgba{255, 255, 255, 255});
    backend.drawFrame(list);
    backend.pollEvents();
    const double before = backend.nowSeconds();
    backend.waitForInput(0.02);
    EXPECT_GE(backend.nowSeconds() - before, 0.0);
}

// A resized window (or a turned device) changes the drawing's size, and the
// engine's screen hears of it, so the scene can take the window's shape.
TEST(SdlBackendWindowTest, AResizedWindowResizesTheDrawingAndTheScreen) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SdlBackend::Options options;
    options.software = true;
    SdlBackend backend(options);
    ASSERT_TRUE(backend.ok());
    backend.pollEvents();
    SDL_Window* window = backend.window();
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 540, 960);
    Engine engine;
    bool resized = false;
    for (const BackendEvent& event : backend.pollEvents()) {
        deliverEvent(event, engine);
        resized |= event.type == BackendEvent::Type::Resize;
    }
    EXPECT_TRUE(resized);
    EXPECT_EQ(backend.logicalSize().width, 540);
    EXPECT_EQ(backend.logicalSize().height, 960);
    EXPECT_EQ(engine.screen().width(), 540);
    EXPECT_EQ(engine.screen().height(), 960);
    // The same size again is no change.
    EXPECT_FALSE(backend.followWindowSize());
}

}  // namespace
}  // namespace engine
