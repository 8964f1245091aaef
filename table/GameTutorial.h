// The first-run tutorial over the table: four screens that show choosing a
// chip, placing it and the bet spots, then hand the table over to play and
// record (preference "Tutorial") that it has been seen.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vec.h"
#include "engine/core/WeakRef.h"

namespace engine::ui {
class Label;
class LocalizedLabel;
}  // namespace engine::ui
class Baccarat;

class GameTutorial : public engine::Component {
public:
    // The pointer's four stops over the chip rack.
    static constexpr std::array<engine::Vec3, 4> chipsPos = {
        engine::Vec3{-406, -182, 0}, engine::Vec3{-291, -233.5f, 0}, engine::Vec3{-170, -272.5f, 0},
        engine::Vec3{-44, -292.5f, 0}};
    static constexpr double UNCLICKED_SECONDS = 1.6;
    static constexpr double SPOT_SECONDS = 3.2;
    static constexpr double LIGHT_STEP_SECONDS = 0.3;
    static constexpr int OVERLAY_TWEEN_GROUP = 1;

    std::int32_t count = 0;
    std::int32_t stateCount = 0;
    std::int32_t index_ = 2;
    engine::WeakRef<Baccarat> gameController;
    engine::WeakRef<engine::GameObject> clickedSet;
    engine::WeakRef<engine::GameObject> unclickedSet;
    engine::WeakRef<engine::GameObject> tutorialText;
    engine::WeakRef<engine::GameObject> chipHighlight;
    std::array<engine::WeakRef<engine::GameObject>, 3> bettingHighlights;
    engine::WeakRef<engine::ui::Label> tutorialLabel;
    engine::WeakRef<engine::ui::Label> nextButtonLabel;
    engine::WeakRef<engine::ui::LocalizedLabel> labelLoc;

    void startTutorial();
    void nextButtonClicked();
    void animateUnclicked();
    void animateClicked();
    void animateDragTutorial();
    void displayLights();
    void activateHighlight();


private:
    void setKey(const char* key);
    void showHighlight(int index, bool shown);

    engine::TimerId unclickedCall_;
    engine::TimerId clickedCall_;
    engine::TimerId dragCall_;
    std::vector<engine::TimerId> highlightCalls_;
};
