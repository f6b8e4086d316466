/*
 * Supplies the data tests with reflected types and a fixture that owns a temporary assets root.
 * Each type lists its fields in a static Reflect, and RegisterDataTestTypes enters the types in
 * the registry under the names that JSON files use. DataFixture does that registration in SetUp,
 * points Resources at a new folder and resets the static counters, so a test can write files and
 * load them straight away. TearDown undoes this, since the root and the cache are shared by the
 * whole process.
 */
#pragma once
// Test types for the designer-data tests (every field kind, refs, assets) and
// a fixture with a scratch assets root the test writes files into.
#include "platform/data/AssetRef.h"
#include "platform/data/Prefab.h"
#include "platform/data/Resources.h"
#include "platform/scene/RefField.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Anvil::Test
{
enum class Speed
{
    Slow,
    Fast,
    // The gap after 1 exposes code that mistakes a name's place in the list for its value.
    Ludicrous = 9,
};

// A plain value type nested in other types. It is registered without the asset flag, so a file
// that names it as its type is refused as "not a data asset type".
struct Tuning
{
    float gain = 1.f;
    int steps = 3;
    std::string label = "default";
    static void Reflect(TypeBuilder<Tuning>& aType)
    {
        aType.Field("gain", &Tuning::gain).Field("steps", &Tuning::steps).Field("label", &Tuning::label);
    }
};

struct TestPreset
{
    int level = 0;
    std::string title;
    // A preset can refer to its own kind, which lets tests build chains and cycles.
    AssetRef<TestPreset> next;
    Prefab prefab;
    // Makes the type polymorphic, which the tests need to dynamic_cast a TestPreset pointer to
    // BossPreset. It also makes deletion through the base well defined.
    virtual ~TestPreset() = default;
    static void Reflect(TypeBuilder<TestPreset>& aType)
    {
        aType.Field("level", &TestPreset::level)
            .Field("title", &TestPreset::title)
            .Field("next", &TestPreset::next)
            .Field("prefab", &TestPreset::prefab);
    }
};

struct BossPreset : TestPreset
{
    float rage = 0.f;
    static void Reflect(TypeBuilder<BossPreset>& aType)
    {
        // Base brings in the inherited fields, so a BossPreset file can set "level" as well as
        // "rage".
        aType.Base<TestPreset>().Field("rage", &BossPreset::rage);
    }
};

struct OtherAsset
{
    int x = 0;
    // Data assets have no scene objects to point to, so a file that fills this in with a "ref" is
    // an error the tests look for.
    Ref<GameObject> owner;
    static void Reflect(TypeBuilder<OtherAsset>& aType)
    {
        aType.Field("x", &OtherAsset::x).Field("owner", &OtherAsset::owner);
    }
};

struct Knob : Component
{
    float value = 0.f;
    static void Reflect(TypeBuilder<Knob>& aType) { aType.Field("value", &Knob::value); }
};

// Inherits "value" through Base and adds a field of its own, so both keys belong to one component.
struct BigKnob : Knob
{
    int size = 1;
    static void Reflect(TypeBuilder<BigKnob>& aType) { aType.Base<Knob>().Field("size", &BigKnob::size); }
};

// Counts lifecycle calls across every instance.
struct Spy : Component
{
    // The counters are static and outlive any scene. DataFixture::SetUp clears them, which lets a
    // test compare plain totals; a fixture without that call must use Reset itself.
    static inline int awakes = 0;
    static inline int enables = 0;
    static inline int destroys = 0;
    int order = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void OnDestroy() override { ++destroys; }
    static void Reset() { awakes = enables = destroys = 0; }
    static void Reflect(TypeBuilder<Spy>& aType) { aType.Field("order", &Spy::order); }
};

// Every field kind the registry knows.
struct Everything : Component
{
    int count = 0;
    float speed = 0.f;
    bool on = false;
    std::string label = "none";
    Vector2 v2{0, 0};
    Vector3 v3{0, 0, 0};
    Vector4 v4{0, 0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Color color = Color::Black();
    Speed mode = Speed::Slow;
    Tuning tuning;
    std::vector<int> ints;
    std::vector<std::string> names;
    std::vector<Tuning> tunings;
    std::vector<Ref<Knob>> knobs;
    Ref<GameObject> target;
    Ref<Transform> pivot;
    Ref<Knob> knob;
    Ref<Component> anything;
    Prefab prefab;
    AssetRef<TestPreset> preset;

    // What Awake saw: every field and reference must be set by then.
    bool awoke = false;
    // The starting values -1 and null differ from the fields' defaults, so "Awake never ran"
    // cannot be mistaken for "Awake saw a default".
    int awakeCount = -1;
    Knob* awakeKnob = nullptr;
    float awakeKnobValue = -1.f;
    GameObject* awakeTarget = nullptr;
    void Awake() override
    {
        awoke = true;
        // Copies are taken at this moment because a field filled in after Awake would look right
        // by the time the test reads it.
        awakeCount = count;
        awakeKnob = knob.Get();
        // A missing knob leaves -1 here, whereas a knob with its default value gives 0.
        awakeKnobValue = knob ? knob->value : -1.f;
        awakeTarget = target.Get();
    }

    static void Reflect(TypeBuilder<Everything>& aType)
    {
        // The strings are the keys used in JSON. A new member has to be added here too, or files
        // cannot set it; the awake fields are left out because they hold results, not data.
        aType.Field("count", &Everything::count)
            .Field("speed", &Everything::speed)
            .Field("on", &Everything::on)
            .Field("label", &Everything::label)
            .Field("v2", &Everything::v2)
            .Field("v3", &Everything::v3)
            .Field("v4", &Everything::v4)
            .Field("rotation", &Everything::rotation)
            .Field("color", &Everything::color)
            .Field("mode", &Everything::mode)
            .Field("tuning", &Everything::tuning)
            .Field("ints", &Everything::ints)
            .Field("names", &Everything::names)
            .Field("tunings", &Everything::tunings)
            .Field("knobs", &Everything::knobs)
            .Field("target", &Everything::target)
            .Field("pivot", &Everything::pivot)
            .Field("knob", &Everything::knob)
            .Field("anything", &Everything::anything)
            .Field("prefab", &Everything::prefab)
            .Field("preset", &Everything::preset);
    }
};

// Fields with limits of every kind.
struct Bounded : Component
{
    int segments = 8;
    float gain = 0.5f;
    std::vector<int> steps;
    std::string shape = "box";
    std::string file;
    std::vector<std::string> files;

    static FieldLimits StepLimits()
    {
        // One limits object carries both the range for the numbers and the length of the list: [1,
        // 2, 3, 4] has one element too many although its numbers fit.
        FieldLimits l = FieldLimits::Range(0, 9);
        l.maxElements = 3;
        return l;
    }
    static void Reflect(TypeBuilder<Bounded>& aType)
    {
        // Limits are attached field by field, and the two file fields show the same limit on a
        // single string and on a list.
        aType.Field("segments", &Bounded::segments, FieldLimits::Range(3, 256))
            .Field("gain", &Bounded::gain, FieldLimits::Range(0, 1))
            .Field("steps", &Bounded::steps, StepLimits())
            .Field("shape", &Bounded::shape, FieldLimits::OneOf({"box", "ball"}))
            .Field("file", &Bounded::file, FieldLimits::File(64))
            .Field("files", &Bounded::files, FieldLimits::File(64));
    }
};

inline void RegisterDataTestTypes()
{
    TypeRegistry::RegisterEnum<Speed>(
        "Speed", {{"Slow", Speed::Slow}, {"Fast", Speed::Fast}, {"Ludicrous", Speed::Ludicrous}});
    TypeRegistry::Register<Tuning>("Tuning");
    // The flag is set on the entry that Register returns, and it is what allows a file to name
    // this type at its top level.
    TypeRegistry::Register<TestPreset>("TestPreset").isAsset = true;
    TypeRegistry::Register<BossPreset>("BossPreset").isAsset = true;
    TypeRegistry::Register<OtherAsset>("OtherAsset").isAsset = true;
    RegisterComponent<Knob>("Knob");
    RegisterComponent<BigKnob>("BigKnob");
    RegisterComponent<Everything>("Everything");
    RegisterComponent<Spy>("Spy");
    RegisterComponent<Bounded>("Bounded");
}

// A scene fixture with an empty assets root of its own; Write() puts files in it.
class DataFixture : public SceneFixture
{
  protected:
    void SetUp() override
    {
        // The base fixture goes first, so the scene side is ready before types are registered and
        // files can be loaded.
        SceneFixture::SetUp();
        RegisterDataTestTypes();
        std::string pattern = (std::filesystem::temp_directory_path() / "wb-data-XXXXXX").string();
        // mkdtemp fills in the X's and returns null on failure, which leaves root empty. The
        // ASSERT then returns before Resources is pointed anywhere, but it leaves only this
        // function, so a derived SetUp carries on.
        root = ::mkdtemp(pattern.data()) ? pattern : std::string();
        ASSERT_FALSE(root.empty());
        Resources::SetRoot(root);
        Spy::Reset();
    }
    void TearDown() override
    {
        // The scene goes first, while the templates and assets its objects may refer to are still
        // cached. The cache and the root follow, and the folder is deleted last. Googletest also
        // runs this after a failed SetUp, when root is empty and there is no folder to remove.
        SceneFixture::TearDown();
        Resources::UnloadAll();
        Resources::SetRoot(std::string());
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // Writes <root>/Resources/<aPath>.json.
    void Write(const std::string& aPath, const std::string& aText) const
    {
        // Takes the same path that Load and LoadAsset take, so "Parts/Bolt" is written here and
        // loaded under one name.
        WriteFile("Resources/" + aPath + ".json", aText);
    }
    void WriteScene(const std::string& aName, const std::string& aText) const
    {
        WriteFile("Scenes/" + aName + ".json", aText);
    }
    void WriteFile(const std::string& aRelative, const std::string& aText) const
    {
        // aRelative must not be absolute, because the / operator would then drop root and write
        // outside the scratch folder.
        const std::filesystem::path p = std::filesystem::path(root) / aRelative;
        std::filesystem::create_directories(p.parent_path());
        // Binary mode keeps the bytes as given, so the columns in error messages match the test's
        // text. The temporary stream closes at the end of the statement, so the file is complete
        // before a load follows.
        std::ofstream(p, std::ios::binary | std::ios::trunc) << aText;
    }

    std::string root;
};
} // namespace Anvil::Test
