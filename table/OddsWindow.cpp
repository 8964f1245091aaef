/*
 * Fills the odds labels from two sets of figures, one for the current shoe and one for a full
 * shoe. refresh does the whole job and remembers the card count it showed; update compares that
 * count each frame and refreshes only on a difference.
 */
#include "table/OddsWindow.h"

#include <cmath>
#include <cstdio>

#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"
#include "table/Baccarat.h"
#include "table/ShoeOdds.h"

namespace {

void show(const engine::WeakRef<engine::ui::Label>& label, const std::string& text) {
    if (engine::ui::Label* l = label.get()) l->setText(text);
}

}  // namespace

// Rounds to four decimals of the share before formatting: 0.458597 becomes 0.4586, shown as
// 45.86%.
std::string OddsWindow::percent(double share) {
    return engine::ui::Localization::numbers().percent(std::round(share * 10000.0) / 10000.0, 2);
}

void OddsWindow::refresh() {
    const Shoe& shoe = Baccarat::deck();
    shownCardsLeft_ = shoe.totalCards();
    const std::optional<ShoeOdds::Spots>& left = ShoeOdds::ofShoe(shoe);
    const ShoeOdds::Spots& full = ShoeOdds::fullShoe();
    show(cardsLeft, engine::ui::Localization::format("Cards left in the shoe: {0}",
                                                     {engine::ui::Localization::numbers().integer(shoe.deck().count())}));
    for (std::size_t spot = 0; spot < rows.size(); ++spot) {
        show(rows[spot].winsLeft, left ? percent((*left)[spot].probability) : "-");
        show(rows[spot].returnLeft, left ? percent((*left)[spot].returned) : "-");
        show(rows[spot].winsFull, percent(full[spot].probability));
        show(rows[spot].returnFull, percent(full[spot].returned));
    }
    // Without figures for the cards left, the rows show dashes and the edge falls back to the full
    // shoe, with the wording changed to match. A spot returning 0.9894 per credit has an edge of
    // 1.06%.
    const ShoeOdds::Spots& edgeOf = left ? *left : full;
    show(houseEdge, engine::ui::Localization::format(
                        left ? "House edge on the cards left: Banker {0}, Player {1}, Tie {2}"
                             : "House edge on a full shoe: Banker {0}, Player {1}, Tie {2}",
                        {percent(1 - edgeOf[BET_CHOICE_BANKER].returned),
                         percent(1 - edgeOf[BET_CHOICE_PLAYER].returned),
                         percent(1 - edgeOf[BET_CHOICE_DRAW].returned)}));
}

// A change that leaves the same number of cards goes unnoticed here.
void OddsWindow::update() {
    // A round dealt while the window shows changes the cards left.
    if (Baccarat::totalCards() != shownCardsLeft_) refresh();
}
