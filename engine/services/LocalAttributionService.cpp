/*
 * Counts the connect calls and logs the length of the key it was given.
 */
#include "engine/services/LocalAttributionService.h"

#include "base/Log.h"

namespace engine {

void LocalAttributionService::connect(const std::string& apiKey) {
    ++connections_;
    base::Log::info("Attribution :: connected (key of " + std::to_string(apiKey.size()) + " characters)");
}

}  // namespace engine
