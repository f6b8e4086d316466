/*
 * Ties C++ types to the string names under which the type registry knows them. One function goes
 * through enums with their value names, then plain records, then components. The strings are
 * separate from the C++ identifiers, so renaming a type or an enumerator in code leaves its
 * registered name as it was until the string is changed too.
 */
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/StaticBatch.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/RefField.h"

namespace Anvil
{
void RegisterRenderTypes()
{
    // Each pair binds one spelling to one enumerator. A value left out of its list gets no name
    // from this call, so extending the enum means adding a pair here.
    TypeRegistry::RegisterEnum<ClearFlags>("ClearFlags", {{"SolidColor", ClearFlags::SolidColor},
                                                          {"DepthOnly", ClearFlags::DepthOnly},
                                                          {"Nothing", ClearFlags::Nothing}});
    TypeRegistry::RegisterEnum<LightShadows>(
        "LightShadows",
        {{"None", LightShadows::None}, {"Hard", LightShadows::Hard}, {"Soft", LightShadows::Soft}});
    // These names start in lower case, unlike the value names of the other enums here, so a new
    // entry copied from a neighbouring list needs its spelling adapted.
    TypeRegistry::RegisterEnum<AnimatedProperty>("AnimatedProperty",
                                                 {{"position", AnimatedProperty::Position},
                                                  {"rotation", AnimatedProperty::Rotation},
                                                  {"scale", AnimatedProperty::Scale},
                                                  {"active", AnimatedProperty::Active},
                                                  {"alpha", AnimatedProperty::Alpha}});
    TypeRegistry::RegisterEnum<ParticleShape>("ParticleShape", {{"Point", ParticleShape::Point},
                                                                {"Sphere", ParticleShape::Sphere},
                                                                {"Cone", ParticleShape::Cone},
                                                                {"Box", ParticleShape::Box}});
    TypeRegistry::RegisterEnum<ParticleRenderMode>(
        "ParticleRenderMode",
        {{"Billboard", ParticleRenderMode::Billboard}, {"Mesh", ParticleRenderMode::Mesh}});
    TypeRegistry::RegisterEnum<SimulationSpace>(
        "SimulationSpace", {{"World", SimulationSpace::World}, {"Local", SimulationSpace::Local}});

    TypeRegistry::RegisterEnum<TrailAlignment>(
        "TrailAlignment", {{"View", TrailAlignment::View}, {"TransformZ", TrailAlignment::TransformZ}});

    TypeRegistry::Register<PrimitiveDesc>("PrimitiveDesc");
    TypeRegistry::Register<Curve>("Curve");
    TypeRegistry::Register<GradientKey>("GradientKey");
    TypeRegistry::Register<Gradient>("Gradient");
    // The materials field that Renderer reflects is a vector of this record, so the two
    // registrations belong together.
    TypeRegistry::Register<MaterialDesc>("MaterialDesc");
    TypeRegistry::Register<AnimationKey>("AnimationKey");
    TypeRegistry::Register<AnimationTrack>("AnimationTrack");
    TypeRegistry::Register<AnimationEventKey>("AnimationEventKey");
    TypeRegistry::Register<AnimationClip>("AnimationClip");
    TypeRegistry::Register<AnimatorState>("AnimatorState");
    TypeRegistry::Register<ParticleBurst>("ParticleBurst");

    RegisterComponent<Camera>("Camera");
    RegisterComponent<Light>("Light");
    RegisterComponent<MeshFilter>("MeshFilter");
    // Renderer is abstract, since GetRenderMesh is pure virtual, so no object of exactly this type
    // can exist. Its entry stands for the base whose reflected fields cover materials and shadow
    // flags.
    RegisterComponent<Renderer>("Renderer");
    RegisterComponent<MeshRenderer>("MeshRenderer");
    RegisterComponent<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    RegisterComponent<ParticleSystem>("ParticleSystem");
    RegisterComponent<Animator>("Animator");
    RegisterComponent<TrailRenderer>("TrailRenderer");
    RegisterComponent<ImageEffect>("ImageEffect");
    RegisterComponent<RenderSettings>("RenderSettings");
    RegisterComponent<StaticBatch>("StaticBatch");
}
} // namespace Anvil
