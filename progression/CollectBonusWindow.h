// The bonus's collect panel: the free bonus with its COLLECT button, and beside
// it three credit packages chosen around the player's last purchase, each
// bought through the purchase flow. While open it asks the bonus button for a
// refresh every frame, so the panel's figures never lag.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

namespace engine::ui {
class Label;
}

class CollectBonusWindow : public engine::Component {
public:
    // One package of the panel: what it shows and the package it buys.
    struct BuyMoreGroup {
        engine::WeakRef<engine::GameObject> root;
        engine::WeakRef<engine::ui::Label> amountLabel;
        engine::WeakRef<engine::ui::Label> priceLabel;
        std::string identifier;
        long long amount = 0;
        float price = 0;
    };

    std::array<BuyMoreGroup, 3> buyMoreGroups;
    // The panel's own view of the bonus, kept in step with the bonus button.
    engine::WeakRef<engine::ui::Label> bonusAmountLabel;
    std::vector<engine::WeakRef<engine::GameObject>> pips;
    engine::WeakRef<engine::ui::Label> megaLabel;

    // Buys the package group `index` (0 to 2) shows.
    void buyGroup(int index);

protected:
    void onEnable() override;
    void update() override;

private:
    void choosePackages();
    void mirrorBonus();
};
