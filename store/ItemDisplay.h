// A picture of goods with its amount, shared by receipts and store buttons:
// the currency picture is loaded by resource path ("UIImages/currencies/"
// + kind, and for credits the currency family's suffix and the package's
// size step, at most 6).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "rules/StoreKinds.h"

namespace engine::ui {
class Label;
class Texture;
}  // namespace engine::ui

class ItemDisplay : public engine::Component {
public:
    static constexpr int MAX_SCALE = 6;

    engine::WeakRef<engine::ui::Label> itemValue;
    std::vector<engine::WeakRef<engine::ui::Texture>> textures;

    // The resource path of the picture of `kind` at `packageScale`.
    static std::string TexturePath(Consumable kind, int packageScale);

    void SetValue(const std::string& text);
    void SetSprite(Consumable kind, int packageScale);
    void Show();
    void Hide();
};
