#pragma once
// FlyingLabelsView: the overlay that holds the flying labels, one pre-made
// set per kind as its designer list says. Labels are children of the view.
#include "platform/data/Prefab.h"
#include "shell/menu/UIElement.h"

#include <string>
#include <vector>

namespace Kiln
{
class FlyingLabelsView : public UIElement
{
  public:
    struct LabelItem
    {
        Anvil::Prefab template_; // the label's object template ("template" in designer data)
        std::string kind;        // kind key given to every copy
        int quantity = 0;        // copies made in advance
        static void Reflect(Anvil::TypeBuilder<LabelItem>& aType);
    };

    std::vector<LabelItem> labels;

    static void Reflect(Anvil::TypeBuilder<FlyingLabelsView>& aType);
};
} // namespace Kiln
