// The layouts manager decides the orientation from the screen's shape and
// every layout component applies its set for it.
#include <gtest/gtest.h>

#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/toolkit/BoxCollider.h"
#include "engine/toolkit/Grid.h"
#include "engine/toolkit/Panel.h"
#include "engine/toolkit/ScrollView.h"
#include "engine/toolkit/Slider.h"
#include "engine/toolkit/Table.h"
#include "engine/tween/TweenRotation.h"
#include "engine/tween/TweenScale.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/UIRoot.h"
#include "ui/UIGridOrientation.h"
#include "ui/UISavedLayouts.h"
#include "ui/UISavedLayoutsManager.h"

namespace {

// Drives the saved-layout components through a simulated screen. A resize makes
// UISavedLayoutsManager choose portrait, landscape or sideways and notify the components, which
// apply the matching set before setSize returns; centring on a target is the exception and waits
// on the engine's clock. The manager has to exist first, since layout components without one
// remove themselves. Values are filled in after a component is added, so tests often call
// Reposition by hand to apply them. Pairs such as {a, b} list portrait first and landscape second.
struct LayoutsTest : ::testing::Test {
    base::LogCapture log;
    engine::Engine engine;
    UISavedLayoutsManager* manager = nullptr;

    void makeManager() {
        manager = &engine.createObject("Layouts")->addComponent<UISavedLayoutsManager>();
        // One frame lets the new manager start, so it is in charge before components are added or
        // the screen changes.
        engine.frame();
    }
    UISavedLayoutTransform& movable(engine::Vec3 portrait, engine::Vec3 landscape) {
        auto& layout = engine.createObject("Thing")->addComponent<UISavedLayoutTransform>();
        layout.values.portrait.position = portrait;
        layout.values.landscape.position = landscape;
        layout.Reposition(UISavedLayoutsManager::currentLayoutType());  // added before its values were set
        return layout;
    }
};

}  // namespace

// Taller than wide is Portrait; wider than tall is Landscape or, at a small height, Sideways.
// 640x599 still counts as Sideways and 800x600 does not. 390x844 is just as small but stands
// upright, so it is Portrait.
TEST_F(LayoutsTest, TheScreensShapeDecidesTheOrientationAndASquareKeepsIt) {
    makeManager();
    struct Case {
        int width, height;
        UISavedLayoutType expected;
    };
    // In order: each case starts from the one before.
    for (const Case& c : {Case{1920, 1080, UISavedLayoutType::Landscape}, Case{1080, 1920, UISavedLayoutType::Portrait},
                          Case{1000, 1000, UISavedLayoutType::Portrait}, Case{1920, 1080, UISavedLayoutType::Landscape},
                          Case{1000, 1000, UISavedLayoutType::Landscape},
                          // Phones on their side, in points; a desktop window and the smallest tablet on its side are not.
                          Case{844, 390, UISavedLayoutType::Sideways}, Case{500, 500, UISavedLayoutType::Sideways},
                          Case{1280, 720, UISavedLayoutType::Landscape}, Case{932, 430, UISavedLayoutType::Sideways},
                          Case{1133, 744, UISavedLayoutType::Landscape}, Case{640, 599, UISavedLayoutType::Sideways},
                          Case{800, 600, UISavedLayoutType::Landscape}, Case{390, 844, UISavedLayoutType::Portrait}}) {
        // The manager's state carries over between rows, so reordering them changes the squares'
        // results: 1000x1000 is Portrait after 1080x1920 but Landscape after 1920x1080, and
        // 500x500 stays Sideways after 844x390.
        engine.screen().setSize(c.width, c.height);
        EXPECT_EQ(UISavedLayoutsManager::currentLayoutType(), c.expected) << c.width << "x" << c.height;
    }
}

TEST_F(LayoutsTest, ComponentsApplyTheirSetOnEnableAndOnEveryChangeEvenOneThatKeepsTheOrientation) {
    engine.screen().setSize(1280, 720);
    makeManager();
    auto& layout = movable({1, 2, 0}, {5, 6, 0});
    layout.values.portrait.scale = {2, 2, 1};
    layout.values.portrait.rotation = {0, 0, 90};
    layout.Reposition(UISavedLayoutsManager::currentLayoutType());
    EXPECT_EQ(layout.transform().localPosition(), (engine::Vec3{5, 6, 0}));
    engine.screen().setSize(720, 1280);
    EXPECT_EQ(layout.transform().localPosition(), (engine::Vec3{1, 2, 0}));
    EXPECT_EQ(layout.transform().localScale(), (engine::Vec3{2, 2, 1}));
    // The saved rotation has three angles but the transform holds one, which takes the z value of
    // 90.
    EXPECT_FLOAT_EQ(layout.transform().localRotation(), 90);
    // Something moved it; a resize that stays portrait puts it back.
    layout.transform().setLocalPosition({9, 9, 0});
    // The width goes from 720 to 800, so Portrait stays Portrait. Components are notified all the
    // same, which is what pulls the object back from 9, 9.
    engine.screen().setSize(800, 1280);
    EXPECT_EQ(layout.transform().localPosition(), (engine::Vec3{1, 2, 0}));
    engine.screen().setSize(1280, 800);
    EXPECT_EQ(layout.transform().localPosition(), (engine::Vec3{5, 6, 0}));
    // Enabled again, it applies its set again.
    layout.transform().setLocalPosition({9, 9, 0});
    // Enabling is the other way a set gets applied, with no resize involved. The component is
    // already on, so it is turned off first.
    layout.setEnabled(false);
    layout.setEnabled(true);
    EXPECT_EQ(layout.transform().localPosition(), (engine::Vec3{5, 6, 0}));
}

TEST_F(LayoutsTest, APhoneOnItsSideAppliesItsOwnSetAndTheLandscapeOneWhereThereIsNone) {
    engine.screen().setSize(1280, 720);
    makeManager();
    auto& own = movable({1, 0, 0}, {2, 0, 0});
    SavedTransform sideways = own.values.landscape;
    sideways.position = {3, 0, 0};
    sideways.scale = {1.5f, 1.5f, 1};
    // Gives this component a sideways set of its own; the one made next has none and falls back to
    // landscape.
    own.values.sideways = sideways;
    auto& none = movable({4, 0, 0}, {5, 0, 0});
    struct Case {
        int width, height;
        float own, none, ownScale;
    };
    // At 844x390 the first object takes its sideways 3 and scale 1.5, the second its landscape 5.
    // Going to 1280x720 checks that the scale returns to 1. The last row leaves the screen
    // sideways for the object added below.
    for (const Case& c : {Case{844, 390, 3, 5, 1.5f}, Case{1280, 720, 2, 5, 1}, Case{390, 844, 1, 4, 1},
                          Case{932, 430, 3, 5, 1.5f}}) {
        engine.screen().setSize(c.width, c.height);
        EXPECT_FLOAT_EQ(own.transform().localPosition().x, c.own) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(own.transform().localScale().x, c.ownScale) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(none.transform().localPosition().x, c.none) << c.width << "x" << c.height;
    }
    // Added on a phone on its side, a layout component takes its set at once.
    engine::GameObject& later = *engine.createObject("Later");
    later.transform().setLocalPosition({6, 0, 0});
    // The first set serves landscape, the second sideways. The values take effect within the call:
    // 7 is read back with no resize or frame between.
    addSidewaysLayout<UISavedLayoutTransform>(later, SavedTransform{{6, 0, 0}, {}, engine::Vec3::one()},
                                              SavedTransform{{7, 0, 0}, {}, engine::Vec3::one()});
    EXPECT_FLOAT_EQ(later.transform().localPosition().x, 7);
    engine.screen().setSize(1280, 720);
    EXPECT_FLOAT_EQ(later.transform().localPosition().x, 6);
}

TEST_F(LayoutsTest, ToggleSwitchesToTheNextOrientationAndSetLayoutOnlyNotifies) {
    makeManager();
    auto& layout = movable({1, 0, 0}, {2, 0, 0});
    UISavedLayoutsManager::setCurrentLayoutType(UISavedLayoutType::Portrait);
    manager->ToggleLayouts();
    EXPECT_EQ(UISavedLayoutsManager::currentLayoutType(), UISavedLayoutType::Landscape);
    EXPECT_FLOAT_EQ(layout.transform().localPosition().x, 2);
    manager->ToggleLayouts();
    EXPECT_FLOAT_EQ(layout.transform().localPosition().x, 1);
    // From a phone on its side, the other orientation is portrait.
    manager->ToggleLayouts(UISavedLayoutType::Sideways);
    EXPECT_FLOAT_EQ(layout.transform().localPosition().x, 2);
    manager->ToggleLayouts();
    EXPECT_EQ(UISavedLayoutsManager::currentLayoutType(), UISavedLayoutType::Portrait);
    // Naming a layout sets it instead of moving on to the next, so asking for the current Portrait
    // keeps it.
    manager->ToggleLayouts(UISavedLayoutType::Portrait);
    EXPECT_EQ(UISavedLayoutsManager::currentLayoutType(), UISavedLayoutType::Portrait);
    layout.transform().setLocalPosition({7, 0, 0});
    // The argument does not become the current layout. Components are notified and apply the
    // current portrait set, so x goes from 7 to 1 and not to the landscape 2.
    manager->SetLayout(UISavedLayoutType::Landscape);
    EXPECT_EQ(UISavedLayoutsManager::currentLayoutType(), UISavedLayoutType::Portrait);
    EXPECT_FLOAT_EQ(layout.transform().localPosition().x, 1);
}

TEST_F(LayoutsTest, WithoutAManagerComponentsRemoveThemselvesAndOneWarningIsLogged) {
    engine::GameObject& a = *engine.createObject("A");
    engine::GameObject& b = *engine.createObject("B");
    // The landscape x of 2 is there so that applying a set would show as a move away from 0.
    a.addComponent<UISavedLayoutTransform>().values.landscape.position = {2, 0, 0};
    b.addComponent<UISavedLayoutTransform>();
    engine.frame();
    EXPECT_EQ(a.getComponent<UISavedLayoutTransform>(), nullptr);
    EXPECT_EQ(b.getComponent<UISavedLayoutTransform>(), nullptr);
    EXPECT_FLOAT_EQ(a.transform().localPosition().x, 0);  // nothing was applied
    EXPECT_EQ(log.count("No UISavedLayoutsManager..."), 1u);
}

TEST_F(LayoutsTest, ASecondManagerDestroysItselfAndAManagerWithoutSubscribersSaysSo) {
    makeManager();
    EXPECT_EQ(manager->gameObject().name(), "Layouts Instance");
    engine::GameObject* second = engine.createObject("Layouts");
    second->addComponent<UISavedLayoutsManager>();
    // The second manager needs this frame to find that one exists and go; Instance keeps pointing
    // at the first.
    engine.frame();
    EXPECT_EQ(engine.findObjectsOfType<UISavedLayoutsManager>().size(), 1u);
    EXPECT_EQ(UISavedLayoutsManager::Instance(), manager);
    // No layout component exists in this test, so the toggle has nobody to notify.
    manager->ToggleLayouts();
    EXPECT_TRUE(log.containsSubstring("No subscribers! "));
}

TEST_F(LayoutsTest, ReferenceHeightsOfTheUIRoot) {
    struct Case {
        int width, height;
        UISavedLayoutType layout;
        bool fit;
        int expected;
    };
    // With fit, the height grows when the screen is too narrow for the base shape of 3:2. 1024x768
    // has a ratio of 1.333, so 480 × 1.5 / 1.333 = 540. Upright, 1080x1920 has 1.778 against 1.5:
    // 480 × 1.778 / 1.5 = 568.9, cut to 568. 768x1024 is wide enough and keeps 480. Without fit
    // the base height comes back as it is, 300 for landscape or 400 for portrait.
    const Case cases[] = {
        {1920, 1080, UISavedLayoutType::Landscape, true, 480}, {1024, 768, UISavedLayoutType::Landscape, true, 540},
        {1080, 1920, UISavedLayoutType::Portrait, true, 568},  {768, 1024, UISavedLayoutType::Portrait, true, 480},
        {1080, 1920, UISavedLayoutType::Portrait, false, 400}, {1920, 1080, UISavedLayoutType::Landscape, false, 300},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UISavedLayoutUIRoot::referenceHeight(c.layout, c.width, c.height, {3, 2}, c.fit ? 480 : 300,
                                                       c.fit ? 480 : 400, c.fit),
                  c.expected)
            << c.width << "x" << c.height << (c.fit ? " fitted" : "");
    // The game's own shape: a 16:9 screen shows the base height either way up.
    EXPECT_EQ(UISavedLayoutUIRoot::referenceHeight(UISavedLayoutType::Portrait, 1080, 1920, {16, 9}, 720, 1280, true),
              1280);
    // A screen taller than 9:16 needs more height to keep a width of 720: 720 × 2400 / 1080 =
    // 1600.
    EXPECT_EQ(UISavedLayoutUIRoot::referenceHeight(UISavedLayoutType::Portrait, 1080, 2400, {16, 9}, 720, 1280, true),
              1600);

    // On the root, keeping the tree's size in the world.
    makeManager();
    engine::GameObject* rootObject = engine.createObject("UIRoot");
    auto& root = rootObject->addComponent<engine::ui::UIRoot>();
    root.setReferenceHeight(720);
    root.setWorldHeight(1.44f);
    auto& fit = rootObject->addComponent<UISavedLayoutUIRoot>();
    fit.baseAspectRatio = {16, 9};
    fit.landscapeBaseHeight = 720;
    fit.portraitBaseHeight = 1280;
    // 720 units at 0.002 make the world height of 1.44 set above. In portrait, 1280 units at the
    // same 0.002 make 2.56, so the world height has to grow for the scale to stay.
    fit.worldUnitsPerUnit = 0.002f;
    fit.Reposition(UISavedLayoutsManager::currentLayoutType());
    EXPECT_EQ(root.referenceHeight(), 720);
    engine.screen().setSize(1080, 1920);
    EXPECT_EQ(root.referenceHeight(), 1280);
    EXPECT_NEAR(rootObject->transform().localScale().x, 0.002f, 1e-7);
    EXPECT_NEAR(root.pixelSizeAdjustment(), 1280.0f / 1920.0f, 1e-6);
}

TEST_F(LayoutsTest, EachComponentAppliesItsValues) {
    makeManager();
    engine.screen().setSize(1280, 720);
    // One object carries the widgets and their layout components, because several of these act on
    // what sits beside them. The other objects are handed over explicitly, through target and
    // parent.
    engine::GameObject* o = engine.createObject("Widgets");
    auto& sprite = o->addComponent<engine::ui::Sprite>();
    auto& collider = o->addComponent<engine::ui::BoxCollider>();
    auto& panel = o->addComponent<engine::ui::Panel>();
    auto& grid = o->addComponent<engine::ui::Grid>();
    engine::GameObject* target = engine.createObject("Target");
    engine::GameObject* parentA = engine.createObject("ParentA");
    engine::GameObject* parentB = engine.createObject("ParentB");

    auto& box = o->addComponent<UISavedLayoutBoxCollider>();
    box.values.portrait = {{1, 2, 0}, {30, 40, 1}};
    auto& clip = o->addComponent<UISavedLayoutPanel>();
    clip.values.portrait = {{5, 6}, {70, 80}, {2, 3}};
    auto& shows = o->addComponent<UISavedLayoutSetActive>();
    shows.target = target;
    shows.active = {false, true};
    auto& fade = o->addComponent<UISavedLayoutSetAlpha>();
    fade.alpha = {0.25f, 1};
    fade.widget = &sprite;  // a panel on the object would take it otherwise
    fade.panel = nullptr;
    auto& pivot = o->addComponent<UISavedLayoutTransformPivot>();
    pivot.pivot = {engine::ui::Pivot::TopLeft, engine::ui::Pivot::Center};
    auto& cells = o->addComponent<UISavedLayoutUIGrid>();
    cells.values.portrait = {engine::ui::Arrangement::Vertical, 2, 90, 60};
    cells.values.landscape = {engine::ui::Arrangement::Horizontal, 4, 120, 80};
    engine::GameObject* child = engine.createObject("Child");
    auto& moves = child->addComponent<UISavedLayoutParent>();
    moves.parent = {parentB, parentA};
    // Applies the landscape sets. The collider and the panel's clipping were given portrait values
    // alone, so they are checked after the turn.
    for (UISavedLayout* l : std::initializer_list<UISavedLayout*>{&box, &clip, &shows, &fade, &pivot, &cells, &moves})
        l->Reposition(UISavedLayoutsManager::currentLayoutType());

    EXPECT_TRUE(target->activeSelf());
    EXPECT_EQ(child->parent(), parentA);
    EXPECT_EQ(grid.maxPerLine, 4);
    engine.screen().setSize(720, 1280);
    EXPECT_EQ(collider.centre(), (engine::Vec3{1, 2, 0}));
    EXPECT_EQ(collider.size(), (engine::Vec3{30, 40, 1}));
    EXPECT_EQ(panel.clipCentre(), (engine::Vec2{5, 6}));
    EXPECT_EQ(panel.clipSize(), (engine::Vec2{70, 80}));
    EXPECT_EQ(panel.clipSoftness(), (engine::Vec2{2, 3}));
    EXPECT_FALSE(target->activeSelf());
    EXPECT_FLOAT_EQ(sprite.alpha(), 0.25f);
    // The alpha goes to the sprite chosen above, so the panel on the same object keeps 1.
    EXPECT_FLOAT_EQ(panel.alpha(), 1);
    EXPECT_EQ(sprite.pivot(), engine::ui::Pivot::TopLeft);
    EXPECT_EQ(grid.arrangement, engine::ui::Arrangement::Vertical);
    EXPECT_EQ(grid.maxPerLine, 2);
    EXPECT_FLOAT_EQ(grid.cellWidth, 90);
    EXPECT_EQ(child->parent(), parentB);
}

TEST_F(LayoutsTest, AGridTurnsWithTheScreen) {
    makeManager();
    engine.screen().setSize(1280, 720);
    engine::GameObject* o = engine.createObject("Grid");
    auto& grid = o->addComponent<engine::ui::Grid>();
    for (int i = 0; i < 4; ++i) o->createChild("Item" + std::to_string(i));
    auto& turns = o->addComponent<UIGridOrientation>();
    turns.grid = &grid;
    turns.itemsPerLine = {4, 4};  // a column of four, a row of four
    turns.cellWidth = {100, 100};
    turns.cellHeight = {50, 50};
    // Reposition is not called for this component: it sets itself up during the frame, so its
    // fields must be filled in before.
    engine.frame();
    EXPECT_TRUE(turns.initialized);
    EXPECT_EQ(grid.arrangement, engine::ui::Arrangement::Horizontal);
    const auto* last = o->findChild("Item3");
    EXPECT_FLOAT_EQ(last->transform().localPosition().x, 300);
    engine.screen().setSize(720, 1280);
    EXPECT_EQ(grid.arrangement, engine::ui::Arrangement::Vertical);
    EXPECT_FLOAT_EQ(last->transform().localPosition().x, 0);
    // In a column the fourth item lies 3 × 50 down, and down is negative y. The turn lays the
    // items out at once, without another frame.
    EXPECT_FLOAT_EQ(last->transform().localPosition().y, -150);
}

TEST_F(LayoutsTest, TweensSlidersTablesAndParticlesTakeTheirSets) {
    makeManager();
    engine.screen().setSize(1280, 720);
    engine::GameObject* o = engine.createObject("Animated");
    auto& rotation = o->addComponent<engine::TweenRotation>();
    auto& scale = o->addComponent<engine::TweenScale>();
    auto& slider = o->addComponent<engine::ui::Slider>();
    auto& table = o->addComponent<engine::ui::Table>();
    auto& turns = o->addComponent<UISavedLayoutTweenRotation>();
    // The pair is from and to. TweenRotation holds single angles, so the z values 10 and 80 are
    // what reaches it.
    turns.values.portrait = {{0, 0, 10}, {0, 0, 80}};
    auto& grows = o->addComponent<UISavedLayoutTweenScale>();
    grows.values.portrait = {{0.5f, 0.5f, 1}, {2, 2, 1}};
    auto& bar = o->addComponent<UISavedLayoutSlider>();
    bar.fullSize = {{300, 20}, {500, 20}};
    auto& rows = o->addComponent<UISavedLayoutUITable>();
    rows.values.portrait = {1, engine::ui::TableDirection::Up, {4, 8}};
    rows.values.landscape = {3, engine::ui::TableDirection::Down, {0, 0}};
    auto& sparks = o->addComponent<UISavedLayoutParticle>();
    sparks.values.portrait.position = {0, 300, 0};
    sparks.values.landscape.position = {400, 0, 0};
    // The tweens' landscape sets are left at their defaults, so this pass serves the slider, table
    // and particle checks; the tweens are checked after the turn.
    for (UISavedLayout* l : std::initializer_list<UISavedLayout*>{&turns, &grows, &bar, &rows, &sparks})
        l->Reposition(UISavedLayoutsManager::currentLayoutType());
    EXPECT_EQ(slider.fullSize(), (engine::Vec2{500, 20}));
    EXPECT_EQ(table.columns, 3);
    EXPECT_FLOAT_EQ(sparks.current().position.x, 400);
    engine.screen().setSize(720, 1280);
    EXPECT_FLOAT_EQ(rotation.from, 10);
    EXPECT_FLOAT_EQ(rotation.to, 80);
    EXPECT_EQ(scale.from, (engine::Vec3{0.5f, 0.5f, 1}));
    EXPECT_EQ(scale.to, (engine::Vec3{2, 2, 1}));
    EXPECT_EQ(slider.fullSize(), (engine::Vec2{300, 20}));
    EXPECT_EQ(table.columns, 1);
    EXPECT_EQ(table.direction, engine::ui::TableDirection::Up);
    EXPECT_EQ(table.padding, (engine::Vec2{4, 8}));
    EXPECT_FLOAT_EQ(sparks.current().position.y, 300);
    EXPECT_FLOAT_EQ(o->transform().localPosition().y, 0) << "a particle's set is only chosen";
}

TEST_F(LayoutsTest, ACentringWaitsAQuarterSecondAndALaterChangeReplacesIt) {
    makeManager();
    engine.screen().setSize(1280, 720);
    engine::GameObject* view = engine.createObject("View");
    auto& panel = view->addComponent<engine::ui::Panel>();
    panel.setClipping(engine::ui::Clipping::Hard);
    // The view is 200 wide around 0, so children at -300 and 300 lie outside it and centring has
    // to move the clip centre.
    panel.setClipRange({0, 0}, {200, 200});
    auto& scroll = view->addComponent<engine::ui::ScrollView>();
    scroll.restrictWithinPanel = false;
    engine::GameObject* left = view->createChild("Left");
    left->transform().setLocalPosition({-300, 0, 0});
    engine::GameObject* right = view->createChild("Right");
    right->transform().setLocalPosition({300, 0, 0});
    auto& centre = view->addComponent<UISavedLayoutSetCenterOnTarget>();
    centre.target = {right, left};
    engine.screen().setSize(720, 1280);
    engine.advance(0.1);
    EXPECT_EQ(panel.clipCentre(), (engine::Vec2{0, 0})) << "too soon";
    engine.screen().setSize(1280, 720);  // the pending centring on Right is cancelled
    // 0.3 seconds after the first turn, an uncancelled centring on Right would have moved the
    // centre to 300. The one on Left has waited just 0.2, so the centre is still 0.
    engine.advance(0.2);
    EXPECT_EQ(panel.clipCentre(), (engine::Vec2{0, 0}));
    // Brings the wait since the second turn to 0.3 seconds, past the quarter second, so Left is
    // centred.
    engine.advance(0.1);
    EXPECT_NEAR(panel.clipCentre().x, -300, 0.01f);
}
