/*
 * Shows saved captures on the scene objects and swaps looks by copying textures between materials.
 * Load clears the old snapshots, lets LoadingTexture choose between a polished look and reading
 * the files, and after a delay records the look on show as the standard one. Files are read in a
 * routine, one object at a time, so the work spreads over frames. The preview alternates the
 * recorded look with the polished one. Entries are paired by index across the object, snapshot and
 * look lists, and the two routine handles let a new choice stop work still going on.
 */
#include "tools/capture/LoadTexture.h"

#include "gameplay/states/GameManager.h"
#include "platform/base/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsFileSystem.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefField.h"
#include "platform/time/Routines.h"
#include "tools/capture/CaptureFiles.h"
#include "tools/capture/CaptureWriter.h"

#include <filesystem>
#include <span>

namespace Kiln
{
using namespace Anvil;

namespace
{
// 64 MiB, tested against the size on disk so that an oversized file is turned down before it is
// read into memory.
constexpr std::uintmax_t kMaxCaptureBytes = 64u << 20; // far above any 1024 x 1024 PNG

// Keeps the order of the descriptions, since ApplyLooks pairs looks with objects by index.
std::vector<std::shared_ptr<Material>> Build(const std::vector<MaterialDesc>& aDescs)
{
    std::vector<std::shared_ptr<Material>> out;
    for (const MaterialDesc& d : aDescs)
        out.push_back(d.Build());
    return out;
}

// A fresh "Standard" material carrying aFrom's look.
std::shared_ptr<Material> Snapshot(const Material& aFrom)
{
    auto copy = std::make_shared<Material>("Standard");
    LoadTexture::SetTextures(*copy, aFrom);
    return copy;
}
} // namespace

// The looks are built once here; each later switch only copies their textures.
void LoadTexture::Awake()
{
    _base = Build(PolishingBaseMaterial);
    _bonus = Build(PolishingBonusMaterial);
    _baseCraft = Build(PolishingBaseMatCraft);
    _bonusCraft = Build(PolishingBonusMatCraft);
}

void LoadTexture::Start()
{
    const GameManager* game = GameManager::Instance();
    const bool inPlay = game && game->GameState() == GameManager::GameStates::GamePlay;
    // Load comes before the preview because LoadingTexture stops a running preview and would end
    // the one just started.
    if (loadOnStart && (!loadOnlyInPlay || inPlay)) Load();
    if (previewOnStart) PlayPreviev();
}

// Copies the main texture and the bump map only, so the target keeps its own shader and other
// settings.
void LoadTexture::SetTextures(Material& aSet, const Material& aGet)
{
    aSet.SetMainTexture(aGet.GetMainTexture());
    aSet.SetTexture("_BumpMap", aGet.GetTexture("_BumpMap"));
}

bool LoadTexture::PolishingBonus() const
{
    return Prefs::GetInt(NameTexture + "_color") != 0;
}

void LoadTexture::Load()
{
    // Dropping the old snapshots makes the LoadMatStandart call inside LoadingTexture skip every
    // entry, so a reload does not bring back the earlier look.
    MatStandart.assign(MatObj.size(), nullptr);
    MatCraft.assign(sceneObjects.size(), nullptr);
    LoadingTexture();
    StartRoutine(StartCreate());
}

Routine LoadTexture::StartCreate()
{
    // Captures shown by the time the delay ends become part of the craft snapshot; later ones do
    // not.
    co_await Seconds{SnapshotDelay};
    CreateMatStandart();
}

void LoadTexture::LoadingTexture()
{
    StopPreviev();
    // A read still going on would put the files over the look chosen now.
    if (_reading) StopRoutine(_reading);
    _reading = 0;
    // A polished product takes its look from the built materials and reads no files. A bonus with
    // an empty PolishingBonusMaterial list changes nothing, craft looks included.
    if (Prefs::GetInt(NameTexture + "_polishing") == 1)
    {
        if (!PolishingBonus())
            LoadMatBase();
        else if (!PolishingBonusMaterial.empty())
            LoadMatBonus();
        return;
    }
    // Sized to match sceneObjects with null for objects not yet read. Being non-empty also tells
    // the snapshot code that a read was started.
    renderer.assign(sceneObjects.size(), nullptr);
    texture2Ds.assign(sceneObjects.size(), nullptr);
    _reading = StartRoutine(ReadFiles());
    // False until the first snapshot exists. A later direct call puts the standard look back while
    // the files are read again.
    if (isLoadMatStandart) LoadMatStandart();
}

Routine LoadTexture::ReadFiles()
{
    for (std::size_t i = 0; i < sceneObjects.size(); ++i)
    {
        GameObject* object = sceneObjects[i].Get();
        // A missing object is passed over but keeps its number, so the object in slot 2 still
        // reads the file ending in _2.png.
        if (!object) continue;
        const std::string path = CaptureFiles::PathOf(NameTexture, static_cast<int>(i));
        const std::string who = "LoadTexture ► \"" + object->GetName() + "\"";
        if (path.empty())
        {
            Log::Warning(who + ": no capture to read (no data directory, or \"" + NameTexture +
                         "\" is not a plain file name); it keeps its look");
            break;
        }
        // A capture of this run may still be on its way to the disk.
        // A named awaitable: GCC 12 destroys a temporary one's captures twice.
        Until written{[path] { return !CaptureWriter::IsPending(path); }};
        // Reading earlier could pick up the previous capture, as the writer puts the new file in
        // place only at the end.
        co_await written;
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(path, ec);
        std::string bytes;
        // The error code is tested first: on failure file_size returns the largest value, which
        // would otherwise be reported as too large.
        if (ec || size > kMaxCaptureBytes || !PosixFileSystem::Default()->ReadFile(path, bytes).Ok())
        {
            Log::Warning(who + ": the capture " + path +
                         (ec                        ? " is missing"
                          : size > kMaxCaptureBytes ? " is too large"
                                                    : " cannot be read") +
                         "; it and the objects after it keep their look");
            break;
        }
        co_await Seconds{FileInterval};
        // Looked up again because the object may have gone during the waits.
        object = sceneObjects[i].Get();
        if (!object) continue;
        auto image = std::make_shared<Texture2D>(CaptureFiles::Size, CaptureFiles::Size);
        const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                 bytes.size());
        // A failed file ends the loop, while an object without a material is only skipped, since
        // its file says nothing about the next ones.
        if (!image->LoadImage(data, path))
        {
            Log::Warning(who + ": the capture " + path +
                         " is damaged; it and the objects after it keep their look");
            break;
        }
        // The decoded size is checked as well, since the file decides it and not the size the
        // texture was made with.
        if (image->Width() != CaptureFiles::Size || image->Height() != CaptureFiles::Size)
        {
            Log::Warning(who + ": the capture " + path + " is " + std::to_string(image->Width()) + "x" +
                         std::to_string(image->Height()) + ", not " + std::to_string(CaptureFiles::Size) +
                         "x" + std::to_string(CaptureFiles::Size) +
                         "; it and the objects after it keep their look");
            break;
        }
        auto* mesh = object->GetComponent<MeshRenderer>();
        Material* material = mesh ? mesh->GetMaterial() : nullptr;
        if (!material)
        {
            Log::Warning(who + " has no mesh renderer with a material to show its capture");
            continue;
        }
        // Stored only once the image has passed every check and has a material to go on, so Loaded
        // gives null for the rest.
        texture2Ds[i] = image;
        renderer[i] = mesh;
        material->SetMainTexture(image);
    }
    // Marks the read as over, so LoadingTexture does not try to stop a finished routine.
    _reading = 0;
}

// Gives null for an index past the end, a missing object or one without a mesh renderer, so
// callers need one test only.
Material* LoadTexture::CraftMaterial(std::size_t aIndex) const
{
    GameObject* object = aIndex < sceneObjects.size() ? sceneObjects[aIndex].Get() : nullptr;
    auto* mesh = object ? object->GetComponent<MeshRenderer>() : nullptr;
    return mesh ? mesh->GetMaterial() : nullptr;
}

void LoadTexture::CreateMatStandart()
{
    MatStandart.assign(MatObj.size(), nullptr);
    // The textures are copied into separate materials because later looks overwrite those on the
    // renderers. A slot without a material stays null and is skipped on restore.
    for (std::size_t k = 0; k < MatObj.size(); ++k)
        if (Renderer* r = MatObj[k].Get(); r && r->GetMaterial())
            MatStandart[k] = Snapshot(*r->GetMaterial());
    // Scene objects are recorded only after a read was started; otherwise MatCraft keeps its null
    // entries.
    if (!renderer.empty())
    {
        MatCraft.assign(sceneObjects.size(), nullptr);
        for (std::size_t k = 0; k < sceneObjects.size(); ++k)
            if (Material* m = CraftMaterial(k)) MatCraft[k] = Snapshot(*m);
    }
    isLoadMatStandart = true;
}

void LoadTexture::LoadMatStandart()
{
    for (std::size_t k = 0; k < MatObj.size() && k < MatStandart.size(); ++k)
        if (Renderer* r = MatObj[k].Get(); r && r->GetMaterial() && MatStandart[k])
            SetTextures(*r->GetMaterial(), *MatStandart[k]);
    if (renderer.empty()) return;
    for (std::size_t k = 0; k < sceneObjects.size() && k < MatCraft.size(); ++k)
        if (Material* m = CraftMaterial(k); m && MatCraft[k]) SetTextures(*m, *MatCraft[k]);
}

// A look list shorter than the object list leaves the remaining objects as they are.
void LoadTexture::ApplyLooks(const std::vector<std::shared_ptr<Material>>& aObj,
                             const std::vector<std::shared_ptr<Material>>& aCraft)
{
    for (std::size_t k = 0; k < MatObj.size() && k < aObj.size(); ++k)
        if (Renderer* r = MatObj[k].Get(); r && r->GetMaterial() && aObj[k])
            SetTextures(*r->GetMaterial(), *aObj[k]);
    // The objects' own renderers, read or not: a polish asked for before any capture was read still shows.
    for (std::size_t k = 0; k < sceneObjects.size() && k < aCraft.size(); ++k)
        if (Material* m = CraftMaterial(k); m && aCraft[k]) SetTextures(*m, *aCraft[k]);
}

void LoadTexture::LoadMatBase()
{
    ApplyLooks(_base, _baseCraft);
}

void LoadTexture::LoadMatBonus()
{
    ApplyLooks(_bonus, _bonusCraft);
}

// Stopping first keeps two previews from running at once and switching the looks against each
// other.
void LoadTexture::PlayPreviev()
{
    StopPreviev();
    currentRoutine = StartRoutine(PrevievPolishing());
}

void LoadTexture::StopPreviev()
{
    if (currentRoutine) StopRoutine(currentRoutine);
    currentRoutine = 0;
}

Routine LoadTexture::PrevievPolishing()
{
    // Ends only when StopPreviev stops it. The preference is read on each round, so a changed
    // bonus choice shows in the next one.
    for (;;)
    {
        Log::Info("DemoPolishing");
        LoadMatStandart();
        co_await Seconds{PreviewInterval};
        if (!PolishingBonus())
            LoadMatBase();
        else if (!PolishingBonusMaterial.empty())
            LoadMatBonus();
        co_await Seconds{PreviewInterval};
    }
}

// A negative index is refused before the cast, which would turn it into a huge unsigned number.
const Texture2D* LoadTexture::Loaded(int aIndex) const
{
    return aIndex >= 0 && static_cast<std::size_t>(aIndex) < texture2Ds.size()
               ? texture2Ds[static_cast<std::size_t>(aIndex)].get()
               : nullptr;
}

// Snapshots, built looks and routine handles are not registered; Awake and Load fill them at run
// time.
void LoadTexture::Reflect(TypeBuilder<LoadTexture>& aType)
{
    aType.Base<Component>()
        .Field("NameTexture", &LoadTexture::NameTexture)
        .Field("sceneObjects", &LoadTexture::sceneObjects)
        .Field("MatObj", &LoadTexture::MatObj)
        .Field("PolishingBaseMaterial", &LoadTexture::PolishingBaseMaterial)
        .Field("PolishingBonusMaterial", &LoadTexture::PolishingBonusMaterial)
        .Field("PolishingBaseMatCraft", &LoadTexture::PolishingBaseMatCraft)
        .Field("PolishingBonusMatCraft", &LoadTexture::PolishingBonusMatCraft)
        .Field("loadOnStart", &LoadTexture::loadOnStart)
        .Field("loadOnlyInPlay", &LoadTexture::loadOnlyInPlay)
        .Field("previewOnStart", &LoadTexture::previewOnStart);
}
} // namespace Kiln
