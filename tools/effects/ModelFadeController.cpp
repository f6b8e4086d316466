#include "tools/effects/ModelFadeController.h"

#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace Kiln
{
void ModelFadeController::Awake()
{
    // Parts hidden at wake fade with the rest when they are shown.
    for (Anvil::SkinnedMeshRenderer* renderer :
         GetGameObject().GetComponentsInChildren<Anvil::SkinnedMeshRenderer>(true))
        for (Anvil::Material* material : renderer->GetMaterials())
        {
            material->SetShader(std::string_view(FadeShader));
            material->SetFloat("_Transparency", 0.f);
        }
}
} // namespace Kiln
