#pragma once
// Transform: position, rotation and scale in a hierarchy. Every GameObject
// has exactly one, created with it. World values are computed on demand and
// cached; GetVersion() changes whenever this transform or an ancestor moves,
// so other systems (physics, rendering) can tell when to resync.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

#include <string_view>
#include <vector>

namespace Anvil
{
class Transform final : public Component
{
  public:
    Transform() = default;

    [[nodiscard]] Vector3 GetLocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& aPosition);
    [[nodiscard]] Quaternion GetLocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& aRotation);
    [[nodiscard]] Vector3 GetLocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& aScale);
    [[nodiscard]] Vector3 GetLocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& aDegrees) { SetLocalRotation(Math::Euler(aDegrees)); }

    [[nodiscard]] Vector3 GetPosition() const;
    void SetPosition(const Vector3& aPosition);
    [[nodiscard]] Quaternion GetRotation() const;
    void SetRotation(const Quaternion& aRotation);
    [[nodiscard]] Vector3 GetEulerAngles() const { return Math::ToEuler(GetRotation()); }
    void SetEulerAngles(const Vector3& aDegrees) { SetRotation(Math::Euler(aDegrees)); }
    [[nodiscard]] Vector3 GetLossyScale() const;
    void SetPositionAndRotation(const Vector3& aPosition, const Quaternion& aRotation);

    [[nodiscard]] Vector3 Forward() const { return GetRotation() * Vector3(0, 0, 1); }
    [[nodiscard]] Vector3 Right() const { return GetRotation() * Vector3(1, 0, 0); }
    [[nodiscard]] Vector3 Up() const { return GetRotation() * Vector3(0, 1, 0); }

    [[nodiscard]] const Matrix4& GetLocalToWorldMatrix() const;
    [[nodiscard]] Matrix4 GetWorldToLocalMatrix() const { return glm::inverse(GetLocalToWorldMatrix()); }
    [[nodiscard]] Vector3 TransformPoint(const Vector3& aPoint) const;
    [[nodiscard]] Vector3 InverseTransformPoint(const Vector3& aPoint) const;
    [[nodiscard]] Vector3 TransformDirection(const Vector3& aDirection) const
    {
        return GetRotation() * aDirection;
    }
    [[nodiscard]] Vector3 InverseTransformDirection(const Vector3& aDirection) const
    {
        return glm::inverse(GetRotation()) * aDirection;
    }
    [[nodiscard]] Vector3 TransformVector(const Vector3& aVector) const;
    void Translate(const Vector3& aDelta, bool aWorldSpace = false);
    void Rotate(const Vector3& aEulerDegrees, bool aWorldSpace = false);
    void LookAt(const Vector3& aTarget, const Vector3& aUp = Vector3(0, 1, 0));

    [[nodiscard]] Transform* GetParent() const { return _parent; }
    // Moves this transform under aParent (null: to the scene root). With
    // aWorldPositionStays the world placement is kept, else the local one.
    void SetParent(Transform* aParent, bool aWorldPositionStays = true);
    [[nodiscard]] int GetChildCount() const { return static_cast<int>(_children.size()); }
    [[nodiscard]] Transform* GetChild(int aIndex) const;
    [[nodiscard]] const std::vector<Transform*>& Children() const { return _children; }
    // Child by name, or a path of names separated by "/".
    [[nodiscard]] Transform* Find(std::string_view aPath) const;
    [[nodiscard]] bool IsChildOf(const Transform& aParent) const;
    [[nodiscard]] Transform& Root();
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int aIndex);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Path from the root, names joined by "/".
    [[nodiscard]] std::string GetPath() const;

    [[nodiscard]] std::uint64_t GetVersion() const { return _version; }
    [[nodiscard]] bool Ticks() const override { return false; }

  private:
    friend class GameObject;
    friend class SceneManager;
    void MarkDirty();
    void Detach();

    Vector3 _localPosition{0, 0, 0};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1, 1, 1};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    mutable Matrix4 _world{1.f};
    mutable bool _dirty = true;
    std::uint64_t _version = 1;
};
} // namespace Anvil
