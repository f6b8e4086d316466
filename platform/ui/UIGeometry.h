#pragma once
// Vertices a widget produces for one frame, in the widget's local space.
#include "platform/base/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Anvil
{
class Texture;

// How the UI shader reads a widget's texture.
enum class UITextureMode : std::uint8_t
{
    Premultiplied, // colour with premultiplied alpha (the kit's atlas, images it loaded)
    Straight,      // colour with straight alpha (textures from elsewhere, render textures)
    DistanceField, // alpha holds a signed distance, 0.5 on the edge (the kit's font)
};

struct UIVertex
{
    Vector3 position;
    Vector2 uv;
    Color color;       // straight alpha: the shader premultiplies it
    float edge = 0.5f; // distance-field textures: where the shape's edge is drawn (lower is bolder)
};

struct UIGeometry
{
    std::vector<UIVertex> vertices; // quads: 4 vertices each, bottom-left, top-left, top-right, bottom-right
    std::shared_ptr<Texture> texture; // what the quads sample (atlas, font page, image)
    UITextureMode mode = UITextureMode::Premultiplied;

    void Clear() { vertices.clear(); }
    [[nodiscard]] bool Empty() const { return vertices.empty(); }
    // An axis-aligned quad from aMin to aMax with uvs aUvMin..aUvMax.
    void AddQuad(Vector2 aMin, Vector2 aMax, Vector2 aUvMin, Vector2 aUvMax, const Color& aColor,
                 float aEdge = 0.5f)
    {
        const std::size_t n = vertices.size();
        vertices.resize(n + 4);
        UIVertex* v = &vertices[n];
        v[0] = {{aMin.x, aMin.y, 0}, {aUvMin.x, aUvMin.y}, aColor, aEdge};
        v[1] = {{aMin.x, aMax.y, 0}, {aUvMin.x, aUvMax.y}, aColor, aEdge};
        v[2] = {{aMax.x, aMax.y, 0}, {aUvMax.x, aUvMax.y}, aColor, aEdge};
        v[3] = {{aMax.x, aMin.y, 0}, {aUvMax.x, aUvMin.y}, aColor, aEdge};
    }
};
} // namespace Anvil
