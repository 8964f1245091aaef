/*
 * Shows how the saved game is kept, using English sentences as localisation keys. show() runs on
 * enable and on every update, asks the device for the state and sets the label only when the state
 * differs from shown_.
 */
#include "app/StorageKeptLine.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/toolkit/LocalizedLabel.h"

const char* StorageKeptLine::textKey(engine::StorageKeeping keeping) {
    switch (keeping) {
        case engine::StorageKeeping::FileOnDisk: return "Your game is saved on this computer.";
        case engine::StorageKeeping::Kept: return "This browser keeps your game.";
        case engine::StorageKeeping::NotKept: return "This browser may clear your game if space runs low.";
        case engine::StorageKeeping::NotAsked: return "This browser hasn't yet been asked to keep your game.";
    }
    // Reached only by a value outside the cases above.
    return "";
}

void StorageKeptLine::show() {
    const engine::StorageKeeping keeping = engine::Engine::current().device().storageKeeping();
    if (shown_ == static_cast<int>(keeping)) return;
    engine::ui::LocalizedLabel::on(gameObject()).setKey(textKey(keeping));
    shown_ = static_cast<int>(keeping);
}
