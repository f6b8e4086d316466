/*
 * Turns one parsed JSON object into a new object of the type its "type" member names. Compile
 * settles the type first, then has FieldCompiler turn the other members into setters, and creates
 * and fills the object last. An error on the way gives back an empty DataAsset and leaves the
 * reason in the caller's report.
 */
#include "platform/data/DataAssetLoader.h"

#include "platform/data/DataLimits.h"
#include "platform/data/FieldCompiler.h"

#include <vector>

namespace Anvil
{
std::string DataAssetLoader::WrongType(const std::string& aPath, const TypeInfo& aIs, const TypeInfo& aWanted)
{
    return "\"" + aPath + "\" is an asset of type " + aIs.name + ", not " + aWanted.name;
}

DataAsset DataAssetLoader::Compile(const JsonValue& aJson, const std::string& aFile, const std::string& aPath,
                                   const TypeInfo* aWanted, DataReport& aReport)
{
    // One budget serves the whole call, shared through ctx by nested records and lists. It is not
    // handed to assets loaded by reference.
    LoadBudget budget;
    FieldCompiler::Context ctx{std::make_shared<const std::string>(aFile), &aReport, false, 0, &budget};
    const std::string wanted = aWanted ? " (" + aWanted->name + ")" : std::string();
    if (!aJson.IsObject())
    {
        FieldCompiler::Error(
            ctx, aJson, "", std::string("expected a data asset object, found ") + JsonTypeName(aJson.Type()));
        return {};
    }
    const JsonValue* typeValue = aJson.Find("type");
    if (!typeValue || !typeValue->IsString())
    {
        FieldCompiler::Error(ctx, typeValue ? *typeValue : aJson, typeValue ? "/type" : "",
                             "expected \"type\" naming the data asset's type" + wanted);
        return {};
    }
    const TypeInfo* info = TypeRegistry::Find(typeValue->AsString());
    if (!info || !info->isAsset || !info->create)
    {
        FieldCompiler::Error(ctx, *typeValue, "/type",
                             "expected a data asset type, found " + QuoteExcerpt(typeValue->AsString()) +
                                 (info ? " (not a data asset type)" : " (not registered)"));
        return {};
    }
    if (aWanted && !info->IsA(*aWanted))
    {
        aReport.Error(DataError{aFile, 0, 0, {}, WrongType(aPath, *info, *aWanted)});
        return {};
    }
    // The report may already hold errors from elsewhere, so only a rise in the count means that
    // this file's fields failed.
    const std::size_t errorsBefore = aReport.ErrorCount();
    std::vector<FieldSetter> fields;
    FieldCompiler::CompileFields(*info, aJson, {"type"}, "", ctx, fields);
    if (aReport.ErrorCount() != errorsBefore) return {};
    DataAsset asset{info->create(), info};
    ApplyFields(fields, asset.object.get(), nullptr);
    return asset;
}
} // namespace Anvil
