// One package as the store handles it (PurchaseModel): its goods by kind word,
// prices, kind, VIP and club shares and its receipt lines; and one receipt
// line (ConsumableAmountPair). Made from a catalogue entry per display or
// lookup and owned by whoever asked.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Decimal.h"
#include "rules/StoreKinds.h"
#include "storage/JsonDictionary.h"

struct ConsumableAmountPair {
    Consumable Key = Consumable::credits;
    base::Decimal Value;
    int Scale = 1;
    ReceiptType receiptType = ReceiptType::PURCHASE;

    bool operator==(const ConsumableAmountPair&) const = default;
};

class PurchaseModel {
public:
    PurchaseModel() = default;
    // From a catalogue entry: id, the credits, keys, eggs and powerups rewards
    // (0 when absent), both prices (1 when absent) and the kind from the id.
    explicit PurchaseModel(const halvorn::storage::JsonDictionary& package);

    static Consumable GetConsumableFromId(const std::string& id) { return consumableFromId(id); }

    void AddReward(const std::string& kind, int amount);

    base::Decimal Credits() const { return reward("credits"); }
    int Keys() const { return reward("keys"); }
    int Eggs() const { return reward("eggs"); }
    int Powerups() const { return reward("powerups"); }
    int Powerspins() const { return reward("powerspin"); }
    bool IsSale() const { return price != sale_price; }
    // The last character of the id as a digit; 0 when it is no digit (the
    // special packages, which no store tab shows).
    int PurchaseScale();
    // Credits (with the VIP share), keys and powerups, built once.
    const std::vector<ConsumableAmountPair>& EasyAmountsList();

    const std::string& Id() const { return id; }
    void setId(std::string value) { id = std::move(value); }
    Consumable PurchaseType() const { return purchaseType; }
    void setPurchaseType(Consumable value) { purchaseType = value; }
    bool VipApplied() const { return vipApplied; }
    void setVipApplied(bool value) { vipApplied = value; }
    int VipContribution() const { return vipContribution; }
    void setVipContribution(int value) { vipContribution = value; }
    int VipLevel() const { return vipLevel; }
    void setVipLevel(int value) { vipLevel = value; }
    bool ClubsApplied() const { return clubsApplied; }
    void setClubsApplied(bool value) { clubsApplied = value; }
    int ClubsContribution() const { return clubsContribution; }
    void setClubsContribution(int value) { clubsContribution = value; }
    float FalsePrice() const { return price; }
    void setFalsePrice(float value) { price = value; }
    float SalePrice() const { return sale_price; }
    void setSalePrice(float value) { sale_price = value; }
    bool IsCoupon() const { return isCoupon; }
    void setIsCoupon(bool value) { isCoupon = value; }
    const std::map<std::string, int>& Rewards() const { return rewards; }

    // One "name = value" line per field, for the store's log lines.
    std::string toString() const;

private:
    int reward(const std::string& kind) const;

    std::map<std::string, int> rewards;
    std::string id;
    Consumable purchaseType = Consumable::special;
    bool vipApplied = false;
    int vipContribution = 0;
    int vipLevel = 0;
    bool clubsApplied = false;
    int clubsContribution = 0;
    float price = 1.f;
    float sale_price = 1.f;
    int purchaseScale = -1;
    bool isCoupon = false;
    std::optional<std::vector<ConsumableAmountPair>> _EasyAmountsList;
};
