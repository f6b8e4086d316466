#pragma once
// LoadTexture: shows saved captures again (see CaptureFiles.h) on the
// objects that present the result, such as the finished product's preview,
// and switches looks between the standard one and a polished one.
//
// A look is a material's main texture and its "_BumpMap". Load() applies the
// look the preference store asks for (LoadingTexture) and, 1.5 s later, keeps
// the standard look of `MatObj` (each renderer's first material) and of the
// objects' renderers as snapshots. LoadingTexture: with <NameTexture>_polishing
// at 1 the polished look is applied (<NameTexture>_color 0: the base polish,
// otherwise the bonus polish, when there is one) and no file is read;
// otherwise the captures are read, one object every 0.1 s (file i for
// `sceneObjects[i]`, empty entries skipped), each onto the object's own
// material, and a snapshot taken earlier is put back. A capture that is
// missing, truncated, or not 1024 x 1024 is reported and ends the reading
// there: objects before it keep what they loaded, the rest keep their look.
// A capture still being written is waited for. PlayPreviev() alternates the
// standard and polished looks every 1.5 s until StopPreviev() or
// LoadingTexture(). Designers choose when: the operations are public, and
// `loadOnStart` / `previewOnStart` run Load / PlayPreviev when it starts
// (with `loadOnlyInPlay`, only during GamePlay: the finished product, not
// the same model shown on an order card).
// Main thread only.
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/MaterialDesc.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

#include <memory>
#include <string>
#include <vector>

namespace Anvil
{
class GameObject;
class Material;
class Renderer;
class Texture2D;
} // namespace Anvil

namespace Kiln
{
class LoadTexture : public Anvil::Component
{
  public:
    static constexpr float SnapshotDelay = 1.5f;
    static constexpr float FileInterval = 0.1f;
    static constexpr float PreviewInterval = 1.5f;

    std::string NameTexture;
    std::vector<Anvil::Ref<Anvil::GameObject>> sceneObjects; // receive the captures, by index
    std::vector<Anvil::Ref<Anvil::Renderer>> MatObj; // further renderers whose first material switches look
    std::vector<Anvil::MaterialDesc> PolishingBaseMaterial; // polished looks for MatObj, index by index
    std::vector<Anvil::MaterialDesc> PolishingBonusMaterial;
    std::vector<Anvil::MaterialDesc> PolishingBaseMatCraft; // the same for the renderers of sceneObjects
    std::vector<Anvil::MaterialDesc> PolishingBonusMatCraft;
    bool loadOnStart = false;
    bool loadOnlyInPlay = false; // loadOnStart only while the game is in GamePlay (not on an order card)
    bool previewOnStart = false;

    void Load();
    void LoadingTexture();
    void PlayPreviev();
    void StopPreviev();
    void LoadMatBase();
    void LoadMatBonus();
    void LoadMatStandart();
    void CreateMatStandart();
    // Copies aGet's look (main texture and _BumpMap) onto aSet.
    static void SetTextures(Anvil::Material& aSet, const Anvil::Material& aGet);

    // The capture loaded for object aIndex, or null.
    [[nodiscard]] const Anvil::Texture2D* Loaded(int aIndex) const;
    [[nodiscard]] bool HasSnapshot() const { return isLoadMatStandart; }
    [[nodiscard]] bool Previewing() const { return currentRoutine != 0; }
    // The file reading is still going on.
    [[nodiscard]] bool Reading() const { return _reading != 0; }

    void Awake() override;
    void Start() override;
    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<LoadTexture>& aType);

  private:
    Anvil::Routine PrevievPolishing();
    Anvil::Routine StartCreate();
    Anvil::Routine ReadFiles();
    // The polished look from aObj (for MatObj) and aCraft (for the objects' renderers).
    void ApplyLooks(const std::vector<std::shared_ptr<Anvil::Material>>& aObj,
                    const std::vector<std::shared_ptr<Anvil::Material>>& aCraft);
    // The first material of the renderer of sceneObjects[aIndex] (this renderer's own), or null.
    [[nodiscard]] Anvil::Material* CraftMaterial(std::size_t aIndex) const;
    [[nodiscard]] bool PolishingBonus() const;

    std::vector<std::shared_ptr<Anvil::Texture2D>> texture2Ds;
    std::vector<std::shared_ptr<Anvil::Material>> MatStandart;
    std::vector<std::shared_ptr<Anvil::Material>> MatCraft;
    std::vector<Anvil::Ref<Anvil::Renderer>> renderer;
    std::vector<std::shared_ptr<Anvil::Material>> _base, _bonus, _baseCraft,
        _bonusCraft; // built from the descs
    Anvil::RoutineId currentRoutine = 0;
    Anvil::RoutineId _reading = 0;
    bool isLoadMatStandart = false;
};
} // namespace Kiln
