// One process's worth of the store for tests: the host with its player, the
// purchase listener with the local store service, and (unless left out) the
// store made from its template, in a data folder that outlives restarts.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/BaccaratApp.h"
#include "base/Log.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/services/LocalStoreService.h"
#include "scenes/StoreScene.h"
#include "storage/Player.h"
#include "store/IAPManager.h"
#include "store/StoreRoot.h"
#include "store/StoreViewUI.h"
#include "tests/engine/core/PrefsTestSupport.h"

namespace store_test {

class StoreProcess {
public:
    explicit StoreProcess(bool withStore) {
        engine.sceneManager().registerScene(0, "Game", [this, withStore](engine::Scene& scene) {
            scene.createObject("App")->addComponent<BaccaratApp>(&player, &config);
            scene.createObject("IAPManager")->addComponent<IAPManager>();
            if (withStore) {
                StoreScene::registerTemplates();
                StoreRoot::Instance();
            }
        });
        engine.sceneManager().loadScene(0);
        engine.frame();
    }

    IAPManager& iap() { return *IAPManager::instance(); }
    engine::LocalStoreService& service() { return *iap().localService(); }
    // Runs frames until the service has answered its initialisation.
    void initialize() { engine.advance(engine::LocalStoreService::INIT_DELAY_SECONDS + 0.1); }
    // A tap on a package and BUY on the sheet.
    void buy(const std::string& packageId) {
        ASSERT_TRUE(iap().PurchasePackage(packageId)) << packageId;
        engine.frame();
        ASSERT_TRUE(service().sheet()) << packageId;
        service().buy();
        engine.runFrames(3);
    }

    engine::Engine engine;
    halvorn::storage::Player player;
    ApplicationConfig config{"Baccarat", "Baccarat", ""};
};

// A data folder kept across restarts of the store process.
class StoreFixture : public ::testing::Test {
protected:
    StoreFixture() {
        previousPath_ = engine::DataPaths::persistentDataPathOverride();
        engine::DataPaths::setPersistentDataPath(dir.path().string());
        engine::Prefs::open(dir.path() / engine::Preferences::FILE_NAME);
    }
    ~StoreFixture() override {
        process.reset();
        engine::Prefs::close();
        engine::DataPaths::setPersistentDataPath(previousPath_);
    }
    StoreProcess& start(bool withStore = true) {
        process.reset();
        process = std::make_unique<StoreProcess>(withStore);
        process->initialize();
        return *process;
    }
    // A stop and a new start: the preferences are read again from disk.
    StoreProcess& restart(bool withStore = true) {
        process.reset();
        engine::Prefs::open(dir.path() / engine::Preferences::FILE_NAME);
        return start(withStore);
    }

    prefs_test::TempDir dir;
    base::LogCapture log;
    std::unique_ptr<StoreProcess> process;

private:
    std::string previousPath_;
};

}  // namespace store_test
