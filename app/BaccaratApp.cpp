/*
 * Supplies what the host needs to know about this game: its name, component arguments, dynamic
 * data types and data handler. The handler is kept in the game session and reached through static
 * methods, so it does not belong to one host object. At start the language is set up first, then
 * beforeDataReady runs, and then "OnDataReady" is posted.
 */
#include "app/BaccaratApp.h"

#include "app/NotificationCenter.h"
#include "app/SetLanguageFromOS.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Engine.h"
#include "storage/GameSession.h"
#include "storage/SpecialsModel.h"

std::optional<std::string> BaccaratApp::GetGameName(GameNames game) {
    if (game == GameNames::Baccarat) return "Baccarat";
    return std::nullopt;
}

std::optional<std::string> BaccaratApp::GameName() {
    auto* host = dynamic_cast<BaccaratApp*>(ObjectContainer() ? ObjectContainer()->getComponent<App>() : nullptr);
    if (!host) return std::nullopt;
    return GetGameName(host->game);
}

namespace {

struct DataHandler {
    std::unique_ptr<BaccaratData::BaccaratDataHandler> handler;
};

}  // namespace

std::unique_ptr<BaccaratData::BaccaratDataHandler>& BaccaratApp::dataHandler() {
    return halvorn::storage::GameSession::current().get<DataHandler>().handler;
}

BaccaratData::BaccaratDataHandler* BaccaratApp::Data() {
    // Asks for the running session rather than current(), and gives null when there is none.
    halvorn::storage::GameSession* session = halvorn::storage::GameSession::running();
    return session ? session->get<DataHandler>().handler.get() : nullptr;
}

std::vector<std::string> BaccaratApp::GameComponentArguments() const {
    // A game without a name still fills the first place with an empty string, so NATIVE_CALLBACKS
    // stays second.
    return {GetGameName(game).value_or(""), NATIVE_CALLBACKS};
}

halvorn::storage::DataPathMap BaccaratApp::DataPaths() const {
    return {{"specials", halvorn::storage::ModelType::of<halvorn::storage::SpecialsModel>()}};
}

void BaccaratApp::initCustomBackend() {
    // Made only while none is held and both storage and player exist; a later call keeps the
    // handler already there.
    if (!dataHandler() && Storage() && Player())
        dataHandler() = std::make_unique<BaccaratData::BaccaratDataHandler>(*Storage(), *Player());
    base::Log::info(engine::DataPaths::persistentDataPath());
}

void BaccaratApp::startApp() {
    base::Log::info("Baccarat Application. Application started.");
    if (SetLanguageFromOS* language = SetLanguageFromOS::Instance()) language->SetupLanguage();
    if (beforeDataReady) beforeDataReady();
    NotificationCenter::DefaultCenter().PostNotification(this, "OnDataReady");
}
