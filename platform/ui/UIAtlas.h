#pragma once
// UIAtlas: one texture holding many sprites, generated at start.
//
// The default atlas draws the game's shapes procedurally (anti-aliased
// signed-distance shapes): "white", "rounded" (9-sliced), "rounded_outline",
// "circle", "ring", "star", "coin", "arrow", "check", "cross", "dot", "gear",
// "restart", "hand", and tool icons "icon_saw", "icon_jigsaw", "icon_drill",
// "icon_punch", "icon_bender", "icon_welder", "icon_brush", "icon_ruler",
// "icon_assembly", "icon_finish". Sprites are white (or greyscale) so a
// widget's colour tints them. Atlases can also be built from PNG files. The
// texture holds premultiplied alpha (the UI shader's "premultiplied" mode).
#include "platform/base/Math.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Anvil
{
class Texture2D;

struct UISpriteData
{
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;                              // pixels, origin bottom left
    int borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0; // for sliced drawing
};

class UIAtlas
{
  public:
    UIAtlas(int aWidth, int aHeight);

    [[nodiscard]] const UISpriteData* GetSprite(std::string_view aName) const;
    [[nodiscard]] const std::shared_ptr<Texture2D>& Texture() const { return _texture; }
    [[nodiscard]] std::vector<std::string> SpriteNames() const;
    // Uvs of a pixel position.
    [[nodiscard]] Vector2 Uv(float aX, float aY) const;

    // Places a sprite of the given size and lets aDraw fill it: aDraw(x, y)
    // returns the colour of the pixel (x, y in 0..size-1, bottom left origin).
    bool Add(std::string aName, int aWidth, int aHeight, const std::function<Color(float, float)>& aDraw,
             int aBorder = 0);
    // Adds an image file as a sprite; false (logged) when it cannot be read or does not fit.
    bool AddImage(std::string aName, const std::string& aPngPath);

    // The generated atlas every sprite without an atlas of its own uses.
    static UIAtlas& Default();

  private:
    bool Place(int aWidth, int aHeight, int& aX, int& aY);
    std::shared_ptr<Texture2D> _texture;
    std::unordered_map<std::string, UISpriteData> _sprites;
    int _cursorX = 1, _cursorY = 1, _rowHeight = 0;
};
} // namespace Anvil
