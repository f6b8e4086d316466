#pragma once
// ScriptableOrder: a designer-made order (data asset "ScriptableOrder"): the
// customer who brings it, the order level made to fill it, the preview models
// (the product as ordered, which is also the good result, and the poor
// result), the name and price shown on the card and the preview's scale.
//   {"type": "ScriptableOrder", "orderName": "Crate", "cost": 120,
//    "customer": {"asset": "Customers/Carpenter"}, "orderLevel": {"asset": "Orders/Crate/CrateLevel"},
//    "previewModels": [{"asset": "Orders/Crate/CrateGood"}, {"asset": "Orders/Crate/CratePoor"}]}
// Loaded once and shared by every level whose pool names it.
#include "platform/data/Prefab.h"
#include "platform/reflect/TypeRegistry.h"

#include <string>
#include <vector>

namespace Kiln
{
class ScriptableOrder
{
  public:
    static constexpr const char* MenuPath = "Kiln/Order";
    static constexpr std::size_t GoodPreview = 0;
    static constexpr std::size_t PoorPreview = 1;

    Anvil::Prefab customer;                   // the customer figure (animator, skinned meshes)
    Anvil::Prefab orderLevel;                 // the order level; its root carries an OrderController
    std::vector<Anvil::Prefab> previewModels; // [0] as ordered and good, [1] poor
    std::string orderName;                    // shown on the card
    float previewScale = 1.f;                 // uniform scale of the preview on the card
    int cost = 0;                             // price shown on the card

    // The preview of a good or a poor result; falls back to the good one when there is no poor one.
    [[nodiscard]] const Anvil::Prefab* Preview(bool aIsGood) const;

    static void Reflect(Anvil::TypeBuilder<ScriptableOrder>& aType);
};
} // namespace Kiln
