#pragma once
// DataAssetLoader: a data asset's JSON to a live object of its own type.
//
// A data asset is an object whose "type" names a registered asset type; every
// other member is a field of that type. Fields are checked against their
// limits and the per-file value budget like template fields; asset references
// load through Resources. Resources caches the result; the fuzzer and tools
// call Compile directly. Internal to the data module.
#include "platform/data/DataError.h"
#include "platform/data/JsonValue.h"
#include "platform/reflect/TypeRegistry.h"

#include <memory>
#include <string>

namespace Anvil
{
struct DataAsset
{
    std::shared_ptr<void> object; // of the file's own type
    const TypeInfo* type = nullptr;
};

class DataAssetLoader
{
  public:
    // aWanted: the type the caller asks for (the file's type must be it or derive from it); null takes
    // whatever the file says. aFile names the file in messages, aPath is its resource path.
    static DataAsset Compile(const JsonValue& aJson, const std::string& aFile, const std::string& aPath,
                             const TypeInfo* aWanted, DataReport& aReport);
    // '"Presets/A" is an asset of type X, not Y', for the same mismatch found in the cache.
    [[nodiscard]] static std::string WrongType(const std::string& aPath, const TypeInfo& aIs,
                                               const TypeInfo& aWanted);
};
} // namespace Anvil
