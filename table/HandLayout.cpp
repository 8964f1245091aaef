/*
 * Lays out and dresses one hand, with handCards as the record that placing, layering and clearing
 * work from. AddToHand appends a card, and the new list size fixes its place while previousCard
 * fixes its depth. The result methods funnel through showBadge, which also opens the say box that
 * start and ClearHand close. isBlackJack is shared by ShowBlackJack and SetHandScore, so the score
 * label stays hidden whichever is called first.
 */
#include "table/HandLayout.h"

#include <string>

#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"
#include "engine/toolkit/Widget.h"
#include "engine/tween/TweenPosition.h"

namespace {

void show(const engine::WeakRef<engine::GameObject>& object, bool on) {
    if (auto* o = object.get()) o->setActive(on);
}

}  // namespace

void HandLayout::start() { ShowSayBox(false); }

// With both distances at 20, the third card (n = 2) lies at (40, 0, -40).
engine::Vec3 HandLayout::cardPlace(int n) const {
    return {xDistance * static_cast<float>(n), 0, -zDistance * static_cast<float>(n)};
}

void HandLayout::AddToHand(engine::GameObject* card) {
    if (!card) return;
    // Must run before currentCard is replaced, since the depth step below layers the new card over
    // previousCard.
    previousCard = currentCard;
    currentCard = card;
    handCards.push_back(card);
    if (card->parent() != &gameObject()) card->setParent(&gameObject(), true);
    // The card is already in the list, so size minus one is its index from 0.
    const engine::Vec3 place = cardPlace(static_cast<int>(handCards.size()) - 1);
    card->transform().setLocalRotation(0);
    if (auto* from = spawnLocation.get()) {
        card->transform().setPosition(from->transform().position());
        engine::TweenPosition::begin(*card, GLIDE_SECONDS, place).ease = engine::Ease::QuadOut;
    } else {
        card->transform().setLocalPosition(place);
    }
    // Every drawn part of the new card lies over the matching part of the last one.
    if (auto* previous = previousCard.get()) {
        const auto below = previous->getComponentsInChildren<engine::ui::Widget>(true);
        const auto parts = card->getComponentsInChildren<engine::ui::Widget>(true);
        // Parts pair up by search order; any surplus on either side is left alone. With
        // maxDepthLimit 3, a part over one at depth 5 gets depth 9.
        for (std::size_t i = 0; i < parts.size() && i < below.size(); ++i)
            parts[i]->setDepth(below[i]->depth() + maxDepthLimit + 1);
    }
    ++handCount;
}

void HandLayout::SetHandScore(int score) {
    if (auto* label = handScore.get()) {
        label->setText(std::to_string(score));
        // A score arriving after ShowBlackJack(true) updates the text but keeps it hidden.
        label->setEnabled(!isBlackJack);
    }
}

void HandLayout::showBadge(const HandBadge& badge) {
    if (auto* label = winLose.get())
        label->setText(badge.textKey.empty() ? std::string() : engine::ui::Localization::text(badge.textKey));
    show(greenBG, badge.green);
    show(redBG, badge.red);
    show(blueBG, badge.blue);
    show(yellowBG, badge.yellow);
    // This also brings the score label back, as ShowBlackJack(false) enables it.
    if (badge.specialBadgeOff) ShowBlackJack(false);
    ShowSayBox(true);
}

void HandLayout::ShowNeutral() { showBadge(PresentationText::neutralBadge()); }
void HandLayout::ShowWin() { showBadge(PresentationText::winBadge()); }
void HandLayout::ShowLose() { showBadge(PresentationText::loseBadge()); }
void HandLayout::ShowPush() { showBadge(PresentationText::pushBadge()); }
void HandLayout::ShowBust() { showBadge(PresentationText::bustBadge()); }

void HandLayout::ShowBlackJack(bool on) {
    isBlackJack = on;
    show(blackjackIcon, on);
    if (auto* label = handScore.get()) label->setEnabled(!on);
}

void HandLayout::ClearHand() {
    // Cards are destroyed before the list is emptied, because the list is the only way to reach
    // them all here.
    for (auto& card : handCards)
        if (auto* c = card.get()) engine::GameObject::destroy(c);
    handCards.clear();
    previousCard.reset();
    currentCard.reset();
    handCount = 0;
    ShowSayBox(false);
    if (isMoveableHand) transform().setLocalPosition(HandPosition1);
}

void HandLayout::ShowHighlight(bool on) { show(overlay, on); }
void HandLayout::ShowSayBox(bool on) { show(sayBox, on); }
