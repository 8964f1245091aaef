// The game's data handler: the stored data of the common handler plus the
// happy-hour schedule.
#pragma once

#include "storage/DefaultDataHandler.h"
#include "storage/SpecialsModel.h"

namespace BaccaratData {

class BaccaratDataHandler : public halvorn::storage::DefaultDataHandler {
public:
    using DefaultDataHandler::DefaultDataHandler;

    // The model under "specials"; an empty schedule when there is none.
    const halvorn::storage::SpecialsModel& getSpecials() const;
};

}  // namespace BaccaratData
