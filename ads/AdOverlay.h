// Presents the local ad service: while an ad is on screen it shows the
// full-screen panel, with a label saying what plays (a rewarded video counts
// its seconds down) and a close button named "AdClose" that ends the ad.
// The panel, the label and the button are the scene's; by default they are
// found by name under the overlay's object.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine {
class GameObject;
class LocalAdService;
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace engine

class AdOverlay : public engine::Component {
public:
    static constexpr const char* PANEL_NAME = "AdPanel";
    static constexpr const char* LABEL_NAME = "AdCountdown";
    static constexpr const char* CLOSE_BUTTON_NAME = "AdClose";

    void setLabel(engine::ui::Label* label) { label_ = label; }
    void setCloseButton(engine::ui::Button* button);

    // The label's text for the ad now on screen.
    static std::string describe(const engine::LocalAdService& service);

    // Brings the panel and label in line with the service.
    void refresh();

protected:
    void start() override;
    void onDestroy() override;

private:
    engine::LocalAdService* service() const;
    void closeClicked();

    engine::WeakRef<engine::GameObject> panel_;
    engine::WeakRef<engine::ui::Label> label_;
    engine::WeakRef<engine::ui::Button> closeButton_;
    bool listening_ = false;
};
