/*
 * Registers the order's fields for reflection and picks the preview model that matches a result.
 */
#include "gameplay/orders/ScriptableOrder.h"

namespace Kiln
{
void ScriptableOrder::Reflect(Anvil::TypeBuilder<ScriptableOrder>& aType)
{
    aType.Field("customer", &ScriptableOrder::customer)
        .Field("orderLevel", &ScriptableOrder::orderLevel)
        .Field("previewModels", &ScriptableOrder::previewModels)
        .Field("orderName", &ScriptableOrder::orderName)
        .Field("previewScale", &ScriptableOrder::previewScale)
        .Field("cost", &ScriptableOrder::cost);
}

// With one model, a poor result wants index 1, misses and gets model 0. The pointer leads into
// previewModels, so it must not outlive the order.
const Anvil::Prefab* ScriptableOrder::Preview(bool aIsGood) const
{
    const std::size_t wanted = aIsGood ? GoodPreview : PoorPreview;
    if (wanted < previewModels.size()) return &previewModels[wanted];
    return previewModels.empty() ? nullptr : &previewModels.front();
}
} // namespace Kiln
