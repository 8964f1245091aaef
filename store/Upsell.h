// A panel that alternates between two looks each time it opens: with the
// earn-more-videos group on the 1st, 3rd, 5th ... opening and without it on
// the others. The count lives in the preferences, so it survives restarts.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

class Upsell : public engine::Component {
public:
    static constexpr const char* TIMES_PREF = "times_looked_at_upsell";

    // Makes the earn-more-videos group under the panel.
    std::function<engine::GameObject*(engine::GameObject* parent)> EarnMoreVideosTemplate;
    engine::WeakRef<engine::GameObject> EarnMoreVideosGroup;
    bool hasInitialized = false;
    std::int32_t timesOpened = 0;

    void ShowOmniPurchase();
    void ShowEarnMoreVideos();

protected:
    void start() override;
    void onEnable() override;

private:
    void opened();
};
