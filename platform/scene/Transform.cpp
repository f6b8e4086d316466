/*
 * Keeps an object's place in a tree as local position, rotation and scale, and derives its world
 * placement from the chain of parents. Setters change the local values and then mark the whole
 * subtree stale, while the world matrix is rebuilt only when somebody asks for it. World-space
 * setters first convert their input into the parent's space, so the local values remain the single
 * source of truth. A parented transform is linked twice, by its parent pointer and by its entry in
 * the parent's child list, and both must change together. A transform without a parent takes its
 * sibling order from the scene's root list instead.
 */
#include "platform/scene/Transform.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace Anvil
{
void Transform::MarkDirty()
{
    // There is no early exit for a transform that is already dirty: the version has to rise on
    // every move, even if nobody read the matrix in between. Children follow because their cached
    // matrices contain this one.
    _dirty = true;
    ++_version;
    for (Transform* c : _children)
        c->MarkDirty();
}

void Transform::SetLocalPosition(const Vector3& aPosition)
{
    _localPosition = aPosition;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& aRotation)
{
    // Normalizing here stops rounding errors from building up when Rotate multiplies onto the
    // stored value again and again.
    _localRotation = glm::normalize(aRotation);
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& aScale)
{
    _localScale = aScale;
    MarkDirty();
}

Vector3 Transform::GetLocalEulerAngles() const
{
    return Math::ToEuler(_localRotation);
}

const Matrix4& Transform::GetLocalToWorldMatrix() const
{
    if (_dirty)
    {
        // Read right to left: scale, then rotate, then move. With scale 2, no rotation and
        // position (5, 0, 0), the point (1, 0, 0) lands on (7, 0, 0).
        Matrix4 local = glm::translate(Matrix4(1.f), _localPosition) * glm::mat4_cast(_localRotation) *
                        glm::scale(Matrix4(1.f), _localScale);
        // The recursive call refreshes stale ancestors first, so a clean matrix implies clean ones
        // all the way up.
        _world = _parent ? _parent->GetLocalToWorldMatrix() * local : local;
        _dirty = false;
    }
    return _world;
}

Vector3 Transform::GetPosition() const
{
    return Vector3(GetLocalToWorldMatrix()[3]);
}

void Transform::SetPosition(const Vector3& aPosition)
{
    // A parent at (10, 0, 0) with scale 2 and no rotation turns the world position (14, 0, 0) into
    // the local position (2, 0, 0).
    if (_parent)
        _localPosition = Vector3(_parent->GetWorldToLocalMatrix() * Vector4(aPosition, 1.f));
    else
        _localPosition = aPosition;
    MarkDirty();
}

Quaternion Transform::GetRotation() const
{
    return _parent ? glm::normalize(_parent->GetRotation() * _localRotation) : _localRotation;
}

void Transform::SetRotation(const Quaternion& aRotation)
{
    // World rotation is parent * local, so the local one is inverse(parent) * world; the factors
    // cannot be swapped.
    _localRotation = _parent ? glm::normalize(glm::inverse(_parent->GetRotation()) * aRotation)
                             : glm::normalize(aRotation);
    MarkDirty();
}

Vector3 Transform::GetLossyScale() const
{
    // Multiplies axis by axis and ignores rotations, so it is only approximate when a rotated
    // child sits under a parent with unequal scale.
    return _parent ? _parent->GetLossyScale() * _localScale : _localScale;
}

void Transform::SetPositionAndRotation(const Vector3& aPosition, const Quaternion& aRotation)
{
    // Each call converts through the parent alone, so neither depends on the other's result. The
    // version rises twice.
    SetPosition(aPosition);
    SetRotation(aRotation);
}

Vector3 Transform::TransformPoint(const Vector3& aPoint) const
{
    return Vector3(GetLocalToWorldMatrix() * Vector4(aPoint, 1.f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& aPoint) const
{
    return Vector3(GetWorldToLocalMatrix() * Vector4(aPoint, 1.f));
}

Vector3 Transform::TransformVector(const Vector3& aVector) const
{
    // With w = 0 the translation drops out but scale still applies, unlike in TransformDirection.
    return Vector3(GetLocalToWorldMatrix() * Vector4(aVector, 0.f));
}

void Transform::Translate(const Vector3& aDelta, bool aWorldSpace)
{
    // A local delta is rotated but not scaled: (0, 0, 1) moves one world unit along Forward,
    // whatever the scale.
    SetPosition(GetPosition() + (aWorldSpace ? aDelta : TransformDirection(aDelta)));
}

void Transform::Rotate(const Vector3& aEulerDegrees, bool aWorldSpace)
{
    const Quaternion q = Math::Euler(aEulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the transform's own
    // axes.
    if (aWorldSpace)
        SetRotation(q * GetRotation());
    else
        SetLocalRotation(_localRotation * q);
}

void Transform::LookAt(const Vector3& aTarget, const Vector3& aUp)
{
    SetRotation(Math::LookRotation(aTarget - GetPosition(), aUp));
}

Transform* Transform::GetChild(int aIndex) const
{
    if (aIndex < 0 || aIndex >= GetChildCount()) return nullptr;
    return _children[static_cast<std::size_t>(aIndex)];
}

Transform* Transform::Find(std::string_view aPath) const
{
    const Transform* cur = this;
    while (!aPath.empty() && cur)
    {
        const auto slash = aPath.find('/');
        const std::string_view part = aPath.substr(0, slash);
        const Transform* next = nullptr;
        // The first living child with a matching name wins, and the search does not go back to try
        // a later namesake if the rest of the path fails below it.
        for (Transform* c : cur->_children)
            if (c->GetGameObject().IsAlive() && c->GetGameObject().GetName() == part)
            {
                next = c;
                break;
            }
        cur = next;
        aPath = slash == std::string_view::npos ? std::string_view{} : aPath.substr(slash + 1);
    }
    // An empty path never leaves the start, which counts as not found.
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

bool Transform::IsChildOf(const Transform& aParent) const
{
    // Starts at this transform, so it counts as a child of itself. SetParent relies on that to
    // refuse a transform as its own parent.
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &aParent) return true;
    return false;
}

Transform& Transform::Root()
{
    Transform* t = this;
    while (t->_parent)
        t = t->_parent;
    return *t;
}

int Transform::GetSiblingIndex() const
{
    if (_parent)
    {
        auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
        return static_cast<int>(it - _parent->_children.begin());
    }
    auto& roots = GetGameObject().GetScene()->_roots;
    auto it = std::find(roots.begin(), roots.end(), &GetGameObject());
    return static_cast<int>(it - roots.begin());
}

void Transform::SetSiblingIndex(int aIndex)
{
    if (_parent)
    {
        auto& v = _parent->_children;
        // Removal comes before the clamp, so the index refers to the list without this transform:
        // among three siblings the last valid index is 2.
        std::erase(v, this);
        aIndex = std::clamp(aIndex, 0, static_cast<int>(v.size()));
        v.insert(v.begin() + aIndex, this);
    }
    else
    {
        Scene* s = GetGameObject().GetScene();
        s->RemoveRoot(GetGameObject());
        s->AddRoot(GetGameObject(), aIndex);
    }
}

void Transform::SetAsLastSibling()
{
    SetSiblingIndex(1 << 30);
}

std::string Transform::GetPath() const
{
    // The result begins with the root's own name, whereas Find looks among children, so
    // Root().Find() does not accept this path unchanged.
    std::string path = GetGameObject().GetName();
    for (const Transform* t = _parent; t; t = t->_parent)
        path = t->GetGameObject().GetName() + "/" + path;
    return path;
}

void Transform::Detach()
{
    if (_parent)
    {
        std::erase(_parent->_children, this);
        _parent = nullptr;
    }
    else if (GetGameObject().GetScene())
        GetGameObject().GetScene()->RemoveRoot(GetGameObject());
}

void Transform::SetParent(Transform* aParent, bool aWorldPositionStays)
{
    if (aParent == _parent) return;
    if (aParent && aParent->IsChildOf(*this)) return; // would make a cycle
    // Read before Detach, because these values depend on the old parent.
    const Vector3 worldPos = GetPosition();
    const Quaternion worldRot = GetRotation();
    const Vector3 worldScale = GetLossyScale();
    Detach();
    GameObject& go = GetGameObject();
    if (aParent)
    {
        if (aParent->GetGameObject().GetScene() != go.GetScene())
            go.MoveToScene(*aParent->GetGameObject().GetScene());
        _parent = aParent;
        aParent->_children.push_back(this);
    }
    else
        go.GetScene()->AddRoot(go);
    if (aWorldPositionStays)
    {
        MarkDirty();
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Divides per axis: world scale 2 under a parent scale of 4 gives 0.5. An axis where the
        // parent's scale is zero gets 0 instead of a division by zero.
        const Vector3 parentScale = _parent ? _parent->GetLossyScale() : Vector3(1);
        _localScale = Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                              parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                              parentScale.z != 0 ? worldScale.z / parentScale.z : 0);
    }
    // Needed in both modes: when the local values are kept, the new parent still changes the world
    // matrix of the whole subtree.
    MarkDirty();
    go.RefreshActive(_parent ? _parent->GetGameObject().ActiveInHierarchy() : true);
}
} // namespace Anvil
