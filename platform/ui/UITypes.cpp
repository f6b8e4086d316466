/*
 * Enters the UI kit's types in the type registry under text names: UIAnchorEdge, then the
 * components, then the enums nested in UISprite and UILabel. It keeps no state of its own, so a
 * call's whole effect lies in the registry.
 */
#include "platform/ui/UI.h"

namespace Anvil
{
void RegisterUITypes()
{
    // Registered as a type only, without the component registration the classes below get.
    TypeRegistry::Register<UIAnchorEdge>("UIAnchorEdge");
    // The base goes in ahead of the widgets built on it; UITexture::Reflect, for one, names
    // UIWidget as its base and adds just its file field.
    RegisterComponent<UIWidget>("UIWidget");
    RegisterComponent<UISprite>("UISprite");
    RegisterComponent<UILabel>("UILabel");
    RegisterComponent<UITexture>("UITexture");
    RegisterComponent<UIPanel>("UIPanel");
    RegisterComponent<UIRoot>("UIRoot");
    RegisterComponent<UICamera>("UICamera");
    RegisterComponent<UIButton>("UIButton");
    RegisterComponent<UISlider>("UISlider");
    RegisterComponent<UIEventTrigger>("UIEventTrigger");
    // The pairs are written by hand, so a new enumerator has no text name until it is added here.
    // Renaming one in C++ leaves its string as it was.
    TypeRegistry::RegisterEnum<UISprite::Type>("UISprite.Type", {{"Simple", UISprite::Type::Simple},
                                                                 {"Sliced", UISprite::Type::Sliced},
                                                                 {"Filled", UISprite::Type::Filled}});
    TypeRegistry::RegisterEnum<UISprite::FillDirection>("UISprite.FillDirection",
                                                        {{"Horizontal", UISprite::FillDirection::Horizontal},
                                                         {"Vertical", UISprite::FillDirection::Vertical},
                                                         {"Radial360", UISprite::FillDirection::Radial360}});
    TypeRegistry::RegisterEnum<UILabel::Alignment>("UILabel.Alignment",
                                                   {{"Left", UILabel::Alignment::Left},
                                                    {"Center", UILabel::Alignment::Center},
                                                    {"Right", UILabel::Alignment::Right}});
    TypeRegistry::RegisterEnum<UILabel::Effect>("UILabel.Effect", {{"None", UILabel::Effect::None},
                                                                   {"Shadow", UILabel::Effect::Shadow},
                                                                   {"Outline", UILabel::Effect::Outline}});
    // The owner's name and a dot prefix a nested enum's name, here UILabel.Overflow rather than
    // the C++ spelling UILabel::Overflow.
    TypeRegistry::RegisterEnum<UILabel::Overflow>("UILabel.Overflow",
                                                  {{"ClampContent", UILabel::Overflow::ClampContent},
                                                   {"ShrinkContent", UILabel::Overflow::ShrinkContent},
                                                   {"ResizeFreely", UILabel::Overflow::ResizeFreely}});
}
} // namespace Anvil
