/*
 * Writes small JSON templates to the test assets, loads or instantiates them, and compares the
 * resulting objects or the exact error text. Control goes from Write to Resources::Load, which
 * collects problems in a DataReport, and from there through Instantiate into live objects. Tests
 * of good files look at components and references; tests of bad ones compare messages with file,
 * line, column and JSON pointer, so the layout of the JSON is part of the expectation. A
 * parameterised suite puts one bad field at a time into a fixed surrounding file.
 */
#include "DataTestSupport.h"

#include "platform/data/Instantiate.h"
#include "platform/data/LayerNames.h"
#include "platform/data/Template.h"
#include "platform/data/TemplateLoader.h"

#include <gtest/gtest.h>

using namespace Anvil;
using namespace Anvil::Test;

namespace
{
class Templates : public DataFixture
{
  protected:
    // Loads aPath and returns the errors, one per line ("" when it loaded).
    std::string LoadErrors(const std::string& aPath)
    {
        // Errors alone end up in the result. A template with warnings, such as one with an unknown
        // field, still yields "".
        DataReport report;
        auto t = Resources::Load(aPath, report);
        std::string s;
        // The separator goes in front of later errors, so there is no trailing newline and the
        // text after the last '\n' is the last error, which FieldErrors relies on.
        for (auto& e : report.Errors())
            s += (s.empty() ? "" : "\n") + e.ToString();
        // A template that came back in spite of errors gets a marker, which makes the exact
        // comparison fail. One EXPECT_EQ thus checks both the messages and that nothing was
        // returned.
        if (t && !s.empty()) s = "(loaded) " + s;
        return s;
    }
};

// Passes null through, so a failed Instantiate gives the caller a null to assert on.
Everything* EverythingOf(GameObject* aGo)
{
    return aGo ? aGo->GetComponent<Everything>() : nullptr;
}
} // namespace

// The Everything on the root comes before the children it refers to, so its references can be
// resolved only once the whole tree exists.
TEST_F(Templates, EveryFieldKindReachesTheComponent)
{
    Write("Parts/Bolt", R"({"components": [{"type": "Knob", "value": 1}]})");
    Write("Presets/Easy", R"({"type": "TestPreset", "level": 2, "title": "Easy"})");
    // Three numbers in a rotation are Euler angles in degrees, four are a quaternion in x, y, z, w
    // order: 0.7071068 is the sine and cosine of 45 degrees, hence 90 degrees about z. A "ref"
    // path starts below the panel's root, and "." is the root itself.
    Write("UI/Panel", R"({
  "name": "Panel", "tag": "Tool", "layer": "UI",
  "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
  "components": [
    {"type": "Everything",
     "count": -7, "speed": 2.5, "on": true, "label": "h\u00e9llo", "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4],
     "rotation": [0, 0, 0.7071068, 0.7071068], "color": "#ff800080", "mode": "Ludicrous",
     "tuning": {"gain": 0.5}, "ints": [1, 2, 3], "names": ["a", "b"], "tunings": [{"steps": 7}, {}],
     "knobs": [{"ref": "Container/Knob"}, {"ref": "Container/Big", "component": "BigKnob"}, null],
     "target": {"ref": "Container"}, "pivot": {"ref": "Container/Knob"},
     "knob": {"ref": "Container/Knob", "component": "Knob"}, "anything": {"ref": ".", "component": "Knob"},
     "prefab": {"asset": "Parts/Bolt"}, "preset": {"asset": "Presets/Easy"}},
    {"type": "Knob", "value": 4, "enabled": false}
  ],
  "children": [
    {"name": "Container", "active": false, "children": [
      {"name": "Knob", "components": [{"type": "Knob", "value": 3}]},
      {"name": "Big", "components": [{"type": "BigKnob", "value": 5, "size": 2}]}]}
  ]
})");
    LogCapture log;
    GameObject* go = Instantiate("UI/Panel");
    ASSERT_NE(go, nullptr) << log.Dump();
    // An unknown field gives a mere warning and leaves its default behind, so a non-null result
    // alone would not prove that the file was fully read.
    EXPECT_EQ(log.Count(Severity::Warning), 0) << log.Dump();
    Everything* e = EverythingOf(go);
    ASSERT_NE(e, nullptr);

    EXPECT_EQ(go->GetTag(), "Tool");
    EXPECT_EQ(go->GetLayer(), LayerNames::NameToLayer("UI"));
    EXPECT_EQ(go->GetTransform().GetLocalPosition(), Vector3(1, 2, 3));
    EXPECT_LT(Math::Angle(go->GetTransform().GetLocalRotation(), Math::Euler(0, 90, 0)), 0.01f);
    EXPECT_EQ(go->GetTransform().GetLocalScale(), Vector3(2, 2, 2));

    EXPECT_EQ(e->count, -7);
    EXPECT_FLOAT_EQ(e->speed, 2.5f);
    EXPECT_TRUE(e->on);
    // The JSON escape has to arrive as the two UTF-8 bytes C3 A9. The C++ escape \xA9 ends here
    // because 'l' is not a hex digit; a letter from a to f would be swallowed into it.
    EXPECT_EQ(e->label, "h\xC3\xA9llo");
    EXPECT_EQ(e->v2, Vector2(1, 2));
    EXPECT_EQ(e->v3, Vector3(1, 2, 3));
    EXPECT_EQ(e->v4, Vector4(1, 2, 3, 4));
    EXPECT_LT(Math::Angle(e->rotation, Math::AngleAxis(90, Vector3(0, 0, 1))), 0.01f);
    // The digits are red, green, blue and alpha: ff is 255/255 = 1, 80 is 128/255, 00 is 0, and
    // the last 80 is the alpha.
    EXPECT_EQ(e->color, Color(1.f, 128.f / 255.f, 0.f, 128.f / 255.f));
    EXPECT_EQ(e->mode, Speed::Ludicrous);
    // A record names only what it changes; the rest keeps its defaults.
    EXPECT_FLOAT_EQ(e->tuning.gain, 0.5f);
    EXPECT_EQ(e->tuning.steps, 3);
    EXPECT_EQ(e->tuning.label, "default");
    EXPECT_EQ(e->ints, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(e->names, (std::vector<std::string>{"a", "b"}));
    // The empty record {} still makes an element, with steps at its default 3, and {"steps": 7}
    // keeps gain at 1.
    ASSERT_EQ(e->tunings.size(), 2u);
    EXPECT_EQ(e->tunings[0].steps, 7);
    EXPECT_FLOAT_EQ(e->tunings[0].gain, 1.f);
    EXPECT_EQ(e->tunings[1].steps, 3);

    Transform* container = go->GetTransform().Find("Container");
    ASSERT_NE(container, nullptr);
    Knob* knob = container->Find("Knob")->GetGameObject().GetComponent<Knob>();
    BigKnob* big = container->Find("Big")->GetGameObject().GetComponent<BigKnob>();
    // The first entry names no component and gets the Knob on its target, the second picks a type
    // by name, and the null keeps its place as an empty reference.
    ASSERT_EQ(e->knobs.size(), 3u);
    EXPECT_EQ(e->knobs[0].Get(), knob);
    EXPECT_EQ(e->knobs[1].Get(), big);
    EXPECT_EQ(e->knobs[2].Get(), nullptr);
    EXPECT_EQ(big->size, 2);
    EXPECT_FLOAT_EQ(big->value, 5.f);
    EXPECT_EQ(e->target.Get(), &container->GetGameObject());
    EXPECT_EQ(e->pivot.Get(), container->Find("Knob"));
    EXPECT_EQ(e->knob.Get(), knob);
    Knob* rootKnob = go->GetComponent<Knob>();
    // The path "." leads back to the object that carries the field, so this is the root's own Knob
    // and not the one on the child named Knob.
    EXPECT_EQ(e->anything.Get(), rootKnob);
    EXPECT_FALSE(rootKnob->IsEnabled());
    EXPECT_FALSE(container->GetGameObject().ActiveSelf());

    ASSERT_TRUE(e->prefab);
    EXPECT_EQ(e->prefab.Path(), "Parts/Bolt");
    // The field shares the template that Resources hands out for this path, so pointer equality is
    // the right test.
    EXPECT_EQ(e->prefab.Get(), Resources::Load("Parts/Bolt").get());
    ASSERT_TRUE(e->preset);
    EXPECT_EQ(e->preset->level, 2);
    EXPECT_EQ(e->preset->title, "Easy");
    EXPECT_EQ(e->preset.Path(), "Presets/Easy");
}

// The checks read the awake fields, not count and knob themselves. A value assigned after Awake
// would look right in the live field but wrong in what was recorded at that moment.
TEST_F(Templates, AwakeRunsAfterEveryFieldAndReferenceIsSet)
{
    // The referring component comes first in the tree, its target last.
    Write(
        "Tools/Saw",
        R"({"components": [{"type": "Everything", "count": 5, "knob": {"ref": "A/B/Knob"}, "target": {"ref": "A"}}],
        "children": [{"name": "A", "children": [{"name": "B", "children": [{"name": "Knob", "components": [{"type": "Knob", "value": 8}]}]}]}]})");
    GameObject* go = Instantiate("Tools/Saw");
    Everything* e = EverythingOf(go);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->awoke);
    EXPECT_EQ(e->awakeCount, 5);
    ASSERT_NE(e->awakeKnob, nullptr);
    // The target sits three levels below the root. Its value of 8 shows that the fields of a
    // referred component are filled in before the referring one awakes, not just the pointer to
    // it.
    EXPECT_FLOAT_EQ(e->awakeKnobValue, 8.f);
    EXPECT_EQ(e->awakeTarget, &go->GetTransform().Find("A")->GetGameObject());
}

TEST_F(Templates, CopiesAreNamedCloneAndChildrenKeepTheirNames)
{
    Write(
        "Tools/Saw",
        R"({"components": [{"type": "Knob"}], "children": [{"name": "Blade"}, {"name": "Handle", "children": [{"name": "Grip"}]}]})");
    GameObject* a = Instantiate("Tools/Saw");
    GameObject* b = Instantiate("Tools/Saw");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetName(), "Saw(Clone)");
    EXPECT_EQ(b->GetName(), "Saw(Clone)");
    ASSERT_EQ(a->GetTransform().GetChildCount(), 2);
    EXPECT_EQ(a->GetTransform().GetChild(0)->GetGameObject().GetName(), "Blade");
    EXPECT_NE(a->GetTransform().Find("Handle/Grip"), nullptr);
    EXPECT_EQ(Resources::Load("Tools/Saw")->GetName(), "Saw");
    // Saw, Blade, Handle and Grip: the root counts too, and so do nested children.
    EXPECT_EQ(Resources::Load("Tools/Saw")->ObjectCount(), 4u);
    // A "name" in the file wins over the file's name.
    Write("Tools/Other", R"({"name": "Jigsaw"})");
    EXPECT_EQ(Instantiate("Tools/Other")->GetName(), "Jigsaw(Clone)");
}

TEST_F(Templates, ParentAndWorldPositionStays)
{
    Write("Parts/Bolt", R"({"transform": {"position": [1, 0, 0]}})");
    auto t = Resources::Load("Parts/Bolt");
    ASSERT_NE(t, nullptr);
    GameObject& holder = GameObject::Create("Holder");
    holder.GetTransform().SetPosition(Vector3(10, 0, 0));

    GameObject* local = Instantiate(*t, &holder.GetTransform());
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->GetTransform().GetParent(), &holder.GetTransform());
    EXPECT_EQ(local->GetTransform().GetPosition(), Vector3(11, 0, 0));

    // Without the flag the template's position is local to the parent, 10 + 1 = 11 in the world.
    // With it the position is taken as a world position: x stays 1, and the local x becomes 1 - 10
    // = -9.
    GameObject* world = Instantiate(*t, &holder.GetTransform(), true);
    EXPECT_EQ(world->GetTransform().GetParent(), &holder.GetTransform());
    EXPECT_EQ(world->GetTransform().GetPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(world->GetTransform().GetLocalPosition(), Vector3(-9, 0, 0));

    Scene& other = SceneManager::CreateScene("Other");
    GameObject* inScene = Instantiate(*t, other);
    EXPECT_EQ(inScene->GetScene(), &other);
}

// RedSaw changes Saw, and BigRedSaw changes RedSaw. An override merges into what it matches and is
// appended if nothing matches: children match by name, components by id, and a component without
// an id by its type if the base has just one. What an override leaves out keeps the base's value.
TEST_F(Templates, BaseOverridesFieldsTransformChildrenAndComponentsById)
{
    Write(
        "Tools/Saw",
        R"({"name": "Saw", "tag": "Tool", "layer": 3, "transform": {"position": [1, 0, 0], "scale": [2, 2, 2]},
 "components": [{"type": "Everything", "count": 1, "speed": 2, "tuning": {"gain": 3, "steps": 4}, "knob": {"ref": "Blade"}},
                {"type": "Knob", "id": "left", "value": 1}, {"type": "Knob", "id": "right", "value": 2}],
 "children": [{"name": "Blade", "components": [{"type": "Knob", "value": 9}]}, {"name": "Handle"}]})");
    Write("Tools/RedSaw", R"({"base": "Tools/Saw", "layer": "UI", "transform": {"position": [0, 5, 0]},
 "components": [{"type": "Everything", "speed": 7, "tuning": {"steps": 8}},
                {"type": "Knob", "id": "right", "value": 20}, {"type": "Knob", "id": "extra", "value": 30}],
 "children": [{"name": "Blade", "active": false, "components": [{"type": "Knob", "value": 10}]}, {"name": "Sticker", "tag": "Deco"}]})");
    Write("Tools/BigRedSaw",
          R"({"base": "Tools/RedSaw", "name": "Big", "components": [{"type": "Everything", "count": 100}]})");

    ASSERT_EQ(LoadErrors("Tools/BigRedSaw"), "");
    GameObject* red = Instantiate("Tools/RedSaw");
    ASSERT_NE(red, nullptr);
    // The base's "name" is not inherited: Saw calls itself "Saw", but RedSaw has no name of its
    // own and falls back to its file name.
    EXPECT_EQ(red->GetName(), "RedSaw(Clone)");
    EXPECT_EQ(red->GetTag(), "Tool");
    EXPECT_EQ(red->GetLayer(), LayerNames::NameToLayer("UI"));
    // The transform merges part by part: the position is replaced as a whole, so x goes from 1 to
    // 0, while the scale of 2 comes from the base.
    EXPECT_EQ(red->GetTransform().GetLocalPosition(), Vector3(0, 5, 0));
    EXPECT_EQ(red->GetTransform().GetLocalScale(), Vector3(2, 2, 2));

    Everything* e = EverythingOf(red);
    EXPECT_EQ(e->count, 1);
    EXPECT_FLOAT_EQ(e->speed, 7.f);
    // Merging reaches into records as well: gain 3 is left from Saw, steps 8 comes from RedSaw.
    EXPECT_FLOAT_EQ(e->tuning.gain, 3.f);
    EXPECT_EQ(e->tuning.steps, 8);
    // Components keep the base's order and new ones go to the end: left stays 1, right goes from 2
    // to 20 in place, and extra adds 30.
    std::vector<float> knobs;
    for (Knob* k : red->GetComponents<Knob>())
        knobs.push_back(k->value);
    EXPECT_EQ(knobs, (std::vector<float>{1, 20, 30}));

    ASSERT_EQ(red->GetTransform().GetChildCount(), 3);
    // Blade keeps its place as the first child, and its Knob goes from 9 to 10 without a second
    // Knob being added. Sticker matches nothing in Saw and becomes the third child.
    GameObject& blade = red->GetTransform().GetChild(0)->GetGameObject();
    EXPECT_EQ(blade.GetName(), "Blade");
    EXPECT_FALSE(blade.ActiveSelf());
    EXPECT_FLOAT_EQ(blade.GetComponent<Knob>()->value, 10.f);
    EXPECT_EQ(blade.GetComponents<Knob>().size(), 1u);
    EXPECT_EQ(red->GetTransform().GetChild(1)->GetGameObject().GetName(), "Handle");
    EXPECT_EQ(red->GetTransform().GetChild(2)->GetGameObject().GetTag(), "Deco");
    // The base's reference still lands on the (overridden) Blade of this copy.
    EXPECT_EQ(e->knob.Get(), blade.GetComponent<Knob>());

    GameObject* big = Instantiate("Tools/BigRedSaw");
    EXPECT_EQ(big->GetName(), "Big(Clone)");
    EXPECT_EQ(EverythingOf(big)->count, 100);
    EXPECT_FLOAT_EQ(EverythingOf(big)->speed, 7.f);
    // The base itself is untouched by its variants.
    GameObject* saw = Instantiate("Tools/Saw");
    EXPECT_FLOAT_EQ(EverythingOf(saw)->speed, 2.f);
    EXPECT_EQ(saw->GetTransform().GetChildCount(), 2);
}

// A reference path starts at the root of the template that wrote it, not at the root of the
// finished tree. "Label" in Parts/Button means the Label of the button being built, while
// "OK/Label" in UI/Dialog starts at the dialog's root although the field sits on Cancel.
TEST_F(Templates, NestedTemplatesKeepTheirOwnReferenceRoots)
{
    Write("Parts/Button", R"({"components": [{"type": "Everything", "knob": {"ref": "Label"}}],
        "children": [{"name": "Label", "components": [{"type": "Knob", "value": 1}]}]})");
    Write("UI/Dialog", R"({"children": [
        {"name": "OK", "base": "Parts/Button"},
        {"name": "Cancel", "base": "Parts/Button", "components": [{"type": "Everything", "target": {"ref": "OK/Label"}}],
         "children": [{"name": "Label", "components": [{"type": "Knob", "value": 2}]}]}]})");
    ASSERT_EQ(LoadErrors("UI/Dialog"), "");
    GameObject* go = Instantiate("UI/Dialog");
    Transform* ok = go->GetTransform().Find("OK");
    Transform* cancel = go->GetTransform().Find("Cancel");
    ASSERT_TRUE(ok && cancel);
    EXPECT_EQ(EverythingOf(&ok->GetGameObject())->knob.Get(),
              ok->Find("Label")->GetGameObject().GetComponent<Knob>());
    Everything* c = EverythingOf(&cancel->GetGameObject());
    // The knob reference comes from the button's file, the value 2 from the dialog's. The
    // reference thus finds the Label as the dialog has overridden it.
    EXPECT_FLOAT_EQ(c->knob->value, 2.f);
    EXPECT_EQ(c->knob.Get(), cancel->Find("Label")->GetGameObject().GetComponent<Knob>());
    EXPECT_EQ(c->target.Get(), &ok->Find("Label")->GetGameObject());
}

TEST_F(Templates, MissingBasesAndCyclesAreReported)
{
    Write("Tools/Broken", R"({"base": "Tools/Nope"})");
    EXPECT_EQ(LoadErrors("Tools/Broken"),
              "Tools/Broken.json:1:10: /base: base template \"Tools/Nope\" failed to load: template "
              "\"Tools/Nope\" not found");

    // Loading A pulls in B, which asks for A again while A is still loading. The cycle is
    // therefore found and reported in B's file first, and A adds its own error as its load gives
    // up.
    Write("Cycle/A", R"({"base": "Cycle/B"})");
    Write("Cycle/B", R"({"base": "Cycle/A"})");
    EXPECT_EQ(LoadErrors("Cycle/A"),
              "Cycle/B.json:1:10: /base: cycle of base templates: Cycle/A -> Cycle/B -> Cycle/A\n"
              "Cycle/A.json:1:10: /base: base template \"Cycle/B\" failed to load");
    Write("Cycle/Self", R"({"base": "Cycle/Self"})");
    EXPECT_EQ(LoadErrors("Cycle/Self"),
              "Cycle/Self.json:1:10: /base: cycle of base templates: Cycle/Self -> Cycle/Self");
    // A child built from its own file would nest without end, so it counts as a cycle too. The
    // pointer leads to the child's "template" key instead of a top-level "base".
    Write("Cycle/Child", R"({"children": [{"name": "Again", "template": "Cycle/Child"}]})");
    EXPECT_EQ(
        LoadErrors("Cycle/Child"),
        "Cycle/Child.json:1:45: /children/0/template: cycle of base templates: Cycle/Child -> Cycle/Child");
    Write("Tools/BadBase", R"({"base": "../Secret"})");
    EXPECT_EQ(LoadErrors("Tools/BadBase"),
              "Tools/BadBase.json:1:10: /base: expected a resource path, found \"../Secret\" "
              "(\"..\" would leave the assets root)");
    // A failed load leaves nothing behind under its path, or a later Load could hand out a
    // half-built template.
    EXPECT_FALSE(Resources::IsLoaded("Cycle/A"));
    EXPECT_FALSE(Resources::IsLoaded("Cycle/B"));
}

// An override without an id finds its component by type. Saw has two Knobs, so the loader refuses
// to choose instead of quietly changing the first.
TEST_F(Templates, AmbiguousOverrideOfARepeatedComponentNeedsAnId)
{
    Write("Tools/Saw", R"({"components": [{"type": "Knob", "id": "a"}, {"type": "Knob", "id": "b"}]})");
    Write("Tools/Variant", R"({"base": "Tools/Saw", "components": [{"type": "Knob", "value": 5}]})");
    EXPECT_EQ(LoadErrors("Tools/Variant"), "Tools/Variant.json:1:47: /components/0/type: the base has "
                                           "several Knob components: add an \"id\" to say which");
    // Within one file, a repeated type is simply two components.
    Write("Tools/Two", R"({"components": [{"type": "Knob", "value": 1}, {"type": "Knob", "value": 2}]})");
    EXPECT_EQ(Instantiate("Tools/Two")->GetComponents<Knob>().size(), 2u);
}

TEST_F(Templates, TheWronglyTypedFieldMessageNamesFileLineColumnPointerAndExpectation)
{
    std::string text = "{\n  \"components\": [\n    {\"type\": \"Knob\"},\n    {\"type\": \"Knob\"},\n    "
                       "{\"type\": \"Knob\"},\n"
                       "    {\n      \"type\": \"Everything\",\n";
    for (int line = 8; line < 42; ++line)
        text += "\n";
    text += "       \"speed\": \"fast\"\n    }\n  ]\n}\n";
    Write("Tools/Saw", text);
    LogCapture log;
    EXPECT_EQ(Instantiate("Tools/Saw"), nullptr);
    EXPECT_TRUE(log.Contains("Tools/Saw.json:42:17: /components/3/speed: expected a number, found a string"))
        << log.Dump();
    // A failed Instantiate leaves no object in the scene, not even an empty root.
    EXPECT_EQ(scene->RootCount(), 0);
}

TEST_F(Templates, UnknownFieldIsAWarningAndTheTemplateStillLoads)
{
    Write("Tools/Saw", R"({"components": [{"type": "Knob", "valeu": 3, "value": 2}], "colour": 1})");
    DataReport report;
    auto t = Resources::Load("Tools/Saw", report);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(report.Warnings().size(), 2u);
    // Column 34 is where the key "valeu" starts: an unknown field is reported at its name, a value
    // of the wrong type at the value.
    EXPECT_EQ(report.Warnings()[0].ToString(),
              "Tools/Saw.json:1:34: /components/0/valeu: unknown field \"valeu\" of Knob");
    EXPECT_EQ(report.Warnings()[1].pointer, "/colour");
    EXPECT_FLOAT_EQ(Instantiate(*t)->GetComponent<Knob>()->value, 2.f);
}

TEST_F(Templates, BrokenFilesAreReportedAndTheCallerGetsNone)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    // Each text is a single line, so the positions differ only in the column. Errors about the
    // root value or the JSON syntax have no pointer: [1, 2] fails at 1:1 with the message right
    // behind. In the file that breaks off, the column is one past its 46 characters.
    const Case cases[] = {
        {R"({"components": [{"type": "Sawz"}]})",
         "Tools/Saw.json:1:26: /components/0/type: unknown component type \"Sawz\""},
        {R"({"components": [{"type": "Tuning"}]})",
         "Tools/Saw.json:1:26: /components/0/type: \"Tuning\" is not a component type"},
        {R"({"components": [{"type": "Transform"}]})",
         "Tools/Saw.json:1:26: /components/0/type: the transform is set with \"transform\", not as a "
         "component"},
        {R"({"components": [{"value": 1}]})",
         "Tools/Saw.json:1:17: /components/0: expected \"type\" naming the component"},
        {R"({"components": {}})",
         "Tools/Saw.json:1:16: /components: expected an array of components, found an object"},
        {R"({"children": [3]})", "Tools/Saw.json:1:15: /children/0: expected a child object, found a number"},
        {R"({"layer": 32})",
         "Tools/Saw.json:1:11: /layer: expected a layer number (0 to 31) or layer name, found 32"},
        {R"({"layer": "Nowhere"})",
         "Tools/Saw.json:1:11: /layer: expected a layer number (0 to 31) or layer name, found \"Nowhere\""},
        {R"({"active": "yes"})", "Tools/Saw.json:1:12: /active: expected a boolean, found a string"},
        {R"({"transform": {"position": [1, 2]}})",
         "Tools/Saw.json:1:28: /transform/position: expected an array of 3 numbers, found 2 elements"},
        {R"({"type": "TestPreset"})",
         "Tools/Saw.json:1:10: /type: expected a template, found a data asset (it has a \"type\")"},
        {R"([1, 2])", "Tools/Saw.json:1:1: expected a template object, found an array"},
        {R"({"components": [{"type": "Knob", "value": 1}, )",
         "Tools/Saw.json:1:47: expected a value, found the end of the text"},
        {"{\"name\": \"Saw\xFF\"}", "Tools/Saw.json:1:14: expected valid UTF-8, found byte 0xFF"},
    };
    for (const Case& c : cases)
    {
        Write("Tools/Saw", c.text);
        EXPECT_EQ(LoadErrors("Tools/Saw"), c.error) << c.text;
        // The capture starts after LoadErrors, so the error counted below comes from Instantiate's
        // own attempt. Instantiate is given no report and has to log what went wrong.
        LogCapture log;
        EXPECT_EQ(Instantiate("Tools/Saw"), nullptr);
        EXPECT_GE(log.Count(Severity::Error, "Tools/Saw.json"), 1) << log.Dump();
    }
    EXPECT_EQ(scene->RootCount(), 0);
}

struct FieldCase
{
    // Also starts the test's name, so it has to be letters, digits or underscores. It must not
    // occur earlier in the line, in "type" or "Everything", because the search for the column
    // begins at its first occurrence.
    const char* key;
    const char* value;
    const char* at; // where in the line the error points (default: the value)
    // Relative to the component: "v3/1" is checked as /components/0/v3/1.
    const char* pointer;
    const char* message;
};
// gtest finds this through the argument's namespace, so it has to stay beside FieldCase. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const FieldCase& aCase, std::ostream* aOut)
{
    *aOut << aCase.key << ": " << aCase.value;
}

// Templates is a plain fixture already, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second ::testing::Test base.
class FieldErrors : public Templates, public ::testing::WithParamInterface<FieldCase>
{
};

TEST_P(FieldErrors, SayWhatWasExpectedWhereItWasFound)
{
    const FieldCase& c = GetParam();
    // The reference cases need assets that exist: Presets/Other loads, but its type does not fit
    // the preset field.
    Write("Parts/Bolt", R"({"name": "Bolt"})");
    Write("Presets/Other", R"({"type": "OtherAsset", "x": 1})");
    const std::string line =
        std::string("    {\"type\": \"Everything\", \"") + c.key + "\": " + c.value + "}";
    Write("Tools/Saw",
          "{\n  \"components\": [\n" + line + "\n  ],\n  \"children\": [{\"name\": \"Child\"}]\n}");
    const std::string at = c.at ? c.at : c.value;
    // The search starts at the key so that text before it cannot match, and + 1 turns the index
    // into a column. For speed with "fast" the value is at index 36, hence column 37; for v3 with
    // [1, "2", 3] the inner "2" is at column 38.
    const std::size_t column = line.find(at, line.find(c.key)) + 1;
    const std::string errors = LoadErrors("Tools/Saw");
    // Problems inside a referred file come first, reported at that file; the reference's own error is last.
    EXPECT_EQ(errors.substr(errors.rfind('\n') + 1), "Tools/Saw.json:3:" + std::to_string(column) +
                                                         ": /components/0/" + c.pointer + ": " + c.message)
        << errors;
}

// A null third entry puts the error at the start of the value. Wrong types inside a value point at
// the inner part, such as 1.5 in tuning/steps, but a "ref" path that leads nowhere points at the
// whole reference object. The index goes into the test's name because keys repeat and gtest needs
// unique names.
INSTANTIATE_TEST_SUITE_P(
    Table, FieldErrors,
    ::testing::Values(
        FieldCase{"count", "2.5", nullptr, "count", "expected an integer, found 2.5"},
        FieldCase{"count", "3000000000", nullptr, "count",
                  "expected an integer from -2147483648 to 2147483647, found 3000000000"},
        FieldCase{"count", "-1e300", nullptr, "count",
                  "expected an integer from -2147483648 to 2147483647, found -1e+300"},
        FieldCase{"count", "\"7\"", nullptr, "count", "expected an integer, found a string"},
        FieldCase{"speed", "\"fast\"", nullptr, "speed", "expected a number, found a string"},
        FieldCase{"speed", "1e39", nullptr, "speed",
                  "expected a number within the range of a float, found 1e+39"},
        FieldCase{"on", "1", nullptr, "on", "expected a boolean, found a number"},
        FieldCase{"label", "null", nullptr, "label", "expected a string, found null"},
        FieldCase{"v2", "{\"x\": 1}", nullptr, "v2", "expected an array of 2 numbers, found an object"},
        FieldCase{"v3", "[1, 2]", nullptr, "v3", "expected an array of 3 numbers, found 2 elements"},
        FieldCase{"v3", "[1, \"2\", 3]", "\"2\"", "v3/1", "expected a number, found a string"},
        FieldCase{"rotation", "[0, 0, 0, 0]", nullptr, "rotation",
                  "expected a rotation, found a quaternion of length 0"},
        FieldCase{"rotation", "[1, 2]", nullptr, "rotation",
                  "expected an array of 3 Euler angles or 4 quaternion numbers, found 2 elements"},
        FieldCase{"color", "\"#ff00\"", nullptr, "color",
                  "expected a colour (\"#rrggbb[aa]\" or an array of 3 or 4 numbers), found \"#ff00\""},
        FieldCase{"color", "\"#gg0000\"", nullptr, "color",
                  "expected a colour (\"#rrggbb[aa]\" or an array of 3 or 4 numbers), found \"#gg0000\""},
        FieldCase{"color", "[1, 0]", nullptr, "color",
                  "expected a colour (\"#rrggbb[aa]\" or an array of 3 or 4 numbers), found 2 elements"},
        FieldCase{"mode", "\"Medium\"", nullptr, "mode",
                  "expected one of Slow, Fast, Ludicrous, found \"Medium\""},
        FieldCase{"mode", "1", nullptr, "mode",
                  "expected an enumeration name (one of Slow, Fast, Ludicrous), found a number"},
        FieldCase{"tuning", "[]", nullptr, "tuning", "expected an object (Tuning), found an array"},
        FieldCase{"tuning", "{\"steps\": 1.5}", "1.5", "tuning/steps", "expected an integer, found 1.5"},
        FieldCase{"ints", "{}", nullptr, "ints", "expected an array, found an object"},
        FieldCase{"ints", "[1, true]", "true", "ints/1", "expected an integer, found a boolean"},
        FieldCase{"tunings", "[{\"gain\": true}]", "true", "tunings/0/gain",
                  "expected a number, found a boolean"},
        FieldCase{"knob", "\"Child\"", nullptr, "knob",
                  "expected a reference ({\"ref\": path} or null), found a string"},
        FieldCase{"knob", "{\"ref\": 3}", "3", "knob/ref", "expected a path string, found a number"},
        FieldCase{"knob", "{\"ref\": \"Nope\"}", nullptr, "knob", "no object \"Nope\" in this template"},
        FieldCase{"knob", "{\"ref\": \"Child/Deeper\"}", nullptr, "knob",
                  "no object \"Child/Deeper\" in this template (\"Child\" has no child \"Deeper\")"},
        FieldCase{"knob", "{\"ref\": \"a//b\"}", nullptr, "knob",
                  "expected a path of child names separated by '/', found \"a//b\""},
        FieldCase{"knob", "{\"ref\": \"Child\"}", nullptr, "knob", "\"Child\" (Child) has no Knob component"},
        FieldCase{"knob", "{\"ref\": \".\", \"component\": \"Everything\"}", nullptr, "knob",
                  "this field holds a Knob; Everything is not one"},
        FieldCase{"knob", "{\"ref\": \".\", \"component\": \"Nope\"}", "\"Nope\"", "knob/component",
                  "expected a component type, found \"Nope\" (not registered)"},
        FieldCase{"target", "{\"ref\": \".\", \"component\": \"Knob\"}", "\"Knob\"", "target/component",
                  "this field holds a GameObject; leave out \"component\""},
        FieldCase{"prefab", "\"Parts/Bolt\"", nullptr, "prefab",
                  "expected an asset reference ({\"asset\": path} or null), found a string"},
        FieldCase{"prefab", "{\"asset\": \"../x\"}", "\"../x\"", "prefab/asset",
                  "expected a resource path, found \"../x\" (\"..\" would leave the assets root)"},
        FieldCase{"prefab", "{\"asset\": \"Parts/Missing\"}", "\"Parts/Missing\"", "prefab/asset",
                  "cannot load the asset \"Parts/Missing\": template \"Parts/Missing\" not found"},
        FieldCase{"preset", "{\"asset\": \"Presets/Other\"}", "\"Presets/Other\"", "preset/asset",
                  "cannot load the asset \"Presets/Other\": \"Presets/Other\" is an asset of type "
                  "OtherAsset, not TestPreset"}),
    [](const ::testing::TestParamInfo<FieldCase>& aInfo)
    { return aInfo.param.key + std::to_string(aInfo.index); });

TEST_F(Templates, NestingAtEveryLimitAtOnceStaysOnTheStackAndIsRefused)
{
    // 40 files, each 30 levels of children deep with the next one as the innermost child's base: the
    // loader descends 32 files (960 levels of objects) before the chain limit stops it, then unwinds.
    constexpr int files = 40;
    // File i is the base for the innermost child of file i - 1, and the last file ends in an empty
    // object, so the chain from Deep/0 to Deep/39 has no cycle.
    for (int i = 0; i < files; ++i)
    {
        std::string node = i + 1 < files ? R"({"base": "Deep/)" + std::to_string(i + 1) + "\"}" : "{}";
        // The text grows from the inside out: a pass wraps what is there in one more object, and
        // the last wrapper is the root of the file.
        for (int level = 0; level < 30; ++level)
            node =
                R"({"name": "L", "components": [{"type": "Knob", "value": 1}], "children": [)" + node + "]}";
        Write("Deep/" + std::to_string(i), node);
    }
    DataReport report;
    EXPECT_EQ(Resources::Load("Deep/0", report), nullptr);
    EXPECT_FALSE(report.Ok());
    // The deepest file reached reports first, and the outer ones follow while unwinding. The
    // search begins at "/base:" because the pointer before it runs through 30 levels of
    // /children/0.
    EXPECT_NE(report.FirstError().find("/base: expected base templates at most 32 deep, found Deep/0 -> "),
              std::string::npos)
        << report.FirstError();
    // The last two fit the limits, and load.
    EXPECT_NE(Resources::Load("Deep/" + std::to_string(files - 2)), nullptr);
}
