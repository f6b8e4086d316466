#pragma once
// FieldCompiler: JSON values to FieldSetters, by the fields' registered types.
//
// Every mismatch is an error naming the file, position, JSON pointer and what
// was expected ("expected an integer, found 2.5"); an unknown field is a
// warning. A field's limits (FieldLimits, from its Reflect declaration) and
// the load's value budget (DataLimits::MaxValues) are enforced here, the one
// place designer values enter the game. Compiling goes on after an error so
// one pass reports them all. Asset references are loaded through Resources
// while compiling; file references are resolved under the assets root.
// Internal to the data module.
#include "platform/data/DataError.h"
#include "platform/data/DataLimits.h"
#include "platform/data/FieldSetter.h"
#include "platform/data/JsonValue.h"
#include "platform/data/ResourcePath.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace Anvil
{
class FieldCompiler
{
  public:
    struct Context
    {
        std::shared_ptr<const std::string> file;
        DataReport* report = nullptr;
        bool allowObjectRefs = true;  // data assets have no objects to refer to
        int refUp = 0;                // levels from the current object up to the file's root
        LoadBudget* budget = nullptr; // the load's count of values (null: not counted)
    };

    // Compiles aJson as a value of aType into aOut, within aLimits when given. False when an error
    // was reported.
    static bool CompileValue(const FieldType& aType, const JsonValue& aJson, const std::string& aPointer,
                             Context& aContext, ValueSetter& aOut, const FieldLimits* aLimits = nullptr);
    // Every member of aObject but the aSkip keys is a field of aType. Merges into aFields: a field
    // already there is replaced, a record given as an object is merged field by field.
    static bool CompileFields(const TypeInfo& aType, const JsonValue& aObject,
                              std::initializer_list<std::string_view> aSkip, const std::string& aPointer,
                              Context& aContext, std::vector<FieldSetter>& aFields);

    static void Error(Context& aContext, const JsonValue& aAt, const std::string& aPointer,
                      std::string aMessage);
    static void Warning(Context& aContext, int aLine, int aColumn, const std::string& aPointer,
                        std::string aMessage);
    // Moves what loading another file (a base, an asset) reported into aContext's report: warnings
    // and errors inside that file as they are; problems of the file as a whole (missing, refused,
    // too large) belong to the reference at aAt and join aFailure, which is reported when not empty.
    static void MergeNested(Context& aContext, const JsonValue& aAt, const std::string& aPointer,
                            const DataReport& aNested, const std::string& aFailure);
    // False (reported at aAt) when the loaded file aPath is already DataLimits::MaxLoadDepth deep, so the
    // file being compiled, which loads it, would be deeper still.
    static bool WithinLoadDepth(Context& aContext, const JsonValue& aAt, const std::string& aPointer,
                                const ResourcePath& aPath);
    static SourceLocation Where(const Context& aContext, const JsonValue& aAt, const std::string& aPointer);
    // "a string", "null", or the number itself for numbers ("found 2.5").
    static std::string Found(const JsonValue& aValue);
};
} // namespace Anvil
