/*
 * Turns a label kind into its name, giving "Default" for a value outside the enum.
 */
#include "ui/flyinglabels/LabelKind.h"

namespace Kiln
{
std::string_view LabelKindName(LabelKind aKind)
{
    switch (aKind)
    {
    case LabelKind::Default:
        return "Default";
    case LabelKind::Coin:
        return "Coin";
    }
    return "Default";
}
} // namespace Kiln
