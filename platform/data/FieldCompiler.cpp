/*
 * Checks JSON values against reflected field types and turns them into setters, to be applied to
 * an object later. CompileFields matches the members of an object to fields and hands the values
 * to CompileValue, which switches on the field's kind and goes back to CompileFields for records
 * and to itself for list elements. The Context carries the report, the file name and the value
 * budget down through that recursion. Failures are reported where they are found and travel up as
 * false, while sibling fields are still compiled, so one load can report several errors. Unknown
 * keys only warn.
 */
#include "platform/data/FieldCompiler.h"

#include "platform/data/AssetFiles.h"
#include "platform/data/JsonPointer.h"
#include "platform/data/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace Anvil
{
namespace
{
std::string NumberText(const JsonValue& aValue)
{
    if (aValue.IsInt()) return std::to_string(aValue.AsInt());
    char buf[64];
    // Without a precision, to_chars gives the shortest text that reads back as the same double, so
    // 0.1 is shown as 0.1 and not with a tail of digits. It writes no terminating zero, so the
    // string has to be built from r.ptr.
    auto r = std::to_chars(buf, buf + sizeof buf, aValue.AsDouble());
    return std::string(buf, r.ptr);
}

std::string LimitText(double aValue)
{
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, aValue);
    return std::string(buf, r.ptr);
}

std::string Choices(const std::vector<std::string>& aChoices)
{
    std::string s;
    for (std::size_t i = 0; i < aChoices.size(); ++i)
    {
        if (i) s += ", ";
        s += aChoices[i];
    }
    return s;
}

std::string EnumChoices(const EnumInfo& aEnum)
{
    std::string s;
    for (std::size_t i = 0; i < aEnum.values.size(); ++i)
    {
        if (i) s += ", ";
        s += aEnum.values[i].first;
    }
    return s;
}

bool Skipped(std::string_view aKey, std::initializer_list<std::string_view> aSkip)
{
    for (auto s : aSkip)
        if (s == aKey) return true;
    return false;
}

// The field aName of aType (own or inherited) with the upcasts from aType to its declaring type.
const FieldInfo* FindFieldPath(const TypeInfo& aType, std::string_view aName,
                               std::vector<void* (*)(void*)>& aUpcasts)
{
    // The search runs from the type itself towards its bases, so a field declared again in a
    // derived type hides the one of the same name in a base. Each step up adds one upcast: a field
    // declared two levels up comes back with two, in the order they apply to a pointer to aType.
    // On a miss the list is left empty.
    aUpcasts.clear();
    for (const TypeInfo* t = &aType; t; t = t->Base())
    {
        for (const FieldInfo& f : t->fields)
            if (f.name == aName) return &f;
        // Without an upcast a pointer to the object cannot be brought to the base, so fields
        // further up are out of reach.
        if (!t->upcast) break;
        aUpcasts.push_back(t->upcast);
    }
    aUpcasts.clear();
    return nullptr;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseHexColor(std::string_view aText, Color& aOut)
{
    // Seven characters are a # and three channels, nine add alpha. The size is tested first, so
    // aText[0] is not read from an empty string.
    if ((aText.size() != 7 && aText.size() != 9) || aText[0] != '#') return false;
    float c[4] = {1, 1, 1, 1};
    // Each round reads the digits at i + 1 and i + 2 and stores channel i / 2. "#FF8000" runs with
    // i = 0, 2 and 4: FF is 15 * 16 + 15 = 255 and gives 1, 80 is 128 and gives about 0.502, 00
    // gives 0. Alpha keeps its starting value of 1.
    for (std::size_t i = 0; i + 1 < aText.size(); i += 2)
    {
        const int hi = HexDigit(aText[i + 1]);
        const int lo = i + 2 < aText.size() ? HexDigit(aText[i + 2]) : -1;
        if (hi < 0 || lo < 0) return false;
        c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    aOut = Color(c[0], c[1], c[2], c[3]);
    return true;
}
} // namespace

SourceLocation FieldCompiler::Where(const Context& aContext, const JsonValue& aAt,
                                    const std::string& aPointer)
{
    return SourceLocation{aContext.file, aAt.Line(), aAt.Column(), aPointer};
}

void FieldCompiler::Error(Context& aContext, const JsonValue& aAt, const std::string& aPointer,
                          std::string aMessage)
{
    // Without a report the message is dropped, so a caller must also signal the failure through
    // its return value.
    if (!aContext.report) return;
    aContext.report->Error(DataError{aContext.file ? *aContext.file : std::string(), aAt.Line(), aAt.Column(),
                                     aPointer, std::move(aMessage)});
}

void FieldCompiler::Warning(Context& aContext, int aLine, int aColumn, const std::string& aPointer,
                            std::string aMessage)
{
    if (!aContext.report) return;
    aContext.report->Warning(DataError{aContext.file ? *aContext.file : std::string(), aLine, aColumn,
                                       aPointer, std::move(aMessage)});
}

std::string FieldCompiler::Found(const JsonValue& aValue)
{
    // A number is shown itself, since its type alone would not explain a range error. Other values
    // are named by type, which keeps long strings out of the message.
    if (aValue.IsNumber()) return NumberText(aValue);
    return JsonTypeName(aValue.Type());
}

// Brings the outcome of loading another file into this file's report. Errors with a line already
// point at their place and are copied as they are. Errors without one have their messages joined
// to aFailure: two of them, "a" and "b", give aFailure followed by ": a; b", reported at aAt. An
// empty aFailure means that the load itself did not fail, and then no error is added at aAt.
void FieldCompiler::MergeNested(Context& aContext, const JsonValue& aAt, const std::string& aPointer,
                                const DataReport& aNested, const std::string& aFailure)
{
    std::string why;
    for (const DataError& w : aNested.Warnings())
        if (aContext.report) aContext.report->Warning(w);
    for (const DataError& e : aNested.Errors())
    {
        if (e.line > 0)
        {
            if (aContext.report) aContext.report->Error(e);
        }
        else
            why += (why.empty() ? ": " : "; ") + e.message;
    }
    if (!aFailure.empty()) Error(aContext, aAt, aPointer, aFailure + why);
}

bool FieldCompiler::WithinLoadDepth(Context& aContext, const JsonValue& aAt, const std::string& aPointer,
                                    const ResourcePath& aPath)
{
    // The file being compiled adds a level of its own above aPath, so a depth of 31 is still
    // accepted and 32 is refused.
    const int depth = Resources::DepthOf(aPath);
    if (depth < DataLimits::MaxLoadDepth) return true;
    Error(aContext, aAt, aPointer,
          "expected files that load one another at most " + std::to_string(DataLimits::MaxLoadDepth) +
              " deep; \"" + aPath.Str() + "\" and the files it loads are " + std::to_string(depth) +
              " already");
    return false;
}

namespace
{
using Ctx = FieldCompiler::Context;

// Counts aCount values against the load's budget; the first overrun is reported.
bool TakeValues(Ctx& aCtx, const JsonValue& aJson, const std::string& aPointer, std::size_t aCount)
{
    // A context without a budget has no limit on values.
    if (!aCtx.budget) return true;
    if (!aCtx.budget->overrun && aCtx.budget->TakeValues(aCount)) return true;
    if (!aCtx.budget->overrun)
        FieldCompiler::Error(aCtx, aJson, aPointer,
                             "expected at most " + std::to_string(DataLimits::MaxValues) +
                                 " values in one file (its bases included)");
    // Set after the report above, whose condition tests it. From here on each call with this
    // budget returns false without a message, so a huge file yields one budget error instead of
    // one for every further value.
    aCtx.budget->overrun = true;
    return false;
}

bool OutOfRange(Ctx& aCtx, const JsonValue& aJson, const std::string& aPointer, const FieldLimits* aLimits,
                double aValue, const char* aWhat)
{
    // Both ends of the range are allowed. True means that an error was reported, the reverse of
    // the Read functions, where true is success.
    if (!aLimits || !aLimits->HasRange() || (aValue >= aLimits->min && aValue <= aLimits->max)) return false;
    FieldCompiler::Error(aCtx, aJson, aPointer,
                         std::string("expected ") + aWhat + " from " + LimitText(aLimits->min) + " to " +
                             LimitText(aLimits->max) + ", found " + FieldCompiler::Found(aJson));
    return true;
}

// A file reference: "" is none; anything else must name a file under the assets root within the cap.
bool ResolveFileField(Ctx& aCtx, const JsonValue& aJson, const std::string& aPointer,
                      const FieldLimits& aLimits, std::string& aValue)
{
    if (aValue.empty()) return true;
    ResourcePath path;
    std::string why;
    if (!ResourcePath::Make(aValue, path, &why))
    {
        FieldCompiler::Error(aCtx, aJson, aPointer,
                             "expected a file path inside the assets root, found " + QuoteExcerpt(aValue) +
                                 " (" + why + ")");
        return false;
    }
    std::string file;
    if (AssetFiles::Resolve(Resources::Root(), {}, path, {}, aLimits.maxFileBytes, file, why) !=
        AssetFileProblem::None)
    {
        FieldCompiler::Error(aCtx, aJson, aPointer, "file \"" + path.Str() + "\" " + why);
        return false;
    }
    // The field will hold the resolved file, not the text from the JSON. The text is replaced only
    // once both checks have passed.
    aValue = std::move(file);
    return true;
}

bool ExpectedFound(Ctx& aCtx, const JsonValue& aJson, const std::string& aPointer, std::string_view aExpected)
{
    FieldCompiler::Error(aCtx, aJson, aPointer,
                         "expected " + std::string(aExpected) + ", found " + JsonTypeName(aJson.Type()));
    // The result is false in every case, so a caller can report and fail in a single return
    // statement.
    return false;
}

bool ReadFloat(Ctx& aCtx, const JsonValue& aJson, const std::string& aPointer, float& aOut)
{
    if (!aJson.IsNumber()) return ExpectedFound(aCtx, aJson, aPointer, "a number");
    const double d = aJson.AsDouble();
    // The negated comparison also refuses NaN, for which <= is false. The test has to come before
    // the cast: 1e39 is a valid double but lies beyond FLT_MAX, about 3.4e38, and converting it
    // would be undefined.
    if (!(std::fabs(d) <= static_cast<double>(FLT_MAX)))
    {
        FieldCompiler::Error(aCtx, aJson, aPointer,
                             "expected a number within the range of a float, found " + NumberText(aJson));
        return false;
    }
    aOut = static_cast<float>(d);
    return true;
}

bool ReadFloats(Ctx& aCtx, const JsonValue& aJson, const std::string& aPointer, std::size_t aMin,
                std::size_t aMax, std::string_view aExpected, float* aOut, std::size_t& aCount)
{
    if (!aJson.IsArray()) return ExpectedFound(aCtx, aJson, aPointer, aExpected);
    aCount = aJson.Size();
    // Checked before the loop writes anything, so aOut needs room for aMax floats and no more.
    if (aCount < aMin || aCount > aMax)
    {
        FieldCompiler::Error(aCtx, aJson, aPointer,
                             "expected " + std::string(aExpected) + ", found " + std::to_string(aCount) +
                                 (aCount == 1 ? " element" : " elements"));
        return false;
    }
    bool ok = true;
    // &= does not short-circuit, so every bad element gets its own error: for three numbers, ["a",
    // 1, null] reports /0 and /2.
    for (std::size_t i = 0; i < aCount; ++i)
        ok &= ReadFloat(aCtx, aJson.Items()[i], JsonPointer::Join(aPointer, i), aOut[i]);
    return ok;
}

bool CheckPlainType(Ctx& aCtx, const JsonValue& aJson, const std::string& aPointer, const FieldType& aType,
                    std::type_index aExpected)
{
    // The value is stored in the setter as exactly this C++ type, so a matching kind is not
    // enough; an Int field backed by a type other than int is refused.
    if (aType.type == aExpected) return true;
    FieldCompiler::Error(aCtx, aJson, aPointer,
                         std::string("the data loader cannot set this field (") + FieldKindName(aType.kind) +
                             " of an unsupported C++ type)");
    return false;
}
} // namespace

bool FieldCompiler::CompileValue(const FieldType& aType, const JsonValue& aJson, const std::string& aPointer,
                                 Context& aContext, ValueSetter& aOut, const FieldLimits* aLimits)
{
    Ctx& ctx = aContext;
    // Clears whatever aOut held, so the cases below set only what differs from the defaults. A
    // null reference relies on this and returns with little more than its kind set.
    aOut = ValueSetter();
    // Only a pointer is kept, so the type information must outlive the setter.
    aOut.type = &aType;
    // Containers count as well as their contents: the list [1, 2, 3] takes 4 values, one for the
    // list and one for each element.
    if (!TakeValues(ctx, aJson, aPointer, 1)) return false;
    aOut.where = Where(ctx, aJson, aPointer);
    switch (aType.kind)
    {
    case FieldKind::Int:
    {
        if (!CheckPlainType(ctx, aJson, aPointer, aType, typeid(int))) return false;
        if (!aJson.IsNumber()) return ExpectedFound(ctx, aJson, aPointer, "an integer");
        long long v = 0;
        if (aJson.IsDouble())
        {
            const double d = aJson.AsDouble();
            // A double is accepted when it is whole: 3.0 becomes 3, while 3.5 is refused.
            if (d != std::floor(d))
            {
                Error(ctx, aJson, aPointer, "expected an integer, found " + NumberText(aJson));
                return false;
            }
            // Far out of range stays out of range without overflowing the conversion.
            v = static_cast<long long>(std::clamp(d, -1e18, 1e18));
        }
        else
            v = aJson.AsInt();
        // Tested while the number is still a long long, before the cast to int could change it:
        // 3000000000 fits v but not an int.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        {
            Error(ctx, aJson, aPointer,
                  "expected an integer from -2147483648 to 2147483647, found " + NumberText(aJson));
            return false;
        }
        if (OutOfRange(ctx, aJson, aPointer, aLimits, static_cast<double>(v), "an integer")) return false;
        aOut.plain = static_cast<int>(v);
        return true;
    }
    case FieldKind::Float:
    {
        if (!CheckPlainType(ctx, aJson, aPointer, aType, typeid(float))) return false;
        float f = 0;
        if (!ReadFloat(ctx, aJson, aPointer, f)) return false;
        // The limit is compared with the double, not with the rounded float. With a maximum of 0.1
        // the input 0.1 passes; as a float it is about 0.1000000015 and would be refused.
        if (OutOfRange(ctx, aJson, aPointer, aLimits, aJson.AsDouble(), "a number")) return false;
        aOut.plain = f;
        return true;
    }
    case FieldKind::Bool:
        if (!CheckPlainType(ctx, aJson, aPointer, aType, typeid(bool))) return false;
        if (!aJson.IsBool()) return ExpectedFound(ctx, aJson, aPointer, "a boolean");
        aOut.plain = aJson.AsBool();
        return true;
    case FieldKind::String:
        if (!CheckPlainType(ctx, aJson, aPointer, aType, typeid(std::string))) return false;
        {
            if (!aJson.IsString()) return ExpectedFound(ctx, aJson, aPointer, "a string");
            std::string text(aJson.AsString());
            // Choices must match exactly, including upper and lower case. They are compared before
            // the file lookup, which replaces the text with a resolved path.
            if (aLimits && !aLimits->choices.empty() &&
                std::find(aLimits->choices.begin(), aLimits->choices.end(), text) == aLimits->choices.end())
            {
                Error(ctx, aJson, aPointer,
                      "expected one of " + Choices(aLimits->choices) + ", found " + QuoteExcerpt(text));
                return false;
            }
            if (aLimits && aLimits->IsFile() && !ResolveFileField(ctx, aJson, aPointer, *aLimits, text))
                return false;
            aOut.plain = std::move(text);
            return true;
        }
    case FieldKind::Vector2:
    case FieldKind::Vector3:
    case FieldKind::Vector4:
    {
        const std::size_t n = aType.kind == FieldKind::Vector2 ? 2 : aType.kind == FieldKind::Vector3 ? 3 : 4;
        const std::type_index expect = n == 2   ? std::type_index(typeid(Vector2))
                                       : n == 3 ? std::type_index(typeid(Vector3))
                                                : std::type_index(typeid(Vector4));
        if (!CheckPlainType(ctx, aJson, aPointer, aType, expect)) return false;
        float v[4] = {};
        std::size_t count = 0;
        // n is both the minimum and the maximum, so exactly that many numbers are required and
        // v[0] to v[n - 1] are filled.
        if (!ReadFloats(ctx, aJson, aPointer, n, n, FieldKindName(aType.kind), v, count)) return false;
        if (n == 2) aOut.plain = Vector2(v[0], v[1]);
        if (n == 3) aOut.plain = Vector3(v[0], v[1], v[2]);
        if (n == 4) aOut.plain = Vector4(v[0], v[1], v[2], v[3]);
        return true;
    }
    case FieldKind::Quaternion:
    {
        if (!CheckPlainType(ctx, aJson, aPointer, aType, typeid(Quaternion))) return false;
        float v[4] = {};
        std::size_t count = 0;
        // The count decides the meaning: three numbers are Euler angles, four are the quaternion's
        // x, y, z and w.
        if (!ReadFloats(ctx, aJson, aPointer, 3, 4, FieldKindName(aType.kind), v, count)) return false;
        if (count == 3)
        {
            aOut.plain = Math::Euler(Vector3(v[0], v[1], v[2]));
            return true;
        }
        Quaternion q;
        // The parts are set by name because the four-argument constructor of a glm quaternion
        // takes w first by default, unlike the JSON array.
        q.x = v[0];
        q.y = v[1];
        q.z = v[2];
        q.w = v[3];
        const float len = glm::length(q);
        // The division below needs a length that is neither near zero nor infinite. The negated
        // test also catches NaN, and isfinite catches parts so large that their squares overflow.
        // [0, 0, 0, 2] has length 2 and is stored as (0, 0, 0, 1).
        if (!(len > 1e-6f) || !std::isfinite(len))
        {
            Error(ctx, aJson, aPointer, "expected a rotation, found a quaternion of length 0");
            return false;
        }
        aOut.plain = q / len;
        return true;
    }
    case FieldKind::Color:
    {
        if (!CheckPlainType(ctx, aJson, aPointer, aType, typeid(Color))) return false;
        if (aJson.IsString())
        {
            Color c;
            if (!ParseHexColor(aJson.AsString(), c))
            {
                Error(ctx, aJson, aPointer,
                      std::string("expected ") + FieldKindName(aType.kind) + ", found " +
                          QuoteExcerpt(aJson.AsString()));
                return false;
            }
            aOut.plain = c;
            return true;
        }
        float v[4] = {1, 1, 1, 1};
        std::size_t count = 0;
        if (!ReadFloats(ctx, aJson, aPointer, 3, 4, FieldKindName(aType.kind), v, count)) return false;
        // Numbers are taken as they are, without the division by 255 of the hex form: [1, 0.5, 0]
        // is close to "#FF8000". Without a fourth number alpha is 1.
        aOut.plain = Color(v[0], v[1], v[2], count == 4 ? v[3] : 1.f);
        return true;
    }
    case FieldKind::Enum:
    {
        aOut.kind = SetterKind::Enum;
        const EnumInfo* e = TypeRegistry::FindEnum(aType.target);
        if (!e || !aType.enumSet)
        {
            Error(ctx, aJson, aPointer, "the enumeration type of this field is not registered");
            return false;
        }
        if (!aJson.IsString())
        {
            Error(ctx, aJson, aPointer,
                  "expected an enumeration name (one of " + EnumChoices(*e) + "), found " +
                      JsonTypeName(aJson.Type()));
            return false;
        }
        // Values are looked up by name only, since numbers were refused above. A file therefore
        // keeps its meaning when the numbers behind the names change.
        if (!e->ValueOf(aJson.AsString(), aOut.enumValue))
        {
            Error(ctx, aJson, aPointer,
                  "expected one of " + EnumChoices(*e) + ", found " + QuoteExcerpt(aJson.AsString()));
            return false;
        }
        return true;
    }
    case FieldKind::Record:
    {
        aOut.kind = SetterKind::Record;
        const TypeInfo* info = TypeRegistry::Find(aType.target);
        if (!info)
        {
            Error(ctx, aJson, aPointer, "the record type of this field is not registered");
            return false;
        }
        if (!aJson.IsObject()) return ExpectedFound(ctx, aJson, aPointer, "an object (" + info->name + ")");
        // Only members present in the JSON get a setter. The record's fields are checked against
        // their own limits, which CompileFields takes from each field, not against aLimits.
        return CompileFields(*info, aJson, {}, aPointer, ctx, aOut.fields);
    }
    case FieldKind::List:
    {
        aOut.kind = SetterKind::List;
        if (!aType.element || !aType.listResize || !aType.listAt)
        {
            Error(ctx, aJson, aPointer, "the element type of this list is not supported");
            return false;
        }
        if (!aJson.IsArray()) return ExpectedFound(ctx, aJson, aPointer, "an array");
        if (aLimits && aJson.Size() < aLimits->minElements)
        {
            Error(ctx, aJson, aPointer,
                  "expected at least " + std::to_string(aLimits->minElements) + " elements, found " +
                      std::to_string(aJson.Size()));
            return false;
        }
        if (aLimits && aJson.Size() > aLimits->maxElements)
        {
            Error(ctx, aJson, aPointer,
                  "expected at most " + std::to_string(aLimits->maxElements) + " elements, found " +
                      std::to_string(aJson.Size()));
            return false;
        }
        // Room for every element first, so a huge list is refused before anything is allocated.
        if (ctx.budget && !ctx.budget->overrun && DataLimits::MaxValues - ctx.budget->values < aJson.Size())
            return TakeValues(ctx, aJson, aPointer, aJson.Size());
        // aLimits describes the list and its elements together. Ranges, choices and file rules
        // pass on to the elements, but the element counts belong to this list alone and would
        // otherwise be applied to an inner list too. With at least 2 elements and a range from 0
        // to 1, [0.5, 2] passes the count and fails at its second element.
        FieldLimits each;
        if (aLimits)
        {
            each = *aLimits;
            each.minElements = FieldLimits().minElements;
            each.maxElements = FieldLimits().maxElements;
        }
        bool ok = true;
        aOut.elements.resize(aJson.Size());
        for (std::size_t i = 0; i < aJson.Size(); ++i)
            ok &= CompileValue(*aType.element, aJson.Items()[i], JsonPointer::Join(aPointer, i), ctx,
                               aOut.elements[i], aLimits ? &each : nullptr);
        return ok;
    }
    case FieldKind::ObjectRef:
    {
        aOut.kind = SetterKind::ObjectRef;
        if (!aType.refSet)
        {
            Error(ctx, aJson, aPointer, "this reference type is not supported");
            return false;
        }
        if (aJson.IsNull()) return true;
        // Null was accepted just above, so a reference may be left empty even where object
        // references are not allowed.
        if (!ctx.allowObjectRefs)
        {
            Error(ctx, aJson, aPointer,
                  "expected a value or an asset reference: a data asset has no objects to refer to");
            return false;
        }
        const JsonValue* ref = aJson.Find("ref");
        if (!aJson.IsObject() || !ref) return ExpectedFound(ctx, aJson, aPointer, FieldKindName(aType.kind));
        bool ok = true;
        // An unknown key only warns, and the reference compiles as if the key were absent.
        for (const JsonMember& m : aJson.Members())
            if (m.key != "ref" && m.key != "component")
                Warning(ctx, static_cast<int>(m.line), static_cast<int>(m.column),
                        JsonPointer::Join(aPointer, m.key),
                        "unknown key " + QuoteExcerpt(m.key) +
                            " in a reference (only \"ref\" and \"component\")");
        if (!ref->IsString())
            return ExpectedFound(ctx, *ref, JsonPointer::Join(aPointer, "ref"), "a path string");
        aOut.refNull = false;
        aOut.refPath = ref->AsString();
        aOut.refUp = ctx.refUp;
        if (const JsonValue* comp = aJson.Find("component"))
        {
            const std::string cp = JsonPointer::Join(aPointer, "component");
            if (!comp->IsString()) return ExpectedFound(ctx, *comp, cp, "a component type name");
            const TypeInfo* info = TypeRegistry::Find(comp->AsString());
            // Transform is accepted by its name as well as by its type, so the name works even
            // when the registry does not find it. It is recorded as a flag of its own instead of
            // in refComponent.
            if (comp->AsString() == "Transform" || (info && info->type == typeid(Transform)))
                aOut.refComponentIsTransform = true;
            else if (!info || !info->isComponent)
            {
                Error(ctx, *comp, cp,
                      "expected a component type, found " + QuoteExcerpt(comp->AsString()) +
                          (info ? " (not a component)" : " (not registered)"));
                ok = false;
            }
            else
                aOut.refComponent = info;
            // Testing ok first keeps a bad "component" to one error: a name already refused above
            // is not reported again here.
            if (ok && aType.target == typeid(GameObject))
            {
                Error(ctx, *comp, cp, "this field holds a GameObject; leave out \"component\"");
                ok = false;
            }
        }
        return ok;
    }
    case FieldKind::AssetRef:
    {
        aOut.kind = SetterKind::AssetRef;
        if (!aType.assetSet)
        {
            Error(ctx, aJson, aPointer, "this asset reference type is not supported");
            return false;
        }
        if (aJson.IsNull()) return true;
        const JsonValue* path = aJson.Find("asset");
        if (!aJson.IsObject() || !path) return ExpectedFound(ctx, aJson, aPointer, FieldKindName(aType.kind));
        for (const JsonMember& m : aJson.Members())
            if (m.key != "asset")
                Warning(ctx, static_cast<int>(m.line), static_cast<int>(m.column),
                        JsonPointer::Join(aPointer, m.key),
                        "unknown key " + QuoteExcerpt(m.key) + " in an asset reference (only \"asset\")");
        const std::string pp = JsonPointer::Join(aPointer, "asset");
        if (!path->IsString()) return ExpectedFound(ctx, *path, pp, "a resource path string");
        ResourcePath resource;
        std::string why;
        if (!ResourcePath::Make(path->AsString(), resource, &why))
        {
            Error(ctx, *path, pp,
                  "expected a resource path, found " + QuoteExcerpt(path->AsString()) + " (" + why + ")");
            return false;
        }
        aOut.assetPath = resource.Str();
        // The load gets a report of its own, so that MergeNested can tell its errors from those of
        // this file and attach the ones without a position to this reference.
        DataReport nested;
        bool deferred = false;
        aOut.asset = Resources::LoadAs(aType.target, resource, nested, &deferred);
        // A null asset is a failure only when the load was not deferred. A deferred asset counts
        // as compiled, and the depth check below is skipped for it.
        const bool failed = !aOut.asset && !deferred;
        // Called after a successful load too, with an empty failure text, so that warnings from
        // the asset still reach this report.
        MergeNested(ctx, *path, pp, nested, failed ? "cannot load the asset \"" + aOut.assetPath + "\"" : "");
        return !failed && (deferred || WithinLoadDepth(ctx, *path, pp, resource));
    }
    }
    // Reached only for a kind that the switch does not handle, since each case returns by itself.
    return false;
}

bool FieldCompiler::CompileFields(const TypeInfo& aType, const JsonValue& aObject,
                                  std::initializer_list<std::string_view> aSkip, const std::string& aPointer,
                                  Context& aContext, std::vector<FieldSetter>& aFields)
{
    bool ok = true;
    std::string pointer = aPointer;
    const std::size_t mark = pointer.size();
    for (const JsonMember& m : aObject.Members())
    {
        // These keys belong to the caller, such as the "type" of a data asset, and would otherwise
        // be looked up as fields.
        if (Skipped(m.key, aSkip)) continue;
        // One buffer serves all members: it is cut back to the parent's pointer before the next
        // key is added, so "/a/x" becomes "/a" and then "/a/y".
        pointer.resize(mark);
        JsonPointer::Append(pointer, m.key);
        std::vector<void* (*)(void*)> upcasts;
        const FieldInfo* field = FindFieldPath(aType, m.key, upcasts);
        if (!field)
        {
            Warning(aContext, static_cast<int>(m.line), static_cast<int>(m.column), pointer,
                    "unknown field " + QuoteExcerpt(m.key) + " of " + aType.name);
            continue;
        }
        // aFields may arrive with setters in it, and a value given earlier for the same field is
        // then overridden instead of set twice. Fields are matched by the address of their
        // FieldInfo, so that must not move while setters refer to it.
        FieldSetter* existing = nullptr;
        for (FieldSetter& f : aFields)
            if (f.field == field) existing = &f;
        // Only records are merged, other values are replaced whole. If the earlier setter holds x
        // and y and the new object is {"y": 5}, x keeps its setter and y gets a new one.
        if (existing && existing->value.kind == SetterKind::Record && m.value.IsObject())
        {
            // An override names only the record fields it changes.
            const TypeInfo* record = TypeRegistry::Find(field->type.target);
            if (record)
            {
                existing->value.where = Where(aContext, m.value, pointer);
                ok &= CompileFields(*record, m.value, {}, pointer, aContext, existing->value.fields);
                continue;
            }
        }
        FieldSetter setter;
        setter.name = m.key;
        setter.field = field;
        setter.upcasts = std::move(upcasts);
        // A failed value leaves an earlier setter for the field in place, but ok turns false, so
        // aFields must not be taken for a complete result. The loop goes on to find errors in the
        // remaining members.
        if (!CompileValue(field->type, m.value, pointer, aContext, setter.value, &field->limits))
        {
            ok = false;
            continue;
        }
        // Overwriting in place keeps the field's position among the setters. The pointer is still
        // valid because nothing was added to aFields after the search.
        if (existing)
            *existing = std::move(setter);
        else
            aFields.push_back(std::move(setter));
    }
    return ok;
}
} // namespace Anvil
