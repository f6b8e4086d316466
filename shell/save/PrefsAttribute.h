#pragma once
// PrefsAttribute: marks a field for LoomPrefs and carries the preference
// key it is stored under, exactly (no prefix, no type name). A type lists
// its marked fields in a function next to the class:
//
//   template <typename V> static void DeclarePrefs(V& aPrefs)
//   {
//       aPrefs.Field(Kiln::PrefsAttribute("levelIndex"), &SaveBox::levelIndex);
//   }
#include <string>
#include <utility>

namespace Kiln
{
struct PrefsAttribute
{
    explicit PrefsAttribute(std::string aKey) : Key(std::move(aKey)) {}
    std::string Key;
};
} // namespace Kiln
