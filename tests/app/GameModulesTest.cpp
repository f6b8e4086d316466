// The game's wiring, headless: what the application hears reaches the services of the boot scene.
#include "app/GameModules.h"

#include "platform/app/Application.h"
#include "platform/scene/FrameLoop.h"
#include "platform/time/Time.h"
#include "services/ads/AdWrapper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <vector>

using namespace Anvil;

TEST(GameModules, TheApplicationPauseNoticeReachesTheAdWrapper)
{
    // The process id in the name keeps test processes that run side by side out of each other's
    // data directory.
    const auto dir = std::filesystem::temp_directory_path() / ("wb-app-pause-" + std::to_string(::getpid()));
    AppOptions o;
    o.mode = AppMode::Headless;
    // Six frames are enough to subscribe on frame 1, pause on frame 2 and resume on frame 4.
    o.frames = 6;
    o.dataDir = dir.string();
    o.logLevel = Severity::Warning;
    Application app(o);
    Workbench::InstallGameModules(app);
    std::vector<bool> heard;
    app.OnInit(
        [&](Application& aApp)
        {
            FrameLoop::AddStage(FrameStage::LateUpdate,
                                [&](float)
                                {
                                    // The subscription must come before the first notice on frame
                                    // 2. If there is no current wrapper on frame 1, nothing
                                    // subscribes and heard stays empty, so the comparison after
                                    // the run fails.
                                    const long long frame = Time::FrameCount();
                                    if (frame == 1 && Kiln::AdWrapper::Current())
                                        Kiln::AdWrapper::Current()->EventPause.Subscribe(
                                            [&](bool aPaused) { heard.push_back(aPaused); });
                                    // The window was minimised, then restored.
                                    if (frame == 2) aApp.SetPaused(true);
                                    if (frame == 4) aApp.SetPaused(false);
                                });
            return true;
        });
    ASSERT_EQ(app.Run(), 0);
    // The whole sequence is compared, so a repeated notice or a swapped order fails just as a
    // missing one does.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    std::filesystem::remove_all(dir);
}
