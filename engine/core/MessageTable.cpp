/*
 * Runs handlers by name: deliver finds the entry, whose stored function unpacks the argument and
 * calls the member.
 */
#include "engine/core/MessageTable.h"

#include "base/Log.h"

namespace engine {

const MessageTable& MessageTable::empty() {
    static const MessageTable table;
    return table;
}

const MessageTable::Entry* MessageTable::find(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

bool MessageTable::deliver(Component& target, std::string_view name, const MessageArg& arg) const {
    const Entry* entry = find(name);
    // An unknown name is not logged, unlike a misfit.
    if (!entry) return false;
    // A typed handler also refuses a held null pointer: only an empty argument becomes a default
    // value.
    if (entry->call(target, arg, entry->method.get())) return true;
    logMismatch(name);
    return false;
}

void MessageTable::logMismatch(std::string_view name) {
    base::Log::warning("Message " + std::string(name) + " carries an argument its handler does not take");
}

}  // namespace engine
