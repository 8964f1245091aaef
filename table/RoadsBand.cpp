/*
 * Copies the history panel's bead plate and big road onto the table and sets four counter labels.
 * start() subscribes to the panel and draws once; each later notice runs refresh(), which has the
 * layouts worked out anew from the panel's history and hands them to four mirrors. The band keeps
 * no road data of its own: the queries at the end read cells back from where the sprites stand.
 */
#include "table/RoadsBand.h"

#include <cmath>
#include <set>

#include "table/RoadSpriteLayout.h"

namespace {

// The cell a mark's sprite stands in, read back from where it is: a tie's slash
// or a pair's dot sits within half a cell of its cell's centre.
std::vector<RoadsBand::ShownMark> shown(const RoadSpriteMirror& mirror, const RoadPoint& offset) {
    std::vector<RoadsBand::ShownMark> out;
    for (const RoadSpriteMirror::Entry& entry : mirror.entries()) {
        const engine::GameObject* object = entry.object.get();
        // A mark whose object is gone is left out, so the result can be shorter than the mirror.
        if (object == nullptr) continue;
        const engine::Vec3 at = object->transform().localPosition();
        // Rows count downwards while y grows upwards, hence the reversed subtraction. Rounding
        // absorbs a mark's offset: 21.78 right of the first centre is 21.78 / 16.78 = 1.3, so
        // column 1.
        out.push_back({static_cast<int>(std::lround((at.x - offset.x) / GRIDOFFSET.x)),
                       static_cast<int>(std::lround((offset.y - at.y) / GRIDOFFSET.y)), entry.look.sprite});
    }
    return out;
}

void setCount(const engine::WeakRef<engine::ui::Label>& label, std::int32_t count) {
    if (engine::ui::Label* shown = label.get()) shown->setText(std::to_string(count));
}

}  // namespace

void RoadsBand::start() {
    if (GameHistoryPanel* source = panel.get()) {
        engine::WeakRef<RoadsBand> self(this);
        subscription_ = source->addRoadsChanged([self] {
            if (RoadsBand* band = self.get()) band->refresh();
        });
        // Kept apart from the public `panel`, so that onDestroy() unsubscribes from the panel that
        // issued the id even if `panel` is pointed elsewhere.
        subscribed_ = source;
    }
    refresh();
}

void RoadsBand::onDestroy() {
    if (GameHistoryPanel* source = subscribed_.get(); source && subscription_) source->removeRoadsChanged(subscription_);
    subscription_ = 0;
}

void RoadsBand::refresh() {
    const GameHistoryPanel* source = panel.get();
    if (source == nullptr) return;
    const GameHistory& history = source->history();
    beads_.sync(beadPlateParent.get(), RoadSpriteLayout::beads(history.beadPlate()), mainAtlas);
    beadNaturals_.sync(beadPlateParent.get(), RoadSpriteLayout::beadNaturalMarkers(history.beadPlate()), mainAtlas);
    bigRoadCircles_.sync(bigRoadParent.get(), RoadSpriteLayout::bigRoadCircles(history.bigRoad()), mainAtlas);
    bigRoadMarks_.sync(bigRoadParent.get(), RoadSpriteLayout::bigRoadDrawPairNatural(history.bigRoad()), mainAtlas);
    const GameHistory::Counters& counters = history.counters();
    setCount(bankerWinsLabel, counters.bWins);
    setCount(playerWinsLabel, counters.pWins);
    setCount(drawsLabel, counters.draws);
    setCount(naturalWinsLabel, counters.nWins);
}

std::vector<RoadsBand::ShownMark> RoadsBand::beadsShown() const { return shown(beads_, BEADPLATEOFFSET); }

std::vector<RoadsBand::ShownMark> RoadsBand::beadNaturalsShown() const {
    return shown(beadNaturals_, BEADPLATEOFFSET);
}

std::vector<RoadsBand::ShownMark> RoadsBand::bigRoadShown() const {
    std::vector<ShownMark> out = shown(bigRoadCircles_, BIGROADOFFSET);
    for (const ShownMark& mark : shown(bigRoadMarks_, BIGROADOFFSET)) out.push_back(mark);
    return out;
}

int RoadsBand::bigRoadColumnsShown() const {
    std::set<int> columns;
    // The set counts a column once however many marks it holds: columns 0, 0 and 1 give 2.
    for (const ShownMark& mark : bigRoadShown()) columns.insert(mark.col);
    return static_cast<int>(columns.size());
}
