// The scene content of the free credits and the way back into play: the bonus
// button in the top bar (BonusButton) with its collect panel (BonusCollect,
// BonusPanelClose), the buy-more and earn-more buttons (BuyMoreButton,
// EarnMoreButton), the free-credits popup with its video (WatchVideoButton,
// WatchVideosClose) and the count-down to the next bonus, the consolation
// popup (ConsolationCollect), the out-of-credits message and flow
// (OutOfCreditsClose), the video alert box (VideoAlertOk) above everything,
// and in the store the VIP bar (VipBar, VipHelpButton) and the VIP window
// (VipWindowClose).
#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
struct GameSceneObjects;

class EconomyScene {
public:
    // The table's part, once the table, its popups and the store's layers exist.
    static void build(engine::Scene& scene, const GameSceneObjects& objects);
    // The store's part: the VIP bar on the main window, and the VIP window
    // among the store's popups (returned).
    static void buildVipBar(engine::GameObject* storeWindow);
    static engine::GameObject* buildVipWindow(engine::GameObject* storeWindows);
};
