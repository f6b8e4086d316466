#pragma once
// FieldLimits: what designer data may put in a field, declared with the field
// in its type's Reflect function and enforced once, when the data loads:
//
//   aType.Field("segments", &PrimitiveDesc::segments, FieldLimits::Range(3, 256))
//        .Field("primitive", &PrimitiveDesc::primitive, FieldLimits::OneOf({"box", "sphere"}))
//        .Field("file", &UITexture::file, FieldLimits::File(16 << 20));
//
// TypeBuilder::MinItems(n) after a list field sets its minElements. Numbers
// outside the range, lists shorter or longer than their limits, strings that are
// not one of the choices and file paths that do not name a regular file under
// the assets root (within the size cap) are load errors with the file, line,
// column and JSON pointer, so the game never builds the object and check-data
// reports it. The limits of a list field apply to each element too. Code that
// sets a field directly is not checked.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

namespace Anvil
{
struct FieldLimits
{
    double min = -std::numeric_limits<double>::infinity(); // numbers
    double max = std::numeric_limits<double>::infinity();
    std::size_t minElements = 0; // lists
    std::size_t maxElements = std::numeric_limits<std::size_t>::max();
    std::vector<std::string> choices; // strings: empty is any
    // Strings naming a file relative to the assets root ("" is no file); 0 when the field is no file.
    // The loader hands the field the checked file's full path.
    std::uint64_t maxFileBytes = 0;

    static FieldLimits Range(double aMin, double aMax)
    {
        FieldLimits l;
        l.min = aMin;
        l.max = aMax;
        return l;
    }
    static FieldLimits Elements(std::size_t aMax)
    {
        FieldLimits l;
        l.maxElements = aMax;
        return l;
    }
    static FieldLimits OneOf(std::initializer_list<const char*> aChoices)
    {
        FieldLimits l;
        l.choices.assign(aChoices.begin(), aChoices.end());
        return l;
    }
    static FieldLimits File(std::uint64_t aMaxBytes)
    {
        FieldLimits l;
        l.maxFileBytes = aMaxBytes;
        return l;
    }

    [[nodiscard]] bool HasRange() const
    {
        return min > -std::numeric_limits<double>::infinity() ||
               max < std::numeric_limits<double>::infinity();
    }
    [[nodiscard]] bool IsFile() const { return maxFileBytes > 0; }
};
} // namespace Anvil
