// Named handlers of a component type: the table through which messages by name
// (sendMessage, notifications) and timed calls by name (invoke) reach a
// component. One table per type, built once on first use:
//
//   const engine::MessageTable& messages() const override {
//       return engine::MessageTable::of<Baccarat>(Component::messages(), [](auto& t) {
//           t.handle("dealCard", &Baccarat::dealCard);
//           t.handle("OnDataReady", &Baccarat::OnDataReady);
//       });
//   }
//
// A handler takes nothing, the raw `MessageArg`, or one value type `A` (by
// value or const reference); the argument then is taken from the MessageArg
// holding an A, a pointer to A or a reference_wrapper of A. An empty argument
// passes a default A when A has one.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

namespace engine {

class Component;

using MessageArg = std::any;

class MessageTable {
public:
    using Handler = bool (*)(Component&, const MessageArg&, const void* method);

    template <class T>
    class Builder;

    // The table of `T`, built the first time through `build(Builder<T>&)`.
    // `base` (the parent type's table) is copied in first, so derived types
    // inherit handlers and may replace them by name.
    template <class T, class Build>
    static const MessageTable& of(const MessageTable& base, Build&& build) {
        static const MessageTable table = [&] {
            MessageTable t = base;
            Builder<T> builder(t);
            build(builder);
            return t;
        }();
        return table;
    }
    template <class T, class Build>
    static const MessageTable& of(Build&& build) {
        return of<T>(empty(), std::forward<Build>(build));
    }

    static const MessageTable& empty();

    bool has(std::string_view name) const { return find(name) != nullptr; }
    std::size_t size() const { return entries_.size(); }
    // Calls the handler named `name` on `target`; false when there is none or
    // the argument does not fit it (which is logged).
    bool deliver(Component& target, std::string_view name, const MessageArg& arg) const;

private:
    struct Entry {
        Handler call = nullptr;
        std::shared_ptr<const void> method;  // the member pointer, type-erased
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    const Entry* find(std::string_view name) const;
    void add(std::string_view name, Entry entry) { entries_[std::string(name)] = std::move(entry); }
    static void logMismatch(std::string_view name);

    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> entries_;
};

template <class T>
class MessageTable::Builder {
public:
    explicit Builder(MessageTable& table) : table_(table) {}

    template <class C>
    void handle(std::string_view name, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>, "the handler must be a member of the component type");
        using M = void (C::*)();
        table_.add(name, {[](Component& target, const MessageArg&, const void* m) {
                              (static_cast<T&>(target).*(*static_cast<const M*>(m)))();
                              return true;
                          },
                          std::make_shared<M>(method)});
    }

    template <class C, class A>
    void handle(std::string_view name, void (C::*method)(A)) {
        static_assert(std::is_base_of_v<C, T>, "the handler must be a member of the component type");
        using M = void (C::*)(A);
        using D = std::remove_cvref_t<A>;
        table_.add(name, {[](Component& target, const MessageArg& arg, const void* m) {
                              T& self = static_cast<T&>(target);
                              const M method = *static_cast<const M*>(m);
                              if constexpr (std::is_same_v<D, MessageArg>) {
                                  (self.*method)(arg);
                                  return true;
                              } else {
                                  if (const D* value = unwrap<D>(arg)) {
                                      (self.*method)(*value);
                                      return true;
                                  }
                                  if constexpr (std::is_default_constructible_v<D>) {
                                      if (!arg.has_value()) {
                                          (self.*method)(D{});
                                          return true;
                                      }
                                  }
                                  return false;
                              }
                          },
                          std::make_shared<M>(method)});
    }

private:
    template <class D>
    static const D* unwrap(const MessageArg& arg) {
        if (const D* value = std::any_cast<D>(&arg)) return value;
        if (const auto* p = std::any_cast<const D*>(&arg)) return *p;
        if (const auto* p = std::any_cast<D*>(&arg)) return *p;
        if (const auto* r = std::any_cast<std::reference_wrapper<const D>>(&arg)) return &r->get();
        if (const auto* r = std::any_cast<std::reference_wrapper<D>>(&arg)) return &r->get();
        return nullptr;
    }

    MessageTable& table_;
};

}  // namespace engine
