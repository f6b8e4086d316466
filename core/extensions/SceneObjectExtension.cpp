/*
 * Answers tag queries by walking the parent chain, and toggles an object's active flag.
 */
#include "core/extensions/SceneObjectExtension.h"

namespace Loom
{
bool SceneObjectExtension::IsChildOfTag(const Anvil::GameObject& aObject, std::string_view aTag)
{
    // Starts at the parent, so the object's own tag doesn't count; a root object gives false.
    for (Anvil::Transform* t = aObject.GetTransform().GetParent(); t; t = t->GetParent())
        if (t->GetGameObject().CompareTag(aTag)) return true;
    return false;
}

bool SceneObjectExtension::HasOrIsChildOfTag(const Anvil::GameObject& aObject, std::string_view aTag)
{
    return aObject.CompareTag(aTag) || IsChildOfTag(aObject, aTag);
}

void SceneObjectExtension::AwakeAndDeactivate(Anvil::GameObject& aObject)
{
    aObject.SetActive(true);
    aObject.SetActive(false);
}
} // namespace Loom
