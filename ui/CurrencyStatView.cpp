/*
 * Keeps a currency amount, its trough and its store button in step with the player and the store's
 * offer. Player messages lead to refresh, which picks the amount for the currency and hands it to
 * the ticking label; starting, enabling and a change of currency show it instantly instead. Each
 * frame update compares the public fields with what was last applied, so other code can simply
 * assign them. The button is laid out before the trough, because the label's line width depends on
 * whether the button shows.
 */
#include "ui/CurrencyStatView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/App.h"
#include "app/NotificationCenter.h"
#include "base/Log.h"
#include "engine/core/Transform.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Widget.h"
#include "storage/Player.h"
#include "storage/GameSession.h"

namespace {

const char* currencyName(VariableSpriteType type) {
    switch (type) {
        case VariableSpriteType::credits: return "credits";
        case VariableSpriteType::keys: return "keys";
        case VariableSpriteType::powerups: return "powerups";
    }
    return "unknown";
}

}  // namespace

// One offer is shared by the displays of a game session, so a change to it reaches them without
// being passed around.
CurrencyStatView::StoreOffer& CurrencyStatView::storeOffer() {
    return halvorn::storage::GameSession::current().get<StoreOffer>();
}

const engine::MessageTable& CurrencyStatView::messages() const {
    return engine::MessageTable::of<CurrencyStatView>(Component::messages(), [](auto& t) {
        // The names here must match those registered in awake, or a notification finds no handler.
        t.handle("UpdatePlayerStats", &CurrencyStatView::UpdatePlayerStats);
        t.handle("OnServerDataReceived", &CurrencyStatView::OnServerDataReceived);
    });
}

halvorn::storage::Player* CurrencyStatView::currentPlayer() const { return player ? player : App::Player(); }

void CurrencyStatView::awake() {
    NotificationCenter& center = NotificationCenter::DefaultCenter();
    center.AddObserver(this, "UpdatePlayerStats");
    center.AddObserver(this, "OnServerDataReceived");
}

// The scene sets the parts after adding the view, so they are laid out and
// filled before the first frame rather than when it is added.
void CurrencyStatView::start() {
    // Recording the currency now keeps the first update from taking it for a change and refreshing
    // again.
    lastCurrency = currency;
    if (auto* t = trough.get()) t->setSize(width, height);
    layOutButton(true);
    layOutTrough();
    refresh(TickUpLabel::TickOptions::Instant);
}

void CurrencyStatView::onEnable() { refresh(TickUpLabel::TickOptions::Instant); }

void CurrencyStatView::UpdatePlayerStats() { refresh(TickUpLabel::TickOptions::TickUpOnly); }
void CurrencyStatView::OnServerDataReceived() { refresh(TickUpLabel::TickOptions::TickUpOnly); }

double CurrencyStatView::GetTickTimeLeft() const {
    const TickUpLabel* tick = tickLabel.get();
    return tick ? tick->GetCountUpTimeLeft() : 0.0;
}

void CurrencyStatView::refresh(TickUpLabel::TickOptions options) {
    const auto& offered = storeOffer().currencies;
    // A currency the store does not offer switches off the whole object. Enabling it again runs
    // this check again, so it goes straight back off until the offer includes it.
    if (std::find(offered.begin(), offered.end(), currency) == offered.end()) {
        gameObject().setActive(false);
        return;
    }
    TickUpLabel* tick = tickLabel.get();
    const halvorn::storage::Player* p = currentPlayer();
    // Enabling can happen before the scene has set the parts, so a missing label or player is
    // passed over quietly; start refreshes again.
    if (!tick || !p) return;
    switch (currency) {
        case VariableSpriteType::credits: tick->TickTo(p->credits(), CREDIT_PATTERN, options); return;
        case VariableSpriteType::keys:
        case VariableSpriteType::powerups: {
            const halvorn::storage::PlayerProperties* properties = p->Properties();
            // Keys and powerups live in the properties record, and without one the label keeps
            // what it showed.
            if (!properties) return;
            const std::int64_t count =
                currency == VariableSpriteType::keys ? properties->keys : properties->GetPowerupTotalQuantity();
            tick->TickTo(base::Decimal(count), COUNT_PATTERN, options);
            return;
        }
    }
    // The three known kinds return above, so only a value outside the enumeration gets here, and
    // its name reads "unknown".
    base::Log::warning(std::string("currency not implmented for display: ") + currencyName(currency));
}

bool CurrencyStatView::buttonShown() const {
    const engine::GameObject* button = moreButton.get();
    return button && button->activeSelf();
}

void CurrencyStatView::layOutButton(bool reportMissing) {
    engine::GameObject* button = moreButton.get();
    if (!button) {
        if (reportMissing) base::Log::warning("UI.moreButton is null");
        return;
    }
    auto* control = button->getComponent<engine::ui::Button>();
    if (!control) {
        if (reportMissing) base::Log::warning("UI.moreButton.button is null");
        return;
    }
    // The height is applied before the early return below, so the button follows a changed height
    // even when its visibility stays the same.
    if (auto* visual = control->target()) visual->setHeight(height);
    // Without a store there is nothing for the button to open, so it stays hidden.
    const bool wanted = showMoreButton && storeOffer().opens;
    // From here on the code runs only when the button appears or disappears, which avoids moving
    // the label and marking it changed each frame.
    if (wanted == button->activeSelf()) return;
    button->setActive(wanted);
    if (auto* l = label.get()) {
        engine::Vec3 at = l->transform().localPosition();
        at.x = BUTTON_LABEL_X;
        l->transform().setLocalPosition(at);
        l->markChanged();
    }
}

void CurrencyStatView::layOutTrough() {
    engine::ui::Widget* t = trough.get();
    if (!t) return;
    t->setSize(width, height);
    const float scale = transform().localScale().x;
    const float room = !buttonShown() ? 0.0f : moreIsPlus ? PLUS_BUTTON_ROOM : FULL_BUTTON_ROOM;
    // These four values decide the line width, so comparing them with the last set skips the label
    // work on frames where nothing moved.
    const TroughLayout now{t->width(), t->height(), scale, room};
    if (now == laidOut_) return;
    laidOut_ = now;
    engine::ui::Label* l = label.get();
    // A scale of zero would divide by zero in the line below.
    if (!l || scale == 0) return;
    // The line is what remains after a margin and the button's room, converted to the label's own
    // scale. With a width of 300 and a full button, scale 1 gives 300 - 30 - 108 = 162, and scale
    // 2 gives (300 - 15 - 108) / 2 = 88.5, cut to 88.
    l->setLineWidth(static_cast<int>(std::trunc((t->width() - width / (10 * scale) - room) / scale)));
}

void CurrencyStatView::update() {
    if (currency != lastCurrency) {
        lastCurrency = currency;
        refresh(TickUpLabel::TickOptions::Instant);
    }
    // Runs every frame, so missing parts are not reported here; start has already done that.
    layOutButton(false);
    layOutTrough();
}
