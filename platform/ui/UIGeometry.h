#pragma once
// Vertices a widget produces for one frame, in the widget's local space.
#include "platform/base/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Anvil
{
class Texture;

struct UIVertex
{
    Vector3 position;
    Vector2 uv;
    Color color;
};

struct UIGeometry
{
    std::vector<UIVertex> vertices; // quads: 4 vertices each, bottom-left, top-left, top-right, bottom-right
    std::shared_ptr<Texture> texture; // what the quads sample (atlas, font page, image)

    void Clear() { vertices.clear(); }
    [[nodiscard]] bool Empty() const { return vertices.empty(); }
    // An axis-aligned quad from aMin to aMax with uvs aUvMin..aUvMax.
    void AddQuad(Vector2 aMin, Vector2 aMax, Vector2 aUvMin, Vector2 aUvMax, const Color& aColor)
    {
        vertices.push_back({{aMin.x, aMin.y, 0}, {aUvMin.x, aUvMin.y}, aColor});
        vertices.push_back({{aMin.x, aMax.y, 0}, {aUvMin.x, aUvMax.y}, aColor});
        vertices.push_back({{aMax.x, aMax.y, 0}, {aUvMax.x, aUvMax.y}, aColor});
        vertices.push_back({{aMax.x, aMin.y, 0}, {aUvMax.x, aUvMin.y}, aColor});
    }
};
} // namespace Anvil
