#pragma once
// The offscreen GPU of OffscreenGpu.h with the game's types registered and the assets root found,
// for benchmarks that load designer scenes; one per process (Shared()).
#include "app/GameModules.h"
#include "bench/support/OffscreenGpu.h"
#include "platform/base/AssetsRoot.h"
#include "platform/data/Resources.h"
#include "platform/input/Input.h"

namespace Anvil::Bench
{
struct GameGpu : OffscreenGpu
{
    GameGpu()
    {
        Input::State().SetScreenSize(414, 896);
        Resources::SetRoot(Anvil::FindAssetsRoot());
        Workbench::RegisterAllTypes();
    }
    static GameGpu& Shared()
    {
        static GameGpu gpu;
        return gpu;
    }
};
} // namespace Anvil::Bench
