#pragma once
// LoomStaticMembers: static properties and fields readable by name, for the
// property paths of StringExtension::EvalAsProperty ("Game.Version").
// The reflection registry knows instance fields only; a type that wants its
// statics reachable registers them here next to its Reflect function:
//   LoomStaticMembers::Property("Game", "Version", &Game::Version);
//   LoomStaticMembers::Field("Game", "levelCount", &Game::levelCount);
// Names are the type's registered name and the member's name. Registration
// at start on the main thread; lookups read-only after.
#include <any>
#include <functional>
#include <string>
#include <string_view>

namespace Loom
{
class LoomStaticMembers
{
  public:
    struct Member
    {
        std::string name;
        bool isProperty = false;
        std::function<std::any()> read;
    };

    template <typename V> static void Property(std::string aTypeName, std::string aName, V (*aGetter)())
    {
        Add(std::move(aTypeName), {std::move(aName), true, [aGetter] { return std::any(aGetter()); }});
    }
    template <typename V> static void Field(std::string aTypeName, std::string aName, V* aField)
    {
        Add(std::move(aTypeName), {std::move(aName), false, [aField] { return std::any(*aField); }});
    }

    // Whether anything was registered for that type name.
    [[nodiscard]] static bool HasType(std::string_view aTypeName);
    // The property of that name, else the field of that name, else null.
    [[nodiscard]] static const Member* Find(std::string_view aTypeName, std::string_view aName);

  private:
    static void Add(std::string aTypeName, Member aMember);
};
} // namespace Loom
