/*
 * Connects the local ad service to the scene's widgets. start() looks up whatever the scene did
 * not set and registers a listener; each notification then runs refresh(), which reads the
 * service's present state instead of being handed it. The service is fetched through AdManager on
 * every use and never cached. The close button only asks the service to close the ad and changes
 * no widget itself.
 */
#include "ads/AdOverlay.h"

#include "ads/AdManager.h"
#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/services/LocalAdService.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"

namespace {

// The object itself or its first descendant of that name, inactive ones included.
engine::GameObject* findNamed(engine::GameObject& object, std::string_view name) {
    // Depth first: an object wins over its descendants, and one child's whole subtree is searched
    // before the next child.
    if (object.name() == name) return &object;
    for (std::size_t i = 0; i < object.childCount(); ++i)
        if (engine::GameObject* found = findNamed(*object.child(i), name)) return found;
    return nullptr;
}

}  // namespace

// Null both when there is no manager and when the manager drives a service other than the
// simulation.
engine::LocalAdService* AdOverlay::service() const {
    AdManager* manager = AdManager::Instance();
    return manager ? manager->localService() : nullptr;
}

std::string AdOverlay::describe(const engine::LocalAdService& service) {
    const auto kind = service.showing();
    if (!kind) return {};
    if (*kind != engine::AdKind::Rewarded) return engine::ui::Localization::text("Advertisement");
    // Tested before the countdown, so an earned reward is announced instead of the seconds left.
    if (service.rewardEarned()) return engine::ui::Localization::text("Reward earned");
    return engine::ui::Localization::format("Reward in {0}", {std::to_string(service.secondsLeft())});
}

void AdOverlay::setCloseButton(engine::ui::Button* button) {
    closeButton_ = button;
    if (!button) return;
    // The button may outlive the overlay, so its handler holds a weak reference and does nothing
    // once the overlay is gone.
    engine::WeakRef<AdOverlay> self(this);
    button->onClick.push_back([self] {
        if (AdOverlay* overlay = self.get()) overlay->closeClicked();
    });
}

void AdOverlay::start() {
    engine::GameObject& object = gameObject();
    if (!panel_) panel_ = findNamed(object, PANEL_NAME);
    if (!label_)
        if (engine::GameObject* o = findNamed(object, LABEL_NAME)) label_ = o->getComponent<engine::ui::Label>();
    // A button the scene already set was bound by setCloseButton(); skipping it here avoids a
    // second click handler.
    if (!closeButton_)
        if (engine::GameObject* o = findNamed(object, CLOSE_BUTTON_NAME))
            setCloseButton(o->getComponent<engine::ui::Button>());

    engine::LocalAdService* ads = service();
    if (!ads) {
        base::Log::warning("AdOverlay :: no local ad service to present.");
        // With nothing to present, a panel left active in the scene would stay over the game.
        if (panel_) panel_->setActive(false);
        return;
    }
    // The service holds one listener; a weak reference keeps a destroyed
    // overlay from being called.
    engine::WeakRef<AdOverlay> self(this);
    ads->setPresentationListener([self] {
        if (AdOverlay* overlay = self.get()) overlay->refresh();
    });
    listening_ = true;
    // Brings the widgets in line at once, since an ad may already be showing before the listener
    // exists.
    refresh();
}

void AdOverlay::onDestroy() {
    // The service has a single listener slot, so an overlay that never registered must not empty
    // it.
    if (!listening_) return;
    if (engine::LocalAdService* ads = service()) ads->setPresentationListener(nullptr);
}

void AdOverlay::refresh() {
    engine::LocalAdService* ads = service();
    // A missing service counts as not showing, so describe() below is reached only with a valid
    // pointer.
    const bool showing = ads && ads->showing().has_value();
    if (engine::GameObject* panel = panel_.get()) panel->setActive(showing);
    if (engine::ui::Label* label = label_.get()) label->setText(showing ? describe(*ads) : std::string());
}

void AdOverlay::closeClicked() {
    if (engine::LocalAdService* ads = service()) ads->close();
}
