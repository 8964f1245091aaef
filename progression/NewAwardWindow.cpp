/*
 * Switches the award window on, and on redeeming refreshes the credit display before hiding the
 * window.
 */
#include "progression/NewAwardWindow.h"

#include "engine/core/GameObject.h"
#include "table/ResourceManager.h"

void NewAwardWindow::Show() { gameObject().setActive(true); }

void NewAwardWindow::Redeem() {
    if (ResourceManager* display = ResourceManager::Instance()) display->UpdateGuiDisplay();
    gameObject().setActive(false);
}
