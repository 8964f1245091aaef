/*
 * Reads a catalogue entry into a purchase whose rewards are kept by kind, and derives the size
 * step and receipt lines from it. Both derived values are worked out on first request and then
 * kept.
 */
#include "store/PurchaseModel.h"

#include "storage/TextNumbers.h"

PurchaseModel::PurchaseModel(const halvorn::storage::JsonDictionary& package) {
    id = package.getString("id", "");
    // An absent kind counts as 0, so all four kinds have an entry afterwards.
    for (const char* kind : {"credits", "keys", "eggs", "powerups"}) AddReward(kind, package.getInt(kind, 0));
    price = package.getFloat("regular_price", 1.f);
    sale_price = package.getFloat("sale_price", 1.f);
    purchaseType = GetConsumableFromId(id);
}

void PurchaseModel::AddReward(const std::string& kind, int amount) { rewards[kind] += amount; }

int PurchaseModel::reward(const std::string& kind) const {
    const auto found = rewards.find(kind);
    return found == rewards.end() ? 0 : found->second;
}

int PurchaseModel::PurchaseScale() {
    // A negative value means not yet worked out. The step is the last character of the id when
    // that is a digit: baccarat_credits3 gives 3, removeads gives 0.
    if (purchaseScale < 0) {
        const char last = id.empty() ? '\0' : id.back();
        purchaseScale = last >= '0' && last <= '9' ? last - '0' : 0;
    }
    return purchaseScale;
}

const std::vector<ConsumableAmountPair>& PurchaseModel::EasyAmountsList() {
    // vipContribution is read only when the list is first built, so it must be set before that; a
    // later change would not show in the receipt. Lines with a zero amount stay in the list.
    if (!_EasyAmountsList) {
        const int scale = PurchaseScale();
        _EasyAmountsList = std::vector<ConsumableAmountPair>{
            {Consumable::credits, Credits() + vipContribution, scale, ReceiptType::PURCHASE},
            {Consumable::keys, Keys(), scale, ReceiptType::PURCHASE},
            {Consumable::powerups, Powerups(), scale, ReceiptType::PURCHASE},
        };
    }
    return *_EasyAmountsList;
}

std::string PurchaseModel::toString() const {
    const auto flag = [](bool value) { return value ? std::string("True") : std::string("False"); };
    std::string text;
    text += "id = " + id + "\n";
    text += "credits = " + Credits().toString() + "\n";
    text += "keys = " + std::to_string(Keys()) + "\n";
    text += "eggs = " + std::to_string(Eggs()) + "\n";
    text += "powerups = " + std::to_string(Powerups()) + "\n";
    text += "vipApplied = " + flag(vipApplied) + "\n";
    text += "vipContribution = " + std::to_string(vipContribution) + "\n";
    text += "price = " + halvorn::storage::floatText(price) + "\n";
    text += "purchaseType = " + std::string(consumableName(purchaseType)) + "\n";
    text += "isCoupon = " + flag(isCoupon) + "\n";
    text += "salePrice = " + halvorn::storage::floatText(sale_price) + "\n";
    // Prints the stored field without working it out, so it can still be negative if
    // PurchaseScale() has not run.
    text += "purchaseScale = " + std::to_string(purchaseScale) + "\n";
    return text;
}
