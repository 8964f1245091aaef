// The features of the game scene that open with the player's level (some only
// once the player has bought something): it holds the entries, answers whether
// a feature is open, tells every FeatureCreeper to show or hide its object,
// announces a feature that opens with a popup through the window manager, and
// sends the player to a feature from that popup.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "rules/FeatureTimeline.h"
#include "ui/ScreenOrder.h"

class FeatureCreeper;
class FeaturePopUp;
namespace halvorn::storage {
class Player;
}

class FeatureLocker : public engine::Component {
public:
    // Window-manager priorities of the announcements: after the default, and
    // one more for those that offer to open their feature.
    static constexpr int POPUP_PRIORITY = ScreenOrder::FEATURE_POPUP_PRIORITY;
    static constexpr int LAUNCH_POPUP_PRIORITY = ScreenOrder::FEATURE_LAUNCH_POPUP_PRIORITY;
    static constexpr const char* POPUP_TEMPLATE = "FeaturePopUp";

    std::vector<LockedFeature> featureList;  // in scene order
    bool continuousTimeLine = false;
    std::string milestoneSpriteName = "gift2";
    int milestoneLevelGap = 10;
    std::string popupTemplate = POPUP_TEMPLATE;
    // Where the popups are made: the shared popups' object (drawn above the
    // table); the window manager's object when the scene sets none.
    engine::WeakRef<engine::GameObject> rootNode;
    int playerLevel = 1;
    bool justLaunchedFeature = false;
    bool wasPurchaserBefore = false;
    std::vector<engine::WeakRef<FeatureCreeper>> registeredLaunchCreeps;
    // The record whose level and purchases count; the host's player when not set.
    halvorn::storage::Player* player = nullptr;

    // The feature to open once its creeper is there (kept across scene loads).
    static std::string& featureToLaunch() { return state().featureToLaunch; }

    // The locker of the current scene, found once and cached; none without one.
    static FeatureLocker* Instance();
    // Open at the entry's level (the default without an entry), and for an
    // entry that needs one only with a purchase; against the locker's level,
    // or the player's when there is no locker.
    static bool IsFeatureUnlocked(const std::string& featureName, int defaultUnlockLevel);
    static bool IsPurchaser();

    bool HasFeature(const std::string& name) const;
    const LockedFeature* GetFeatureFromName(const std::string& name) const;
    std::vector<LockedFeature> TimelineFeatures() const;
    void LaunchingFeature(const std::string& name);

    // Every creeper's check (init: set up from the entries first), and every
    // launch creeper's try at a feature.
    static void CheckFeatureCreepers(bool init);
    static void LaunchFeatureCreepers(const std::string& name);
    static void subscribeCheck(FeatureCreeper* creeper);
    static void subscribeLaunch(FeatureCreeper* creeper);
    static void unsubscribe(FeatureCreeper* creeper);
    static void unsubscribeCheck(FeatureCreeper* creeper);
    // Leaves the launch callbacks and the locker's registered launch creepers.
    static void unsubscribeLaunch(FeatureCreeper* creeper);
    // The popups queued by the last announcements (tests and the driver).
    const std::vector<engine::WeakRef<FeaturePopUp>>& shownPopups() const { return shownPopups_; }
    // Announces one entry.
    void ShowPopup(const LockedFeature& feature);

    const engine::MessageTable& messages() const override;
    void OnDataReady();
    void OnLevelUp();
    void OnPurchaseCompleted();
    void OnNoAdsPurchaseCompleted() { OnPurchaseCompleted(); }

protected:
    void awake() override;
    void start() override;

private:
    void takePlayerLevel();
    static const halvorn::storage::Player* record();
    void popupsOnLevelUp();
    void popupsOnPurchase();

    std::vector<engine::WeakRef<FeaturePopUp>> shownPopups_;

    // What the locker keeps for the game's session: the launch request, the
    // subscribed creepers and the locker found in the scene.
    struct State {
        std::string featureToLaunch;
        engine::WeakRef<FeatureLocker> instance;
        std::vector<engine::WeakRef<FeatureCreeper>> checkSubscribers;
        std::vector<engine::WeakRef<FeatureCreeper>> launchSubscribers;
    };
    static State& state();
};
