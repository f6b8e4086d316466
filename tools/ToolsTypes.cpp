/*
 * Enters the tool components in the reflection registry under fixed string names and makes sure
 * the two object layers used for pointer rays have names. It is a single function that runs
 * straight through: layers first, then the paint types, then one RegisterComponent call for each
 * type. A call needs the full type, so a new tool needs both its include above and its line below
 * before designer data can name it.
 */
#include "tools/ToolsTypes.h"

#include "platform/data/LayerNames.h"
#include "platform/paint/Paint.h"
#include "platform/scene/RefField.h"
#include "tools/assembly/AssemblyStep.h"
#include "tools/assembly/AssemblyTool.h"
#include "tools/base/ArrowIndicator.h"
#include "tools/base/CameraShake.h"
#include "tools/base/PathFollower.h"
#include "tools/base/ToolBase.h"
#include "tools/base/TrailController.h"
#include "tools/base/TrailSaver.h"
#include "tools/bending/BenderTool.h"
#include "tools/bending/BendingPivot.h"
#include "tools/capture/LoadTexture.h"
#include "tools/capture/SaveTexture.h"
#include "tools/drill/DrillEffects.h"
#include "tools/drill/DrillTool.h"
#include "tools/drill/KernHoleController.h"
#include "tools/drill/KernTool.h"
#include "tools/drill/TragetPointer.h"
#include "tools/finish/FinishTool.h"
#include "tools/marking/ControlLine.h"
#include "tools/marking/ControlerRuler.h"
#include "tools/marking/PencilZone.h"
#include "tools/marking/RulerTool.h"
#include "tools/paint/Brash.h"
#include "tools/paint/BrushTool.h"
#include "tools/practice/PracticeBench.h"
#include "tools/saw/CompositePartDropper.h"
#include "tools/saw/CutPartDropper.h"
#include "tools/saw/JigSawTool.h"
#include "tools/saw/SawTool.h"
#include "tools/saw/SawTriggerPositioner.h"
#include "tools/welding/RandomSvarka.h"
#include "tools/welding/WeldTool.h"

namespace Kiln
{
void RegisterToolsTypes()
{
    using Anvil::LayerNames;
    using Anvil::RegisterComponent;

    // The layers the tools' pointer rays hit: the work zones of the path tools, the loose parts.
    if (LayerNames::NameToLayer(WorkZoneLayer) < 0) LayerNames::SetName(WorkZoneLayerIndex, WorkZoneLayer);
    // A negative result means the name is unknown. A layer that already carries the name keeps its
    // index, and index 9 is only the fallback; a second call changes nothing. AssemblyTool builds
    // its ray mask from the name and not from PartsLayerIndex, so it works either way.
    if (LayerNames::NameToLayer(AssemblyTool::PartsLayer) < 0)
        LayerNames::SetName(PartsLayerIndex, AssemblyTool::PartsLayer);

    // The brush's painter and the pieces' canvases are part of the tools' designer data.
    Anvil::RegisterPaintTypes();
    // Each string is the name that data refers to, so it has to stay as it is once data uses it,
    // spellings such as TragetPointer and Brash included. ToolBase stands ahead of AssemblyTool,
    // whose Reflect names it as its base.
    RegisterComponent<ToolBase>("ToolBase");
    RegisterComponent<PathFollower>("PathFollower");
    RegisterComponent<ArrowIndicator>("ArrowIndicator");
    // CameraShake reflects no fields of its own, but it still needs an entry to be found by name.
    RegisterComponent<CameraShake>("CameraShake");
    RegisterComponent<TrailController>("TrailController");
    RegisterComponent<TrailSaver>("TrailSaver");
    RegisterComponent<AssemblyStep>("AssemblyStep");
    RegisterComponent<AssemblyTool>("AssemblyTool");
    RegisterComponent<SawTool>("SawTool");
    RegisterComponent<JigSawTool>("JigSawTool");
    RegisterComponent<SawTriggerPositioner>("SawTriggerPositioner");
    RegisterComponent<CutPartDropper>("CutPartDropper");
    RegisterComponent<CompositePartDropper>("CompositePartDropper");
    RegisterComponent<KernTool>("KernTool");
    RegisterComponent<TragetPointer>("TragetPointer");
    RegisterComponent<KernHoleController>("KernHoleController");
    RegisterComponent<DrillTool>("DrillTool");
    RegisterComponent<DrillEffects>("DrillEffects");
    RegisterComponent<PracticeBench>("PracticeBench");
    RegisterComponent<FinishTool>("FinishTool");
    RegisterComponent<BrushTool>("BrushTool");
    RegisterComponent<Brash>("Brash");
    RegisterComponent<SaveTexture>("SaveTexture");
    RegisterComponent<LoadTexture>("LoadTexture");
    RegisterComponent<BenderTool>("BenderTool");
    RegisterComponent<BendingPivot>("BendingPivot");
    RegisterComponent<WeldTool>("WeldTool");
    RegisterComponent<RandomSvarka>("RandomSvarka");
    RegisterComponent<RulerTool>("RulerTool");
    RegisterComponent<PencilZone>("PencilZone");
    RegisterComponent<ControlLine>("ControlLine");
    RegisterComponent<ControlerRuler>("ControlerRuler");
}
} // namespace Kiln
