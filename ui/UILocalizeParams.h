// Shows a localisation key filled with fixed values in the label on its
// object: when enabled, on refreshLabel and when the language changes.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

class UILocalizeParams : public engine::Component {
public:
    std::string Key;
    std::vector<std::string> Params;

    void refreshLabel();

    const engine::MessageTable& messages() const override;
    void OnLocalize();

protected:
    void onEnable() override { refreshLabel(); }
};
