// One hand on the table: holds its cards side by side (each new card glides in
// from the shoe and lies on top of the last), shows the hand's total, and its
// result badge (WIN, LOSE, TIE, BUST or neutral).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vec.h"
#include "engine/core/WeakRef.h"
#include "rules/PresentationText.h"

namespace engine::ui {
class Label;
}

class HandLayout : public engine::Component {
public:
    static constexpr double GLIDE_SECONDS = 0.3;

    float xDistance = 20;
    float zDistance = 20;
    std::string testTemplate;
    engine::WeakRef<engine::GameObject> spawnLocation;
    engine::WeakRef<engine::GameObject> sayBox;
    engine::WeakRef<engine::GameObject> greenBG;
    engine::WeakRef<engine::GameObject> redBG;
    engine::WeakRef<engine::GameObject> blueBG;
    engine::WeakRef<engine::GameObject> yellowBG;
    engine::WeakRef<engine::GameObject> blackjackIcon;
    engine::WeakRef<engine::GameObject> overlay;
    engine::WeakRef<engine::ui::Label> handScore;
    engine::WeakRef<engine::ui::Label> winLose;
    engine::WeakRef<HandLayout> otherHand;
    bool isMoveableHand = false;
    engine::Vec3 HandPosition1;
    engine::Vec3 HandPosition2;
    bool isBlackJack = false;
    int maxDepthLimit = 3;
    int handCount = 0;
    std::vector<engine::WeakRef<engine::GameObject>> handCards;
    engine::WeakRef<engine::GameObject> previousCard;
    engine::WeakRef<engine::GameObject> currentCard;

    // The card (made under this layout) joins the hand and glides to its place.
    void AddToHand(engine::GameObject* card);
    void SetHandScore(int score);
    void ShowNeutral();
    void ShowWin();
    void ShowLose();
    void ShowPush();
    void ShowBust();
    void ShowBlackJack(bool on);
    void ClearHand();
    void ShowHighlight(bool on);
    void ShowSayBox(bool on);
    // Where the n-th card (from 0) of the hand lies.
    engine::Vec3 cardPlace(int n) const;

protected:
    void start() override;

private:
    void showBadge(const HandBadge& badge);
};
