// The odds window: for each of the six spots its payout, the chance that it wins and
// what it returns per credit staked, for the cards left in the shoe beside a full shoe,
// and the house edge written out. The figures are exact (every deal the cards left can
// give) and are worked out again whenever the cards left have changed while it shows.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "rules/Settlement.h"

namespace engine::ui {
class Label;
}

class OddsWindow : public engine::Component {
public:
    struct Row {
        engine::WeakRef<engine::ui::Label> winsLeft;
        engine::WeakRef<engine::ui::Label> returnLeft;
        engine::WeakRef<engine::ui::Label> winsFull;
        engine::WeakRef<engine::ui::Label> returnFull;
    };
    // By spot number.
    std::array<Row, BET_CHOICES_NUMBER> rows;
    engine::WeakRef<engine::ui::Label> cardsLeft;
    engine::WeakRef<engine::ui::Label> houseEdge;

    // "45.86%": a share as a percentage with two decimals.
    static std::string percent(double share);
    // Fills the labels from the shoe as it is now.
    void refresh();

protected:
    void onEnable() override { refresh(); }
    void update() override;

private:
    std::int32_t shownCardsLeft_ = -1;
};
