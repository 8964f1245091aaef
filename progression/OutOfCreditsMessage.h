// The out-of-credits message: shown when the player cannot afford a bet, it
// stays a few seconds and then opens the store on credits (or, inside the
// store's own queue, hands back to the store). Each activation runs the same
// sequence afresh; an activation while it shows changes nothing. Asked for
// through request(), it waits its turn among the popups and closes itself
// unshown once the credits have risen since it was asked for (a gift paid
// first), so it never sends a player who can play again to the store.
#pragma once

#include <optional>
#include <string>

#include "base/Decimal.h"

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine {
class TweenAlpha;
namespace ui {
class Label;
}
}  // namespace engine

class OutOfCreditsMessage : public engine::Component {
public:
    engine::WeakRef<engine::ui::Label> header;
    bool showStore = true;
    double timeToShowWindow = 4.2;
    double timeToDisableSelf = 4.3;
    bool isInStore = false;
    bool reset = false;
    engine::WeakRef<engine::TweenAlpha> fadeOut;

    // After the gifts and announcements of the default priority, before the feature popups' turn is over.
    static constexpr int WINDOW_PRIORITY = 140;

    void Setup(const std::string& messageKey);
    // Queues the message (shows it at once without a window manager),
    // remembering the credits it was asked for with.
    void request();
    // The credits rose since the message was asked for: it no longer applies.
    bool outdated() const;
    // Asked for and not yet gone: waiting for its turn or showing.
    bool pending() const;
    // Opens the store now unless this showing already did (the message's OK).
    void openStoreNow();
    void openStore();
    void closeSelf();

protected:
    void start() override;
    void update() override;
    void onDisable() override;

private:
    bool openedThisShowing_ = false;
    std::optional<base::Decimal> creditsWhenAsked_;
    bool asked_ = false;

    engine::TimerId openStoreCall_;
    engine::TimerId closeCall_;
};
