// The club event pages: a selection page listing events with the time left, a
// details page for one event, a rank page listing clubs with points and
// prizes, and a points page. Each page is a grid of plates that grows or
// shrinks to a wanted count; UIClubEventHandler shows one page at a time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

namespace engine::ui {
class Grid;
class Label;
class Sprite;
}  // namespace engine::ui

enum class ClubEventPageKind { Selection = 0, Details = 1, Rank = 2, Points = 3 };

// The base of every plate: its labels by position and a timer step every
// frameSkipper-th frame once initialized.
class UIPlateBase : public engine::Component {
public:
    std::vector<engine::WeakRef<engine::ui::Label>> labels;
    int frameSkipper = 20;
    int currentFrame = 0;
    bool initialized = false;

    void setLabel(std::size_t index, const std::string& text);
    std::string labelText(std::size_t index) const;
    // Writes the plate's texts again in the language now shown (a hidden plate when it shows).
    void OnLocalize() { Refill(); }
    const engine::MessageTable& messages() const override;

protected:
    void update() override;
    void onEnable() override { Refill(); }
    virtual void TimerStep() {}
    virtual void Refill() {}
};

// An event with the time left until it ends.
class UIEventSelectionPlate : public UIPlateBase {
public:
    base::DateTime expiration;
    std::string eventName;  // the localisation key of the event's name
    // Label 0 the name, label 2 the rank; the event ends three days after `expirationDate`.
    void SetInfo(const std::string& eventName, int clubRank, base::DateTime expirationDate);
    // "DD:HH:MM:SS" from `now` to `expiration` (00:00:00:00 once past).
    static std::string timeLeftText(base::DateTime now, base::DateTime expiration);
    void TimerStep() override;
};

// A club's line of the ranking.
class UIEventRankPlate : public UIPlateBase {
public:
    engine::WeakRef<engine::ui::Sprite> background;
    engine::WeakRef<engine::GameObject> optionsButton;
    int rank = 0;
    // The club's name is a localisation key (the sample clubs are named by the game).
    void SetInfo(const std::string& clubName, int rankNum, std::int64_t points, std::int64_t prize);

protected:
    void Refill() override {
        if (!clubName_.empty()) SetInfo(clubName_, rank, points_, prize_);
    }

private:
    std::string clubName_;
    std::int64_t points_ = 0;
    std::int64_t prize_ = 0;
};

// A task of an event: the bet to reach and its prize.
class UIEventDetailPlate : public UIPlateBase {
public:
    void SetInfo(std::int64_t bet, std::int64_t prize);

protected:
    void Refill() override {
        if (bet_ > 0) SetInfo(bet_, prize_);
    }

private:
    std::int64_t bet_ = 0;
    std::int64_t prize_ = 0;
};

// The base of every page: the plates in order, the wanted count, the grid and
// the plate template; setting `test` rebuilds the list on the next frame.
class UIPlateGridBase : public engine::Component {
public:
    std::vector<engine::WeakRef<UIPlateBase>> plateList;
    int count = 0;
    engine::WeakRef<engine::ui::Grid> grid;
    std::string plateTemplate;  // a template path
    bool test = false;

    virtual ClubEventPageKind kind() const = 0;
    void EditList(int n);
    // The page's own refresh of its plates.
    virtual void RefreshPlates() {}
    void repositionGrid();

protected:
    void update() override;

private:
    void createPlates(int n);

    engine::TimerId repositionCall_;
};

class UIEventSelectionPage : public UIPlateGridBase {
public:
    ClubEventPageKind kind() const override { return ClubEventPageKind::Selection; }
};

class UIEventPointsPage : public UIPlateGridBase {
public:
    ClubEventPageKind kind() const override { return ClubEventPageKind::Points; }
};

class UIEventRankPage : public UIPlateGridBase {
public:
    // The sample content's names: localisation keys.
    static constexpr const char* SAMPLE_CLUB = "MO CLUBS MO CHALLENGE";

    engine::WeakRef<engine::ui::Label> clubNameLabel;
    engine::WeakRef<engine::ui::Label> clubPointsLabel;
    engine::WeakRef<engine::ui::Label> rankLabel;
    engine::WeakRef<engine::ui::Label> prizeLabel;
    engine::WeakRef<engine::ui::Label> infoLabel;

    ClubEventPageKind kind() const override { return ClubEventPageKind::Rank; }
    void RefreshPlates() override;
    // `clubName` is a localisation key, as on the plates.
    void SetInfo(const std::string& clubName, std::int64_t clubPoints, int rank, std::int64_t prize);
    void OnLocalize() {
        if (!clubName_.empty()) SetInfo(clubName_, clubPoints_, rank_, prize_);
    }
    const engine::MessageTable& messages() const override;

protected:
    void onEnable() override { OnLocalize(); }

private:
    std::string clubName_;
    std::int64_t clubPoints_ = 0;
    int rank_ = 0;
    std::int64_t prize_ = 0;
};

class UIEventDetailsPage : public UIPlateGridBase {
public:
    engine::WeakRef<engine::ui::Label> eventNameLabel;
    engine::WeakRef<engine::ui::Label> placeLabel;
    engine::WeakRef<engine::ui::Label> dayLabel;
    engine::WeakRef<engine::ui::Label> hourLabel;
    engine::WeakRef<engine::ui::Label> minuteLabel;
    engine::WeakRef<engine::ui::Label> secondLabel;
    engine::WeakRef<engine::ui::Label> prizeTier1Label;
    engine::WeakRef<engine::ui::Label> prizeTier2Label;
    base::DateTime expiration;
    int frameSkipper = 20;
    int currentFrame = 0;
    bool initialized = false;

    ClubEventPageKind kind() const override { return ClubEventPageKind::Details; }
    static ClubEventPageKind nextPage() { return ClubEventPageKind::Rank; }
    static ClubEventPageKind previousPage() { return ClubEventPageKind::Selection; }
    void SetInfoPage(const std::string& eventName, base::DateTime expirationDate, int clubRank);
    void RefreshPlates() override;
    // The number formatted "#,##0" with "st", "nd", "rd" or "th".
    static std::string ordinal(std::int64_t number);

protected:
    void update() override;
};

// The menu of pages, found by type: shows one page at a time.
class UIClubEventHandler : public engine::Component {
public:
    std::vector<engine::WeakRef<UIPlateGridBase>> pages;
    engine::WeakRef<engine::GameObject> menu;

    void ViewPage(ClubEventPageKind kind);
    void EnterMenu();
    void ExitMenu();

protected:
    // A window that shows again starts at the event list, not at the page it was left on.
    void onEnable() override { EnterMenu(); }
};
