// Remembers the last settled round of the game's session, captured in the frame in
// which the table credits its returns: both hands' totals, the result, the
// pairs and natural, and what the round paid. The headless driver's state
// reports it.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

class Baccarat;
namespace engine::ui {
class Label;
}

struct LastRound {
    int playerTotal = 0;
    int bankerTotal = 0;
    char result = 'T';  // 'P', 'B' or 'T'
    bool playerPair = false;
    bool bankerPair = false;
    bool natural = false;
    std::string winnings;  // decimal text
};

class RoundRecorder : public engine::Component {
public:
    engine::WeakRef<Baccarat> table;
    // The last round settled in this session, if any.
    static const std::optional<LastRound>& last();

protected:
    void lateUpdate() override;

private:
    int seen_ = 0;
};

// Shows what the round just settled paid ("+975"), each time its object shows:
// the big-win effect's amount.
class RoundWinningsLabel : public engine::Component {
public:
    engine::WeakRef<engine::ui::Label> label;

protected:
    void onEnable() override;
};
