// A process buying packages is killed at random instants, many times over:
// between BUY and the store's charge, between the charge and the grant's
// flush, between the flush and the store hearing "complete". Each restart must
// end with every charged transaction granted exactly once (the credits equal
// the start's plus each charged package with the VIP share of the level its
// purchase reached, in the order charged) and nothing left unfinished.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "rules/VipTable.h"
#include "storage/PackagesManager.h"
#include "tests/scenes/StoreFixture.h"

namespace {

using base::Decimal;

const char* const PACKAGES[] = {"baccarat_credits1", "baccarat_credits2", "baccarat_credits3"};

[[noreturn]] void buyForever(const std::filesystem::path& dir, int ready, std::uint64_t seed) {
    engine::DataPaths::setPersistentDataPath(dir.string());
    engine::Prefs::open(dir / engine::Preferences::FILE_NAME);
    base::LogCapture quiet;
    store_test::StoreProcess game(true);
    game.initialize();
    if (!game.iap().IsInitialized()) _exit(6);
    if (write(ready, "r", 1) != 1) _exit(4);
    std::mt19937_64 random(seed);
    for (;;) {
        const char* package = PACKAGES[random() % 3];
        if (!game.iap().PurchasePackage(package)) _exit(7);
        game.engine.runFrames(static_cast<int>(random() % 3));
        game.service().buy();
        game.engine.runFrames(static_cast<int>(random() % 3));
    }
}

// The credits every charged transaction should have brought, in the order charged.
Decimal expectedCredits(const std::vector<engine::StorePurchase>& charged, const IAPManager& iap) {
    Decimal credits = 2200;
    float spent = 0;
    for (const engine::StorePurchase& purchase : charged) {
        const auto package = PackagesManager::GetPackageById(iap.packageIdForProduct(purchase.productId).value_or(""));
        if (!package) return -1;
        const int amount = package->getInt("credits", 0);
        spent += package->getFloat("sale_price", 0.f);
        credits += amount + VipTable::purchaseBonus(amount, VipTable::levelFor(spent));
    }
    return credits;
}

class PurchaseKillTest : public store_test::StoreFixture {};

TEST_F(PurchaseKillTest, EveryRestartFindsEachChargedPackageGrantedExactlyOnce) {
    constexpr int KILLS = 30;
    std::mt19937 random(std::random_device{}());
    int redelivered = 0;
    std::size_t chargedBefore = 0;
    for (int kill = 0; kill < KILLS; ++kill) {
        process.reset();
        engine::Prefs::close();
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const std::uint64_t seed = random();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            buyForever(dir.path(), ready[1], seed);
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the buyer failed before its first purchase";
        usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, 120'000)(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(ready[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the buyer stopped by itself, status " << status;

        store_test::StoreProcess& game = restart();
        const std::vector<engine::StorePurchase> charged = game.service().history();
        EXPECT_EQ(game.service().unfinishedCount(), 0) << "kill " << kill;
        EXPECT_EQ(game.player.NumPurchase(), static_cast<int>(charged.size())) << "kill " << kill;
        ASSERT_EQ(game.player.credits(), expectedCredits(charged, game.iap())) << "kill " << kill;
        if (log.containsSubstring("IAPManager :: granted") || log.containsSubstring("was granted before")) ++redelivered;
        log.clear();
        chargedBefore = charged.size();
    }
    RecordProperty("charged", static_cast<int>(chargedBefore));
    RecordProperty("restartsThatFinishedATransaction", redelivered);
    EXPECT_GT(chargedBefore, static_cast<std::size_t>(KILLS)) << "the kills came before most purchases";
}

}  // namespace
