// A card on the table: the picture of the card it is told to show (by its
// index in the shoe), or its back while it lies face down. The table's card
// template carries one; the table tells it which card and which side.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/toolkit/Sprite.h"
#include "rules/PlayingCard.h"

class CardView : public engine::Component {
public:
    static constexpr const char* ATLAS = "cards";
    static constexpr const char* BACK_SPRITE = "card_back";
    static constexpr float WIDTH = 100;
    static constexpr float HEIGHT = 140;

    engine::WeakRef<engine::ui::Sprite> face;

    void setCard(std::int32_t card);
    void setFaceDown(bool faceDown);
    std::int32_t card() const { return card_; }
    bool faceDown() const { return faceDown_; }
    // The atlas picture of a card index: "card_" + rank + "_" + suit.
    static std::string spriteName(std::int32_t card);

private:
    void show();
    PlayingCard model_;
    std::int32_t card_ = 0;
    bool faceDown_ = false;
};
