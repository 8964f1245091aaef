/*
 * Lays a cover and a paper-coloured strip over a face-up card and shrinks the cover as the card is
 * peeled, by a finger or through peel(). begin() has to come first, as it builds the sprites, the
 * collider and the time limit that the rest use. The pointer messages turn a press and a drag into
 * edge_ and fraction_, and showPeel draws those two. A click, the time limit, a long enough drag
 * or a full peel() all end in reveal(), which acts once; revealed_ then turns later input away.
 */
#include "table/CardSqueeze.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/toolkit/BoxCollider.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/UIInput.h"
#include "table/CardView.h"

namespace {

// The lifted edge at the fold: a strip of the card's paper, as deep as this
// share of the peeled length (it is seen foreshortened as it bends up).
constexpr float CURL_SHARE = 0.35f;
// Caps the strip's depth: on a card 200 long, a peel of 0.2 gives 14, while 0.5 would give 35 and
// is held at 26.
constexpr float CURL_MAX = 26;
constexpr engine::Color PAPER = {0.96f, 0.94f, 0.88f, 1};

}  // namespace

const engine::MessageTable& CardSqueeze::messages() const {
    return engine::MessageTable::of<CardSqueeze>(Component::messages(), [](auto& t) {
        t.handle("OnPress", &CardSqueeze::OnPress);
        t.handle("OnClick", &CardSqueeze::OnClick);
        t.handle("OnDragStart", &CardSqueeze::OnDragStart);
        t.handle("OnDrag", &CardSqueeze::OnDrag);
        t.handle("OnDragEnd", &CardSqueeze::OnDragEnd);
    });
}

void CardSqueeze::begin(double timeLimitSeconds) {
    // The highest depth among the card's widgets, so that the cover (top + 1) and the strip (top +
    // 2) are drawn above them all.
    int top = 0;
    for (const engine::ui::Widget* part : gameObject().getComponentsInChildren<engine::ui::Widget>(true))
        top = std::max(top, part->depth());
    // The face lies underneath; the back over it is what the peel uncovers.
    if (CardView* view = gameObject().getComponent<CardView>()) view->setFaceDown(false);
    engine::GameObject* cover = gameObject().createChild("SqueezeBack");
    auto& back = cover->addComponent<engine::ui::Sprite>();
    back.setAtlasName(BACK_ATLAS);
    back.setSpriteName(BACK_SPRITE);
    back.setSize(cardSize.x, cardSize.y);
    // A filled sprite can be cut back from one side by its fill amount, which is how showPeel
    // uncovers the face.
    back.setType(engine::ui::SpriteType::Filled);
    back.setDepth(top + 1);
    back_ = &back;
    engine::GameObject* fold = gameObject().createChild("SqueezeCurl");
    auto& curl = fold->addComponent<engine::ui::Sprite>();
    curl.setAtlasName("ui");
    curl.setSpriteName("white");
    curl.setType(engine::ui::SpriteType::Sliced);
    curl.setColor(PAPER);
    curl.setDepth(top + 2);
    curl_ = &curl;
    auto* box = gameObject().getComponent<engine::ui::BoxCollider>();
    if (!box) box = &gameObject().addComponent<engine::ui::BoxCollider>();
    box->setSize({cardSize.x, cardSize.y, 0});
    box->setEnabled(true);
    collider_ = box;
    // Draws the starting state: a whole cover and a hidden strip.
    peel(PeelEdge::Bottom, 0);
    // Serves secondsLeft only; the timer below does the revealing.
    endsAt_ = engine().clock().time() + timeLimitSeconds;
    limit_ = engine().scheduler().after(timeLimitSeconds, [this] { reveal(); }, this);
}

double CardSqueeze::secondsLeft() const {
    return revealed_ ? 0.0 : std::max(0.0, endsAt_ - engine().clock().time());
}

// Unlike a drag, which stops at 0.98, a fraction of 1 here reveals the card at once.
void CardSqueeze::peel(PeelEdge edge, float fraction) {
    if (revealed_) return;
    edge_ = edge;
    fraction_ = std::clamp(fraction, 0.0f, 1.0f);
    if (fraction_ >= 1.0f) {
        reveal();
        return;
    }
    showPeel();
}

void CardSqueeze::showPeel() {
    engine::ui::Sprite* back = back_.get();
    engine::ui::Sprite* curl = curl_.get();
    if (!back || !curl) return;
    const bool length = CardPeel::alongLength(edge_);
    // The cover keeps the side away from the grabbed edge.
    back->setFillDirection(length ? engine::ui::FillDirection::Vertical : engine::ui::FillDirection::Horizontal);
    back->setInvertFill(edge_ == PeelEdge::Bottom || edge_ == PeelEdge::Left);
    back->setFillAmount(1.0f - fraction_);
    curl->gameObject().setActive(fraction_ > 0.01f);
    const float span = length ? cardSize.y : cardSize.x;
    const float depth = std::min(CURL_MAX, span * fraction_ * CURL_SHARE);
    // The fold line, measured from the card's centre towards the grabbed edge.
    const float fold = span * 0.5f - span * fraction_;
    // The lifted edge lies over the uncovered face, just past the fold.
    const float at = fold + depth * 0.5f;
    // Positions are measured towards the grabbed edge, so Bottom and Left negate them. A card 200
    // high peeled 0.25 from the bottom has depth 17.5 and its fold 50 from the centre; at is
    // 58.75, so the strip is centred on y = -58.75 and spans -50 to -67.5.
    switch (edge_) {
        case PeelEdge::Bottom: curl->transform().setLocalPosition({0, -at, 0}); break;
        case PeelEdge::Top: curl->transform().setLocalPosition({0, at, 0}); break;
        case PeelEdge::Left: curl->transform().setLocalPosition({-at, 0, 0}); break;
        case PeelEdge::Right: curl->transform().setLocalPosition({at, 0, 0}); break;
    }
    // The strip runs across the peel, 3 short of the card at either end, and is at least 4 deep so
    // that a slight peel still shows a fold.
    if (length)
        curl->setSize(cardSize.x - 6, std::max(depth, 4.0f));
    else
        curl->setSize(std::max(depth, 4.0f), cardSize.y - 6);
}

void CardSqueeze::reveal() {
    if (revealed_) return;
    // Set before anything else, so a call that comes back here during the steps below returns at
    // once.
    revealed_ = true;
    fraction_ = 1;
    dragging_ = pressed_ = false;
    engine().scheduler().cancel(limit_);
    if (engine::GameObject* cover = back_ ? &back_->gameObject() : nullptr) engine::GameObject::destroy(cover);
    if (engine::GameObject* fold = curl_ ? &curl_->gameObject() : nullptr) engine::GameObject::destroy(fold);
    if (engine::ui::BoxCollider* box = collider_.get()) box->setEnabled(false);
    if (CardView* view = gameObject().getComponent<CardView>()) view->setFaceDown(false);
    if (onRevealed) {
        // Once: what it runs may lay the next card or end the round.
        auto revealed = std::move(onRevealed);
        // Emptied before the call, so a handler set by the callback itself is not wiped
        // afterwards.
        onRevealed = nullptr;
        revealed();
    }
}

engine::Vec2 CardSqueeze::pointerOnCard() const {
    const engine::ui::UIInput* input = engine::ui::UIInput::installed();
    const engine::Camera* camera = input ? input->currentCamera() : nullptr;
    // With no camera the pointer counts as still at the press, which makes the travel, and so the
    // peel, 0.
    if (!camera) return press_;
    const engine::Vec3 local = transform().inverseTransformPoint(camera->screenToWorld(input->currentPosition()));
    return {local.x, local.y};
}

void CardSqueeze::OnPress(bool pressed) {
    if (revealed_) return;
    if (pressed) {
        pressed_ = true;
        // Both the choice of edge and the travel are measured from this point, in the card's own
        // units.
        press_ = pointerOnCard();
        return;
    }
    // dragging_ stays as it is, because OnDragEnd needs it to settle the peel.
    pressed_ = false;
}

void CardSqueeze::OnClick() { reveal(); }

void CardSqueeze::OnDragStart() {
    if (revealed_ || !pressed_) return;
    dragging_ = true;
    // The edge is fixed for the whole drag. On a 100 by 160 card, a press at (30, -70) is 0.4 from
    // the side and 0.125 from the end, so Bottom is taken.
    edge_ = CardPeel::edgeNearest(press_, cardSize);
}

void CardSqueeze::OnDrag(engine::Vec2 /*delta*/) {
    if (revealed_ || !dragging_) return;
    // Worked out afresh from the press point, not summed from deltas, so moving the finger back
    // closes the card again.
    const float share = CardPeel::fraction(edge_, press_, pointerOnCard(), cardSize);
    // A drag opens it no further than almost: the card turns when let go.
    fraction_ = std::min(share, 0.98f);
    showPeel();
}

void CardSqueeze::OnDragEnd() {
    if (revealed_ || !dragging_) return;
    dragging_ = false;
    // On a card 200 long, letting go after 130 of travel (0.65) turns it over; after 110 (0.55) it
    // closes.
    if (fraction_ >= CardPeel::TURN_AT) {
        reveal();
        return;
    }
    fraction_ = 0;
    showPeel();
}
