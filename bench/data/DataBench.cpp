// Designer-data benchmarks. The claim: instantiating a cached template of 100
// objects is not slower than merely parsing the same JSON text with
// nlohmann-json, because a template is compiled once into a flat plan with
// converted values. Read the "objects/s" counters side by side.
#include "platform/base/Log.h"
#include "platform/data/Instantiate.h"
#include "platform/data/JsonReader.h"
#include "platform/data/Template.h"
#include "platform/data/TemplateLoader.h"
#include "platform/scene/RefField.h"
#include "platform/scene/SceneManager.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

using namespace Anvil;

namespace
{
// Carries a float, an int, a vector, a colour and a string, so that a template of blades has
// several kinds of value to convert.
struct Blade : Component
{
    float speed = 0;
    int teeth = 0;
    Vector3 axis{0, 1, 0};
    Color tint;
    std::string label;
    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(TypeBuilder<Blade>& aType)
    {
        // These names are the keys used in TemplateText, so a field renamed here must be renamed
        // there too.
        aType.Field("speed", &Blade::speed)
            .Field("teeth", &Blade::teeth)
            .Field("axis", &Blade::axis)
            .Field("tint", &Blade::tint)
            .Field("label", &Blade::label);
    }
};

// The counterpart to Blade for references and lists: the text fills the two Refs with {"ref":
// path} objects and the weights with an array.
struct Link : Component
{
    Ref<Blade> blade;
    Ref<GameObject> owner;
    std::vector<float> weights;
    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(TypeBuilder<Link>& aType)
    {
        aType.Field("blade", &Link::blade).Field("owner", &Link::owner).Field("weights", &Link::weights);
    }
};

// A root with 9 groups of 10 parts each plus the groups themselves: 100 objects, two components each.
const std::string& TemplateText()
{
    static const std::string text = []
    {
        std::string s =
            R"({"name": "Rig", "components": [{"type": "Blade", "speed": 1}, {"type": "Link", "owner": {"ref": "."}}], "children": [)";
        // Objects written so far, starting at 1 for the root. Each group adds itself and ten
        // parts, so the count goes 1, 12, 23 and so on up to 1 + 9 * 11 = 100.
        int n = 1;
        for (int g = 0; g < 9; ++g)
        {
            s +=
                std::string(g ? "," : "") + R"({"name": "G)" + std::to_string(g) +
                R"(", "transform": {"position": [1, 0, 0]}, "components": [{"type": "Blade"}, {"type": "Link"}], "children": [)";
            ++n;
            // The limit on n is a guard that never cuts a group short with these numbers: the last
            // group starts its parts at n = 90 and its tenth part is written at n = 99. Changing
            // the number of groups or parts also means changing the 100 in the benchmarks below.
            for (int p = 0; p < 10 && n < 100; ++p, ++n)
                s +=
                    std::string(p ? "," : "") + R"({"name": "P)" + std::to_string(p) +
                    R"(", "transform": {"position": [0, 1, 0], "rotation": [0, 45, 0], "scale": [0.5, 0.5, 0.5]},
                     "components": [{"type": "Blade", "speed": 2.5, "teeth": 24, "axis": [0, 0, 1], "tint": "#ff8000", "label": "blade"},
                                    {"type": "Link", "blade": {"ref": "G)" +
                    std::to_string(g) + "/P" + std::to_string(p) + R"("}, "owner": {"ref": "G)" +
                    std::to_string(g) + R"("}, "weights": [0.25, 0.5, 1.0]}]})";
            s += "]}";
        }
        s += "]}";
        return s;
    }();
    return text;
}

// The static makes the set-up run once, on the first call; both instantiation benchmarks then
// share the one compiled template and the one scene.
std::shared_ptr<Template> CompiledTemplate()
{
    static std::shared_ptr<Template> t = []
    {
        // Keeps lower severities out of the measured loops. The setting is not restored, so it
        // holds for whatever runs later in the process.
        Log::SetMinSeverity(Severity::Error);
        // The text names its components by these strings, so both types are registered before it
        // is compiled.
        RegisterComponent<Blade>("Blade");
        RegisterComponent<Link>("Link");
        SceneManager::CreateScene("Bench");
        DataReport report;
        auto compiled = TemplateLoader::FromText(TemplateText(), "Bench/Rig.json", report);
        if (!compiled) Log::Error("bench template did not compile: " + report.FirstError());
        return compiled;
    }();
    return t;
}

void BM_InstantiateCachedTemplate100(benchmark::State& aState)
{
    auto t = CompiledTemplate();
    // The rate below multiplies by a fixed 100, so a template of any other size would give a false
    // figure; the benchmark is skipped instead.
    if (!t || t->ObjectCount() != 100)
    {
        aState.SkipWithError("template did not compile to 100 objects");
        return;
    }
    for (auto _ : aState)
    {
        GameObject* go = Instantiate(*t);
        benchmark::DoNotOptimize(go);
        // Tearing down is kept off the clock but still happens in each iteration, otherwise the
        // scene would gain 100 objects every time round.
        aState.PauseTiming();
        Object::Destroy(go);
        SceneManager::Flush();
        aState.ResumeTiming();
    }
    // kIsRate divides the total by the measured time: 1,000 iterations in 0.05 s would show as
    // 100,000 / 0.05 = 2,000,000 objects/s.
    aState.counters["objects/s"] =
        benchmark::Counter(static_cast<double>(aState.iterations()) * 100.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InstantiateCachedTemplate100)->Unit(benchmark::kMicrosecond);

// The same work as above with the teardown inside the timing, so the difference between the two
// shows what destroying the 100 objects costs, and no pause and resume calls add to the loop.
void BM_InstantiateAndDestroyCachedTemplate100(benchmark::State& aState)
{
    auto t = CompiledTemplate();
    for (auto _ : aState)
    {
        GameObject* go = Instantiate(*t);
        Object::Destroy(go);
        SceneManager::Flush();
    }
    aState.counters["objects/s"] =
        benchmark::Counter(static_cast<double>(aState.iterations()) * 100.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InstantiateAndDestroyCachedTemplate100)->Unit(benchmark::kMicrosecond);

// Baseline: parsing the same text with nlohmann-json, no objects made at all.
void BM_ParseSameTextNlohmann(benchmark::State& aState)
{
    // Fetched before the loop, so that building the string on the first call is not timed.
    const std::string& text = TemplateText();
    for (auto _ : aState)
    {
        auto j = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(j);
    }
    aState.SetBytesProcessed(static_cast<std::int64_t>(aState.iterations() * text.size()));
    // No objects are made here; each parse is credited with the 100 the text describes, so that
    // the counter compares directly with the instantiation benchmarks.
    aState.counters["objects/s"] =
        benchmark::Counter(static_cast<double>(aState.iterations()) * 100.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ParseSameTextNlohmann)->Unit(benchmark::kMicrosecond);

void BM_ParseSameTextJsonReader(benchmark::State& aState)
{
    const std::string& text = TemplateText();
    for (auto _ : aState)
    {
        // Declared inside the loop so that each parse starts from an empty document and freeing
        // the last one is part of the time, as it is for the nlohmann tree.
        JsonDocument v;
        DataError e;
        benchmark::DoNotOptimize(JsonReader::Parse(text, v, e, "Bench/Rig.json"));
    }
    aState.SetBytesProcessed(static_cast<std::int64_t>(aState.iterations() * text.size()));
    aState.counters["objects/s"] =
        benchmark::Counter(static_cast<double>(aState.iterations()) * 100.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ParseSameTextJsonReader)->Unit(benchmark::kMicrosecond);

// A 1 MB designer file: our reader (with positions) against nlohmann-json, each timed with freeing the tree.
const std::string& MegabyteText()
{
    static const std::string text = []
    {
        std::string s = "[";
        for (int i = 0; s.size() < 1'000'000; ++i)
            s +=
                std::string(i ? ",\n" : "") + R"({"name": "Object)" + std::to_string(i) +
                R"(", "tag": "Untagged", "layer": 3, "transform": {"position": [1.5, 2.25, -3.125], "rotation": [0, 90, 0]},
                 "components": [{"type": "MeshRenderer", "color": "#ff8800", "enabled": true, "label": "caf\u00e9 \u00fcber"}]})";
        s += "]";
        return s;
    }();
    return text;
}

void BM_ParseMegabyteJsonReader(benchmark::State& aState)
{
    const std::string& text = MegabyteText();
    for (auto _ : aState)
    {
        JsonDocument v;
        DataError e;
        benchmark::DoNotOptimize(JsonReader::Parse(text, v, e, "big.json"));
    }
    // Only bytes per second are reported here, since this text has no fixed object count to rate
    // against.
    aState.SetBytesProcessed(static_cast<std::int64_t>(aState.iterations() * text.size()));
}
BENCHMARK(BM_ParseMegabyteJsonReader)->Unit(benchmark::kMillisecond);

void BM_ParseMegabyteNlohmann(benchmark::State& aState)
{
    const std::string& text = MegabyteText();
    for (auto _ : aState)
    {
        auto j = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(j);
    }
    aState.SetBytesProcessed(static_cast<std::int64_t>(aState.iterations() * text.size()));
}
BENCHMARK(BM_ParseMegabyteNlohmann)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
