// A level-up banner: old level, new level and "+" reward, shaken in and gone
// when its black bar's tween has run.
#pragma once

#include <cstdint>

#include "base/Decimal.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine {
class Tween;
}
namespace engine::ui {
class Label;
}

class LevelUpEffect : public engine::Component {
public:
    engine::WeakRef<engine::ui::Label> oldLevelLabel;
    engine::WeakRef<engine::ui::Label> newLevelLabel;
    engine::WeakRef<engine::ui::Label> rewardLabel;
    engine::WeakRef<engine::Tween> shaker;
    engine::WeakRef<engine::Tween> blackBarTween;

    void SetInfo(std::int32_t oldLvl, std::int32_t newLvl, const base::Decimal& rewardAmount);
    void ShowLevelUp();

protected:
    void onEnable() override;

private:
    void hide();

    engine::TimerId hideCall_;
};
