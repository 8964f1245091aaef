/*
 * Carries out the table component's requests on the scene's objects and, for flyouts, panels,
 * highlights and tips, through the ResourceManager singleton. Weak references are fetched and
 * tested at the point of use, so an object may vanish between calls. Round cards go from makeCard
 * through layCard into a HandLayout, and offerSqueeze then turns a face-down one into a squeeze
 * card. Burned cards take a separate path: an animated burnFirstCard sets cardPos_, burnNextCard
 * steps on from it, and gatherBurnPile, shrinkBurnPile and clearBurnPile work through the same
 * list.
 */
#include "table/TablePresenter.h"

#include "engine/core/Engine.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/ButtonMessage.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"
#include "engine/toolkit/LocalizedLabel.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/Texture.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenScale.h"
#include "table/BetAllInfo.h"
#include "table/BetInfo.h"
#include "table/CardSqueeze.h"
#include "table/CardView.h"
#include "table/HandLayout.h"
#include "table/ResourceManager.h"
#include "table/Shuffling.h"

using base::Decimal;

namespace {

// Burned cards shrink away at this spot, and the quick burn's card lies off screen.
constexpr engine::Vec3 BURN_SHRINK_POSITION = {-345, 200, 0};
// The row of burned cards is measured from here. The step is added before a card is placed, so the
// first face-down card goes to x 240 and the next to 280.
constexpr float BURN_FIRST_X = 200;
constexpr float BURN_STEP_X = 40;
constexpr float QUICK_BURN_X = -2000;
constexpr double BURN_GLIDE_SECONDS = 0.3;
constexpr double BURN_SHRINK_SECONDS = 0.3;

}  // namespace

// Fetched anew for each call and possibly null, so callers record their own state first and test
// the pointer before using it.
ResourceManager* TablePresenter::display() { return ResourceManager::Instance(); }

// Static, so a scheduled callback can hide an object with nothing but a weak reference in hand.
void TablePresenter::setShown(const engine::WeakRef<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->setActive(shown);
}

// ---- Controls ----

void TablePresenter::setDealEnabled(bool enabled) {
    dealEnabled_ = enabled;
    if (engine::ui::Label* label = dealButtonLabel.get()) label->setAlpha(enabled ? 1.f : 0.f);
    if (engine::ui::Button* button = dealButtonControl.get()) button->setIsEnabled(enabled);
    // The cover is the inverse of the enabled state, so this call overrides whatever showDealCover
    // set before.
    setShown(dealButtonDisabled, !enabled);
}

bool TablePresenter::isDealButtonShown() const {
    const engine::GameObject* button = dealButton.get();
    // Reads the button's own flag, so a hidden parent does not make this false, unlike tipShown
    // and isShuffleShown, which look at the whole hierarchy.
    return button && button->activeSelf();
}

void TablePresenter::showDealOrRebet(bool toDeal) {
    const char* text = toDeal ? "DEAL" : "REBET";
    // A localised label is given the key itself. Without one, the text is translated here, once,
    // and written on the plain label.
    if (engine::ui::LocalizedLabel* key = dealButtonKey.get())
        key->setKey(text);
    else if (engine::ui::Label* label = dealButtonLabel.get())
        label->setText(engine::ui::Localization::text(text));
    if (engine::GameObject* sprite = dealButtonSprite.get()) {
        // Only messages that carry the opposite name are renamed, so others on the sprite keep
        // their function and a repeated call changes nothing. With toDeal true, "rebetClicked"
        // becomes "dealButtonPressed".
        const char* from = toDeal ? "rebetClicked" : "dealButtonPressed";
        const char* to = toDeal ? "dealButtonPressed" : "rebetClicked";
        for (engine::ui::ButtonMessage* message : sprite->getComponents<engine::ui::ButtonMessage>())
            if (message->functionName == from) message->functionName = to;
    }
}

void TablePresenter::showDealCover(bool shown) { setShown(dealButtonDisabled, shown); }

void TablePresenter::showClear(bool shown) { setShown(clearButton, shown); }

void TablePresenter::showSqueeze(bool shown) { setShown(squeezeButton, shown); }

void TablePresenter::hideBettingControls() {
    showSideBetPanel(false);
    if (engine::ui::Label* label = dealButtonLabel.get()) label->setAlpha(0.f);
    // Set directly instead of through setDealEnabled(false), which would also disable the button
    // control and bring up the cover.
    dealEnabled_ = false;
    setShown(dealButton, false);
    showClear(false);
    showSqueeze(false);
    setShown(betAllButton, false);
    setShown(doubleButton, false);
    setShown(hitButton, false);
    setShown(standButton, false);
}

void TablePresenter::showBettingControls() {
    setShown(dealButton, true);
    // Also brings back the caption, whose alpha hideBettingControls set to 0, and takes the
    // disabled cover away.
    setDealEnabled(true);
    showClear(false);
    showSqueeze(false);
    setShown(betAllButton, true);
    setShown(sideBetButton, true);
    setShown(doubleButton, true);
    setSideBetButtonEnabled(true);
    setShown(hitButton, false);
    setShown(standButton, false);
}

void TablePresenter::setSideBetButtonEnabled(bool enabled) {
    if (engine::ui::Button* button = sideBetButtonControl.get()) button->setIsEnabled(enabled);
}

void TablePresenter::showClickBlocker(bool shown) { setShown(clickBlocker, shown); }

void TablePresenter::showBetPrompt() {
    setShown(betPrompt, true);
    // The callback holds its own weak reference, so it does nothing if the prompt has been
    // destroyed by the time it runs.
    engine::WeakRef<engine::GameObject> prompt = betPrompt;
    engine().scheduler().after(BET_PROMPT_SECONDS, [prompt] { setShown(prompt, false); }, this);
}

void TablePresenter::showTip(const std::string& key) {
    engine::GameObject* tip = refusalTip.get();
    if (!tip) return;
    if (engine::ui::Label* label = refusalTipLabel.get()) label->setText(engine::ui::Localization::text(key));
    tip->setActive(true);
    // The previous tip's timer must go first, or it would hide the new text early. A tip shown at
    // 0 s and replaced at 2 s stays until 4.5 s instead of vanishing at 2.5 s.
    engine().scheduler().cancel(tipTimer_);
    engine::WeakRef<engine::GameObject> shown = refusalTip;
    tipTimer_ = engine().scheduler().after(TIP_SECONDS, [shown] { setShown(shown, false); }, this);
}

// Returns the translated text on the label, not the key given to showTip, and an empty string when
// a parent of the tip is hidden.
std::string TablePresenter::tipShown() const {
    const engine::GameObject* tip = refusalTip.get();
    const engine::ui::Label* label = refusalTipLabel.get();
    return tip && label && tip->activeInHierarchy() ? label->text() : std::string();
}

void TablePresenter::showOutOfCredits() {
    // Counted before the route is chosen, so the count covers requests that go to the callback as
    // well as those shown here.
    ++outOfCreditsShown_;
    if (requestOutOfCreditsMessage) {
        requestOutOfCreditsMessage();
        return;
    }
    if (engine::GameObject* message = outOfCreditsMessage.get()) {
        message->setActive(false);
        message->setActive(true);
    }
}

void TablePresenter::showTableBackground(const std::string& resource) {
    if (engine::ui::Texture* background = tableBackground.get()) background->setTexturePath(resource);
}

// ---- Labels ----

void TablePresenter::showTotalBet(const Decimal& totalBet) {
    if (engine::ui::Label* label = totalBetLabel.get()) label->setText(engine::ui::Localization::numbers().integer(totalBet));
}

void TablePresenter::showCardsLeft(std::int32_t cardsLeft, std::int32_t gameNo) {
    if (engine::ui::Label* label = totalCardsLabel.get()) label->setText(std::to_string(cardsLeft));
    if (engine::ui::Label* label = gameNoLabel.get()) label->setText(engine::ui::Localization::numbers().integer(gameNo));
}

// ---- Chip choice and side bet ----

void TablePresenter::showBetControls(const std::array<Decimal, 7>& setpoints, const std::array<bool, 7>& locked,
                                     const std::array<bool, 7>& greyed, bool betAllLocked, const Decimal& bet) {
    // Kept whole even if the display has fewer than seven entries. A locked entry can still read
    // as greyed here although it is not drawn so below.
    flyoutLocked_ = locked;
    flyoutGreyed_ = greyed;
    betAllLocked_ = betAllLocked;
    ResourceManager* shown = display();
    if (!shown) return;
    // Bounded by both sizes, because the number of entries comes from the scene and the setpoints
    // are fixed at seven.
    for (std::size_t i = 0; i < shown->betInfos.size() && i < setpoints.size(); ++i) {
        BetInfo* entry = shown->betInfos[i].get();
        if (!entry) continue;
        entry->betAmount = setpoints[i];
        entry->isLocked = locked[i];
        entry->Refresh();
        // Greying comes after Refresh and is left out for a locked entry, which keeps the look
        // Refresh gave it.
        if (!entry->isLocked) entry->GreyOut(greyed[i]);
    }
    if (BetAllInfo* betAll = shown->betAllInfo.get()) {
        betAll->isLocked = betAllLocked;
        betAll->Refresh();
    }
    shown->SetBetMainLabel(bet);
}

void TablePresenter::showSideBetEntries(const std::vector<Decimal>& offered) {
    sideBetPanel_ = offered;
    ResourceManager* shown = display();
    if (!shown) return;
    for (std::size_t j = 0; j < shown->sideBetInfos.size(); ++j) {
        BetInfo* entry = shown->sideBetInfos[j].get();
        if (!entry) continue;
        // Slots past the end of the list are hidden, not left with old amounts. With three amounts
        // offered and seven slots, slots 0 to 2 show and 3 to 6 are switched off.
        const bool isOffered = j < offered.size();
        entry->gameObject().setActive(isOffered);
        if (!isOffered) continue;
        entry->betAmount = offered[j];
        entry->isLocked = false;
        entry->Refresh();
    }
}

// Changes neither the amounts nor which entries are visible. Setpoints are matched to entries by
// index, so they must come in the same order as the list given to showSideBetEntries.
void TablePresenter::showSideBetChoices(const std::array<Decimal, 7>& setpoints, const Decimal& room) {
    ResourceManager* shown = display();
    if (!shown) return;
    for (std::size_t j = 0; j < shown->sideBetInfos.size() && j < setpoints.size(); ++j) {
        BetInfo* entry = shown->sideBetInfos[j].get();
        if (!entry) continue;
        entry->isLocked = false;
        entry->Refresh();
        // The comparison is strict, so a stake equal to the room left stays open: with room 100, a
        // setpoint of 100 is open and one of 200 is greyed.
        entry->GreyOut(setpoints[j] > room);
    }
}

void TablePresenter::setSideBetMainLabel(const Decimal& amount) {
    if (ResourceManager* shown = display()) shown->SetSideBetMainLabel(amount);
}

void TablePresenter::showSideBetPanel(bool open) {
    // The earlier state decides whether a close request is passed on. Opening is forwarded each
    // time, but closing goes to the display only if the panel was recorded as open, so
    // hideBettingControls can ask for it freely.
    const bool wasOpen = sideBetPanelOpen_;
    sideBetPanelOpen_ = open;
    ResourceManager* shown = display();
    if (!shown) return;
    if (open) {
        shown->ShowSideBetPanel(true);
    } else if (wasOpen) {
        shown->ShowSideBetPanel(false);
    }
}

void TablePresenter::toggleSideBetPanel() {
    // The display receives a toggle and not the new value, so this flag matches the panel only if
    // the two agreed beforehand.
    sideBetPanelOpen_ = !sideBetPanelOpen_;
    if (ResourceManager* shown = display()) shown->ToggleSideBetPopUpPanel();
}

void TablePresenter::setDoubleBetGreyOut(bool greyed) {
    doubleGreyed_ = greyed;
    if (ResourceManager* shown = display()) shown->SetDoubleBetGreyOut(greyed);
}

void TablePresenter::openBetAllPanel(bool canStake) {
    // canStake goes no further than this flag. The display's panel is opened either way, so the
    // flag is true for the confirmation and false for the out-of-chips panel.
    betAllPanelShown_ = canStake;
    if (ResourceManager* shown = display())
        if (BetAllInfo* betAll = shown->betAllInfo.get()) betAll->OpenBetAllPanel();
}

void TablePresenter::pickDraggedChip(const std::string& spriteName) {
    if (engine::ui::Sprite* dragged = draggedChip.get()) {
        dragged->setSpriteName(spriteName);
        dragged->gameObject().setActive(false);  // shown once the pointer is over the table
    }
}

void TablePresenter::moveDraggedChip(engine::Vec3 world, bool shown) {
    engine::ui::Sprite* dragged = draggedChip.get();
    if (!dragged) return;
    dragged->gameObject().setActive(shown);
    // Only x and y follow the pointer. The sprite keeps its own z and with it its depth: a pointer
    // at (3, 4, 0) and a sprite at z -5 give (3, 4, -5).
    dragged->transform().setPosition({world.x, world.y, dragged->transform().position().z});
}

void TablePresenter::dropDraggedChip() {
    if (engine::ui::Sprite* dragged = draggedChip.get()) dragged->gameObject().setActive(false);
}

// ---- The round ----

engine::GameObject* TablePresenter::makeCard(engine::GameObject* parent, std::int32_t card, bool faceDown) {
    engine::GameObject* object = nullptr;
    if (engine().templates().has(CARD_TEMPLATE)) object = engine().templates().instantiate(CARD_TEMPLATE, parent);
    // Reached when the template is not registered or gives no object. A plain object stands in,
    // because layCard and the burn methods use the result without testing it.
    if (!object) object = parent ? parent->createChild("Card") : engine().createObject("Card");
    // The card template's own component shows the face; the table only says which.
    if (CardView* view = object->getComponent<CardView>()) {
        view->setCard(card);
        view->setFaceDown(faceDown);
    }
    return object;
}

engine::GameObject* TablePresenter::layCard(int hand, std::int32_t card, bool faceDown, std::int32_t total) {
    // The index is not checked, so hand must be 0 or 1. With no layout set, the card is still
    // made, without a parent, and returned.
    HandLayout* layout = handGroups[hand].get();
    engine::GameObject* object = makeCard(layout ? &layout->gameObject() : nullptr, card, faceDown);
    if (layout) {
        layout->AddToHand(object);
        // A face-down card leaves the score alone, since the new total would give the hidden card
        // away.
        if (!faceDown) layout->SetHandScore(total);
    }
    engine().sounds().play(CARD_SOUND);
    return object;
}

std::string TablePresenter::squeezeCardName(int hand, int index) {
    // Hand 0 with index 2 gives "PlayerCard2". Any other hand number gives a banker name.
    return std::string(hand == 0 ? "PlayerCard" : "BankerCard") + std::to_string(index);
}

void TablePresenter::offerSqueeze(engine::GameObject& card, int hand, int index, std::function<void()> revealed) {
    card.setName(squeezeCardName(hand, index));
    auto& squeeze = card.addComponent<CardSqueeze>();
    // The callback is stored in the card's component, which may outlast this presenter, so it
    // holds a weak reference instead of this.
    engine::WeakRef<TablePresenter> self(this);
    squeeze.onRevealed = [self, revealed = std::move(revealed)] {
        // squeezeCards() leaves out revealed cards, so the hint goes off with the last one. This
        // depends on the component already reporting itself revealed when it calls back.
        if (TablePresenter* shows = self.get()) shows->setShown(shows->squeezeHint, !shows->squeezeCards().empty());
        // Runs after the hint is updated, and also when the presenter is gone, so the caller still
        // learns of the reveal.
        if (revealed) revealed();
    };
    // Begun only once onRevealed is in place, so that no reveal can go unreported.
    squeeze.begin();
    // A card stays listed after it is revealed. squeezeCards() filters it out, and clearHands
    // empties the list.
    squeezeCards_.push_back(card.weak());
    // A hand whose every card lies face down has no total to show yet.
    if (index == 0)
        if (HandLayout* layout = handGroups[hand].get())
            if (engine::ui::Label* score = layout->handScore.get()) score->setText("?");
    setShown(squeezeHint, true);
}

// Skips cards that were destroyed, have no squeeze component or are already revealed. The pointers
// are plain ones, so use them at once and do not keep them.
std::vector<engine::GameObject*> TablePresenter::squeezeCards() const {
    std::vector<engine::GameObject*> waiting;
    for (const auto& card : squeezeCards_)
        if (engine::GameObject* object = card.get())
            if (const auto* squeeze = object->getComponent<CardSqueeze>(); squeeze && !squeeze->revealed())
                waiting.push_back(object);
    return waiting;
}

void TablePresenter::showHandScore(int hand, std::int32_t total) {
    if (HandLayout* layout = handGroups[hand].get()) layout->SetHandScore(total);
}

void TablePresenter::clearHands() {
    squeezeCards_.clear();
    // Hidden directly, because with the list emptied no later reveal can be counted on to do it.
    setShown(squeezeHint, false);
    for (auto& hand : handGroups)
        if (HandLayout* layout = hand.get()) layout->ClearHand();
}

void TablePresenter::showHandNeutral(int hand) {
    if (HandLayout* layout = handGroups[hand].get()) layout->ShowNeutral();
}

void TablePresenter::showHandResult(int hand, HandResult result) {
    HandLayout* layout = handGroups[hand].get();
    if (!layout) return;
    // A blackjack shares the win display, and UNEVAL gives the same neutral look as
    // showHandNeutral.
    switch (result) {
        case HandResult::UNEVAL: layout->ShowNeutral(); break;
        case HandResult::BUST: layout->ShowBust(); break;
        case HandResult::LOST: layout->ShowLose(); break;
        case HandResult::PUSH: layout->ShowPush(); break;
        case HandResult::WON:
        case HandResult::BJ: layout->ShowWin(); break;
    }
}

void TablePresenter::triggerHighlight(int spot) {
    // Not range-checked: spot must lie from 0 to BET_CHOICES_NUMBER - 1, as in triggerBetWinnings.
    highlighted_[spot] = true;
    if (ResourceManager* shown = display()) shown->triggerHighlight(spot);
}

void TablePresenter::disableAllHighlights() {
    highlighted_.fill(false);
    // The recorded win amounts go back to zero together with the highlights, so winAmountShown
    // does not carry over from an earlier round.
    winShown_.fill(Decimal());
    if (ResourceManager* shown = display()) shown->disableAllHighlights();
}

void TablePresenter::triggerBetWinnings(int spot, const Decimal& amount) {
    winShown_[spot] = amount;
    if (ResourceManager* shown = display()) shown->triggerBetWinnings(spot, amount);
}

void TablePresenter::refreshCreditDisplay() {
    if (ResourceManager* shown = display()) shown->UpdateGuiDisplay();
}

void TablePresenter::setExpBar(std::int64_t oldExp, std::int32_t oldTarget, std::int64_t newExp,
                               std::int32_t newTarget, bool levelUp, std::int32_t level) {
    ResourceManager* shown = display();
    if (!shown) return;
    shown->SetExpBar(static_cast<double>(oldExp), oldTarget, static_cast<double>(newExp), newTarget, levelUp);
    shown->SetExpLevel(level);
}

void TablePresenter::showLevelUp() {
    if (ResourceManager* shown = display()) shown->ShowLevelUp();
}

void TablePresenter::showBetTip(bool doubleTip) {
    ResourceManager* shown = display();
    if (!shown) return;
    shown->DisableTip();
    if (doubleTip)
        shown->ShowDoubleBetTip();
    else
        shown->ShowBetTip();
}

// ---- Shuffle and burn ----

void TablePresenter::glide(engine::GameObject& card, engine::Vec3 toWorld, bool fromSpawn) {
    // From the shoe's spawn point (where there is one), or from where it lies.
    if (engine::GameObject* spawn = cardSpawnPoint.get(); spawn && fromSpawn)
        card.transform().setPosition(spawn->transform().position());
    // toWorld is a world position, so the tween is switched to world space and its start is then
    // written again from the card's world position. Both ends must be in the same space or the
    // card would start from the wrong place.
    auto& tween = engine::TweenPosition::begin(card, BURN_GLIDE_SECONDS, toWorld);
    tween.worldSpace = true;
    tween.from = card.transform().position();
}

bool TablePresenter::startShuffle() {
    engine::GameObject* shuffling = cardsShuffling.get();
    if (!shuffling) return false;
    shuffling->setActive(true);
    // The presentation tells the table when it is over.
    Shuffling* presentation = shuffling->getComponent<Shuffling>();
    // Without this component nothing would report the end of the shuffle, so the caller is told
    // not to wait.
    if (!presentation) return false;
    presentation->StartShuffling();
    return true;
}

void TablePresenter::endShuffle() {
    if (engine::GameObject* shuffling = cardsShuffling.get()) {
        // Reset while the object is still active, then hidden, the reverse of the order in
        // startShuffle.
        if (Shuffling* presentation = shuffling->getComponent<Shuffling>()) presentation->ResetShuffling();
        shuffling->setActive(false);
    }
}

bool TablePresenter::isShuffleShown() const {
    const engine::GameObject* shuffling = cardsShuffling.get();
    return shuffling && shuffling->activeInHierarchy();
}

void TablePresenter::clearBurnPile() {
    // The pile holds weak references, so cards destroyed elsewhere are passed over. Emptying the
    // list afterwards leaves nothing for gatherBurnPile or shrinkBurnPile to move.
    for (auto& card : burnCardsPile_)
        if (engine::GameObject* object = card.get()) engine::GameObject::destroy(object);
    burnCardsPile_.clear();
}

void TablePresenter::burnFirstCard(std::int32_t card, bool animated) {
    engine::GameObject* parent = cardsBurnParent.get();
    engine::GameObject* object = makeCard(parent, card, false);
    // Listed before the two cases part, so clearBurnPile also removes the card laid off screen.
    burnCardsPile_.push_back(object->weak());
    if (!animated) {
        object->transform().setLocalPosition({QUICK_BURN_X, 0, 0});
        return;
    }
    engine().sounds().play(CARD_SOUND);
    const engine::Vec3 at = parent ? parent->transform().position() : engine::Vec3{};
    // Sets up the row for burnNextCard, while this card itself glides to the pile's position. With
    // the pile at (0, 50, -10), cardPos_ becomes (200, 50, -10) and the next cards go to (240, 50,
    // -11) and (280, 50, -12).
    cardPos_ = {BURN_FIRST_X, at.y, at.z};
    glide(*object, at, true);
}

// Relies on an animated burnFirstCard having set cardPos_. The quick burn returns before that and
// leaves the old position in place.
void TablePresenter::burnNextCard(std::int32_t card) {
    cardPos_.x += BURN_STEP_X;
    // Gives each card its own depth, so overlapping cards do not share a plane.
    cardPos_.z -= 1;
    engine::GameObject* object = makeCard(cardsBurnParent.get(), card, true);
    glide(*object, cardPos_, true);
    burnCardsPile_.push_back(object->weak());
    engine().sounds().play(CARD_SOUND);
}

void TablePresenter::gatherBurnPile() {
    const engine::Vec3 at = cardsBurnParent ? cardsBurnParent->transform().position() : engine::Vec3{};
    // The cards start from where they lie, not from the spawn point, and all head for the burn
    // parent, or the world origin if there is none.
    for (auto& card : burnCardsPile_)
        if (engine::GameObject* object = card.get()) glide(*object, at, false);
}

void TablePresenter::shrinkBurnPile() {
    for (auto& card : burnCardsPile_) {
        if (engine::GameObject* object = card.get()) {
            // A local position, so the cards jump to a spot relative to their parent, whereas
            // gatherBurnPile moves them in world space.
            object->transform().setLocalPosition(BURN_SHRINK_POSITION);
            // Full size is restored first, so the shrink runs from one to zero. The cards then
            // remain in the list at zero size until clearBurnPile destroys them.
            object->transform().setLocalScale(engine::Vec3::one());
            engine::TweenScale::begin(*object, BURN_SHRINK_SECONDS, {0, 0, 0});
        }
    }
}
