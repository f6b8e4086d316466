/*
 * Turns a C++ type into readable text with the Itanium ABI demangler, falling back to the raw type
 * name when that fails.
 */
#include "core/inject/LoomInjectTypeInfo.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Loom
{
std::string LoomTypeName(std::type_index aType)
{
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(aType.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(aType.name());
}
} // namespace Loom
