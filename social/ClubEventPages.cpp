/*
 * Fills the pages' plates with texts and keeps the event countdowns running. EditList brings a
 * page's list of plates to length from a template, then the page's RefreshPlates updates them and
 * a delayed call lays out the grid. Rank and detail plates keep the values they were given, so
 * that Refill can write them again after a language change. Countdowns stand still until the plate
 * or page is given its event, then step once every frameSkipper frames. UIClubEventHandler picks
 * the page to show by its kind.
 */
#include "social/ClubEventPages.h"

#include <cstdio>
#include <cstdlib>

#include "base/Log.h"
#include "base/TimeSpan.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/toolkit/Grid.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"
#include "engine/toolkit/LocalizedLabel.h"
#include "engine/toolkit/Sprite.h"
#include "social/LeaderboardLogic.h"

namespace {

std::string amount(std::int64_t value) { return engine::ui::Localization::numbers().integer(value); }

// Pads to two digits but never cuts: 7 gives "07", 123 gives "123".
std::string twoDigits(std::int64_t value) {
    // Room for any 64-bit value: at most 20 characters with the sign, plus the terminator.
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(value));
    return text;
}

}  // namespace

// An index past the list or a label that is gone is passed over, so a plate may carry fewer labels
// than its SetInfo writes.
void UIPlateBase::setLabel(std::size_t index, const std::string& text) {
    if (index < labels.size())
        if (engine::ui::Label* label = labels[index].get()) label->setText(text);
}

std::string UIPlateBase::labelText(std::size_t index) const {
    const engine::ui::Label* label = index < labels.size() ? labels[index].get() : nullptr;
    return label ? label->text() : std::string();
}

const engine::MessageTable& UIPlateBase::messages() const {
    return engine::MessageTable::of<UIPlateBase>(Component::messages(),
                                                 [](auto& t) { t.handle("OnLocalize", &UIPlateBase::OnLocalize); });
}

void UIPlateBase::update() {
    if (!initialized) return;
    // With the default of 20 the step runs on the 20th, 40th and 60th counted frame. frameSkipper
    // must not be 0, as it divides here.
    if (++currentFrame % frameSkipper == 0) TimerStep();
}

void UIEventSelectionPlate::SetInfo(const std::string& name, int clubRank, base::DateTime expirationDate) {
    eventName = name;
    // The name is the key of its text: the plate follows the language.
    if (labels.size() > 0)
        if (engine::ui::Label* label = labels[0].get()) engine::ui::LocalizedLabel::on(label->gameObject()).setKey(name);
    setLabel(2, std::to_string(clubRank));
    expiration = expirationDate.addDays(3);
    initialized = true;
    // Writes the time at once; otherwise the label would keep its old text until the frame counter
    // came round.
    TimerStep();
}

std::string UIEventSelectionPlate::timeLeftText(base::DateTime now, base::DateTime end) {
    // Whole seconds only: the division drops the fraction, and a date already past is held at zero
    // below.
    std::int64_t seconds = (end.ticks() - now.ticks()) / base::TimeSpan::TICKS_PER_SECOND;
    if (seconds < 0) seconds = 0;
    // Days are not wrapped, the smaller units are: 93784 seconds give 1 day, 26 % 24 = 2 hours,
    // 1563 % 60 = 3 minutes and 4 seconds, "01:02:03:04".
    return twoDigits(seconds / 86400) + ":" + twoDigits(seconds / 3600 % 24) + ":" + twoDigits(seconds / 60 % 60) +
           ":" + twoDigits(seconds % 60);
}

void UIEventSelectionPlate::TimerStep() { setLabel(1, timeLeftText(LeaderboardLogic::now(), expiration)); }

void UIEventRankPlate::SetInfo(const std::string& clubName, int rankNum, std::int64_t points, std::int64_t prize) {
    // Stored before the labels are written, because Refill calls this method again with these same
    // fields.
    rank = rankNum;
    clubName_ = clubName;
    points_ = points;
    prize_ = prize;
    setLabel(0, engine::ui::Localization::text(clubName));
    setLabel(1, amount(points));
    setLabel(2, amount(prize));
    setLabel(3, std::to_string(rankNum));
    // Rank 10 alone gets the other background and the options button; both are set each time, so a
    // plate given another rank loses them.
    const bool highlighted = rankNum == 10;
    if (engine::ui::Sprite* sprite = background.get()) sprite->setSpriteName(highlighted ? "bg_collect01" : "button_white01");
    if (engine::GameObject* options = optionsButton.get()) options->setActive(highlighted);
    gameObject().setName("rankPlate_" + twoDigits(rankNum));
}

void UIEventDetailPlate::SetInfo(std::int64_t bet, std::int64_t prize) {
    bet_ = bet;
    prize_ = prize;
    setLabel(0, engine::ui::Localization::format("Bet > {0}", {amount(bet)}));
    setLabel(1, amount(prize));
}

void UIPlateGridBase::update() {
    if (!test) return;
    // Cleared first, so one request rebuilds the list once and not on every frame.
    test = false;
    EditList(count);
}

void UIPlateGridBase::createPlates(int n) {
    // Without a grid the plates hang under the page's own object.
    engine::GameObject* parent = grid.get() ? &grid.get()->gameObject() : &gameObject();
    for (int i = 0; i < n; ++i) {
        engine::GameObject* made = engine().templates().instantiate(plateTemplate, parent);
        UIPlateBase* plate = made ? made->getComponent<UIPlateBase>() : nullptr;
        if (!plate) {
            base::Log::error("UIPlateGridBase :: the template " + plateTemplate + " makes no plate");
            // An object without a plate component is destroyed, so it does not stay in the grid.
            // Plates made before it are kept, and the list may end shorter than asked.
            if (made) engine::GameObject::destroy(made);
            return;
        }
        plateList.emplace_back(plate);
    }
}

// Zero or less destroys every plate and skips refresh and layout. A list already of length n is
// only refreshed, since no plate came or went.
void UIPlateGridBase::EditList(int n) {
    if (n <= 0) {
        for (auto& plate : plateList)
            if (UIPlateBase* p = plate.get()) engine::GameObject::destroy(&p->gameObject());
        plateList.clear();
        return;
    }
    const int plates = static_cast<int>(plateList.size());
    if (n == plates) {
        RefreshPlates();
        return;
    }
    if (plates > 0) {
        const int d = std::abs(plates - count);
        base::Log::info("[ClubEventSelection] difference count is " + std::to_string(d));
        if (n < plates) {
            // Plates go from the front, so those left move to lower indexes; the refresh below
            // rewrites what depends on the index. An entry whose plate is already gone is still
            // erased, so the loop moves on.
            for (int i = 0; i < d && !plateList.empty(); ++i) {
                if (UIPlateBase* p = plateList.front().get()) engine::GameObject::destroy(&p->gameObject());
                plateList.erase(plateList.begin());
            }
        } else {
            createPlates(d);
        }
    } else {
        createPlates(n);
    }
    RefreshPlates();
    repositionCall_ = callLater(0.1, [this] { repositionGrid(); });
}

// The grid is looked up when the delayed call fires, so one that has gone by then is skipped.
void UIPlateGridBase::repositionGrid() {
    if (engine::ui::Grid* g = grid.get()) g->reposition();
}

// Each rank plate gets the same sample club and figures; only the rank differs, taken from its
// place in the list. An entry that is gone or of another type fails the cast and is skipped.
void UIEventRankPage::RefreshPlates() {
    for (std::size_t i = 0; i < plateList.size(); ++i)
        if (auto* plate = dynamic_cast<UIEventRankPlate*>(plateList[i].get()))
            plate->SetInfo(SAMPLE_CLUB, static_cast<int>(i), 10234, 1320450);
}

const engine::MessageTable& UIEventRankPage::messages() const {
    return engine::MessageTable::of<UIEventRankPage>(UIPlateGridBase::messages(),
                                                     [](auto& t) { t.handle("OnLocalize", &UIEventRankPage::OnLocalize); });
}

void UIEventRankPage::SetInfo(const std::string& clubName, std::int64_t clubPoints, int rank, std::int64_t prize) {
    clubName_ = clubName;
    clubPoints_ = clubPoints;
    rank_ = rank;
    prize_ = prize;
    if (auto* l = clubNameLabel.get()) l->setText(engine::ui::Localization::text(clubName));
    if (auto* l = clubPointsLabel.get()) l->setText(amount(clubPoints));
    if (auto* l = rankLabel.get()) l->setText(std::to_string(rank) + ".");
    if (auto* l = prizeLabel.get()) l->setText(amount(prize));
    if (auto* l = infoLabel.get())
        l->setText(engine::ui::Localization::format("You've earned [fff662]{0}[-] points for your Club.",
                                                    {amount(prize)}));
}

std::string UIEventDetailsPage::ordinal(std::int64_t number) {
    // The last two digits decide first, as 11 to 13 take "th": 112 leaves 12 and gives "112th",
    // while 21 goes on to its last digit and gives "21st".
    const std::int64_t tens = number % 100;
    const char* suffix = "th";
    if (tens < 11 || tens > 13) {
        switch (number % 10) {
            case 1: suffix = "st"; break;
            case 2: suffix = "nd"; break;
            case 3: suffix = "rd"; break;
            default: break;
        }
    }
    // "{0}st" and its kin are keys: other languages write their own ordinals.
    return engine::ui::Localization::format(std::string("{0}") + suffix, {amount(number)});
}

void UIEventDetailsPage::SetInfoPage(const std::string& eventName, base::DateTime expirationDate, int clubRank) {
    // The event's name is the key of its text: the page follows the language.
    if (auto* l = eventNameLabel.get()) engine::ui::LocalizedLabel::on(l->gameObject()).setKey(eventName);
    expiration = expirationDate;
    if (auto* l = placeLabel.get()) l->setText(ordinal(clubRank));
    initialized = true;
    // With a frameSkipper of 20 this sets 19, and the next update counts to 20, a multiple.
    currentFrame = frameSkipper - 1;  // the countdown shows on the next frame
}

void UIEventDetailsPage::RefreshPlates() {
    for (std::size_t i = 0; i < plateList.size(); ++i)
        if (UIPlateBase* plate = plateList[i].get()) plate->gameObject().setName("task_" + twoDigits(static_cast<std::int64_t>(i)));
}

void UIEventDetailsPage::update() {
    // The base comes first, so a requested rebuild runs even before the page has its event.
    UIPlateGridBase::update();
    if (!initialized || ++currentFrame % frameSkipper != 0) return;
    // The same countdown as the event's plate, one box per unit.
    const std::string left = UIEventSelectionPlate::timeLeftText(LeaderboardLogic::now(), expiration);
    // In the order of the units in the text, as the box's index gives its offset: for
    // "01:02:03:04" the hour box, index 1, reads two characters from 3 and shows "02".
    engine::WeakRef<engine::ui::Label>* boxes[4] = {&dayLabel, &hourLabel, &minuteLabel, &secondLabel};
    for (int i = 0; i < 4; ++i)
        if (auto* l = boxes[i]->get()) l->setText(left.substr(static_cast<std::size_t>(i) * 3, 2));
}

// Pages of any other kind are hidden in the same pass; if no page has the wanted kind, none stays
// shown.
void UIClubEventHandler::ViewPage(ClubEventPageKind kind) {
    for (auto& page : pages)
        if (UIPlateGridBase* p = page.get()) p->gameObject().setActive(p->kind() == kind);
}

void UIClubEventHandler::EnterMenu() {
    if (engine::GameObject* m = menu.get()) m->setActive(true);
    ViewPage(ClubEventPageKind::Selection);
}

void UIClubEventHandler::ExitMenu() {
    if (engine::GameObject* m = menu.get()) m->setActive(false);
    // Puts the event list back as the active page while the menu is hidden, so a details or rank
    // page is not left active.
    ViewPage(ClubEventPageKind::Selection);
}
