// The out-of-credits message: shown when the player cannot afford a bet, it
// stays a few seconds and then opens the store on credits (or, inside the
// store's own queue, hands back to the store). Each activation runs the same
// sequence afresh; an activation while it shows changes nothing.
#pragma once

#include <string>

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

    void Setup(const std::string& messageKey);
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

    engine::TimerId openStoreCall_;
    engine::TimerId closeCall_;
};
