/*
 * Checks the way from toolkit widgets to pixels: SceneRenderer::build turns the engine's scene
 * into a DrawList, and the SDL back end draws that list offscreen. Tests place widgets under a UI
 * root, build, and then read the commands, or the pixels where the drawn result matters. One back
 * end with its art loaded serves the whole suite, so a test that changes it must put it back,
 * while the engine and the list are new for each test. Building again replaces what the list held.
 */
#include "art/ProceduralArt.h"
#include "engine/render/SceneRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Panel.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/SpriteAtlas.h"
#include "engine/toolkit/Texture.h"
#include "engine/toolkit/UIRoot.h"

namespace engine {
namespace {

void expectNear(const PixelRect& actual, const PixelRect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01);
    EXPECT_NEAR(actual.y, expected.y, 0.01);
    EXPECT_NEAR(actual.w, expected.w, 0.01);
    EXPECT_NEAR(actual.h, expected.h, 0.01);
}

// A 1280 × 720 screen, one camera of half-height 1 and a UI root at 720 pixels: UI point
// (x, y) is screen point (640 + x, 360 - y), one UI unit to the pixel.
class SceneRendererTest : public testing::Test {
protected:
    // Creates the shared back end once, headless and with the painters of ProceduralArt, and loads
    // the art up front so that picture sizes and pixels are there for the first test.
    static void SetUpTestSuite() {
        backend_ = new SdlBackend(SdlBackend::Options::headless(ProceduralArt::painters()));
        backend_->loadAllArt();
    }
    static void TearDownTestSuite() { delete backend_; }

    // The camera and the root must exist before widgets are placed, so they are made here and
    // taken through one frame before a test begins.
    SceneRendererTest() : renderer(*backend_) {
        engine.createObject("UICamera")->addComponent<Camera>();
        root = engine.createObject("UIRoot");
        root->addComponent<ui::UIRoot>();
        engine.frame();
    }
    // Atlases are found through static calls and outlive the engine. Without this the next test
    // would start with them already registered.
    ~SceneRendererTest() override { ui::SpriteAtlas::removeAll(); }

    // Adds a sprite below parent, or below the UI root when parent is null. x and y place its
    // centre, with y upwards: 200 by 100 at (0, 0) covers the screen from (540, 310) to (740,
    // 410).
    ui::Sprite& sprite(const std::string& name, const std::string& atlas, const std::string& spriteName, float x, float y,
                       float w, float h, int depth, GameObject* parent = nullptr) {
        GameObject* object = (parent ? parent : root)->createChild(name);
        object->transform().setLocalPosition({x, y, 0});
        auto& s = object->addComponent<ui::Sprite>();
        s.setAtlasName(atlas);
        s.setSpriteName(spriteName);
        s.setSize(w, h);
        s.setDepth(depth);
        return s;
    }
    // Collects the sprite commands in drawing order. The pointers lead into list, so they must not
    // be used after the next build.
    std::vector<const SpriteCommand*> spriteCommands() const {
        std::vector<const SpriteCommand*> found;
        for (const DrawCommand& c : list.commands()) {
            if (c.kind == DrawCommand::Kind::Sprite) found.push_back(&list.spriteAt(c));
        }
        return found;
    }
    // Draws the whole list anew on each call and reads one pixel of four bytes from rows of 1280.
    // It fits only the upright 1280 by 720 size.
    Rgba pixel(int x, int y) {
        RgbaImage image = backend_->drawOffscreen(list, 1280, 720);
        const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * 1280 + x) * 4];
        return Rgba{p[0], p[1], p[2], p[3]};
    }

    static SdlBackend* backend_;
    Engine engine;
    SceneRenderer renderer;
    GameObject* root = nullptr;
    DrawList list;
};
SdlBackend* SceneRendererTest::backend_ = nullptr;

// The widgets are made in the order top, bottom, child with depths 5, 1 and 3, so the expected
// order cannot come from the order of creation.
TEST_F(SceneRendererTest, WidgetsAreDrawnByDepthInScreenPixelsWithTheirFinalColour) {
    auto& top = sprite("top", "chips", "chip_red_num", 100, 50, 84, 84, 5);
    sprite("bottom", "ui", "white", 0, 0, 200, 100, 1);
    GameObject* faded = root->createChild("faded");
    faded->addComponent<ui::Panel>().setAlpha(0.5f);
    // Its colour ends up as bytes: 0.5 * 255 rounds to 128, 0.25 * 255 to 64, and alpha 1 times
    // the panel's 0.5 to 128.
    auto& child = sprite("child", "ui", "red_dot", -100, -100, 32, 32, 3, faded);
    child.setColor(Color{1, 0.5f, 0.25f, 1});
    // Doubles the 84 pixels to 168 about the centre at 640 + 100 = 740, so the left edge lies at
    // 740 - 84 = 656.
    top.gameObject().transform().setLocalScale({2, 2, 1});
    renderer.build(engine, list);

    auto sprites = spriteCommands();
    ASSERT_EQ(sprites.size(), 3u);
    EXPECT_EQ(sprites[0]->sprite, "white");
    EXPECT_EQ(sprites[1]->sprite, "red_dot");
    EXPECT_EQ(sprites[2]->sprite, "chip_red_num");
    expectNear(sprites[0]->dest, PixelRect{540, 310, 200, 100});
    EXPECT_EQ(sprites[1]->tint, (Rgba{255, 128, 64, 128}));  // the panel's alpha passed down
    // Scaled by its object: twice as large about its centre.
    EXPECT_NEAR(sprites[2]->dest.x, 740 - 84, 0.01);
    EXPECT_NEAR(sprites[2]->dest.w, 168, 0.01);
    EXPECT_NEAR(sprites[2]->rotationDegrees, 0, 1e-3);
}

TEST_F(SceneRendererTest, TurnedObjectsAreDrawnTurnedAndHiddenOnesNotAtAll) {
    auto& turned = sprite("turned", "ui", "white", 0, 0, 100, 20, 1);
    turned.gameObject().transform().setLocalRotation(90);
    auto& hidden = sprite("hidden", "ui", "white", 0, 0, 10, 10, 2);
    // Fully transparent, so no command at all is expected for it.
    hidden.setAlpha(0);
    renderer.build(engine, list);
    auto sprites = spriteCommands();
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_NEAR(std::abs(sprites[0]->rotationDegrees), 90, 0.01);
    EXPECT_NEAR(sprites[0]->dest.w, 100, 0.01);  // the unturned size, turned about its centre
    EXPECT_NEAR(sprites[0]->dest.x + sprites[0]->dest.w / 2, 640, 0.01);
}

// A camera turned a quarter draws the picture it would draw on the screen turned on its
// side, turned: nine slices, text and a bar's filled share included, pixel for pixel but for
// the edges' smoothing.
TEST_F(SceneRendererTest, ATurnedCameraDrawsItsPictureTurnedAQuarter) {
    // Covers x 130 to 550 and y 110 to 370 on the screen, which leaves free the corner that is
    // sampled as background below.
    auto& frame = sprite("frame", "ui", "panel", -300, 120, 420, 260, 1);
    frame.setType(ui::SpriteType::Sliced);
    auto& bar = sprite("bar", "ui", "bar_fill_gold", 150, -220, 500, 60, 2);
    bar.setType(ui::SpriteType::Filled);
    bar.setFillAmount(0.6f);
    GameObject* object = root->createChild("label");
    object->transform().setLocalPosition({200, 60, 0});
    auto& label = object->addComponent<ui::Label>();
    label.setText("STORE 8,000\nCREDITS");
    label.setFontSize(48);
    label.setSize(460, 140);
    label.setEffect(ui::LabelEffect::Outline);
    renderer.build(engine, list);
    const RgbaImage upright = backend_->drawOffscreen(list, 1280, 720);

    // Screen and back end both change to 720 by 1280, while the turned camera still sees 1280 by
    // 720, so the widgets keep their layout.
    engine.screen().setSize(720, 1280);
    Camera* camera = engine.findByName("UICamera", true)->getComponent<Camera>();
    camera->setQuarterTurned(true);
    EXPECT_FLOAT_EQ(camera->viewWidth(), 1280);
    EXPECT_FLOAT_EQ(camera->viewHeight(), 720);
    backend_->setLogicalSize(720, 1280);
    renderer.build(engine, list);
    const RgbaImage turned = backend_->drawOffscreen(list, 720, 1280);
    // The back end is shared by the suite, so later tests need the upright size back.
    backend_->setLogicalSize(1280, 720);

    // Uses each image's own width, since rows are 1280 pixels long in one and 720 in the other.
    auto at = [](const RgbaImage& image, int x, int y) { return &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4]; };
    const std::uint8_t* background = at(upright, 2, 2);
    int drawn = 0;
    int differing = 0;
    for (int y = 0; y < 720; y += 3) {
        for (int x = 0; x < 1280; x += 3) {
            const std::uint8_t* u = at(upright, x, y);
            // The picture's top edge runs down the screen's right side.
            const std::uint8_t* t = at(turned, 719 - y, x);
            bool differs = false;
            bool content = false;
            // A colour channel has to be off by more than 48 of 255 to count, which lets
            // differences in edge smoothing pass. By the same measure, a sample unlike the
            // background counts as content.
            for (int k = 0; k < 3; ++k) {
                differs = differs || std::abs(u[k] - t[k]) > 48;
                content = content || std::abs(u[k] - background[k]) > 48;
            }
            drawn += content;
            differing += differs;
        }
    }
    EXPECT_GT(drawn, 2000);  // the frame, the bar and the text fill part of the screen
    // Fewer than one sample in fifty drawn may differ. The check on drawn above keeps two empty
    // pictures from passing as equal.
    EXPECT_LT(differing, drawn / 50) << differing << " of " << drawn << " pixels drawn differ";
}

// The clip is 100 pixels square about the panel's centre, so it spans x 590 to 690. The red bar
// would run from 440 to 840: pixel 640 shows it and pixel 700 does not. The blue sprite hangs
// under the root, not under the panel, so it must appear uncut once the clip is popped.
TEST_F(SceneRendererTest, ClippingPanelsLimitWhatIsDrawnBelowThem) {
    GameObject* window = root->createChild("window");
    auto& panel = window->addComponent<ui::Panel>();
    panel.setClipping(ui::Clipping::Hard);
    panel.setClipRange({0, 0}, {100, 100});
    sprite("inside", "ui", "white", 0, 0, 400, 40, 1, window).setColor(Color{1, 0, 0, 1});
    sprite("outside", "ui", "white", 300, 0, 40, 40, 2).setColor(Color{0, 0, 1, 1});
    renderer.build(engine, list);
    int pushes = 0;
    int pops = 0;
    for (const DrawCommand& c : list.commands()) {
        if (c.kind == DrawCommand::Kind::ClipPush) {
            ++pushes;
            expectNear(list.clipAt(c).rect, PixelRect{590, 310, 100, 100});
        }
        pops += c.kind == DrawCommand::Kind::ClipPop;
    }
    EXPECT_EQ(pushes, 1);
    EXPECT_EQ(pops, 1);
    EXPECT_EQ(pixel(640, 360), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixel(700, 360).r, 0);                    // the red bar is cut at the clip
    EXPECT_EQ(pixel(940, 360), (Rgba{0, 0, 255, 255}));  // the unclipped sprite after the panel
}

// A straight fill becomes a clip over the filled share: 0.25 of 200 pixels is 50, counted from the
// left edge at 540. Tiling takes 80 / 32 = 2.5, rounded up to three sprites in a single row, as
// the height is one tile.
TEST_F(SceneRendererTest, FilledSlicedAndTiledSpritesTakeTheirShapes) {
    auto& bar = sprite("bar", "ui", "bar_fill", 0, 0, 200, 20, 1);
    bar.setType(ui::SpriteType::Filled);
    bar.setFillAmount(0.25f);
    auto& frame = sprite("frame", "ui", "box_fill", 0, 100, 300, 100, 2);
    frame.setType(ui::SpriteType::Sliced);
    auto& tiles = sprite("tiles", "ui", "red_dot", 0, -100, 80, 32, 3);
    tiles.setType(ui::SpriteType::Tiled);
    renderer.build(engine, list);
    const auto& c = list.commands();
    ASSERT_GE(c.size(), 4u);
    EXPECT_EQ(c[0].kind, DrawCommand::Kind::ClipPush);
    expectNear(list.clipAt(c[0]).rect, PixelRect{540, 350, 50, 20});  // a quarter from the left
    auto sprites = spriteCommands();
    EXPECT_TRUE(sprites[1]->sliced);
    EXPECT_EQ(sprites.size(), 2u + 3u);  // 80 pixels of 32-pixel tiles: three, the last one cut
}

// A rectangle cannot cut out a sweep, so the command carries the kind of sweep, its amount and its
// direction, and no clip is pushed.
TEST_F(SceneRendererTest, RadialFillsGoToTheBackEndWithTheirSweep) {
    const struct {
        ui::FillDirection direction;
        RadialFill expected;
    } cases[] = {{ui::FillDirection::Radial90, RadialFill::Quarter},
                 {ui::FillDirection::Radial180, RadialFill::Half},
                 {ui::FillDirection::Radial360, RadialFill::Whole}};
    int depth = 1;
    for (const auto& c : cases) {
        auto& ring = sprite("ring" + std::to_string(depth), "ui", "white", 0, 0, 64, 64, depth);
        ring.setType(ui::SpriteType::Filled);
        ring.setFillDirection(c.direction);
        ring.setFillAmount(0.4f);
        // Inverts the second ring alone, so the counter-clockwise flag must be set at index 1 and
        // nowhere else.
        ring.setInvertFill(depth == 2);
        ++depth;
    }
    renderer.build(engine, list);
    auto sprites = spriteCommands();
    ASSERT_EQ(sprites.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(sprites[i]->radial, cases[i].expected) << i;
        EXPECT_FLOAT_EQ(sprites[i]->radialAmount, 0.4f) << i;
        EXPECT_EQ(sprites[i]->radialCounterClockwise, i == 1) << i;
        expectNear(sprites[i]->dest, PixelRect{608, 328, 64, 64});  // the whole rectangle: the sweep cuts it
    }
    for (const DrawCommand& command : list.commands()) EXPECT_NE(command.kind, DrawCommand::Kind::ClipPush);
}

// The renderer emits one text command per line, the upper line first, and the label's size, colour
// and effect go along with it.
TEST_F(SceneRendererTest, LabelsPrintTheirLinesAtTheirSize) {
    GameObject* object = root->createChild("label");
    auto& label = object->addComponent<ui::Label>();
    label.setText("DEAL\nNOW");
    label.setFontSize(30);
    label.setSize(300, 120);
    label.setColor(Color{1, 1, 0, 1});
    label.setEffect(ui::LabelEffect::Outline);
    renderer.build(engine, list);
    std::vector<const TextCommand*> texts;
    for (const DrawCommand& c : list.commands()) {
        if (c.kind == DrawCommand::Kind::Text) texts.push_back(&list.textAt(c));
    }
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, "DEAL");
    EXPECT_EQ(texts[1]->text, "NOW");
    EXPECT_FLOAT_EQ(texts[0]->sizePixels, 30);
    EXPECT_LT(texts[0]->box.y, texts[1]->box.y);
    EXPECT_EQ(texts[0]->align, TextAlign::Center);
    EXPECT_EQ(texts[0]->effect, TextEffect::Outline);
    EXPECT_EQ(texts[0]->color, (Rgba{255, 255, 0, 255}));
    // The toolkit measures with the same font the frame is drawn with.
    EXPECT_NEAR(label.printedSize().x, backend_->measureText("DEAL", FontFace::Bold, 30).width, 0.5);

    // Too long for its rectangle: set smaller so it fits.
    label.setText("A VERY LONG LINE THAT CANNOT FIT IN THREE HUNDRED PIXELS");
    renderer.build(engine, list);
    // The long line is shrunk and not wrapped, and the label is the only widget, so the last
    // command holds all of its text.
    const TextCommand& shrunk = list.textAt(list.commands().back());
    EXPECT_LT(shrunk.sizePixels, 30);
    EXPECT_LE(backend_->measureText(shrunk.text, FontFace::Bold, shrunk.sizePixels).width, 300);
}

// syncCatalogue registers the back end's atlases with the toolkit. That is what lets
// makePixelPerfect replace the 1 by 1 size with the picture's own 84 pixels.
TEST_F(SceneRendererTest, TheToolkitLearnsTheAtlasesAndPictureSizes) {
    renderer.syncCatalogue();
    ui::SpriteAtlas* chips = ui::SpriteAtlas::find("chips");
    ASSERT_NE(chips, nullptr);
    EXPECT_TRUE(chips->has("chipPurple"));
    auto& s = sprite("s", "chips", "chip_white_num", 0, 0, 1, 1, 0);
    s.makePixelPerfect();
    EXPECT_FLOAT_EQ(s.width(), 84);
    EXPECT_EQ(ui::SpriteAtlas::find("ui")->sprite("box_fill")->borderLeft, 16);

    GameObject* background = root->createChild("background");
    auto& texture = background->addComponent<ui::Texture>();
    texture.setTexturePath("table_background");
    texture.makePixelPerfect();
    EXPECT_FLOAT_EQ(texture.width(), 1280);
    renderer.build(engine, list);
    auto sprites = spriteCommands();
    ASSERT_FALSE(sprites.empty());
    // The texture path table_background is drawn with the sprite named felt.
    EXPECT_EQ(sprites.back()->sprite, "felt");
}

TEST_F(SceneRendererTest, ScreenshotsShowTheCurrentFrame) {
    sprite("felt", "table", "felt", 0, 0, 1280, 720, 0);
    const std::string path = testing::TempDir() + "/scene.png";
    ASSERT_TRUE(renderer.screenshot(engine, path));
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
    // A folder that does not exist must yield false; it is neither created nor a cause to throw.
    EXPECT_FALSE(renderer.screenshot(engine, testing::TempDir() + "/missing/dir/scene.png"));
}

}  // namespace
// A button lit past white (the theme's hover and pressed colours) is drawn brighter than its
// picture: the picture at white, and what exceeds white added over it, on its nine slices.
TEST_F(SceneRendererTest, ColoursBrighterThanWhiteBrightenThePicture) {
    auto& face = sprite("face", "ui", "button_grey", 0, 0, 200, 60, 1);
    face.setType(ui::SpriteType::Sliced);
    struct Case {
        float k;
        std::size_t commands;
    };
    int last = -1;
    // The picture's own colour at a point inside the button, read before a tint is set. The
    // products below are measured against it.
    const Rgba at1 = [&] {
        renderer.build(engine, list);
        return pixel(640, 372);
    }();
    for (const Case& c : {Case{1.0f, 1}, Case{1.25f, 2}, Case{1.5f, 2}}) {
        face.setColor({c.k, c.k, c.k, 1});
        renderer.build(engine, list);
        const auto sprites = spriteCommands();
        ASSERT_EQ(sprites.size(), c.commands) << c.k;
        EXPECT_EQ(sprites[0]->tint, (Rgba{255, 255, 255, 255}));
        if (c.commands == 2) {
            EXPECT_TRUE(sprites[1]->additive);
            EXPECT_TRUE(sprites[1]->sliced);
            // What exceeds white goes into the second command: 1.25 leaves 0.25, about 64 of 255,
            // and 1.5 leaves 0.5, about 128.
            EXPECT_EQ(sprites[1]->tint.r, Rgba::fromFloats(c.k - 1, 0, 0).r);
        }
        const Rgba p = pixel(640, 372);
        EXPECT_GT(static_cast<int>(p.g), last) << c.k;
        // Close to the picture's colour times the tint.
        EXPECT_NEAR(p.g, std::min(255.0f, at1.g * c.k), 3.0f) << c.k;
        last = p.g;
    }
}

}  // namespace engine

namespace engine {
namespace {

// Where lines break: between words, and in Chinese (which sets no spaces) between any two
// characters, never before a closing mark; every character printed once, in order.
TEST_F(SceneRendererTest, LinesWrapBetweenWordsAndBetweenChineseCharacters) {
    GameObject* object = root->createChild("wrapped");
    auto& label = object->addComponent<ui::Label>();
    label.setFontSize(24);
    // Much wider than the line widths below, so the breaks come from setLineWidth and not from the
    // rectangle.
    label.setSize(1000, 600);
    label.setOverflow(ui::LabelOverflow::ClampContent);
    struct Case {
        const char* text;
        int lineWidth;
        bool eachLineFits;  // no single word wider than the line
        const char* noLineStartsWith;
        const char* noLineEndsWith = "（";
    };
    const Case cases[] = {
        {"Bet on Player, Banker or Tie, then tap DEAL. Good luck!", 200, true, " "},
        {"押闲、庄或和，然后点击发牌。祝你好运！", 120, true, "，"},
        {"在欢乐时光期间游戏即可获得加成。时间为你的本地时间。", 100, true, "。"},
        {"再消费 US$5，每次购买可获得 60% 奖励。", 130, true, "，"},
        {"在（欢乐时光）期间游戏即可获得（双倍）加成。", 110, true, "）", "（"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        label.setText(c.text);
        label.setLineWidth(c.lineWidth);
        renderer.build(engine, list);
        std::string joined;
        int lines = 0;
        for (const DrawCommand& command : list.commands()) {
            if (command.kind != DrawCommand::Kind::Text) continue;
            const TextCommand& text = list.textAt(command);
            ++lines;
            joined += text.text;
            if (c.eachLineFits) {
                EXPECT_LE(backend_->measureText(text.text, FontFace::Bold, 24).width, c.lineWidth) << text.text;
            }
            // rfind from position 0 can match only at the very start, so a result of 0 would mean
            // that the line begins with the mark.
            EXPECT_NE(text.text.rfind(c.noLineStartsWith, 0), 0u) << text.text;
            const std::string end = c.noLineEndsWith;
            EXPECT_FALSE(text.text.size() >= end.size() &&
                         text.text.compare(text.text.size() - end.size(), end.size(), end) == 0)
                << text.text;
        }
        EXPECT_GT(lines, 1) << "wrapped";
        // A space at a break may be dropped, so spaces are left out on both sides. Going byte by
        // byte works for the Chinese texts too, as no byte of a longer UTF-8 character equals a
        // space.
        std::string expected;
        for (char ch : std::string(c.text))
            if (ch != ' ') expected += ch;
        std::string printed;
        for (char ch : joined)
            if (ch != ' ') printed += ch;
        EXPECT_EQ(printed, expected) << "every character once, in order";
    }
}

}  // namespace
}  // namespace engine
