/*
 * Builds the parts of one run on demand: the session is reached through the current engine, which
 * holds it as its host state, and its player record, shoe and display generator are each made at
 * the first ask and kept until it ends.
 */
#include "storage/GameSession.h"

#include "engine/core/Engine.h"
#include "rules/ChipStacking.h"
#include "storage/Player.h"

namespace halvorn::storage {

GameSession::GameSession() = default;

// A vector does not promise the order in which it destroys its elements, so popping from the back
// is what ends the last made state first.
GameSession::~GameSession() {
    while (!slots_.empty()) slots_.pop_back();
}

GameSession& GameSession::current() {
    engine::Engine& engine = engine::Engine::current();
    // The engine holds no other state of its host than the session.
    if (auto* session = static_cast<GameSession*>(engine.hostState())) return *session;
    return open(engine);
}

GameSession* GameSession::running() { return engine::Engine::exists() ? &current() : nullptr; }

GameSession& GameSession::open(engine::Engine& engine) {
    return static_cast<GameSession&>(engine.setHostState(std::make_unique<GameSession>()));
}

Player& GameSession::player() {
    if (!player_) player_ = std::make_unique<Player>();
    return *player_;
}

Shoe& GameSession::shoe() {
    if (!shoe_) shoe_ = std::make_unique<Shoe>();
    return *shoe_;
}

base::Random& GameSession::presentationRandom() {
    if (!presentationRandom_)
        presentationRandom_ = std::make_unique<base::Random>(ChipStacking::presentationSeed(base::Random::shared().seed()));
    return *presentationRandom_;
}

}  // namespace halvorn::storage
