// A local attribution service: records that the game connected. The key is
// never written to the log; only its length is, so a wrong setting shows.
#pragma once

#include "engine/services/AttributionService.h"

namespace engine {

class LocalAttributionService : public AttributionService {
public:
    void connect(const std::string& apiKey) override;
    int connections() const { return connections_; }

private:
    int connections_ = 0;
};

}  // namespace engine
