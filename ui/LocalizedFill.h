// Keeps a label that code fills (a name, an amount in words) in the player's
// language: writes what its source gives when enabled and whenever the language
// changes.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

class LocalizedFill : public engine::Component {
public:
    // Adds one to the object with its source and writes the label at once.
    static LocalizedFill& on(engine::GameObject& object, std::function<std::string()> source);

    void refresh();
    void OnLocalize() { refresh(); }
    const engine::MessageTable& messages() const override;

protected:
    void onEnable() override { refresh(); }

private:
    std::function<std::string()> source_;
};
