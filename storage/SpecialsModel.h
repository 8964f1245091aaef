// The happy-hour schedule: a document whose "specials" object holds one entry
// per scheduled special ("start_time", "end_time" in seconds since 1970 and a "tag").
#pragma once

#include "storage/DefaultModel.h"

namespace halvorn::storage {

class SpecialsModel : public DefaultModel {
public:
    static constexpr const char* DATA_KEY = "specials";

    using DefaultModel::DefaultModel;
};

}  // namespace halvorn::storage
