#pragma once
// A material as designer data writes it inside a renderer:
//   {"shader": "Lit", "color": [0.8, 0.5, 0.2, 1], "mainTexture": "Sprites/Wood"}
// Build() makes a new Material from it each time.
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Material.h"

#include <memory>
#include <string>

namespace Anvil
{
struct MaterialDesc
{
    std::string name;
    std::string shader = "Lit";
    Color color = Color::White();
    std::string mainTexture; // resource path or builtin:name; empty for none
    std::string bumpMap;
    Vector2 tiling{1.f, 1.f};
    int renderQueue = -1; // -1: the shader's
    float glossiness = 0.3f;
    Color emission = Color::Black();
    float transparency = 1.f; // read by the stipple fade

    [[nodiscard]] std::shared_ptr<Material> Build() const;
    static void Reflect(TypeBuilder<MaterialDesc>& aType);
};
} // namespace Anvil
