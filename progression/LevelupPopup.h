// The level-up window: shows the new level, reveals the level's credit reward,
// and pays it, once, when the player collects it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

namespace engine {
class Tween;
}
namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui
namespace halvorn::storage {
class Player;
}
class LevelUpRewardCluster;
class SimpleParticles;

class LevelupPopup : public engine::Component {
public:
    engine::WeakRef<engine::ui::Label> levelLabel;
    engine::WeakRef<engine::ui::Button> collectButton;
    // May be unset: Collect then pays from the loaded level's reward and cashes out no coins.
    engine::WeakRef<LevelUpRewardCluster> rewardCluster;
    // Played forward on enabling and backward on collecting; its length also sets the wait of the
    // plain closing.
    engine::WeakRef<engine::Tween> scaleTween;
    engine::WeakRef<engine::Tween> backgroundFadeTween;
    double rewardsClusterDelay = 0.5;
    std::string levelUpSound;
    // When true, closing goes through the trails, the background tween and the flash instead of
    // waiting for scaleTween.
    bool alternateCloseAnimation = false;
    engine::WeakRef<SimpleParticles> flareParticleTrails;
    engine::WeakRef<engine::GameObject> banner;
    engine::WeakRef<engine::GameObject> rewardGroup;
    engine::WeakRef<engine::GameObject> backgroundSprite;
    // Used by the alternate closing, where its end triggers the flash; when unset, the flash
    // follows at once.
    engine::WeakRef<engine::Tween> backgroundScaleTween;
    engine::WeakRef<SimpleParticles> flashParticle;
    engine::WeakRef<engine::GameObject> starGroup;
    // The record paid into; the host's player when not set.
    halvorn::storage::Player* player = nullptr;

    LevelupPopup();

    void Collect();
    bool collected() const { return collected_; }

    const engine::MessageTable& messages() const override;

protected:
    void awake() override;
    void onEnable() override;
    void update() override;

private:
    halvorn::storage::Player* currentPlayer() const;
    void showRewardCluster();
    void close();
    void deactivate();
    void showLevel();

    // Set by the first Collect and cleared by onEnable, which limits payment to once per
    // activation.
    bool collected_ = false;

    engine::TimerId rewardClusterCall_;
    // Kept so that a new activation can cancel the last closing's deactivation.
    engine::TimerId deactivateCall_;
};
