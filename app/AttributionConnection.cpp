/*
 * Reads the attribution key from the settings, checks its form and hands it to the session's
 * attribution service. connect() is the path through it: apiKey() yields a usable key or an empty
 * string, and only a usable key reaches service().
 */
#include "app/AttributionConnection.h"

#include <algorithm>
#include <cctype>

#include "base/Log.h"
#include "engine/core/Settings.h"
#include "engine/services/LocalAttributionService.h"
#include "storage/GameSession.h"

namespace {

bool isWellFormedKey(const std::string& key) {
    // The unsigned char parameter matters: std::isdigit and std::isupper are undefined for
    // negative char values.
    return key.size() == 32 && std::all_of(key.begin(), key.end(), [](unsigned char c) {
               return std::isdigit(c) || std::isupper(c);
           });
}

}  // namespace

namespace {

// The service of the game's session: the local one unless a test set another.
struct Services {
    engine::LocalAttributionService local;
    engine::AttributionService* replacement = nullptr;
};

Services& services() { return halvorn::storage::GameSession::current().get<Services>(); }

}  // namespace

engine::AttributionService& AttributionConnection::service() {
    Services& s = services();
    return s.replacement ? *s.replacement : s.local;
}

// The pointer is kept but not owned, so a replacement must outlive its use; null brings the local
// service back.
void AttributionConnection::setService(engine::AttributionService* service) { services().replacement = service; }

std::string AttributionConnection::apiKey() {
    const std::string key = engine::Settings::get("attribution_api_key", "");
    if (!isWellFormedKey(key)) {
        base::Log::warning("AttributionConnection :: the attribution_api_key setting is missing or malformed");
        return "";
    }
    return key;
}

void AttributionConnection::connect() {
    const std::string key = apiKey();
    if (!key.empty()) service().connect(key);
}
