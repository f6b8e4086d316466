/*
 * Keeps a registry of enabled cameras and converts points between world, viewport and screen
 * space. Viewport coordinates are fractions of the camera's rect, while screen coordinates are
 * pixels of its render target, or of the Screen when it has none. World conversions go through the
 * view and projection matrices, and the screen versions are chained from the viewport ones.
 * BuildData gathers the same matrices and settings into one value.
 */
#include "platform/render/Camera.h"

#include "platform/base/Context.h"

#include "platform/render/CameraMath.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace Anvil
{
namespace
{
struct CameraRegistryState
{
    std::vector<Camera*> all;
    long long enableCounter = 0;
};
std::vector<Camera*>& CameraRegistry()
{
    return Context::Current().Get<CameraRegistryState>().all;
}
} // namespace

Camera::~Camera()
{
    std::erase(CameraRegistry(), this);
}

void Camera::OnEnable()
{
    // A fresh number on every enable, so a camera that is disabled and enabled again moves behind
    // the others in AllCameras ties and in the choice of Main.
    _enableOrder = ++Context::Current().Get<CameraRegistryState>().enableCounter;
    if (std::find(CameraRegistry().begin(), CameraRegistry().end(), this) == CameraRegistry().end())
        CameraRegistry().push_back(this);
}

void Camera::OnDisable()
{
    std::erase(CameraRegistry(), this);
}

// Sorted by ascending depth, then by enable order. The result is a copy, so the registry may
// change while a caller walks it, but the pointers do not keep cameras alive.
std::vector<Camera*> Camera::AllCameras()
{
    std::vector<Camera*> out;
    for (Camera* c : CameraRegistry())
        if (c->IsAlive() && c->IsActiveAndEnabled()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* aA, const Camera* aB)
                     {
                         if (aA->_depth != aB->_depth) return aA->_depth < aB->_depth;
                         return aA->_enableOrder < aB->_enableOrder;
                     });
    return out;
}

// Among cameras tagged MainCamera, the one enabled longest wins; depth plays no part. Null when
// there is none.
Camera* Camera::Main()
{
    Camera* best = nullptr;
    for (Camera* c : CameraRegistry())
        if (c->IsAlive() && c->IsActiveAndEnabled() && c->GetGameObject().CompareTag("MainCamera"))
            if (!best || c->_enableOrder < best->_enableOrder) best = c;
    return best;
}

int Camera::PixelWidth() const
{
    const int w = _target ? _target->Width() : Screen::Width();
    // Rounded to the nearest pixel: half of 1281 is 640.5, giving 641. The minimum of 1 keeps
    // Aspect and ScreenToViewportPoint from dividing by zero when the rect or target is empty.
    return std::max(1, static_cast<int>(std::lround(float(w) * std::clamp(_rect.z, 0.f, 1.f))));
}

int Camera::PixelHeight() const
{
    const int h = _target ? _target->Height() : Screen::Height();
    return std::max(1, static_cast<int>(std::lround(float(h) * std::clamp(_rect.w, 0.f, 1.f))));
}

// Taken from the camera's own rect, not the whole target: the left half of 1920x1080 gives 960 /
// 1080, about 0.89.
float Camera::Aspect() const
{
    return float(PixelWidth()) / float(PixelHeight());
}

Matrix4 Camera::GetViewMatrix() const
{
    const Transform& t = GetTransform();
    return CameraMath::View(t.GetPosition(), t.GetRotation());
}

Matrix4 Camera::GetProjectionMatrix() const
{
    return _orthographic ? CameraMath::Orthographic(_orthographicSize, Aspect(), _near, _far)
                         : CameraMath::Perspective(_fieldOfView, Aspect(), _near, _far);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& aWorld) const
{
    return CameraMath::WorldToViewport(GetViewMatrix(), GetProjectionMatrix(), aWorld);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& aViewport) const
{
    return CameraMath::ViewportToWorld(GetViewMatrix(), GetProjectionMatrix(), aViewport);
}

// Offsets by the rect's corner, then scales by its pixel size. On a 1920 wide target with rect x
// and width both 0.5, viewport x 0.5 lands at 960 + 480 = 1440. z passes through unchanged.
Vector3 Camera::ViewportToScreenPoint(const Vector3& aViewport) const
{
    const float targetW = float(_target ? _target->Width() : Screen::Width());
    const float targetH = float(_target ? _target->Height() : Screen::Height());
    return {_rect.x * targetW + aViewport.x * float(PixelWidth()),
            _rect.y * targetH + aViewport.y * float(PixelHeight()), aViewport.z};
}

// Inverse of ViewportToScreenPoint, so both must use the same offset and size: 1440 gives (1440 -
// 960) / 960 = 0.5. Points outside the rect fall outside 0 to 1 and are not clamped.
Vector3 Camera::ScreenToViewportPoint(const Vector3& aScreen) const
{
    const float targetW = float(_target ? _target->Width() : Screen::Width());
    const float targetH = float(_target ? _target->Height() : Screen::Height());
    return {(aScreen.x - _rect.x * targetW) / float(PixelWidth()),
            (aScreen.y - _rect.y * targetH) / float(PixelHeight()), aScreen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& aWorld) const
{
    return ViewportToScreenPoint(WorldToViewportPoint(aWorld));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& aScreen) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(aScreen));
}

// Only x and y matter; the z of aViewport is ignored.
Ray Camera::ViewportPointToRay(const Vector3& aViewport) const
{
    return CameraMath::ViewportPointToRay(GetViewMatrix(), GetProjectionMatrix(), {aViewport.x, aViewport.y});
}

Ray Camera::ScreenPointToRay(const Vector3& aScreen) const
{
    return ViewportPointToRay(ScreenToViewportPoint(aScreen));
}

CameraData Camera::BuildData() const
{
    CameraData d;
    d.view = GetViewMatrix();
    d.projection = GetProjectionMatrix();
    d.position = GetTransform().GetPosition();
    d.clearFlags = _clearFlags;
    d.clearColor = _background;
    d.viewport = GetRect();
    d.cullingMask = GetCullingMask();
    // A plain pointer that does not share ownership, so the data must not be used after the target
    // is released.
    d.target = _target.get();
    return d;
}

// The render target is not among the registered fields, so it has to be set from code.
void Camera::Reflect(TypeBuilder<Camera>& aType)
{
    aType.Base<Component>()
        .Field("fieldOfView", &Camera::_fieldOfView)
        .Field("nearClipPlane", &Camera::_near)
        .Field("farClipPlane", &Camera::_far)
        .Field("orthographic", &Camera::_orthographic)
        .Field("orthographicSize", &Camera::_orthographicSize)
        .Field("clearFlags", &Camera::_clearFlags)
        .Field("backgroundColor", &Camera::_background)
        .Field("cullingMask", &Camera::_cullingMask)
        .Field("depth", &Camera::_depth)
        .Field("rect", &Camera::_rect)
        .Field("allowMSAA", &Camera::_allowMSAA);
}
} // namespace Anvil
