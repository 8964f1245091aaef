// A card dealt face down for the player to squeeze: a finger (or the mouse)
// takes it by an edge or a corner and peels it open as far as it travels; let
// go past CardPeel::TURN_AT it turns over, short of it it falls back closed. A
// tap turns it over at once, and after its time limit it turns itself. The
// card's face lies underneath, covered by its back, which the peel uncovers
// from the grabbed edge, with the lifted edge drawn as a curl at the fold.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Vec.h"
#include "engine/core/WeakRef.h"
#include "table/CardPeel.h"

namespace engine::ui {
class BoxCollider;
class Sprite;
}  // namespace engine::ui

class CardSqueeze : public engine::Component {
public:
    static constexpr double TIME_LIMIT_SECONDS = 12.0;
    static constexpr const char* BACK_ATLAS = "cards";
    static constexpr const char* BACK_SPRITE = "card_back";

    engine::Vec2 cardSize = {100, 140};
    // Runs once, when the card has turned over.
    std::function<void()> onRevealed;

    // Covers the face with the back and starts the time limit.
    void begin(double timeLimitSeconds = TIME_LIMIT_SECONDS);
    // Shows the card peeled from an edge by a share (0 closed, 1 open); the
    // driver's squeeze peels from the bottom edge, as a player mostly does.
    void peel(PeelEdge edge, float fraction);
    // Turns the card over at once.
    void reveal();
    float fraction() const { return fraction_; }
    PeelEdge edge() const { return edge_; }
    bool revealed() const { return revealed_; }
    bool dragging() const { return dragging_; }
    double secondsLeft() const;

    const engine::MessageTable& messages() const override;

    // Pointer messages of the input router.
    void OnPress(bool pressed);
    void OnClick();
    void OnDragStart();
    void OnDrag(engine::Vec2 delta);
    void OnDragEnd();

private:
    engine::Vec2 pointerOnCard() const;
    void showPeel();

    engine::WeakRef<engine::ui::Sprite> back_;
    engine::WeakRef<engine::ui::Sprite> curl_;
    engine::WeakRef<engine::ui::BoxCollider> collider_;
    engine::TimerId limit_;
    double endsAt_ = 0;
    PeelEdge edge_ = PeelEdge::Bottom;
    float fraction_ = 0;
    engine::Vec2 press_;
    bool pressed_ = false;
    bool dragging_ = false;
    bool revealed_ = false;
};
