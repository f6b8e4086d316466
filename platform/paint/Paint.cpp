/*
 * Ties each paint component class to the fixed string name it is registered under.
 */
#include "platform/paint/Paint.h"

#include "platform/paint/PaintCanvas.h"
#include "platform/paint/Painter.h"
#include "platform/scene/RefField.h"

namespace Anvil
{
void RegisterPaintTypes()
{
    RegisterComponent<PaintCanvas>("PaintCanvas");
    RegisterComponent<Painter>("Painter");
}
} // namespace Anvil
