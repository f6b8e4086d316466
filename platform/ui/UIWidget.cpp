/*
 * Places widgets as rectangles around a pivot, multiplies alpha down the object tree, and turns
 * anchors into a size and position. LocalRect feeds the hit test, the world corners and the
 * layout. SetAnchor stores the four edges and lays the widget out at once; UpdateAnchors reads the
 * target's corners as they stand at that moment, so a target that is itself anchored has to be
 * laid out first.
 */
#include "platform/ui/UIWidget.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"

#include <cmath>

namespace Anvil
{
void UIWidget::SetSize(float aWidth, float aHeight)
{
    // With 0 as the first argument, std::max turns a NaN into 0 as well as a negative size.
    _width = std::max(0.f, aWidth);
    _height = std::max(0.f, aHeight);
}

void UIWidget::SetPivot(Vector2 aPivot)
{
    // The position is not compensated, so the rectangle shifts: at width 100, going from pivot x
    // 0.5 to 0 moves the left edge from -50 to 0.
    _pivot = aPivot;
}
void UIWidget::SetColor(const Color& aColor)
{
    _color = aColor;
}
void UIWidget::SetAlpha(float aAlpha)
{
    _color.a = aAlpha;
}

void UIAlphaOf(const GameObject& aGo, float& aPanel, float& aWidget)
{
    aPanel = aWidget = 1.f;
    bool widget = false, panel = false;
    // The transform is always first and neither.
    const auto& components = aGo.Components();
    // Stops as soon as one of each is found; later widgets or panels on the object do not count.
    for (std::size_t i = 1; i < components.size() && !(widget && panel); ++i)
    {
        Component* c = components[i].get();
        if (!c->IsAlive()) continue;
        if (!widget)
            if (auto* w = dynamic_cast<UIWidget*>(c))
            {
                aWidget = w->Alpha();
                widget = true;
                continue;
            }
        if (!panel)
            if (auto* p = dynamic_cast<UIPanel*>(c))
            {
                aPanel = p->Alpha();
                panel = true;
            }
    }
}

float ParentAlpha(const Transform& aFrom)
{
    float alpha = 1.f;
    // Starts at the parent, so aFrom's own object is left out. A parent with widget alpha 0.5 and
    // panel alpha 0.8 contributes 0.4.
    for (Transform* t = aFrom.GetParent(); t; t = t->GetParent())
    {
        float panel, widget;
        UIAlphaOf(t->GetGameObject(), panel, widget);
        alpha *= panel * widget;
    }
    return alpha;
}

float UIWidget::FinalAlpha() const
{
    float panel, widget;
    UIAlphaOf(GetGameObject(), panel, widget);
    // Uses this widget's own alpha, not the one UIAlphaOf found, because that belongs to the
    // object's first widget, which may be another one.
    return _color.a * panel * ParentAlpha(GetTransform());
}

Color UIWidget::FinalColor() const
{
    Color c = _color;
    // While the UI system draws, it hands down the alpha of the tree above instead of each
    // widget walking up for it.
    c.a = _drawAlphaAbove >= 0.f ? _color.a * _drawAlphaAbove : FinalAlpha();
    return c;
}

Rect UIWidget::LocalRect() const
{
    // Size 100 x 40 with pivot (0.5, 1) gives x -50..50 and y -40..0.
    return {-_pivot.x * _width, -_pivot.y * _height, _width, _height};
}

void UIWidget::WorldCorners(Vector3 aOut[4]) const
{
    const Rect r = LocalRect();
    const Transform& t = GetTransform();
    // UpdateAnchors relies on this order: it takes index 0 as bottom left and index 2 as top
    // right.
    aOut[0] = t.TransformPoint({r.x, r.y, 0});
    aOut[1] = t.TransformPoint({r.x, r.yMax(), 0});
    aOut[2] = t.TransformPoint({r.xMax(), r.yMax(), 0});
    aOut[3] = t.TransformPoint({r.xMax(), r.y, 0});
}

bool UIWidget::ContainsWorld(const Vector3& aPoint) const
{
    const Vector3 local = GetTransform().InverseTransformPoint(aPoint);
    return LocalRect().Contains({local.x, local.y});
}

bool UIWidget::TargetCorners(const Transform& aTarget, Vector3 aOut[4])
{
    GameObject& go = aTarget.GetGameObject();
    // A widget wins over a root on the same object.
    if (auto* w = go.GetComponent<UIWidget>())
    {
        w->WorldCorners(aOut);
        return true;
    }
    if (auto* root = go.GetComponent<UIRoot>())
    {
        const Vector2 size = root->VirtualSize();
        const float hw = size.x * 0.5f, hh = size.y * 0.5f;
        aOut[0] = aTarget.TransformPoint({-hw, -hh, 0});
        aOut[1] = aTarget.TransformPoint({-hw, hh, 0});
        aOut[2] = aTarget.TransformPoint({hw, hh, 0});
        aOut[3] = aTarget.TransformPoint({hw, -hh, 0});
        return true;
    }
    return false;
}

void UIWidget::SetAnchor(GameObject* aTarget, float aLeft, float aTop, float aRight, float aBottom)
{
    // The arguments come as left, top, right, bottom but are passed on as left, bottom, right,
    // top. With offsets 10, -20, -10, 20 on an unscaled 400 x 300 target the widget becomes 380 x
    // 260.
    SetAnchor(aTarget, 0.f, aLeft, 0.f, aBottom, 1.f, aRight, 1.f, aTop);
}

void UIWidget::SetAnchor(GameObject* aTarget, float aRelLeft, float aAbsLeft, float aRelBottom,
                         float aAbsBottom, float aRelRight, float aAbsRight, float aRelTop, float aAbsTop)
{
    if (!aTarget)
    {
        ClearAnchors();
        return;
    }
    Transform* t = &aTarget->GetTransform();
    leftAnchor = {t, aRelLeft, std::round(aAbsLeft)};
    bottomAnchor = {t, aRelBottom, std::round(aAbsBottom)};
    rightAnchor = {t, aRelRight, std::round(aAbsRight)};
    topAnchor = {t, aRelTop, std::round(aAbsTop)};
    UpdateAnchors();
}

void UIWidget::ClearAnchors()
{
    // Size and position stay as the last layout left them.
    leftAnchor = bottomAnchor = rightAnchor = topAnchor = {};
}

bool UIWidget::IsAnchored() const
{
    return leftAnchor.IsSet() || rightAnchor.IsSet() || bottomAnchor.IsSet() || topAnchor.IsSet();
}

// Works in the parent's space: takes the current edges, replaces those that have an anchor, then
// derives size and position from the result. An edge without an anchor stays where it is, so
// anchoring one side stretches the widget. Only position and scale enter the sums, not the
// widget's own rotation.
void UIWidget::UpdateAnchors()
{
    if (!IsAnchored()) return;
    Transform& self = GetTransform();
    Transform* parent = self.GetParent();
    const Rect r = LocalRect();
    // Current edges in the parent's space.
    const Vector3 pos = self.GetLocalPosition();
    const Vector3 scale = self.GetLocalScale();
    float left = pos.x + r.x * scale.x, right = pos.x + r.xMax() * scale.x;
    float bottom = pos.y + r.y * scale.y, top = pos.y + r.yMax() * scale.y;

    // Without a parent, local and world space are the same.
    auto toParent = [&](const Vector3& aWorld)
    { return parent ? parent->InverseTransformPoint(aWorld) : aWorld; };
    auto edge = [&](const UIAnchorEdge& aEdge, bool aHorizontal, float& aOut)
    {
        if (!aEdge.IsSet()) return;
        Vector3 c[4];
        Vector3 point;
        if (TargetCorners(*aEdge.target.Get(), c))
        {
            // Opposite corners are enough for both axes. A target spanning x 100..300 with
            // relative 0.5 and absolute 10 puts the edge at 210.
            const Vector3 bl = toParent(c[0]), tr = toParent(c[2]);
            point = aHorizontal ? Vector3(bl.x + (tr.x - bl.x) * aEdge.relative, 0, 0)
                                : Vector3(0, bl.y + (tr.y - bl.y) * aEdge.relative, 0);
        }
        else
            point = toParent(aEdge.target->GetPosition());
        aOut = (aHorizontal ? point.x : point.y) + aEdge.absolute;
    };
    edge(leftAnchor, true, left);
    edge(rightAnchor, true, right);
    edge(bottomAnchor, false, bottom);
    edge(topAnchor, false, top);

    // A zero scale counts as 1 to keep the division below defined.
    const float sx = scale.x != 0 ? scale.x : 1.f, sy = scale.y != 0 ? scale.y : 1.f;
    // Edges are in parent units but the size is local, hence the division: edges 100 and 300 at
    // scale 2 give width 100. Crossed edges give 0.
    const float w = std::max(0.f, (right - left) / sx), h = std::max(0.f, (top - bottom) / sy);
    SetSize(w, h);
    // Puts the pivot where LocalRect's left and bottom land on the computed edges: left 100, width
    // 100, scale 2 and pivot 0.5 give x 200.
    self.SetLocalPosition({left + _pivot.x * w * sx, bottom + _pivot.y * h * sy, pos.z});
}

UIPanel* UIWidget::Panel() const
{
    // The search begins at the widget's own object, so a panel there wins over one further up.
    for (Transform* t = &GetTransform(); t; t = t->GetParent())
        if (auto* p = t->GetGameObject().GetComponent<UIPanel>()) return p;
    return nullptr;
}

void UIWidget::Fill(UIGeometry&) {}

void UIWidget::Reflect(TypeBuilder<UIWidget>& aType)
{
    aType.Field("width", &UIWidget::_width)
        .Field("height", &UIWidget::_height)
        .Field("pivot", &UIWidget::_pivot)
        .Field("color", &UIWidget::_color)
        .Field("depth", &UIWidget::_depth)
        .Field("touchable", &UIWidget::_touchable)
        .Field("leftAnchor", &UIWidget::leftAnchor)
        .Field("bottomAnchor", &UIWidget::bottomAnchor)
        .Field("rightAnchor", &UIWidget::rightAnchor)
        .Field("topAnchor", &UIWidget::topAnchor);
}
} // namespace Anvil
