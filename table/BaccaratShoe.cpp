// The shoe's shuffle and the burn that opens it, with the count of the cards
// left and the rounds dealt.
#include "engine/core/Engine.h"
#include "table/Baccarat.h"
#include "table/TablePresenter.h"

void Baccarat::refreshCardsLabels() { view().showCardsLeft(deck().totalCards(), deck().gameNo()); }

// ---- Shuffle and burn ----

void Baccarat::startCardShuffle() {
    enableGameLock();
    lockHistory(true);
    view().clearBurnPile();
    if (!cardsAnimationsEnable_) {
        onCardShuffleEnd();
        return;
    }
    // The presentation sends onCardShuffleEnd when it is over; without one the burn starts at once.
    if (!view().startShuffle()) onCardShuffleEnd();
}

void Baccarat::onCardShuffleEnd() {
    view().endShuffle();
    burnCard();
}

void Baccarat::burnCard() {
    const std::int32_t first = deck().draw();
    view().burnFirstCard(first, cardsAnimationsEnable_);
    const std::int32_t n = Shoe::burnCount(first);
    if (cardsAnimationsEnable_) {
        burnCardsToDeal_ = n;
        burnDuration_ = burnMaxDuration / n;
        refreshCardsLabels();
        later(burnDuration_, &Baccarat::dealBurnCard);
        return;
    }
    for (std::int32_t i = 0; i < n; ++i) deck().draw();
    burnCardsToDeal_ = n;
    refreshCardsLabels();
    recheckPlayerIsNew();
}

void Baccarat::dealBurnCard() {
    if (burnCardsToDeal_ <= 0) {
        later(1.0, &Baccarat::removeBurnCards);
        return;
    }
    view().burnNextCard(deck().draw());
    refreshCardsLabels();
    --burnCardsToDeal_;
    later(burnDuration_, &Baccarat::dealBurnCard);
}

void Baccarat::removeBurnCards() {
    view().gatherBurnPile();
    later(0.7, &Baccarat::shrinkBurnCards);
}

void Baccarat::shrinkBurnCards() {
    view().shrinkBurnPile();
    cardsAnimationsEnable_ = false;
    disableGameLock();
    lockHistory(false);
    burnCard();
}

