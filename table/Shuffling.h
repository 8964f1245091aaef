// The shuffle a new shoe opens with: two piles of card backs slide onto the
// table, are squared with a slam, spread, riffled together and squared into
// one pile again, with the "slam", "spread" and "shuffle" sounds at most once
// each. Every card's move has its own small random delay, sideways offset and
// tilt; the whole presentation lasts DURATION_SECONDS whatever they draw. When
// it is over it calls the table's onCardShuffleEnd().
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Vec.h"
#include "engine/core/WeakRef.h"

class Shuffling : public engine::Component {
public:
    // Card moves start up to this long into a step (scaled to fit each step).
    static constexpr double delayMaxRange = 2.0;
    static constexpr float xRange = 20;
    static constexpr float rotationRange = 15;
    // One card move.
    static constexpr double durationSpeed = 0.5;
    // How high a riffled card is lifted on its way into the pile.
    static constexpr float newY = -20;
    // When each step (ActivateSequence0 to ActivateSequence4) begins, and the end.
    static constexpr std::array<double, 5> STEP_STARTS = {0.0, 0.4, 0.6, 1.0, 2.0};
    static constexpr double DURATION_SECONDS = 2.5;
    // How far apart the two piles lie, and from where they slide in.
    static constexpr float PILE_SPACING = 70;
    static constexpr float PILE_ENTRY_X = 260;

    // The two piles' cards (children of the piles); the scene makes them.
    std::array<engine::WeakRef<engine::GameObject>, 2> piles;
    // The table whose onCardShuffleEnd() is called when the shuffle is over.
    engine::WeakRef<engine::GameObject> endTarget;
    std::string slamSound = "slam";
    std::string spreadSound = "spread";
    std::string shuffleSound = "shuffle";
    // While this answers true (a full-screen advertisement covers the table)
    // the shuffle waits to begin, so that the player sees it whole.
    std::function<bool()> holdWhile;

    // Starts the presentation from the beginning; the end tells endTarget.
    void StartShuffling();
    // Stops every move, hides the piles and forgets which sounds played.
    void ResetShuffling();
    bool isShuffling() const { return shuffling_; }
    bool isWaitingToBegin() const { return waiting_; }

    // The steps, each timed from the start.
    void ActivateSequence0();  // the piles slide in
    void ActivateSequence1();  // squared with a slam
    void ActivateSequence2();  // spread
    void ActivateSequence3();  // riffled into one pile
    void ActivateSequence4();  // squared and pushed to the dealer

protected:
    void update() override;

private:
    void begin();
    std::vector<engine::GameObject*> cards(int pile) const;
    void moveCard(engine::GameObject& card, engine::Vec3 to, float degrees, double delay, double seconds);
    void playOnce(const std::string& sound, bool& played);
    void finish();
    static float randomBetween(float low, float high);

    bool shuffling_ = false;
    bool waiting_ = false;
    bool slamPlayed_ = false;
    bool spreadPlayed_ = false;
    bool shufflePlayed_ = false;
    std::vector<engine::TimerId> steps_;
};
