/*
 * Remembers a card index and a side, and redraws the face sprite after either one changes.
 */
#include "table/CardView.h"

std::string CardView::spriteName(std::int32_t card) {
    PlayingCard model;
    // A negative index borrows card 0's picture; card_ keeps the value given.
    model.setCard(card < 0 ? 0 : card);
    return "card_" + std::string(model.faceValueLabel()) + "_" + std::string(model.suitSpriteName());
}

void CardView::setCard(std::int32_t card) {
    card_ = card;
    model_.setCard(card);
    show();
}

void CardView::setFaceDown(bool faceDown) {
    faceDown_ = faceDown;
    show();
}

void CardView::show() {
    if (engine::ui::Sprite* sprite = face.get()) sprite->setSpriteName(faceDown_ ? BACK_SPRITE : spriteName(card_));
}
