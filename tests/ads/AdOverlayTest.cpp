/*
 * Tests the ad overlay as a player meets it: ads are requested through the manager, time is
 * advanced, and the screen is judged by hit tests, label text and taps on the close button. The
 * fixture builds the overlay's parts under the names AdOverlay declares and passes it no pointers
 * to them. Because the local service drives the ads, closing from the button can be checked right
 * through to the reward.
 */
#include <gtest/gtest.h>

#include "ads/AdManager.h"
#include "ads/AdOverlay.h"
#include "engine/services/LocalAdService.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/ToolkitFixture.h"

using engine::AdKind;
using engine::GameObject;
using engine::LocalAdService;

namespace {

// A UI scene with a deal button, the ad manager and an overlay whose panel
// covers the screen above everything, with its label and close button.
struct AdOverlayTest : ::testing::Test, toolkit_test::UIScene {
    AdManager* manager = nullptr;
    LocalAdService* ads = nullptr;
    GameObject* panel = nullptr;
    engine::ui::Label* label = nullptr;

    // The panel, label and close button are in place before AdOverlay is added.
    AdOverlayTest() {
        addButton("deal", 0, 0, 100, 100, 10);
        manager = &engine.createObject("AdManager")->addComponent<AdManager>();
        ads = manager->localService();

        GameObject* overlay = rootObject->createChild("AdOverlay");
        panel = overlay->createChild(AdOverlay::PANEL_NAME);
        auto& cover = panel->addComponent<engine::ui::BoxCollider>();
        cover.setSize({100000, 100000, 1});
        cover.setDepthOverride(5000);
        GameObject* text = panel->createChild(AdOverlay::LABEL_NAME);
        label = &text->addComponent<engine::ui::Label>();
        GameObject* close = addButton(AdOverlay::CLOSE_BUTTON_NAME, 500, 300, 60, 60, 10, panel);
        // One above the panel's 5000. The panel's collider also covers this spot and would
        // otherwise take the tap.
        close->getComponent<engine::ui::BoxCollider>()->setDepthOverride(5001);
        close->addComponent<engine::ui::Button>();
        overlay->addComponent<AdOverlay>();
        // Runs the start-up of manager and overlay, after which the panel is hidden and the first
        // loads are under way.
        engine.frame();
    }
    void advance(double seconds) { engine.advance(seconds); }
};

}  // namespace

TEST_F(AdOverlayTest, HiddenUntilAnAdShowsThenCoversTheTableUntilClosed) {
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(hitName(0, 0), "deal");

    // Past the 15-second gap that applies from start-up.
    advance(16);
    manager->ShowInterstitialAd([] {});
    ASSERT_EQ(ads->showing(), AdKind::Interstitial);
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_EQ(label->text(), "Advertisement");
    EXPECT_EQ(hitName(0, 0), AdOverlay::PANEL_NAME);  // the table cannot be tapped under the ad

    tap(500, 300);
    EXPECT_FALSE(ads->showing().has_value());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(hitName(0, 0), "deal");
}

TEST_F(AdOverlayTest, ARewardedVideoCountsDownThenSaysTheRewardIsEarned) {
    advance(1.5);
    int paid = 0;
    manager->ShowRewardedAd([&](bool) { ++paid; });
    EXPECT_EQ(label->text(), "Reward in 5");
    // About 2.95 s remain, and the label rounds up to 3. The next step brings the total to 5.05 s,
    // just past the reward.
    advance(2.05);
    EXPECT_EQ(label->text(), "Reward in 3");
    advance(3);
    EXPECT_EQ(label->text(), "Reward earned");
    EXPECT_EQ(paid, 1);
    // Earning the reward does not close the ad; the panel stays until the player taps the button.
    EXPECT_TRUE(panel->activeSelf());
    tap(500, 300);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(AdOverlayTest, ClosingAVideoEarlyFromTheButtonPaysNothing) {
    advance(1.5);
    int paid = 0;
    manager->ShowRewardedAd([&](bool) { ++paid; });
    advance(1);
    tap(500, 300);
    // Far beyond the four seconds that were left, so a countdown still running after the close
    // would show up as a payment.
    advance(10);
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(panel->activeSelf());
}
