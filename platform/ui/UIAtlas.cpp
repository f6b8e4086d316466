/*
 * Packs sprites into one texture and draws the built-in set by evaluating a distance function at
 * each pixel. In most shapes a lambda yields a signed distance in pixels, Cover turns it into
 * coverage, and White makes that the alpha of a white pixel. Add reserves a rectangle through
 * Place, runs the lambda over it, stores the result and records the rectangle under its name for
 * GetSprite. Default runs BuildDefault once, on first use. Space is handed out in call order and
 * never reclaimed, so the order and sizes of the Add calls decide the layout.
 */
#include "platform/ui/UIAtlas.h"

#include "platform/base/Log.h"
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace Anvil
{
namespace
{
constexpr float kPi = 3.14159265358979f;

// Coverage of a signed distance (negative inside) with a one-pixel soft edge.
float Cover(float aDistance)
{
    // A distance of -0.5 or less gives 1, 0.5 or more gives 0, and a pixel centre exactly on the
    // edge gives 0.5.
    return std::clamp(0.5f - aDistance, 0.f, 1.f);
}

// Signed distance to a box centred on the origin; the half sizes include the rounded corners. The
// box is shrunk by the radius, measured, and grown back by the final subtraction. With half sizes
// 31 and radius 22, the centre gives qx = qy = -9, so 0 - 9 - 22 = -31, the distance to the
// nearest side.
float RoundedBox(float aX, float aY, float aHalfW, float aHalfH, float aRadius)
{
    const float qx = std::fabs(aX) - aHalfW + aRadius;
    const float qy = std::fabs(aY) - aHalfH + aRadius;
    const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - aRadius;
}

// Unsigned distance to a segment; callers subtract half a stroke width to get a bar with round
// ends. h is the projection onto the segment, clamped so that points past an end measure to that
// end. The two ends must differ, because their squared distance is the divisor.
float Segment(float aX, float aY, float aAx, float aAy, float aBx, float aBy)
{
    const float px = aX - aAx, py = aY - aAy, bx = aBx - aAx, by = aBy - aAy;
    const float h = std::clamp((px * bx + py * by) / (bx * bx + by * by), 0.f, 1.f);
    const float dx = px - bx * h, dy = py - by * h;
    return std::sqrt(dx * dx + dy * dy);
}

float Circle(float aX, float aY, float aCx, float aCy, float aR)
{
    return std::sqrt((aX - aCx) * (aX - aCx) + (aY - aCy) * (aY - aCy)) - aR;
}

// Signed distance to a convex or concave polygon (even-odd inside test).
float Polygon(float aX, float aY, const std::vector<Vector2>& aPoints)
{
    float d = 1e9f;
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge is included. With no
    // points the loop does not run and the result stays 1e9, which Cover turns into 0.
    for (std::size_t i = 0, j = aPoints.size() - 1; i < aPoints.size(); j = i++)
    {
        const Vector2 a = aPoints[j], b = aPoints[i];
        d = std::min(d, Segment(aX, aY, a.x, a.y, b.x, b.y));
        // Counts edges crossed by a ray towards +x; an odd count means inside. A horizontal edge
        // fails the first test, so the division never sees equal y values.
        if (((b.y > aY) != (a.y > aY)) && (aX < (a.x - b.x) * (aY - b.y) / (a.y - b.y) + b.x))
            inside = !inside;
    }
    return inside ? -d : d;
}

Color White(float aAlpha)
{
    return {1, 1, 1, aAlpha};
}

// Ten corners, 36 degrees apart, alternate between the outer and inner radius. The first is at 90
// degrees, so one tip points straight up: centre y 60 with radius 62 puts it at y 122.
std::vector<Vector2> StarPoints(float aCx, float aCy, float aOuter, float aInner)
{
    std::vector<Vector2> p;
    for (int i = 0; i < 10; ++i)
    {
        const float r = (i % 2 == 0) ? aOuter : aInner;
        const float a = kPi / 2 + i * kPi / 5;
        p.push_back({aCx + r * std::cos(a), aCy + r * std::sin(a)});
    }
    return p;
}

void BuildDefault(UIAtlas& aAtlas)
{
    aAtlas.Add("white", 8, 8, [](float, float) { return White(1); });
    // Whole coordinates are pixel centres, so 64 pixels are centred on 31.5. The box starts at 0.5
    // and its corners end at 22.5, which keeps them inside the 24-pixel border that slicing leaves
    // unstretched.
    aAtlas.Add(
        "rounded", 64, 64,
        [](float x, float y) { return White(Cover(RoundedBox(x - 31.5f, y - 31.5f, 31, 31, 22))); }, 24);
    aAtlas.Add(
        "rounded_outline", 64, 64,
        [](float x, float y)
        {
            const float d = RoundedBox(x - 31.5f, y - 31.5f, 31, 31, 22);
            // Negative only for d between -6 and 0, which leaves a 6-pixel band just inside the
            // outline of "rounded". The star outline uses the same step with a band of 8.
            return White(Cover(std::fabs(d + 3) - 3));
        },
        24);
    aAtlas.Add("circle", 128, 128,
               [](float x, float y) { return White(Cover(Circle(x, y, 63.5f, 63.5f, 62))); });
    aAtlas.Add("dot", 16, 16, [](float x, float y) { return White(Cover(Circle(x, y, 7.5f, 7.5f, 7))); });
    aAtlas.Add("ring", 128, 128,
               [](float x, float y) { return White(Cover(std::fabs(Circle(x, y, 63.5f, 63.5f, 54)) - 8)); });
    aAtlas.Add("star", 128, 128,
               [](float x, float y)
               {
                   // Static, so the corners are computed once rather than for each of the 128 x
                   // 128 pixels.
                   static const auto pts = StarPoints(63.5f, 60, 62, 26);
                   return White(Cover(Polygon(x, y, pts)));
               });
    aAtlas.Add("star_outline", 128, 128,
               [](float x, float y)
               {
                   static const auto pts = StarPoints(63.5f, 60, 60, 25);
                   return White(Cover(std::fabs(Polygon(x, y, pts) + 4) - 4));
               });
    aAtlas.Add("coin", 96, 96,
               [](float x, float y)
               {
                   const float outer = Circle(x, y, 47.5f, 47.5f, 46);
                   // Positive outside radius 36. The colours are chosen by hard tests, the mark
                   // last so that it wins, while each keeps the alpha of the outer circle; only
                   // the outer edge is soft.
                   const float rim = Circle(x, y, 47.5f, 47.5f, 36);
                   const float mark = Segment(x, y, 47.5f, 30, 47.5f, 65) - 5;
                   const float a = Cover(outer);
                   // Gold, darker on the rim and on the mark; the widget colour multiplies.
                   Color c{1.f, 0.82f, 0.2f, a};
                   if (rim > 0) c = {0.93f, 0.65f, 0.1f, a};
                   if (mark < 0) c = {0.85f, 0.58f, 0.08f, a};
                   return c;
               });
    aAtlas.Add("arrow", 96, 96,
               [](float x, float y)
               {
                   static const std::vector<Vector2> pts{{8, 36},  {52, 36}, {52, 16}, {90, 48},
                                                         {52, 80}, {52, 60}, {8, 60}};
                   return White(Cover(Polygon(x, y, pts)));
               });
    aAtlas.Add("check", 96, 96,
               [](float x, float y)
               {
                   // The smaller of two distances joins the shapes; subtracting 9 makes the
                   // strokes 18 pixels wide.
                   const float d = std::min(Segment(x, y, 14, 50, 38, 24), Segment(x, y, 38, 24, 84, 76)) - 9;
                   return White(Cover(d));
               });
    aAtlas.Add("cross", 96, 96,
               [](float x, float y)
               {
                   const float d = std::min(Segment(x, y, 18, 18, 78, 78), Segment(x, y, 18, 78, 78, 18)) - 9;
                   return White(Cover(d));
               });
    aAtlas.Add("gear", 96, 96,
               [](float x, float y)
               {
                   const float cx = x - 47.5f, cy = y - 47.5f;
                   const float r = std::sqrt(cx * cx + cy * cy);
                   const float a = std::atan2(cy, cx);
                   // The cosine peaks eight times per turn. Scaling by 3 and clamping flattens the
                   // peaks and valleys, so the outer radius switches between 42 and 26 with short
                   // slopes between.
                   const float teeth = 34 + 8 * std::clamp(std::cos(a * 8) * 3.f, -1.f, 1.f);
                   // The larger of two distances intersects the shapes: inside the toothed edge
                   // and outside the central hole of radius 14.
                   const float d = std::max(r - teeth, 14 - r);
                   return White(Cover(d));
               });
    aAtlas.Add("restart", 96, 96,
               [](float x, float y)
               {
                   const float cx = x - 47.5f, cy = y - 47.5f;
                   const float r = std::sqrt(cx * cx + cy * cy);
                   float a = std::atan2(cy, cx);
                   float ring = std::fabs(r - 30) - 7;
                   // Angles run counterclockwise from +x, so this removes about 11 to 69 degrees,
                   // at the upper right. The large distance gives zero coverage there, and the
                   // head is joined in afterwards.
                   if (a > 0.2f && a < 1.2f) ring = 1e3f; // the gap the arrow points into
                   static const std::vector<Vector2> head{{62, 70}, {92, 70}, {77, 96}};
                   return White(Cover(std::min(ring, Polygon(x, y, head))));
               });
    aAtlas.Add("hand", 96, 128,
               [](float x, float y)
               {
                   const float finger = RoundedBox(x - 40, y - 86, 9, 34, 9);
                   const float palm = RoundedBox(x - 50, y - 36, 30, 32, 14);
                   return White(Cover(std::min(finger, palm)));
               });

    // For shapes that return a distance instead of a colour; the conversion to white coverage is
    // shared here.
    auto icon = [&](const char* aName, auto&& aShape)
    { aAtlas.Add(aName, 96, 96, [aShape](float x, float y) { return White(Cover(aShape(x, y))); }); };
    icon("icon_saw",
         [](float x, float y)
         {
             float blade = RoundedBox(x - 56, y - 44, 34, 12, 2);
             // Teeth along the lower edge.
             const float t = std::fabs(std::fmod(x, 8.f) - 4.f) - (y - 24.f) * 0.5f;
             if (y < 34 && x > 22 && x < 90) blade = std::min(blade, std::max(t, 24.f - y));
             const float handle = RoundedBox(x - 16, y - 52, 12, 18, 6);
             return std::min(blade, handle);
         });
    icon("icon_jigsaw",
         [](float x, float y)
         {
             const float body = RoundedBox(x - 48, y - 62, 34, 16, 8);
             const float blade = RoundedBox(x - 48, y - 30, 3, 18, 1);
             return std::min(body, blade);
         });
    icon("icon_drill",
         [](float x, float y)
         {
             const float body = RoundedBox(x - 40, y - 60, 26, 14, 6);
             const float grip = RoundedBox(x - 30, y - 30, 9, 20, 4);
             const float bit = RoundedBox(x - 78, y - 60, 12, 3, 1);
             return std::min({body, grip, bit});
         });
    icon("icon_punch",
         [](float x, float y)
         {
             static const std::vector<Vector2> tip{{40, 22}, {56, 22}, {48, 6}};
             return std::min(RoundedBox(x - 48, y - 58, 8, 36, 3), Polygon(x, y, tip));
         });
    icon("icon_bender",
         [](float x, float y)
         {
             const float cx = x - 48, cy = y - 30;
             const float r = std::sqrt(cx * cx + cy * cy);
             float arc = std::fabs(r - 30) - 6;
             // Keeps the upper half of the ring. The two feet reach y 32, slightly above this cut
             // at y 30, so they join the arc without a gap.
             if (cy < 0) arc = 1e3f;
             return std::min(
                 {arc, RoundedBox(x - 18, y - 20, 6, 12, 2), RoundedBox(x - 78, y - 20, 6, 12, 2)});
         });
    icon("icon_welder",
         [](float x, float y)
         {
             const float torch = Segment(x, y, 20, 76, 60, 36) - 7;
             static const auto spark = StarPoints(70, 26, 18, 7);
             return std::min(torch, Polygon(x, y, spark));
         });
    icon("icon_brush",
         [](float x, float y)
         {
             const float handle = Segment(x, y, 70, 82, 52, 46) - 6;
             const float bristles = RoundedBox(x - 42, y - 26, 16, 20, 8);
             return std::min(handle, bristles);
         });
    icon("icon_ruler",
         [](float x, float y)
         {
             float body = RoundedBox(x - 48, y - 48, 40, 14, 2);
             // Notches cut into the top edge.
             if (y > 50 && std::fmod(x, 10.f) < 2.f && x > 12 && x < 84) body = std::max(body, 50.f - y);
             return body;
         });
    icon("icon_assembly", [](float x, float y)
         { return std::min(RoundedBox(x - 34, y - 34, 20, 20, 4), RoundedBox(x - 62, y - 62, 20, 20, 4)); });
    icon("icon_finish",
         [](float x, float y)
         {
             static const auto pts = StarPoints(48, 46, 40, 17);
             return Polygon(x, y, pts);
         });
}
} // namespace

UIAtlas::UIAtlas(int aWidth, int aHeight)
    : _texture(std::make_shared<Texture2D>(aWidth, aHeight, TextureFormat::RGBA32, Color::Clear()))
{
    _texture->SetName("UIAtlas");
}

// Fills rows from left to right, each as high as its tallest sprite. aX and aY are written only on
// success.
bool UIAtlas::Place(int aWidth, int aHeight, int& aX, int& aY)
{
    const int pad = 2;
    // In the default atlas "check" leaves the cursor at x 975; "cross" would need 975 + 96 + 2 =
    // 1073 of 1024 pixels, so it starts a new row at y 1 + 128 + 2 = 131.
    if (_cursorX + aWidth + pad > _texture->Width())
    {
        _cursorX = 1;
        _cursorY += _rowHeight + pad;
        _rowHeight = 0;
    }
    // The cursor may already have moved to a new row here, and a lower sprite can still fit there
    // after a failure.
    if (_cursorY + aHeight + pad > _texture->Height()) return false;
    aX = _cursorX;
    aY = _cursorY;
    _cursorX += aWidth + pad;
    _rowHeight = std::max(_rowHeight, aHeight);
    return true;
}

bool UIAtlas::Add(std::string aName, int aWidth, int aHeight, const std::function<Color(float, float)>& aDraw,
                  int aBorder)
{
    int x = 0, y = 0;
    if (!Place(aWidth, aHeight, x, y))
    {
        Log::Error("UIAtlas ► no room for sprite " + aName);
        return false;
    }
    // Stored with premultiplied alpha: filtering and mipmaps then blend a sprite's edge with
    // transparent black instead of darkening it, so stretched and sliced sprites have no fringe.
    for (int j = 0; j < aHeight; ++j)
        for (int i = 0; i < aWidth; ++i)
        {
            Color c = aDraw(static_cast<float>(i), static_cast<float>(j));
            c.r *= c.a;
            c.g *= c.a;
            c.b *= c.a;
            _texture->SetPixel(x + i, y + j, c);
        }
    _texture->Apply();
    UISpriteData s{aName, x, y, aWidth, aHeight, aBorder, aBorder, aBorder, aBorder};
    // Adding a name again replaces its record, but the earlier pixels keep their place in the
    // texture.
    _sprites[aName] = std::move(s);
    return true;
}

bool UIAtlas::AddImage(std::string aName, const std::string& aPngPath)
{
    auto image = Texture2D::LoadFromFile(aPngPath);
    if (!image) return false;
    // Add calls the lambda only before it returns, so capturing the local image by reference is
    // enough. The border stays 0.
    return Add(std::move(aName), image->Width(), image->Height(),
               [&](float aX, float aY)
               { return image->GetPixel(static_cast<int>(aX), static_cast<int>(aY)); });
}

// Records are never erased and map nodes do not move on rehashing, so the pointer lasts as long as
// the atlas; adding the same name again changes what it points to.
const UISpriteData* UIAtlas::GetSprite(std::string_view aName) const
{
    auto it = _sprites.find(std::string(aName));
    return it == _sprites.end() ? nullptr : &it->second;
}

std::vector<std::string> UIAtlas::SpriteNames() const
{
    std::vector<std::string> names;
    for (auto& [n, s] : _sprites)
        names.push_back(n);
    // The map's order is unspecified; sorting makes the list repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

Vector2 UIAtlas::Uv(float aX, float aY) const
{
    return {aX / static_cast<float>(_texture->Width()), aY / static_cast<float>(_texture->Height())};
}

UIAtlas& UIAtlas::Default()
{
    static UIAtlas* atlas = []
    {
        // Never deleted, so the reference stays valid until the process ends, even in static
        // destructors.
        auto* a = new UIAtlas(1024, 1024);
        BuildDefault(*a);
        return a;
    }();
    return *atlas;
}
} // namespace Anvil
