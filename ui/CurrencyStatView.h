// A currency display: the player's credits (or keys, or powerups) in a trough,
// ticking up whenever the player's stats change, with room for a store button
// beside the amount.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "ui/TickUpLabel.h"
#include "ui/VariableSpriteType.h"

namespace engine::ui {
class Label;
class Widget;
}  // namespace engine::ui
namespace halvorn::storage {
class Player;
}

class CurrencyStatView : public engine::Component {
public:
    static constexpr const char* CREDIT_PATTERN = "#,##0";
    static constexpr const char* COUNT_PATTERN = "n0";
    static constexpr float BUTTON_LABEL_X = -8.0f;
    // Room the store button takes from the label's line: a small "plus" or a full button.
    static constexpr float PLUS_BUTTON_ROOM = 45.0f;
    static constexpr float FULL_BUTTON_ROOM = 108.0f;

    // What the store tells every display: which currencies it sells and whether it
    // can be opened. The game has no store yet, so only credits are offered and
    // no display shows its store button; the store fills this in when it exists.
    struct StoreOffer {
        std::vector<VariableSpriteType> currencies{VariableSpriteType::credits};
        bool opens = false;
    };
    static StoreOffer& storeOffer();

    VariableSpriteType currency = VariableSpriteType::credits;
    VariableSpriteType lastCurrency = VariableSpriteType::credits;
    float width = 100;
    float height = 49;
    bool showMoreButton = true;
    bool moreIsPlus = false;
    // The store button's object (its click opens the store, once there is one).
    engine::WeakRef<engine::GameObject> moreButton;
    engine::WeakRef<engine::ui::Widget> trough;
    engine::WeakRef<TickUpLabel> tickLabel;
    engine::WeakRef<engine::ui::Label> label;
    // The record shown; the host's player when not set.
    halvorn::storage::Player* player = nullptr;

    void UpdatePlayerStats();
    void OnServerDataReceived();
    double GetTickTimeLeft() const;

    const engine::MessageTable& messages() const override;

protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;

private:
    void refresh(TickUpLabel::TickOptions options);
    // Missing parts are reported once, when the view is first laid out.
    void layOutButton(bool reportMissing);
    void layOutTrough();
    bool buttonShown() const;
    halvorn::storage::Player* currentPlayer() const;

    // What the trough's layout was last computed from.
    struct TroughLayout {
        float width = -1, height = -1, scale = 0, room = -1;
        bool operator==(const TroughLayout&) const = default;
    };
    TroughLayout laidOut_;
};
