#pragma once
// Camera: renders the layers in its culling mask, to the screen or to a
// render texture, after every camera of lower depth.
//
// It looks along its transform's forward (+Z) with its up (+Y); its right
// (+X) is the picture's right. Points: screen points are pixels with the
// origin at the bottom left of the target (the screen, or the target
// texture), viewport points are 0..1 across the camera's rect; in both, z is
// the distance in front of the camera. Main() is the first enabled camera on
// an active object tagged "MainCamera".
#include "platform/base/Ray.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Component.h"

#include <memory>
#include <vector>

namespace Anvil
{
class RenderTexture;

class Camera : public Component
{
  public:
    ~Camera() override;

    [[nodiscard]] float GetFieldOfView() const { return _fieldOfView; } // vertical, degrees
    void SetFieldOfView(float aDegrees) { _fieldOfView = aDegrees; }
    [[nodiscard]] float GetNearClipPlane() const { return _near; }
    void SetNearClipPlane(float aNear) { _near = aNear; }
    [[nodiscard]] float GetFarClipPlane() const { return _far; }
    void SetFarClipPlane(float aFar) { _far = aFar; }
    [[nodiscard]] bool IsOrthographic() const { return _orthographic; }
    void SetOrthographic(bool aOrthographic) { _orthographic = aOrthographic; }
    [[nodiscard]] float GetOrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float aHalfHeight) { _orthographicSize = aHalfHeight; }
    [[nodiscard]] ClearFlags GetClearFlags() const { return _clearFlags; }
    void SetClearFlags(ClearFlags aFlags) { _clearFlags = aFlags; }
    [[nodiscard]] Color GetBackgroundColor() const { return _background; }
    void SetBackgroundColor(const Color& aColor) { _background = aColor; }
    [[nodiscard]] std::uint32_t GetCullingMask() const { return static_cast<std::uint32_t>(_cullingMask); }
    void SetCullingMask(std::uint32_t aMask) { _cullingMask = static_cast<int>(aMask); }
    [[nodiscard]] float GetDepth() const { return _depth; }
    void SetDepth(float aDepth) { _depth = aDepth; }
    // Normalised viewport on the target.
    [[nodiscard]] Rect GetRect() const { return {_rect.x, _rect.y, _rect.z, _rect.w}; }
    void SetRect(const Rect& aRect) { _rect = {aRect.x, aRect.y, aRect.width, aRect.height}; }
    // Whether the picture is multisampled at the render quality's anti-aliasing.
    [[nodiscard]] bool GetAllowMSAA() const { return _allowMSAA; }
    void SetAllowMSAA(bool aAllow) { _allowMSAA = aAllow; }
    [[nodiscard]] const std::shared_ptr<RenderTexture>& GetTargetTexture() const { return _target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> aTarget) { _target = std::move(aTarget); }

    // Pixel size of the camera's rect on its target.
    [[nodiscard]] int PixelWidth() const;
    [[nodiscard]] int PixelHeight() const;
    [[nodiscard]] float Aspect() const;
    [[nodiscard]] Matrix4 GetViewMatrix() const;
    [[nodiscard]] Matrix4 GetProjectionMatrix() const;

    [[nodiscard]] Vector3 WorldToViewportPoint(const Vector3& aWorld) const;
    [[nodiscard]] Vector3 ViewportToWorldPoint(const Vector3& aViewport) const;
    [[nodiscard]] Vector3 WorldToScreenPoint(const Vector3& aWorld) const;
    [[nodiscard]] Vector3 ScreenToWorldPoint(const Vector3& aScreen) const;
    [[nodiscard]] Vector3 ScreenToViewportPoint(const Vector3& aScreen) const;
    [[nodiscard]] Vector3 ViewportToScreenPoint(const Vector3& aViewport) const;
    // From the near plane through the screen point (its z is ignored).
    [[nodiscard]] Ray ScreenPointToRay(const Vector3& aScreen) const;
    [[nodiscard]] Ray ViewportPointToRay(const Vector3& aViewport) const;

    // What the backend needs to draw this camera.
    [[nodiscard]] CameraData BuildData() const;

    [[nodiscard]] static Camera* Main();
    // Enabled cameras on active objects, by depth (equal depths in enable order).
    [[nodiscard]] static std::vector<Camera*> AllCameras();

    [[nodiscard]] bool Ticks() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<Camera>& aType);

  private:
    float _fieldOfView = 60.f;
    float _near = 0.3f;
    float _far = 1000.f;
    bool _orthographic = false;
    float _orthographicSize = 5.f;
    ClearFlags _clearFlags = ClearFlags::SolidColor;
    Color _background{0.19f, 0.3f, 0.47f, 1.f};
    int _cullingMask = -1; // bits of the layers seen; -1 is every layer
    float _depth = 0.f;
    Vector4 _rect{0.f, 0.f, 1.f, 1.f};
    bool _allowMSAA = true;
    std::shared_ptr<RenderTexture> _target;
    long long _enableOrder = 0;
};
} // namespace Anvil
