#pragma once
// UIWidget: the base of everything the UI draws and touches.
//
// A widget is a rectangle of Width() x Height() UI units around its
// transform's position, placed by its pivot (0,0 bottom left .. 1,1 top
// right). UI units are the virtual pixels of the UI root (its active height
// is 1792). Alpha multiplies down the tree: FinalAlpha() is this widget's
// alpha times that of a panel on its own object and of every object above it
// (an object's alpha: its first widget's times its panel's).
// Depth orders drawing inside a panel (higher on top) and decides which
// widget a touch reaches first.
//
// Anchors tie each edge to a point of another object: its rectangle when it
// is a widget or the UI root, its position otherwise; relative 0 is the
// target's left or bottom edge, 1 its right or top edge, plus an absolute
// offset in UI units. Anchored widgets are laid out once per frame before the
// UI draws (and on demand with UpdateAnchors()).
// Main thread only.
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RefField.h"
#include "platform/ui/UIGeometry.h"

namespace Anvil
{
class UIPanel;

struct UIAnchorEdge
{
    Ref<Transform> target;
    float relative = 0.f;
    float absolute = 0.f;
    [[nodiscard]] bool IsSet() const { return static_cast<bool>(target); }
    static void Reflect(TypeBuilder<UIAnchorEdge>& aType)
    {
        aType.Field("target", &UIAnchorEdge::target)
            .Field("relative", &UIAnchorEdge::relative)
            .Field("absolute", &UIAnchorEdge::absolute);
    }
};

class UIWidget : public Component
{
  public:
    [[nodiscard]] float Width() const { return _width; }
    [[nodiscard]] float Height() const { return _height; }
    void SetSize(float aWidth, float aHeight);
    void SetWidth(float aWidth) { SetSize(aWidth, _height); }
    void SetHeight(float aHeight) { SetSize(_width, aHeight); }
    [[nodiscard]] Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 aPivot);
    [[nodiscard]] Color GetColor() const { return _color; }
    void SetColor(const Color& aColor);
    [[nodiscard]] float Alpha() const { return _color.a; }
    void SetAlpha(float aAlpha);
    [[nodiscard]] float FinalAlpha() const;
    [[nodiscard]] int Depth() const { return _depth; }
    void SetDepth(int aDepth) { _depth = aDepth; }
    // Receives touches (press, drag, click, hover) on its rectangle.
    [[nodiscard]] bool IsTouchable() const { return _touchable; }
    void SetTouchable(bool aTouchable) { _touchable = aTouchable; }

    // Rectangle in local space: x, y = bottom left.
    [[nodiscard]] Rect LocalRect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void WorldCorners(Vector3 aOut[4]) const;
    // Whether the world point, projected onto the widget's plane, lies inside.
    [[nodiscard]] bool ContainsWorld(const Vector3& aPoint) const;

    // Anchors. Left/bottom/right/top edges; pixel offsets are rounded to whole units.
    void SetAnchor(GameObject* aTarget, float aLeft, float aTop, float aRight, float aBottom);
    void SetAnchor(GameObject* aTarget, float aRelLeft, float aAbsLeft, float aRelBottom, float aAbsBottom,
                   float aRelRight, float aAbsRight, float aRelTop, float aAbsTop);
    void ClearAnchors();
    [[nodiscard]] bool IsAnchored() const;
    UIAnchorEdge leftAnchor, bottomAnchor, rightAnchor, topAnchor;
    void UpdateAnchors();

    // The panel this widget draws in (nearest above), or null.
    [[nodiscard]] UIPanel* Panel() const;
    // Fills aOut with this widget's quads in local space; the base draws nothing.
    virtual void Fill(UIGeometry& aOut);

    static void Reflect(TypeBuilder<UIWidget>& aType);

  protected:
    // Corners of aTarget's rectangle in world space when it has one; false for a plain object.
    static bool TargetCorners(const Transform& aTarget, Vector3 aOut[4]);
    // The colour to draw: this widget's, with its final alpha.
    [[nodiscard]] Color FinalColor() const;

  private:
    friend struct UIWidgetDrawAccess; // the UI system hands down the alpha above while it draws
    float _drawAlphaAbove = -1.f;     // negative: not drawing, FinalColor walks up
    float _width = 100.f;
    float _height = 100.f;
    Vector2 _pivot{0.5f, 0.5f};
    Color _color = Color::White();
    int _depth = 0;
    bool _touchable = false;
};

// The alpha of everything above aFrom that widgets below multiply with: widgets and panels.
float ParentAlpha(const Transform& aFrom);
// The alphas of aGo's panel and first widget (1 for what it does not have).
void UIAlphaOf(const GameObject& aGo, float& aPanel, float& aWidget);

// What the UI system sets on a widget while it fills its geometry.
struct UIWidgetDrawAccess
{
    static void SetAlphaAbove(UIWidget& aWidget, float aAlpha) { aWidget._drawAlphaAbove = aAlpha; }
};
} // namespace Anvil
