// The gift window of level 5: it closes itself after its animation and, on
// closing, pays the gift that reaching level 5 owes (storage/Account.h), once.
#pragma once

#include <cstdint>

#include "base/Decimal.h"
#include "engine/core/Component.h"

namespace halvorn::storage {
class Player;
}

class Level5Gift : public engine::Component {
public:
    base::Decimal giftAmount;
    double animationDuration = 3;
    halvorn::storage::Player* player = nullptr;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void closeGift();

    std::uint64_t shownAt_ = 0;
    bool shown_ = false;

    engine::TimerId closeCall_;
};
