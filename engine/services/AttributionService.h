// The install-attribution service: the game connects with its key at start and
// whenever it resumes, and relies on nothing the service returns.
#pragma once

#include <string>

namespace engine {

class AttributionService {
public:
    virtual ~AttributionService() = default;
    virtual void connect(const std::string& apiKey) = 0;
};

}  // namespace engine
