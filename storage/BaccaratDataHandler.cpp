/*
 * Looks the specials model up by key; a missing entry and one of another type both fail the cast
 * and share one empty schedule.
 */
#include "storage/BaccaratDataHandler.h"

#include "base/Log.h"

namespace BaccaratData {

const halvorn::storage::SpecialsModel& BaccaratDataHandler::getSpecials() const {
    using halvorn::storage::SpecialsModel;
    if (const auto* specials = dynamic_cast<const SpecialsModel*>(manager().getData(SpecialsModel::DATA_KEY))) {
        return *specials;
    }
    // Static, because the caller receives a reference that must outlive this call.
    static const SpecialsModel EMPTY(nullptr);
    base::Log::warning("BaccaratDataHandler :: no specials model; the schedule reads as empty");
    return EMPTY;
}

}  // namespace BaccaratData
