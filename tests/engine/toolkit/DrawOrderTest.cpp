/*
 * Checks the order in which a camera's widgets are drawn, the screen point that taps a given
 * object, sprite sizes read from an atlas, and named calls sent by a button. The draw order is
 * compared by object name through `names`. The message test needs a receiver, so a small component
 * publishes two handlers by name and records which one ran.
 */
#include "engine/toolkit/DrawOrder.h"

#include "engine/toolkit/ButtonMessage.h"
#include "engine/toolkit/Panel.h"
#include "engine/toolkit/SpriteAtlas.h"
#include "ToolkitFixture.h"

namespace {

using engine::GameObject;
using engine::ui::Sprite;
using engine::ui::SpriteAtlas;

class DrawOrderTest : public toolkit_test::ToolkitFixture {
protected:
    Sprite& sprite(const std::string& name, int depth, GameObject* parent = nullptr) {
        Sprite& s = (parent ? parent : rootObject)->createChild(name)->addComponent<Sprite>();
        s.setDepth(depth);
        return s;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (engine::ui::Widget* w : engine::ui::drawOrder(engine, *camera)) found.push_back(w->gameObject().name());
        return found;
    }
};

TEST_F(DrawOrderTest, SortsByDrawDepthThenSceneOrderAndSkipsWhatIsNotDrawn) {
    sprite("felt", 0);
    sprite("chipB", 5);
    // Shares depth 5 with chipB and is created later, so it follows it: ties go by scene order,
    // not by name.
    sprite("chipA", 5);
    GameObject* popup = rootObject->createChild("popup");
    // The offset is added to the depth of the widgets below the panel, so popupBack with depth 0
    // sorts after the chips at 5.
    popup->addComponent<engine::ui::Panel>().setDepthOffset(100);
    sprite("popupBack", 0, popup);
    sprite("faded", 50).setAlpha(0);
    Sprite& hidden = sprite("hidden", 60);
    hidden.gameObject().setLayer(4);
    // Clears bit 4 only, so the camera skips the layer of `hidden`; `faded` drops out through its
    // zero alpha instead.
    camera->setCullingMask(~(1u << 4));
    EXPECT_EQ(names(), (std::vector<std::string>{"felt", "chipB", "chipA", "popupBack"}));
}

TEST_F(DrawOrderTest, TapPointIsWhereATapReachesTheObject) {
    GameObject* deal = addButton("deal", 100, -50, 80, 40, 1);
    const auto point = input->tapPoint(*deal);
    ASSERT_TRUE(point.has_value());
    // The numbers fit a screen centre of (640, 360) with y growing downwards: 640 + 100 = 740 and
    // 360 + 50 = 410.
    EXPECT_NEAR(point->x, 740, 1e-3);
    EXPECT_NEAR(point->y, 410, 1e-3);
    EXPECT_EQ(input->hitTest(point->x, point->y), deal);
    deal->setActive(false);
    EXPECT_FALSE(input->tapPoint(*deal).has_value());
}

TEST_F(DrawOrderTest, SpriteSizesComeFromTheAtlasIndex) {
    // The atlases are kept in static storage shared by all tests, so this one clears them at its
    // start and again at its end.
    SpriteAtlas::removeAll();
    SpriteAtlas& atlas = SpriteAtlas::define("Main");
    atlas.add({"red_dot", 14, 14});
    atlas.add({"blue_dot", 12, 12});
    atlas.add({"red_dot", 16, 16});
    EXPECT_EQ(atlas.spriteNames(), (std::vector<std::string>{"red_dot", "blue_dot"})) << "a replaced sprite keeps its place";
    // Defining a known name returns the existing atlas, with its sprites, and not a second one.
    EXPECT_EQ(&SpriteAtlas::define("Main"), &atlas);

    Sprite& bead = sprite("bead", 20);
    bead.setAtlasName("Main");
    bead.setSpriteName("red_dot");
    bead.makePixelPerfect();
    EXPECT_EQ(bead.width(), 16);
    bead.setSpriteName("missing");
    EXPECT_EQ(bead.atlasSprite(), nullptr);
    bead.makePixelPerfect();
    EXPECT_EQ(bead.width(), 16) << "an unknown sprite leaves the size alone";
    SpriteAtlas::removeAll();
}

// Records the named calls a button sends it.
class Table : public engine::Component {
public:
    std::vector<std::string> calls;
    // Extends the base class's table, so messages handled there keep working, and ties each name
    // to a member function. The name is what the button sends; "rebetClicked" ends up in `rebet`.
    const engine::MessageTable& messages() const override {
        return engine::MessageTable::of<Table>(Component::messages(), [](auto& t) {
            t.handle("dealButtonPressed", &Table::deal);
            t.handle("rebetClicked", &Table::rebet);
        });
    }
    void deal() { calls.push_back("deal"); }
    void rebet() { calls.push_back("rebet"); }
};

TEST_F(DrawOrderTest, ButtonMessageSendsItsNamedCallToTheTarget) {
    Table& table = engine.createObject("Baccarat")->addComponent<Table>();
    GameObject* button = addButton("DealButton", 0, 0, 100, 50, 1);
    auto& message = button->addComponent<engine::ui::ButtonMessage>();
    message.setTarget(&table.gameObject());
    message.functionName = "rebetClicked";
    tap(0, 0);
    message.functionName = "dealButtonPressed";
    tap(0, 0);
    // From here the press itself sends the call, so the third entry is there before the release,
    // and the release adds none.
    message.trigger = engine::ui::ButtonTrigger::OnPress;
    down(0, 0);
    EXPECT_EQ(table.calls, (std::vector<std::string>{"rebet", "deal", "deal"}));
    up(0, 0);
    EXPECT_EQ(table.calls.size(), 3u);
}

}  // namespace
