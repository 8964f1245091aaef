// What every data model built from a loaded document answers.
#pragma once

#include <string>

namespace halvorn::storage {

class Player;

class DataModel {
public:
    virtual ~DataModel() = default;

    // The document's version as text ("0" when it has none).
    virtual std::string getVersion() const = 0;
    // Called once for each dynamic model after loading, with the player record.
    virtual void PostPlayerCreation(Player& player) = 0;
};

}  // namespace halvorn::storage
