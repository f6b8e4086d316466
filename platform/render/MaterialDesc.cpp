/*
 * Turns the plain fields of a material description into a Material, and registers those fields
 * under the keys designer data uses. Empty texture paths and a tiling of 1, 1 are skipped, so
 * those properties stay unset; the remaining values are written even when they equal the defaults.
 */
#include "platform/render/MaterialDesc.h"

#include "platform/render/TextureLibrary.h"

namespace Anvil
{
std::shared_ptr<Material> MaterialDesc::Build() const
{
    const Shader* s = Shader::Find(shader);
    auto m = std::make_shared<Material>(s);
    // An unnamed material goes by its shader's name, so a default description is called "Lit".
    m->SetName(name.empty() ? shader : name);
    m->SetColor(color);
    if (!mainTexture.empty()) m->SetMainTexture(TextureLibrary::Load(mainTexture));
    if (!bumpMap.empty()) m->SetTexture("_BumpMap", TextureLibrary::Load(bumpMap));
    if (tiling != Vector2(1.f, 1.f)) m->SetTextureScale("_MainTex", tiling);
    m->SetRenderQueue(renderQueue);
    m->SetFloat("_Glossiness", glossiness);
    m->SetColor("_EmissionColor", emission);
    m->SetFloat("_Transparency", transparency);
    return m;
}

void MaterialDesc::Reflect(TypeBuilder<MaterialDesc>& aType)
{
    aType.Field("name", &MaterialDesc::name)
        .Field("shader", &MaterialDesc::shader)
        .Field("color", &MaterialDesc::color)
        .Field("mainTexture", &MaterialDesc::mainTexture)
        .Field("bumpMap", &MaterialDesc::bumpMap)
        .Field("tiling", &MaterialDesc::tiling)
        .Field("renderQueue", &MaterialDesc::renderQueue)
        .Field("glossiness", &MaterialDesc::glossiness)
        .Field("emission", &MaterialDesc::emission)
        .Field("transparency", &MaterialDesc::transparency);
}
} // namespace Anvil
