/*
 * Gives the autoplayer one new bot for each of ten tools, handing over ownership through the
 * unique_ptr.
 */
#include "autoplay/Autoplayer.h"
#include "autoplay/tools/AssemblyBot.h"
#include "autoplay/tools/BenderBot.h"
#include "autoplay/tools/BrushBot.h"
#include "autoplay/tools/DrillBot.h"
#include "autoplay/tools/FinishBot.h"
#include "autoplay/tools/JigSawBot.h"
#include "autoplay/tools/KernBot.h"
#include "autoplay/tools/RulerBot.h"
#include "autoplay/tools/SawBot.h"
#include "autoplay/tools/ToolBot.h"
#include "autoplay/tools/WeldBot.h"

#include <memory>

namespace Kiln
{
void AddToolBots(Autoplayer& aAutoplayer)
{
    // One bot per tool; the tool at work picks its own.
    aAutoplayer.AddBot(std::make_unique<AssemblyBot>());
    // The order of these calls matters only if two bots' types match the same tool, say a base
    // type and one derived from it: the bots are asked in turn, so the one added first would take
    // the frame.
    aAutoplayer.AddBot(std::make_unique<BrushBot>());
    aAutoplayer.AddBot(std::make_unique<FinishBot>());
    aAutoplayer.AddBot(std::make_unique<BenderBot>());
    aAutoplayer.AddBot(std::make_unique<DrillBot>());
    aAutoplayer.AddBot(std::make_unique<JigSawBot>());
    aAutoplayer.AddBot(std::make_unique<KernBot>());
    aAutoplayer.AddBot(std::make_unique<RulerBot>());
    aAutoplayer.AddBot(std::make_unique<SawBot>());
    aAutoplayer.AddBot(std::make_unique<WeldBot>());
}
} // namespace Kiln
