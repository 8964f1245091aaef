/*
 * Keeps the shown index in prevTab_ and swaps the old page for the new one when a different index
 * is selected.
 */
#include "ui/TabWindowManager.h"

const engine::MessageTable& TabWindowManager::messages() const {
    return engine::MessageTable::of<TabWindowManager>(
        Component::messages(), [](auto& t) { t.handle("TabSelected", &TabWindowManager::TabSelected); });
}

void TabWindowManager::TabSelected(int index) {
    if (index == prevTab_) return;
    auto page = [this](int i) -> engine::GameObject* {
        // An index outside the list, such as the initial -1, gives null, and no page is toggled
        // for it.
        return i >= 0 && i < static_cast<int>(tabWindows.size()) ? tabWindows[i].get() : nullptr;
    };
    if (engine::GameObject* current = page(prevTab_)) current->setActive(false);
    prevTab_ = index;
    if (engine::GameObject* next = page(index)) next->setActive(true);
}
