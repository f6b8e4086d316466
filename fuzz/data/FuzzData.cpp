// libFuzzer target for the designer-data loader: the JSON reader, then the
// same text as a template (instantiated, its meshes built and its textures
// loaded, then destroyed), as a scene, and as a pool preset (its pools
// filled). The engine's own mesh, texture and pool types are registered, so
// their field limits are what the fuzzer runs into. Nothing may crash, leak,
// read out of bounds or allocate past the limits, whatever the bytes.
#include "core/LoomTypes.h"
#include "core/pools/LoomPool.h"
#include "core/pools/LoomPoolPreset.h"
#include "platform/base/Log.h"
#include "platform/data/AssetRef.h"
#include "platform/data/DataAssetLoader.h"
#include "platform/data/Instantiate.h"
#include "platform/data/JsonPointer.h"
#include "platform/data/JsonReader.h"
#include "platform/data/Prefab.h"
#include "platform/data/Resources.h"
#include "platform/data/Template.h"
#include "platform/data/TemplateBuilder.h"
#include "platform/data/TemplateLoader.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/RefField.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UI.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Anvil;

namespace
{
// Reached from the data through Machine's "mode" field, by the names that Setup registers.
enum class Mode
{
    Off,
    On,
    Auto,
};

// A plain value type that Machine holds once directly and once in a list, so the input can put
// objects inside objects and a list inside the items of a list.
struct Inner
{
    int steps = 0;
    std::vector<float> weights;
    static void Reflect(TypeBuilder<Inner>& aType)
    {
        aType.Field("steps", &Inner::steps).Field("weights", &Inner::weights);
    }
};

// Registered as an asset type, so Machine can refer to it as a separate data file. Its prefab
// field leads on to a template, as in the P.json that Setup writes, where one reference pulls in
// another.
struct Preset
{
    int level = 0;
    Prefab prefab;
    static void Reflect(TypeBuilder<Preset>& aType)
    {
        aType.Field("level", &Preset::level).Field("prefab", &Preset::prefab);
    }
};

// A small component for Machine's Ref<Dial> fields to point at; the Base/Thing template carries
// one as well.
struct Dial : Component
{
    float value = 0;
    static void Reflect(TypeBuilder<Dial>& aType) { aType.Field("value", &Dial::value); }
};

// Gathers numbers, text, vectors, nested values, lists, scene references, a prefab and an asset
// reference in one component, so a single input can drive many field readers. A field added here
// stays out of the input's reach until Reflect names it too.
struct Machine : Component
{
    int count = 0;
    float speed = 0;
    bool on = false;
    std::string label;
    Vector2 v2{};
    Vector3 v3{};
    Vector4 v4{};
    Quaternion rotation{1, 0, 0, 0};
    Color color;
    Mode mode = Mode::Off;
    Inner inner;
    std::vector<Inner> inners;
    std::vector<Ref<Dial>> dials;
    Ref<GameObject> target;
    Ref<Transform> pivot;
    Ref<Dial> dial;
    Prefab prefab;
    AssetRef<Preset> preset;
    static void Reflect(TypeBuilder<Machine>& aType)
    {
        aType.Field("count", &Machine::count)
            .Field("speed", &Machine::speed)
            .Field("on", &Machine::on)
            .Field("label", &Machine::label)
            .Field("v2", &Machine::v2)
            .Field("v3", &Machine::v3)
            .Field("v4", &Machine::v4)
            .Field("rotation", &Machine::rotation)
            .Field("color", &Machine::color)
            .Field("mode", &Machine::mode)
            .Field("inner", &Machine::inner)
            .Field("inners", &Machine::inners)
            .Field("dials", &Machine::dials)
            .Field("target", &Machine::target)
            .Field("pivot", &Machine::pivot)
            .Field("dial", &Machine::dial)
            .Field("prefab", &Machine::prefab)
            .Field("preset", &Machine::preset);
    }
};

void WriteFile(const std::filesystem::path& aPath, std::string_view aText)
{
    // An ofstream does not create missing folders, so they are made first.
    std::filesystem::create_directories(aPath.parent_path());
    std::ofstream(aPath, std::ios::binary | std::ios::trunc) << aText;
}

// Prepares what the runs share: registered types, files to find and a scene. It returns a value
// only so that a static can be initialised from it.
bool Setup()
{
    // Malformed input is the normal case here, so log messages are dropped instead of flooding the
    // output.
    Log::SetSink([](Severity, std::string_view, std::string_view) {});
    TypeRegistry::RegisterEnum<Mode>("Mode", {{"Off", Mode::Off}, {"On", Mode::On}, {"Auto", Mode::Auto}});
    TypeRegistry::Register<Inner>("Inner");
    TypeRegistry::Register<Preset>("Preset").isAsset = true;
    RegisterComponent<Dial>("Dial");
    RegisterComponent<Machine>("Machine");
    RegisterRenderTypes();
    RegisterUITypes();
    Loom::RegisterLoomTypes();
    // A few files for "base", "asset" and "file" to find: a real image, a link out of the root, a pool
    // template.
    const auto root = std::filesystem::temp_directory_path() / ("wb-fuzz-data-" + std::to_string(::getpid()));
    // Encoded by the engine itself, so at least one texture path leads to a real 2 by 2 image.
    const auto png = Texture2D::Solid(2, 2, Color::White())->EncodeToPNG();
    WriteFile(root / "Textures/ok.png",
              std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    // The file exists but holds no image, which leads to the decoder's failure path and not to
    // that of an absent file.
    WriteFile(root / "Textures/bad.png", "not a png");
    std::error_code ignored;
    // Reading /dev/zero never reaches an end, so a loader that followed this link and read the
    // whole file would not stop. The error_code overload keeps a failure to create the link from
    // throwing.
    std::filesystem::create_symlink("/dev/zero", root / "Textures/zero.png", ignored);
    WriteFile(root / "Resources/Base/Pooled.json",
              R"({"name": "Pooled", "components": [{"type": "LoomPoolable"}, {"type": "MeshFilter"}]})");
    WriteFile(
        root / "Resources/Base/Thing.json",
        R"({"name": "Thing", "components": [{"type": "Dial", "value": 1}], "children": [{"name": "Knob"}]})");
    WriteFile(root / "Resources/Presets/P.json",
              R"({"type": "Preset", "level": 2, "prefab": {"asset": "Base/Thing"}})");
    // The process id in the folder name keeps fuzzers running side by side from writing over each
    // other's files.
    Resources::SetRoot(root.string());
    SceneManager::CreateScene("Fuzz");
    return true;
}

// Builds what a frame would: every mesh and texture the objects name.
void Use(GameObject& aRoot)
{
    for (MeshFilter* m : aRoot.GetComponentsInChildren<MeshFilter>(true))
        (void)m->GetSharedMesh();
    for (UITexture* t : aRoot.GetComponentsInChildren<UITexture>(true))
        (void)t->GetTexture();
}

// Run after each stage that built something, so its objects do not carry over into the next stage
// or input. The pools are reset while the scene's objects still exist.
void DestroyEverything()
{
    Loom::LoomPool::Reset();
    if (Scene* scene = SceneManager::GetActiveScene())
        for (GameObject* root : scene->GetRootGameObjects())
            Object::Destroy(root);
    SceneManager::Flush();
}

// Asks for the pointer of a value, resolves it again and goes on to the children. aBudget limits
// the depth, not the number of values: starting at 6 with at most four children each, the walk
// visits up to 1 + 4 + 16 + 64 + 256 + 1024 = 1365 values.
void Touch(const JsonValue& aRoot, const JsonValue& aValue, int aBudget)
{
    if (aBudget <= 0) return;
    std::string pointer;
    if (JsonPointer::Of(aRoot, aValue, pointer)) (void)JsonPointer::Resolve(aRoot, pointer);
    for (std::size_t i = 0; i < aValue.Size() && i < 4; ++i)
        Touch(aRoot, *aValue.At(i), aBudget - 1);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    // A function-local static, so Setup runs on the first input only.
    static const bool ready = Setup();
    (void)ready;
    const std::string_view text(reinterpret_cast<const char*>(aData), aSize);
    JsonDocument doc;
    DataError error;
    if (!JsonReader::Parse(text, doc, error, "fuzz.json"))
    {
        // The abort turns a missing position into a crash, which libFuzzer records together with
        // the input.
        if (error.line < 1 || error.column < 1) std::abort(); // every error has a position
        return 0;
    }
    // A reference into doc, which must therefore outlive the stages below.
    const JsonValue& json = doc.Root();
    Touch(json, json, 6);

    // The same JSON now goes through three independent stages. One that does not compile is
    // skipped and the others still run; the reports are not read, since refusing the input is a
    // valid outcome.
    DataReport report;
    if (auto t = TemplateLoader::Compile(json, "Fuzz/Input.json", "Fuzz/Input", report))
    {
        if (GameObject* go = Instantiate(*t)) Use(*go);
        DestroyEverything();
    }
    DataReport sceneReport;
    if (auto s = TemplateLoader::CompileScene(json, "Scenes/Fuzz.json", "Fuzz", sceneReport))
    {
        TemplateBuilder::Options o;
        o.cloneSuffix = false;
        o.rootsInactive = true;
        TemplateBuilder b(s, o);
        b.Build(s->ObjectCount());
        // References are resolved once the objects are built, because one may point to an object
        // that comes later in the data. The roots stay inactive until then, so nothing is
        // activated with its references still open.
        b.ResolveReferences();
        b.ActivateRoots();
        for (GameObject* root : b.Roots())
            Use(*root);
        DestroyEverything();
    }
    DataReport poolReport;
    // The expected type is passed in, which is what the static_cast below relies on.
    const DataAsset pools = DataAssetLoader::Compile(json, "Fuzz/Pools.json", "Fuzz/Pools",
                                                     TypeRegistry::Find<Loom::LoomPoolPreset>(), poolReport);
    if (const auto* preset = static_cast<const Loom::LoomPoolPreset*>(pools.object.get()))
    {
        // The range on initialSize in Item::Reflect bounds how many copies an item may ask for up
        // front.
        for (const Loom::LoomPoolPreset::Item& item : preset->items)
            (void)Loom::LoomPool::Add(item);
        DestroyEverything();
    }
    // Keep the cache from growing across runs.
    Resources::UnloadUnused();
    return 0;
}
