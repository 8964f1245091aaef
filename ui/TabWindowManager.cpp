/*
 * Hides the page chosen before, then shows the new one; an index without a page is still
 * remembered but shows nothing.
 */
#include "ui/TabWindowManager.h"

void TabWindowManager::TabSelected(int index) {
    if (index == prevTab_) return;
    auto page = [this](int i) -> engine::GameObject* {
        return i >= 0 && i < static_cast<int>(tabWindows.size()) ? tabWindows[i].get() : nullptr;
    };
    if (engine::GameObject* current = page(prevTab_)) current->setActive(false);
    prevTab_ = index;
    if (engine::GameObject* next = page(index)) next->setActive(true);
}
