#include "autoplay/Autoplayer.h"
#include "autoplay/bots/BenderBot.h"
#include "autoplay/bots/RulerBot.h"
#include "autoplay/bots/WeldBot.h"
#include "autoplay/tools/AssemblyBot.h"
#include "autoplay/tools/FinishBot.h"
#include "autoplay/tools/ToolBot.h"

#include <memory>

namespace Kiln
{
void AddToolBots(Autoplayer& aAutoplayer)
{
    // One bot per tool; the tool at work picks its own.
    aAutoplayer.AddBot(std::make_unique<AssemblyBot>());
    aAutoplayer.AddBot(std::make_unique<FinishBot>());
    // The ruler, bender and welder hold the finger down and steer (HoldingToolBot).
    aAutoplayer.AddBot(std::make_unique<RulerBot>());
    aAutoplayer.AddBot(std::make_unique<BenderBot>());
    aAutoplayer.AddBot(std::make_unique<WeldBot>());
}
} // namespace Kiln
