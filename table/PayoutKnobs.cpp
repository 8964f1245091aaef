/*
 * Reads the payouts from storage at each call, with default ones while storage is null.
 */
#include "table/PayoutKnobs.h"

#include "app/App.h"
#include "storage/StorageManager.h"

namespace PayoutKnobs {

TablePayouts current() {
    const halvorn::storage::StorageManager* storage = App::Storage();
    return storage ? storage->getKnobs().tablePayouts() : TablePayouts{};
}

}  // namespace PayoutKnobs
