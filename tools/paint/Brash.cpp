/*
 * Moves its own object to the held pointer each frame and switches the progress bar's animation
 * with the button, using the bar that Start looked up once.
 */
#include "tools/paint/Brash.h"

#include "core/log/L.h"
#include "gameplay/scoring/ProgressBar.h"
#include "gameplay/ui/UIManager.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/RefField.h"
#include "platform/scene/Transform.h"

namespace Kiln
{
using namespace Anvil;

void Brash::Start()
{
    const UIManager* ui = UIManager::Instance();
    progressBar = ui ? ui->progress.Get() : nullptr;
    // Assert takes the failing condition. A missing bar is only reported: Update checks for null
    // and still moves the brush.
    Loom::L::Assert(!progressBar, "Brash: no progress bar registered with the UIManager");
}

void Brash::Update()
{
    ProgressBar* bar = progressBar.Get();
    if (!Input::GetMouseButton(0))
    {
        if (bar) bar->LineBar(false);
        return;
    }
    if (bar) bar->LineBar(true);
    if (const Camera* camera = Camera::Main())
    {
        const Vector2 p = Input::MousePosition();
        // The third component is the depth, so the brush keeps its distance from the camera
        // wherever the pointer goes.
        GetTransform().SetPosition(camera->ScreenToWorldPoint({p.x, p.y, distance}));
    }
}

void Brash::Reflect(TypeBuilder<Brash>& aType)
{
    aType.Base<Component>().Field("distance", &Brash::distance);
}
} // namespace Kiln
