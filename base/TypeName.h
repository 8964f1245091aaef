// The readable name of a type ("WindowsManager"), for messages and for the
// names of objects made on demand.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace base {

inline std::string demangle(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string text = status == 0 && name ? name.get() : mangled;
    // Drop namespaces: the game names objects after the bare class name.
    const auto templateStart = text.find('<');
    const auto scope = text.rfind("::", templateStart);
    return scope == std::string::npos ? text : text.substr(scope + 2);
}

template <class T>
std::string typeName() {
    return demangle(typeid(T).name());
}

}  // namespace base
