#include "engine/core/JsonReader.h"

#include <optional>
#include <string>
#include <type_traits>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Builds the value from the parser's events, the way nlohmann's own reader
// does, except for where an object's members go: appended to the ordered
// object's list, with a key index once the object is large, instead of after
// a search of the whole list.
template <class Json>
class DocumentBuilder final : public nlohmann::json_sax<Json> {
    using Sax = nlohmann::json_sax<Json>;
    using Object = typename Json::object_t;
    using Array = typename Json::array_t;
    static constexpr bool ORDERED = std::is_same_v<Json, nlohmann::ordered_json>;
    // Below this many members a search is cheaper than an index.
    static constexpr std::size_t INDEX_FROM = 16;

public:
    Json root;
    JsonReader::Failure failure = JsonReader::Failure::None;

    bool null() override { return put(Json(nullptr)); }
    bool boolean(bool value) override { return put(Json(value)); }
    bool number_integer(typename Sax::number_integer_t value) override { return put(Json(value)); }
    bool number_unsigned(typename Sax::number_unsigned_t value) override { return put(Json(value)); }
    bool number_float(typename Sax::number_float_t value, const typename Sax::string_t&) override {
        return put(Json(value));
    }
    bool string(typename Sax::string_t& value) override { return put(Json(std::move(value))); }
    bool binary(typename Sax::binary_t& value) override { return put(Json::binary(std::move(value))); }

    bool start_object(std::size_t) override { return open(Json::object()); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(typename Sax::string_t& name) override {
        Open& top = open_.back();
        Object& members = top.value->template get_ref<Object&>();
        if constexpr (ORDERED) {
            auto& list = static_cast<typename Object::Container&>(members);
            const std::size_t hash = std::hash<std::string>{}(name);
            if (const std::optional<std::size_t> at = find(top, list, name, hash)) {
                top.slot = &list[*at].second;
                *top.slot = nullptr;  // the later value replaces the earlier in its place
                return true;
            }
            list.emplace_back(std::move(name), nullptr);
            top.slot = &list.back().second;
            if (top.index) {
                top.index->add(hash, list.size() - 1);
            } else if (list.size() >= INDEX_FROM) {
                top.index = std::make_unique<KeyIndex>();
                for (std::size_t i = 0; i < list.size(); ++i) top.index->add(std::hash<std::string>{}(list[i].first), i);
            }
        } else {
            auto [it, added] = members.emplace(std::move(name), nullptr);
            if (!added) it->second = nullptr;
            top.slot = &it->second;
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        if (failure == JsonReader::Failure::None) failure = JsonReader::Failure::Syntax;
        return false;
    }

private:
    // The positions of a large object's members by the hash of their key, open
    // addressing over a table at most half full; the keys themselves stay in
    // the object, so indexing copies none.
    class KeyIndex {
    public:
        template <class List>
        std::optional<std::size_t> find(const List& list, const std::string& name, std::size_t hash) const {
            for (std::size_t slot = hash & mask(); slots_[slot].position != 0; slot = (slot + 1) & mask()) {
                const Slot& entry = slots_[slot];
                if (entry.hash == hash && list[entry.position - 1].first == name) return entry.position - 1;
            }
            return std::nullopt;
        }
        void add(std::size_t hash, std::size_t position) {
            if (2 * (count_ + 1) > slots_.size()) grow();
            place(hash, position + 1);
            ++count_;
        }

    private:
        struct Slot {
            std::size_t hash = 0;
            std::size_t position = 0;  // the member's index + 1; 0 is an empty slot
        };
        std::size_t mask() const { return slots_.size() - 1; }
        void place(std::size_t hash, std::size_t position) {
            std::size_t slot = hash & mask();
            while (slots_[slot].position != 0) slot = (slot + 1) & mask();
            slots_[slot] = {hash, position};
        }
        void grow() {
            std::vector<Slot> old = std::move(slots_);
            slots_.assign(old.empty() ? 64 : 2 * old.size(), Slot{});
            for (const Slot& entry : old)
                if (entry.position != 0) place(entry.hash, entry.position);
        }

        std::vector<Slot> slots_;
        std::size_t count_ = 0;
    };

    struct Open {
        Json* value = nullptr;
        Json* slot = nullptr;               // where an object's next member value goes
        std::unique_ptr<KeyIndex> index;  // only for objects of INDEX_FROM members or more
    };

    template <class List>
    static std::optional<std::size_t> find(const Open& top, const List& list, const std::string& name,
                                           std::size_t hash) {
        if (top.index) return top.index->find(list, name, hash);
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].first == name) return i;
        return std::nullopt;
    }

    // Where the next value goes: the root, the end of an array, or the slot
    // of the member whose key came last.
    Json* place() {
        if (open_.empty()) return &root;
        Open& top = open_.back();
        if (top.value->is_array()) {
            Array& items = top.value->template get_ref<Array&>();
            items.emplace_back();
            return &items.back();
        }
        return top.slot;
    }

    bool put(Json value) {
        *place() = std::move(value);
        return true;
    }

    bool open(Json empty) {
        if (open_.size() >= static_cast<std::size_t>(JsonReader::MAX_DEPTH)) {
            failure = JsonReader::Failure::TooDeep;
            return false;
        }
        Json* at = place();
        *at = std::move(empty);
        open_.push_back(Open{at, nullptr, nullptr});
        return true;
    }

    bool close() {
        open_.pop_back();
        return true;
    }

    std::vector<Open> open_;
};

template <class Json>
JsonReader::Result<Json> readWith(std::string_view text) {
    DocumentBuilder<Json> builder;
    const bool parsed = Json::sax_parse(text, &builder);
    JsonReader::Result<Json> result;
    if (parsed && builder.failure == JsonReader::Failure::None) {
        result.value = std::move(builder.root);
    } else {
        result.failure = builder.failure == JsonReader::Failure::None ? JsonReader::Failure::Syntax : builder.failure;
    }
    return result;
}

}  // namespace

JsonReader::Result<nlohmann::ordered_json> JsonReader::readOrdered(std::string_view text) {
    return readWith<nlohmann::ordered_json>(text);
}

JsonReader::Result<nlohmann::json> JsonReader::read(std::string_view text) { return readWith<nlohmann::json>(text); }

std::string JsonReader::describe(Failure failure) {
    switch (failure) {
        case Failure::None: return "valid JSON";
        case Failure::Syntax: return "not JSON";
        case Failure::TooDeep: return "nested deeper than " + std::to_string(MAX_DEPTH) + " levels";
    }
    return "not JSON";
}

}  // namespace engine
