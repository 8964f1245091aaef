/*
 * Plays a card shuffle as five timed steps over two piles of card objects, then tells the table it
 * is over. StartShuffling() resets everything and either begins or waits; update() polls holdWhile
 * to end the wait, or to wind a running shuffle back to it. begin() puts the steps and finish() on
 * the scheduler and keeps their timer ids, which ResetShuffling() needs to cancel them. The steps
 * move cards through moveCard(), which drives one position and one rotation tween per card.
 */
#include "table/Shuffling.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenRotation.h"
#include "rules/ChipStacking.h"
#include "table/Baccarat.h"
#include "storage/GameSession.h"

namespace {

// Cards of a pile lie this much apart, so the pile shows its thickness.
constexpr float PILE_STEP_Y = 1.5f;

}  // namespace

float Shuffling::randomBetween(float low, float high) {
    // The presentation's own generator: the shoe's draws never depend on it.
    return low + (high - low) * static_cast<float>(halvorn::storage::GameSession::current().presentationRandom().nextDouble());
}

// The children in order; a card's index here sets its height in the pile. A missing pile gives an
// empty list, so the steps pass over it.
std::vector<engine::GameObject*> Shuffling::cards(int pile) const {
    std::vector<engine::GameObject*> out;
    if (engine::GameObject* p = piles[static_cast<std::size_t>(pile)].get())
        for (std::size_t i = 0; i < p->childCount(); ++i) out.push_back(p->child(i));
    return out;
}

void Shuffling::moveCard(engine::GameObject& card, engine::Vec3 to, float degrees, double delay, double seconds) {
    // Aimed from where the card lies now; the delay counts from rest.
    auto& glide = engine::TweenPosition::begin(card, seconds, to);
    auto& turn = engine::TweenRotation::begin(card, seconds, degrees);
    for (engine::Tween* tween : {static_cast<engine::Tween*>(&glide), static_cast<engine::Tween*>(&turn)}) {
        // Both tweens are halted while delay and easing are set, put back to the start of the move
        // and only then played. Sharing one delay and duration, a card turns exactly as long as it
        // glides.
        tween->stop();
        tween->delay = delay;
        tween->ease = engine::Ease::QuadInOut;
        tween->setFactor(0);
        tween->playForward();
    }
}

void Shuffling::playOnce(const std::string& sound, bool& played) {
    if (played || sound.empty()) return;
    played = true;
    engine().sounds().play(sound);
}

void Shuffling::StartShuffling() {
    // Must come first: it cancels the timers of a shuffle still running, which would otherwise
    // fire among the new ones, and it clears the flag set next.
    ResetShuffling();
    shuffling_ = true;
    gameObject().setActive(true);
    waiting_ = holdWhile && holdWhile();
    if (!waiting_) begin();
}

void Shuffling::update() {
    const bool held = holdWhile && holdWhile();
    if (shuffling_ && !waiting_ && held) {
        // Covered as it runs (the advertisement came a moment after the start):
        // it begins again once the table is seen.
        ResetShuffling();
        // The reset cleared both flags; setting them again marks the shuffle as started but
        // waiting, so the check below can begin it once the hold ends.
        shuffling_ = true;
        waiting_ = true;
        return;
    }
    if (!waiting_ || held) return;
    waiting_ = false;
    begin();
}

void Shuffling::begin() {
    for (int pile = 0; pile < 2; ++pile)
        if (engine::GameObject* p = piles[static_cast<std::size_t>(pile)].get()) p->setActive(true);
    void (Shuffling::*const sequence[5])() = {&Shuffling::ActivateSequence0, &Shuffling::ActivateSequence1,
                                               &Shuffling::ActivateSequence2, &Shuffling::ActivateSequence3,
                                               &Shuffling::ActivateSequence4};
    for (std::size_t i = 0; i < STEP_STARTS.size(); ++i) {
        const auto step = sequence[i];
        // The first step runs within this call, so the cards stand at their entry places as soon
        // as the piles are shown, not at the centre where the reset left them.
        if (STEP_STARTS[i] <= 0) {
            (this->*step)();
            continue;
        }
        steps_.push_back(engine().scheduler().after(STEP_STARTS[i], [this, step] { (this->*step)(); }, this));
    }
    // The end has its own timer, not a tween's callback, so it comes at 2.5 seconds whatever
    // delays were drawn.
    steps_.push_back(engine().scheduler().after(DURATION_SECONDS, [this] { finish(); }, this));
}

void Shuffling::ActivateSequence0() {
    // Each pile slides in from its side, its cards a little apart.
    for (int pile = 0; pile < 2; ++pile) {
        const float side = pile == 0 ? -1.0f : 1.0f;
        const std::vector<engine::GameObject*> pileCards = cards(pile);
        for (std::size_t i = 0; i < pileCards.size(); ++i) {
            engine::GameObject& card = *pileCards[i];
            const float y = PILE_STEP_Y * static_cast<float>(i);
            // Placed before moveCard(), which takes the card's present position as the start of
            // its move.
            card.transform().setLocalPosition({side * PILE_ENTRY_X, y, 0});
            card.transform().setLocalRotation(side * rotationRange);
            // The glide lasts 0.4 - 0.1 = 0.3 seconds and starts at most 0.05 late, so it is over
            // by 0.35, before the slam at 0.4.
            moveCard(card, {side * PILE_SPACING, y, 0}, 0, randomBetween(0, 0.05f), STEP_STARTS[1] - 0.1);
        }
    }
}

void Shuffling::ActivateSequence1() {
    playOnce(slamSound, slamPlayed_);
    for (int pile = 0; pile < 2; ++pile) {
        const float side = pile == 0 ? -1.0f : 1.0f;
        const std::vector<engine::GameObject*> pileCards = cards(pile);
        for (std::size_t i = 0; i < pileCards.size(); ++i)
            moveCard(*pileCards[i], {side * PILE_SPACING, PILE_STEP_Y * static_cast<float>(i), 0}, 0, 0, 0.15);
    }
}

void Shuffling::ActivateSequence2() {
    playOnce(spreadSound, spreadPlayed_);
    // The latest start that still lets a move end before the next step. With the present constants
    // it is 0.4 - 0.4 = 0, so the cards start together; the maximum keeps it from going negative.
    const double room = std::max(0.0, STEP_STARTS[3] - STEP_STARTS[2] - durationSpeed * 0.8);
    for (int pile = 0; pile < 2; ++pile) {
        const float side = pile == 0 ? -1.0f : 1.0f;
        const std::vector<engine::GameObject*> pileCards = cards(pile);
        for (std::size_t i = 0; i < pileCards.size(); ++i) {
            const engine::Vec3 to = {side * PILE_SPACING + randomBetween(-xRange, xRange),
                                     PILE_STEP_Y * static_cast<float>(i) + randomBetween(-4, 4), 0};
            // Scales a draw from 0 to delayMaxRange down to 0 to room: with a room of 0.1, a draw
            // of 1.0 would give 0.05.
            const double delay = std::min(room, randomBetween(0, static_cast<float>(delayMaxRange)) * room / delayMaxRange);
            moveCard(*pileCards[i], to, randomBetween(-rotationRange, rotationRange), delay, durationSpeed * 0.8);
        }
    }
}

void Shuffling::ActivateSequence3() {
    playOnce(shuffleSound, shufflePlayed_);
    // The piles' cards fall alternately into the middle, each lifted on its way.
    const std::vector<engine::GameObject*> left = cards(0);
    const std::vector<engine::GameObject*> right = cards(1);
    const std::size_t n = std::max(left.size(), right.size());
    // The window for starting moves, 2.0 - 1.0 - 0.5 = 0.5 seconds, so that the last card lands by
    // step 4.
    const double span = STEP_STARTS[4] - STEP_STARTS[3] - durationSpeed;
    int laid = 0;
    for (std::size_t i = 0; i < n; ++i) {
        for (const auto* pile : {&left, &right}) {
            // When one pile is shorter, the longer one's remaining cards follow on their own.
            if (i >= pile->size()) continue;
            engine::GameObject& card = *(*pile)[i];
            // Starts are spread evenly in laying order, plus a jitter of up to 0.04. With 4 cards
            // a pile, the third card laid starts at 0.5 * 2 / 8 = 0.125; the cap at span below
            // holds back the last ones.
            const double delay = span * laid / (2.0 * static_cast<double>(n)) +
                                 randomBetween(0, static_cast<float>(delayMaxRange)) * 0.02;
            const engine::Vec3 from = card.transform().localPosition();
            // newY is negative, so this raises the card by 10, at once and not after its delay.
            card.transform().setLocalPosition({from.x, from.y - newY * 0.5f, from.z});
            moveCard(card, {randomBetween(-3, 3), PILE_STEP_Y * static_cast<float>(laid), 0},
                     randomBetween(-3, 3), std::min(delay, span), durationSpeed);
            ++laid;
        }
    }
}

void Shuffling::ActivateSequence4() {
    // Squared into one pile, which slides to the dealer's side.
    int laid = 0;
    // The count runs on through both piles: with 4 cards each, the second pile's first card goes
    // to -20 + 1.5 * 4 = -14.
    for (int pile = 0; pile < 2; ++pile)
        for (engine::GameObject* card : cards(pile))
            moveCard(*card, {0, newY + PILE_STEP_Y * static_cast<float>(laid++), 0}, 0,
                     randomBetween(0, 0.05f), durationSpeed);
}

void Shuffling::finish() {
    steps_.clear();
    if (!shuffling_) return;
    // Cleared before the table is told, so a shuffle started from onCardShuffleEnd() keeps its own
    // state.
    shuffling_ = false;
    if (engine::GameObject* table = endTarget.get())
        if (Baccarat* baccarat = table->getComponent<Baccarat>()) baccarat->onCardShuffleEnd();
}

void Shuffling::ResetShuffling() {
    for (engine::TimerId step : steps_) engine().scheduler().cancel(step);
    steps_.clear();
    shuffling_ = false;
    waiting_ = false;
    slamPlayed_ = spreadPlayed_ = shufflePlayed_ = false;
    for (int pile = 0; pile < 2; ++pile) {
        for (engine::GameObject* card : cards(pile)) {
            // The tweens stop before the card is centred; one still running would carry it off
            // again. A card that has not moved yet may have none.
            if (auto* glide = card->getComponent<engine::TweenPosition>()) glide->stop();
            if (auto* turn = card->getComponent<engine::TweenRotation>()) turn->stop();
            card->transform().setLocalPosition({0, 0, 0});
            card->transform().setLocalRotation(0);
        }
        if (engine::GameObject* p = piles[static_cast<std::size_t>(pile)].get()) p->setActive(false);
    }
}
