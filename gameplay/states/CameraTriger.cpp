/*
 * Gives animation events and buttons small entry points that write state held elsewhere: the touch
 * block of UIManager, the step count of StageController and the stored counters. Continue and
 * NextEpisode share Advance and differ only in the level number stored after a wrap.
 */
#include "gameplay/states/CameraTriger.h"

#include "gameplay/states/ManagerEpisode.h"
#include "gameplay/states/StageController.h"
#include "gameplay/ui/UIManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"

namespace Kiln
{
using namespace Anvil;

void CameraTriger::MoveCamera()
{
    if (UIManager* ui = UIManager::Instance()) ui->isBlockMove = true;
}

void CameraTriger::StopCamera()
{
    StartRoutine(Unblock());
}

Routine CameraTriger::Unblock()
{
    co_await Seconds{UnblockDelay};
    if (UIManager* ui = UIManager::Instance()) ui->isBlockMove = false;
}

void CameraTriger::Hide()
{
    GetGameObject().SetActive(false);
}

void CameraTriger::NextPositionCamera()
{
    if (StageController* stage = StageController::Instance()) ++stage->NumStepCamera;
}

void CameraTriger::Continue()
{
    Advance(0);
}

void CameraTriger::NextEpisode()
{
    Advance(1);
}

void CameraTriger::Advance(int aLevelAfterLast)
{
    const ManagerEpisode* episode = GetGameObject().GetComponentInParent<ManagerEpisode>();
    const int levels = episode ? static_cast<int>(episode->Levels.size()) : 0;
    const int level = Prefs::GetInt(ManagerEpisode::LevelKey, 0);
    // Levels count from 0, so with 5 entries a stored 4 is the last: 4 + 1 == 5 wraps and raises
    // the episode. With no ManagerEpisode above, levels is 0, so a stored level of 0 or more just
    // counts up.
    if (level + 1 == levels)
    {
        Prefs::SetInt(ManagerEpisode::LevelKey, aLevelAfterLast);
        Prefs::SetInt(ManagerEpisode::EpisodeKey, Prefs::GetInt(ManagerEpisode::EpisodeKey, 0) + 1);
    }
    else
        Prefs::SetInt(ManagerEpisode::LevelKey, level + 1);
    Prefs::SetInt(ManagerEpisode::MetricaKey, Prefs::GetInt(ManagerEpisode::MetricaKey, 0) + 1);
    Prefs::Flush();
}
} // namespace Kiln
