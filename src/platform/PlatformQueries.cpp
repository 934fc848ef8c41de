#include "platform/PlatformQueries.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <typeinfo>

namespace {

// The readable name of a type ("std::runtime_error").
std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name != nullptr ? name : type.name();
    std::free(name);
    return out;
}

}  // namespace

bool catchException(const std::function<void()>& block, CaughtError* error) {
    try {
        if (block) block();
        return true;
    } catch (const std::exception& caught) {
        if (error != nullptr) *error = CaughtError{TypeName(typeid(caught)), caught.what()};
    } catch (...) {
        if (error != nullptr) *error = CaughtError{"unknown exception", ""};
    }
    return false;
}
