/*
 * Compiles JSON into a Template in two passes. The first builds the node tree: MakeNode copies the
 * base's tree if there is one, and ApplyNode lays the entry's own keys over it, recursing through
 * the children. The second, run only if the first reported no error, numbers the objects into a
 * flat plan and turns reference paths into plan indices. One LoadContext carries the report, the
 * budget and the deepest level through the first pass, along with one JSON pointer string that is
 * extended and cut back on the way. Most errors don't stop the walk, so one load can report
 * several, and the entry points compare error counts to decide whether to return null.
 */
#include "platform/data/TemplateLoader.h"

#include "platform/data/DataLimits.h"
#include "platform/data/FieldCompiler.h"
#include "platform/data/JsonPointer.h"
#include "platform/data/JsonReader.h"
#include "platform/data/LayerNames.h"
#include "platform/data/Resources.h"
#include "platform/data/Template.h"
#include "platform/data/TemplateNode.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <unordered_map>

namespace Anvil
{
namespace
{
// Passed by reference through the whole walk, so what one child takes from the budget is gone for
// its siblings. The report is borrowed from the caller and has to outlive the compile.
struct LoadContext
{
    std::shared_ptr<const std::string> file;
    DataReport* report = nullptr;
    bool scene = false;
    LoadBudget budget;
    int deepest = 0; // the deepest object level built so far

    void Error(const JsonValue& aAt, const std::string& aPointer, std::string aMessage) const
    {
        report->Error(DataError{*file, aAt.Line(), aAt.Column(), aPointer, std::move(aMessage)});
    }
    void Expected(const JsonValue& aAt, const std::string& aPointer, std::string_view aWhat) const
    {
        Error(aAt, aPointer, "expected " + std::string(aWhat) + ", found " + JsonTypeName(aAt.Type()));
    }
    void Warning(const JsonMember& aAt, const std::string& aPointer, std::string aMessage) const
    {
        report->Warning(DataError{*file, static_cast<int>(aAt.line), static_cast<int>(aAt.column), aPointer,
                                  std::move(aMessage)});
    }
    // The field compiler gets a pointer to this same budget, so the result must not outlive this
    // context.
    FieldCompiler::Context Fields(int aDepth) { return {file, report, true, aDepth, &budget}; }

    // Counts aObjects more objects and aValues more values; the first overrun is reported at aAt.
    bool Take(std::size_t aObjects, std::size_t aValues, const JsonValue& aAt, const std::string& aPointer)
    {
        // After the first overrun each later request is refused without a message, so the report
        // holds one error for it and not one per remaining object.
        if (budget.overrun) return false;
        const LoadBudget before = budget;
        if (budget.TakeObjects(aObjects) && budget.TakeValues(aValues)) return true;
        // TakeObjects may have succeeded before TakeValues failed; going back to the copy leaves
        // no half-counted request behind.
        budget = before;
        budget.overrun = true;
        Error(aAt, aPointer,
              "expected at most " + std::to_string(DataLimits::MaxObjects) + " objects and " +
                  std::to_string(DataLimits::MaxValues) + " values in one file (its bases included)");
        return false;
    }
};

// Declared ahead because the calls form a loop: MakeNode, ApplyNode, ApplyChildren and back to
// MakeNode.
void MakeNode(const JsonValue& aJson, std::string& aPointer, int aDepth, LoadContext& aCtx,
              TemplateNode& aOut);

// Returns the template a node starts from, or null if it can't be used. The cheap checks come
// first, and the cycle and depth checks have to come before Resources::Load, which compiles the
// base and may come back here for the base's own base.
std::shared_ptr<const Template> LoadBase(const JsonValue& aValue, const std::string& aPointer,
                                         LoadContext& aCtx)
{
    if (!aValue.IsString())
    {
        aCtx.Expected(aValue, aPointer, "a resource path string");
        return nullptr;
    }
    ResourcePath path;
    std::string why;
    if (!ResourcePath::Make(aValue.AsString(), path, &why))
    {
        aCtx.Error(aValue, aPointer,
                   "expected a resource path, found " + QuoteExcerpt(aValue.AsString()) + " (" + why + ")");
        return nullptr;
    }
    // A template that names itself, directly or through others, is still loading at this point;
    // without this check the loads would nest until the depth limit and be reported as too deep
    // instead of as a cycle.
    if (Resources::IsLoading(path))
    {
        aCtx.Error(aValue, aPointer, "cycle of base templates: " + Resources::LoadingChain(path));
        return nullptr;
    }
    if (Resources::LoadDepth() >= DataLimits::MaxLoadDepth)
    {
        aCtx.Error(aValue, aPointer,
                   "expected base templates at most " + std::to_string(DataLimits::MaxLoadDepth) +
                       " deep, found " + Resources::LoadingChain(path));
        return nullptr;
    }
    // The base's problems are collected apart from this file's, then merged together with the
    // place that named the base.
    DataReport nested;
    auto base = Resources::Load(path, nested);
    FieldCompiler::Context fc = aCtx.Fields(0);
    FieldCompiler::MergeNested(fc, aValue, aPointer, nested,
                               base ? std::string() : "base template \"" + path.Str() + "\" failed to load");
    // A base that loaded can still be refused here, so callers can't take null to mean that the
    // load itself failed.
    return base && FieldCompiler::WithinLoadDepth(fc, aValue, aPointer, path) ? base : nullptr;
}

// Writes aOut only on success, so a bad value leaves the vector that came from the base or the
// default.
bool ReadVector3(const JsonValue& aJson, const std::string& aPointer, LoadContext& aCtx, Vector3& aOut)
{
    static const FieldType type = FieldTraits<Vector3>::Make();
    FieldCompiler::Context fc = aCtx.Fields(0);
    ValueSetter v;
    if (!FieldCompiler::CompileValue(type, aJson, aPointer, fc, v)) return false;
    aOut = std::get<Vector3>(v.plain);
    return true;
}

// Only the keys that are present overwrite the node, so an entry that gives just "position" keeps
// the rotation and scale of its base.
void ApplyTransform(TemplateNode& aNode, const JsonValue& aJson, std::string& aPointer, LoadContext& aCtx)
{
    if (!aJson.IsObject())
    {
        aCtx.Expected(aJson, aPointer, "an object with \"position\", \"rotation\" and \"scale\"");
        return;
    }
    static const FieldType rotationType = FieldTraits<Quaternion>::Make();
    const std::size_t mark = aPointer.size();
    for (const JsonMember& m : aJson.Members())
    {
        // Cuts off the previous key before the next is added: "/transform/position" goes back to
        // "/transform" and becomes "/transform/scale". The members share one string this way
        // instead of each building its own.
        aPointer.resize(mark);
        JsonPointer::Append(aPointer, m.key);
        if (m.key == "position")
            ReadVector3(m.value, aPointer, aCtx, aNode.position);
        else if (m.key == "scale")
            ReadVector3(m.value, aPointer, aCtx, aNode.scale);
        else if (m.key == "rotation")
        {
            FieldCompiler::Context fc = aCtx.Fields(0);
            ValueSetter v;
            if (FieldCompiler::CompileValue(rotationType, m.value, aPointer, fc, v))
                aNode.rotation = std::get<Quaternion>(v.plain);
        }
        else
            aCtx.Warning(m, aPointer,
                         "unknown key " + QuoteExcerpt(m.key) +
                             " in a transform (position, rotation, scale)");
    }
    aPointer.resize(mark);
}

// Calls aFn(entry, i) for each object in the array aJson, with aPointer naming the entry;
// reports a non-array and each non-object entry (aEntryWhat says what was expected).
template <typename Fn>
void ForEachObjectEntry(const JsonValue& aJson, std::string& aPointer, const char* aArrayWhat,
                        const char* aEntryWhat, LoadContext& aCtx, Fn&& aFn)
{
    if (!aJson.IsArray())
    {
        aCtx.Expected(aJson, aPointer, aArrayWhat);
        return;
    }
    const std::size_t mark = aPointer.size();
    for (std::size_t i = 0; i < aJson.Size(); ++i)
    {
        // Cutting back at the start of each turn also covers turns in which aFn returned early. An
        // array at "/children" gives its entries "/children/0", "/children/1" and so on.
        aPointer.resize(mark);
        JsonPointer::Append(aPointer, i);
        const JsonValue& entry = aJson.Items()[i];
        if (!entry.IsObject())
            aCtx.Expected(entry, aPointer, aEntryWhat);
        else
            aFn(entry);
    }
    aPointer.resize(mark);
}

// Merges an array of components into the node: an entry that matches a component of the base
// changes it in place, any other is appended. An entry with an error in its type or id is skipped
// whole, and the following entries are still checked.
void ApplyComponents(TemplateNode& aNode, const JsonValue& aJson, std::string& aPointer, int aDepth,
                     LoadContext& aCtx)
{
    // Overrides match only what the base brought, not components listed earlier in this file.
    const std::size_t baseCount = aNode.components.size();
    ForEachObjectEntry(
        aJson, aPointer, "an array of components", "a component object ({\"type\": name, ...fields})", aCtx,
        [&](const JsonValue& entry)
        {
            const JsonValue* typeValue = entry.Find("type");
            if (!typeValue)
            {
                aCtx.Error(entry, aPointer, "expected \"type\" naming the component");
                return;
            }
            const std::string typePointer = JsonPointer::Join(aPointer, "type");
            if (!typeValue->IsString())
            {
                aCtx.Expected(*typeValue, typePointer, "a component type name");
                return;
            }
            const std::string typeName(typeValue->AsString());
            const TypeInfo* info = TypeRegistry::Find(typeName);
            // Tested before the unknown-type check, so the name gets this message even if the
            // registry doesn't know it. Comparing the type as well catches a transform registered
            // under another name.
            if (typeName == "Transform" || (info && info->type == typeid(Transform)))
            {
                aCtx.Error(*typeValue, typePointer,
                           "the transform is set with \"transform\", not as a component");
                return;
            }
            if (!info)
            {
                aCtx.Error(*typeValue, typePointer, "unknown component type " + QuoteExcerpt(typeName));
                return;
            }
            if (!info->isComponent)
            {
                aCtx.Error(*typeValue, typePointer, QuoteExcerpt(typeName) + " is not a component type");
                return;
            }
            if (!info->addComponent)
            {
                aCtx.Error(*typeValue, typePointer,
                           QuoteExcerpt(typeName) + " cannot be added (abstract, or no default constructor)");
                return;
            }
            std::string id;
            // Kept apart from the id's text, because an entry without an id matches a base
            // component of its type whatever that one's id is, while a given id, even an empty
            // one, must be equal.
            bool hasId = false;
            if (const JsonValue* idValue = entry.Find("id"))
            {
                if (!idValue->IsString())
                {
                    aCtx.Expected(*idValue, JsonPointer::Join(aPointer, "id"), "a string");
                    return;
                }
                id = idValue->AsString();
                hasId = true;
            }
            const JsonValue* enabled = entry.Find("enabled");
            if (enabled && !enabled->IsBool())
            {
                aCtx.Expected(*enabled, JsonPointer::Join(aPointer, "enabled"), "a boolean");
                // Dropped after the report so that the rest of the entry is still compiled and its
                // errors show up in the same load.
                enabled = nullptr;
            }

            // baseCount stands for "no match". If the base has types A, B, A, an entry of type A
            // without an id counts two matches and is refused below; with the id of the last one
            // it finds index 2. Types must be identical here, a derived type doesn't match.
            std::size_t match = baseCount;
            int matches = 0;
            for (std::size_t k = 0; k < baseCount; ++k)
                if (aNode.components[k].type == info && (!hasId || aNode.components[k].id == id))
                    if (matches++ == 0) match = k;
            if (!hasId && matches > 1)
            {
                aCtx.Error(*typeValue, typePointer,
                           "the base has several " + typeName + " components: add an \"id\" to say which");
                return;
            }
            // Nothing in the base to change, so the entry adds a component. Two entries of one
            // type that both miss the base give two components.
            if (match == baseCount)
            {
                ComponentNode& c = aNode.components.emplace_back();
                c.type = info;
                c.id = id;
                c.where = FieldCompiler::Where(aCtx.Fields(aDepth), entry, aPointer);
                match = aNode.components.size() - 1;
            }
            // Taken only now, since emplace_back above may have moved the components in memory.
            ComponentNode& target = aNode.components[match];
            if (enabled) target.enabled = enabled->AsBool();
            FieldCompiler::Context fc = aCtx.Fields(aDepth);
            // For a matched component target.fields already holds the setters of the base. The
            // three listed keys belong to the entry itself and were read above.
            FieldCompiler::CompileFields(*info, entry, {"type", "id", "enabled"}, aPointer, fc,
                                         target.fields);
        });
}

// "base" wins when both keys are present. aKey says "template" when neither is, so it means
// something only if the result isn't null.
const JsonValue* BaseOf(const JsonValue& aJson, std::string& aKey)
{
    const JsonValue* base = aJson.Find("base");
    aKey = "base";
    if (!base)
    {
        base = aJson.Find("template");
        aKey = "template";
    }
    return base;
}

void ApplyNode(TemplateNode& aNode, const JsonValue& aJson, std::string& aPointer, int aDepth,
               LoadContext& aCtx);

// An entry without a base of its own that carries the name of a child from the base overrides that
// child; any other entry becomes a new child.
void ApplyChildren(TemplateNode& aNode, const JsonValue& aJson, std::string& aPointer, int aDepth,
                   LoadContext& aCtx)
{
    const std::size_t baseCount = aNode.children.size();
    bool full = false;
    ForEachObjectEntry(aJson, aPointer, "an array of child objects", "a child object", aCtx,
                       [&](const JsonValue& entry)
                       {
                           std::string key;
                           // As with components, baseCount means "no match", and children added by
                           // earlier entries of this array are not candidates. If the base has
                           // several children of the same name, the first one is changed.
                           std::size_t match = baseCount;
                           const JsonValue* name = entry.Find("name");
                           if (!BaseOf(entry, key) && name && name->IsString())
                               for (std::size_t k = 0; k < baseCount; ++k)
                                   if (aNode.children[k].name == name->AsString())
                                   {
                                       match = k;
                                       break;
                                   }
                           if (match < baseCount)
                               ApplyNode(aNode.children[match], entry, aPointer, aDepth + 1, aCtx);
                           else if (aNode.children.size() >= DataLimits::MaxChildren)
                           {
                               // One message per array is enough: the remaining new entries are
                               // skipped, while later entries that override a child of the base
                               // are still applied.
                               if (!full)
                                   aCtx.Error(entry, aPointer,
                                              "expected at most " + std::to_string(DataLimits::MaxChildren) +
                                                  " children of one object (its base's included)");
                               full = true;
                           }
                           else
                           {
                               // Built apart and then moved in. It's added even if MakeNode gave
                               // up early, which does no harm because an error has been reported
                               // by then and the compile ends in null.
                               TemplateNode child;
                               MakeNode(entry, aPointer, aDepth + 1, aCtx, child);
                               aNode.children.push_back(std::move(child));
                           }
                       });
}

// Lays the keys of one JSON object over a node that already holds its base or the defaults. A key
// that is absent or has a wrong value leaves the node's value as it was.
void ApplyNode(TemplateNode& aNode, const JsonValue& aJson, std::string& aPointer, int aDepth,
               LoadContext& aCtx)
{
    if (!aJson.IsObject())
    {
        aCtx.Expected(aJson, aPointer, "an object");
        return;
    }
    // A node copied from a base now points at the entry that overrides it, even if that entry
    // changes little.
    aNode.where = FieldCompiler::Where(aCtx.Fields(aDepth), aJson, aPointer);
    const std::size_t mark = aPointer.size();
    for (const JsonMember& m : aJson.Members())
    {
        aPointer.resize(mark);
        JsonPointer::Append(aPointer, m.key);
        const JsonValue& v = m.value;
        if (m.key == "base" || m.key == "template") continue; // the caller started from it
        if (m.key == "name" || m.key == "tag")
        {
            if (!v.IsString())
                aCtx.Expected(v, aPointer, "a string");
            else
                (m.key == "name" ? aNode.name : aNode.tag) = v.AsString();
        }
        else if (m.key == "layer")
        {
            // The range is tested on the full integer before the cast to int narrows it. A name is
            // accepted only if NameToLayer finds it, which it shows by a result of 0 or more.
            if (v.IsInt() && v.AsInt() >= 0 && v.AsInt() < LayerNames::Count)
                aNode.layer = static_cast<int>(v.AsInt());
            else if (v.IsString() && LayerNames::NameToLayer(v.AsString()) >= 0)
                aNode.layer = LayerNames::NameToLayer(v.AsString());
            else
                aCtx.Error(v, aPointer,
                           "expected a layer number (0 to 31) or layer name, found " +
                               (v.IsString() ? QuoteExcerpt(v.AsString()) : FieldCompiler::Found(v)));
        }
        else if (m.key == "active")
        {
            if (!v.IsBool())
                aCtx.Expected(v, aPointer, "a boolean");
            else
                aNode.active = v.AsBool();
        }
        else if (m.key == "transform")
            ApplyTransform(aNode, v, aPointer, aCtx);
        else if (m.key == "components")
            ApplyComponents(aNode, v, aPointer, aDepth, aCtx);
        else if (m.key == "children")
            ApplyChildren(aNode, v, aPointer, aDepth, aCtx);
        else
            aCtx.Warning(m, aPointer,
                         "unknown key " + QuoteExcerpt(m.key) +
                             " (name, tag, layer, active, transform, components, children, base)");
    }
    aPointer.resize(mark);
}

// Fills aOut from the base, if any, and then from aJson. Each early return leaves aOut unfinished,
// but only after an error has been reported, here or at the first overrun of the budget.
void MakeNode(const JsonValue& aJson, std::string& aPointer, int aDepth, LoadContext& aCtx,
              TemplateNode& aOut)
{
    // Tested before anything is built, which also bounds the recursion through nested children.
    if (aDepth > DataLimits::MaxObjectDepth)
    {
        aCtx.Error(aJson, aPointer,
                   "expected at most " + std::to_string(DataLimits::MaxObjectDepth) +
                       " levels of children (bases included)");
        return;
    }
    std::string key;
    // Becomes the deepest level this node reaches with its base: a node at level 3 whose base is 4
    // levels deep reaches 7. New children given in this file are measured by their own call.
    int depth = aDepth;
    if (const JsonValue* base = BaseOf(aJson, key))
    {
        const std::string basePointer = JsonPointer::Join(aPointer, key);
        // Reported, but the walk goes on with "base" so that other errors in the entry are found
        // too.
        if (aJson.Find("base") && aJson.Find("template"))
            aCtx.Error(*aJson.Find("template"), JsonPointer::Join(aPointer, "template"),
                       "expected either \"base\" or \"template\", not both");
        if (auto t = LoadBase(*base, basePointer, aCtx))
        {
            depth += t->Depth();
            if (depth > DataLimits::MaxObjectDepth)
            {
                aCtx.Error(*base, basePointer,
                           "expected at most " + std::to_string(DataLimits::MaxObjectDepth) +
                               " levels of children (bases included); this base adds " +
                               std::to_string(t->Depth()) + " at level " + std::to_string(aDepth));
                return;
            }
            // Counted before the copy, so a base used a thousand times is refused, not copied.
            if (!aCtx.Take(t->ObjectCount(), t->ValueCount(), *base, basePointer)) return;
            // A full copy, because the loaded template is const and may be shared, while the
            // overrides below change the nodes.
            aOut = t->Root();
        }
        else if (!aCtx.Take(1, 0, aJson, aPointer))
            return;
    }
    else if (!aCtx.Take(1, 0, aJson, aPointer))
        return;
    // Ends up as the template's Depth(), which is what the sum above reads when another file uses
    // that template as its base.
    aCtx.deepest = std::max(aCtx.deepest, depth);
    ApplyNode(aOut, aJson, aPointer, aDepth, aCtx);
}

// Plan and references -------------------------------------------------------------------------

struct PlanBuilder
{
    LoadContext& ctx;
    TemplateNode& root;
    TemplatePlan& plan;
    bool scene;
    // Keyed by the address of a node, and the plan stores the same addresses. The tree must
    // therefore not gain, lose or move nodes once Number has run.
    std::unordered_map<const TemplateNode*, int> index;
    // The chain from the root down to the node being resolved, with that node last.
    std::vector<const TemplateNode*> ancestors;

    // A setter inherited from a base carries its own file, so the message names that one; the file
    // being compiled is the fallback.
    void Error(const SourceLocation& aWhere, std::string aMessage) const
    {
        ctx.report->Error(DataError{aWhere.file ? *aWhere.file : *ctx.file, aWhere.line, aWhere.column,
                                    aWhere.pointer, std::move(aMessage)});
    }

    // Numbers a node before its children, so a parent's index is lower than its children's.
    // TemplateBuilder depends on this when it looks up the parent of the object it creates.
    void Number(const TemplateNode& aNode, int aParent)
    {
        int self = aParent;
        // The root of a scene only groups the objects and gets no number. Its children are handed
        // aParent, which is -1, and so become roots themselves.
        if (!(scene && &aNode == &root))
        {
            self = static_cast<int>(plan.objects.size());
            // The component count before this node's own are added is its first slot. Objects with
            // 2, 0 and 3 components start at 0, 2 and 2, and the total is 5.
            plan.objects.push_back({&aNode, aParent, static_cast<std::uint32_t>(plan.componentCount)});
            plan.componentCount += aNode.components.size();
            index[&aNode] = self;
        }
        for (const TemplateNode& child : aNode.children)
            Number(child, self);
    }

    // Visits the setters of the whole tree while ancestors mirrors the path to the current node;
    // each push needs its pop, or references in later siblings would count from the wrong node.
    void Resolve(TemplateNode& aNode)
    {
        ancestors.push_back(&aNode);
        for (ComponentNode& c : aNode.components)
            for (FieldSetter& f : c.fields)
                ResolveValue(f.value);
        for (TemplateNode& child : aNode.children)
            Resolve(child);
        ancestors.pop_back();
    }

    // References can sit inside records and lists, to any depth, so those are searched too. The
    // other kinds hold none.
    void ResolveValue(ValueSetter& aSetter)
    {
        switch (aSetter.kind)
        {
        case SetterKind::ObjectRef:
            if (!aSetter.refNull) ResolveRef(aSetter);
            break;
        case SetterKind::Record:
            for (FieldSetter& f : aSetter.fields)
                ResolveValue(f.value);
            break;
        case SetterKind::List:
            for (ValueSetter& e : aSetter.elements)
                ResolveValue(e);
            break;
        default:
            break;
        }
    }

    // Turns a path into a plan index and a slot. The path starts refUp levels above the node that
    // owns the field and goes down by child names; on an error the setter is left as it was.
    void ResolveRef(ValueSetter& aSetter)
    {
        if (aSetter.refUp < 0 || static_cast<std::size_t>(aSetter.refUp) >= ancestors.size())
        {
            Error(aSetter.where, "reference " + QuoteExcerpt(aSetter.refPath) + " has no root to start from");
            return;
        }
        // refUp counts back from the end. With three ancestors, 0 is the node itself, 1 its parent
        // and 2 the root; 3 was refused above.
        const TemplateNode* at = ancestors[ancestors.size() - 1 - static_cast<std::size_t>(aSetter.refUp)];
        const std::string& path = aSetter.refPath;
        // An empty path or "." means the starting node itself, so there is nothing to walk.
        if (!path.empty() && path != ".")
        {
            // With a slash at both ends, one search finds a bad segment at the start, in the
            // middle or at the end: "/a" becomes "//a/" and "a/.." becomes "/a/../".
            const std::string padded = "/" + path + "/";
            if (padded.find("//") != std::string::npos || padded.find("/./") != std::string::npos ||
                padded.find("/../") != std::string::npos)
            {
                Error(aSetter.where,
                      "expected a path of child names separated by '/', found " + QuoteExcerpt(path));
                return;
            }
            std::size_t pos = 0;
            // For "Arm/Hand" the first turn takes "Arm" and sets pos to 4, the second takes
            // "Hand", finds no further slash and ends. Among children of the same name the first
            // is taken.
            while (at)
            {
                const std::size_t slash = path.find('/', pos);
                const std::string_view seg = std::string_view(path).substr(
                    pos, slash == std::string::npos ? std::string::npos : slash - pos);
                const TemplateNode* next = nullptr;
                for (const TemplateNode& child : at->children)
                    if (child.name == seg)
                    {
                        next = &child;
                        break;
                    }
                if (!next)
                {
                    // The object where the search stopped is named only if it lies below the top;
                    // at the top the path alone says enough.
                    const bool sceneRoot = scene && at == &root;
                    Error(aSetter.where, "no object " + QuoteExcerpt(path) + " in this " +
                                             (scene ? "scene" : "template") +
                                             (sceneRoot || at == ancestors.front()
                                                  ? std::string()
                                                  : " (" + QuoteExcerpt(at->name) + " has no child " +
                                                        QuoteExcerpt(seg) + ")"));
                    return;
                }
                at = next;
                if (slash == std::string::npos) break;
                pos = slash + 1;
            }
        }
        // Has to come before index.at, which throws for a node without a number, and the root of a
        // scene has none.
        if (scene && at == &root)
        {
            Error(aSetter.where, "a reference in a scene starts with the name of a root object");
            return;
        }
        aSetter.refObject = index.at(at);
        aSetter.refSlot = PickSlot(aSetter, *at);
    }

    // Says which part of the target the field gets: the object, its transform, or the component at
    // the returned index. After an error the result doesn't matter, since Compile and CompileScene
    // then return null.
    int PickSlot(const ValueSetter& aSetter, const TemplateNode& aTarget) const
    {
        const FieldType& ft = *aSetter.type;
        // Null if the field's type isn't registered. The checks that need its name or its bases
        // are skipped then, and unless the reference names a component the builder has to probe
        // the object.
        const TypeInfo* fieldInfo = TypeRegistry::Find(ft.target);
        if (ft.target == typeid(GameObject)) return RefSlotGameObject;
        if (aSetter.refComponentIsTransform || ft.target == typeid(Transform))
        {
            if (fieldInfo && ft.target != typeid(Transform))
                Error(aSetter.where, "this field holds a " + fieldInfo->name + "; Transform is not one");
            return RefSlotTransform;
        }
        const TypeInfo* want = aSetter.refComponent;
        // The component named in the reference must be of the field's type or derived from it.
        if (want && fieldInfo && !want->IsA(*fieldInfo))
        {
            Error(aSetter.where, "this field holds a " + fieldInfo->name + "; " + want->name + " is not one");
            return RefSlotProbe;
        }
        // A named component is at least as narrow as the field's type, so it decides the choice
        // when there is one.
        const TypeInfo* pick = want ? want : fieldInfo;
        if (!pick) return RefSlotProbe;
        // The first component that is of the type or derived from it wins. The index counts within
        // this object; the builder adds the object's first slot.
        for (std::size_t k = 0; k < aTarget.components.size(); ++k)
            if (aTarget.components[k].type->IsA(*pick)) return static_cast<int>(k);
        Error(aSetter.where, QuoteExcerpt(aSetter.refPath.empty() ? std::string(".") : aSetter.refPath) +
                                 " (" + Excerpt(aTarget.name) + ") has no " + pick->name + " component");
        return RefSlotProbe;
    }
};

void BuildPlan(TemplateNode& aRoot, TemplatePlan& aPlan, LoadContext& aCtx)
{
    PlanBuilder b{aCtx, aRoot, aPlan, aCtx.scene, {}, {}};
    // The whole tree is numbered before any reference is resolved, because a reference may point
    // at a node that comes later in the tree.
    b.Number(aRoot, -1);
    b.Resolve(aRoot);
}

// The last segment of a path: "props/tree" gives "tree", and a path without a slash is returned
// whole.
std::string Stem(const std::string& aPath)
{
    const std::size_t slash = aPath.rfind('/');
    return slash == std::string::npos ? aPath : aPath.substr(slash + 1);
}
} // namespace

std::shared_ptr<Template> TemplateLoader::Compile(const JsonValue& aJson, const std::string& aFile,
                                                  const std::string& aPath, DataReport& aReport)
{
    LoadContext ctx{std::make_shared<const std::string>(aFile), &aReport, false, {}, 0};
    // The caller's report may already hold errors from elsewhere, so only an increase counts
    // against this template.
    const std::size_t errorsBefore = aReport.ErrorCount();
    if (!aJson.IsObject())
    {
        ctx.Expected(aJson, "", "a template object");
        return nullptr;
    }
    if (aJson.Find("type"))
    {
        ctx.Error(*aJson.Find("type"), "/type",
                  "expected a template, found a data asset (it has a \"type\")");
        return nullptr;
    }
    auto t = std::make_shared<Template>();
    std::string pointer;
    MakeNode(aJson, pointer, 0, ctx, *t->_root);
    // Without a name of its own the template is called after its path, even if MakeNode copied a
    // name from the base.
    if (!aJson.Find("name") && !aPath.empty()) t->_root->name = Stem(aPath);
    t->_name = t->_root->name;
    t->_path = aPath;
    // Kept for templates that use this one as their base: they charge the values to their own
    // budget and add the depth to their own level.
    t->_valueCount = ctx.budget.values;
    t->_depth = ctx.deepest;
    if (aReport.ErrorCount() == errorsBefore) BuildPlan(*t->_root, *t->_plan, ctx);
    // Tested a second time because BuildPlan reports references it can't resolve.
    if (aReport.ErrorCount() != errorsBefore) return nullptr;
    return t;
}

// Compiles a scene into a Template whose root node stands for the scene and holds its objects as
// children. That root takes no place in the plan, so the objects are created as roots.
std::shared_ptr<Template> TemplateLoader::CompileScene(const JsonValue& aJson, const std::string& aFile,
                                                       const std::string& aSceneName, DataReport& aReport)
{
    LoadContext ctx{std::make_shared<const std::string>(aFile), &aReport, true, {}, 0};
    const std::size_t errorsBefore = aReport.ErrorCount();
    if (!aJson.IsObject())
    {
        ctx.Expected(aJson, "", "a scene object ({\"name\": ..., \"objects\": [...]})");
        return nullptr;
    }
    auto t = std::make_shared<Template>();
    t->_scene = true;
    t->_path = aSceneName;
    t->_name = aSceneName;
    TemplateNode& root = *t->_root;
    root.where = FieldCompiler::Where(ctx.Fields(0), aJson, "");
    for (const JsonMember& m : aJson.Members())
    {
        std::string pointer = JsonPointer::Join("", m.key);
        if (m.key == "name")
        {
            if (m.value.IsString())
                t->_name = m.value.AsString();
            else
                ctx.Expected(m.value, pointer, "a string");
        }
        else if (m.key == "objects")
        {
            if (!m.value.IsArray())
            {
                ctx.Expected(m.value, pointer, "an array of objects");
                continue;
            }
            for (std::size_t i = 0; i < m.value.Size(); ++i)
            {
                std::string p = JsonPointer::Join(pointer, i);
                const JsonValue& entry = m.value.Items()[i];
                if (!entry.IsObject())
                {
                    ctx.Expected(entry, p, "an object, or {\"template\": path, ...overrides}");
                    continue;
                }
                // An instance of a template keeps the template's name unless the scene renames it.
                TemplateNode node;
                // Level 1, as the scene's root is level 0. All entries draw on the one budget in
                // ctx, so the limits hold for the scene as a whole and not for each object.
                MakeNode(entry, p, 1, ctx, node);
                root.children.push_back(std::move(node));
            }
        }
        else
            ctx.Warning(m, pointer, "unknown key " + QuoteExcerpt(m.key) + " in a scene (name, objects)");
    }
    // Set after the loop because "name" may follow "objects" in the file; without that key the
    // scene name passed in is used.
    root.name = t->_name;
    // Skipped after an error, since the tree may then be incomplete and its references would add
    // misleading messages.
    if (aReport.ErrorCount() == errorsBefore) BuildPlan(root, *t->_plan, ctx);
    if (aReport.ErrorCount() != errorsBefore) return nullptr;
    return t;
}

// Compiles a template from text in memory. It has no resource path, so its name comes from the
// JSON or its base; aFile only labels the messages. Text that doesn't parse gives one error and
// null.
std::shared_ptr<Template> TemplateLoader::FromText(std::string_view aText, const std::string& aFile,
                                                   DataReport& aReport)
{
    JsonDocument doc;
    DataError error;
    if (!JsonReader::Parse(aText, doc, error, aFile))
    {
        aReport.Error(std::move(error));
        return nullptr;
    }
    const JsonValue& json = doc.Root();
    return Compile(json, aFile, {}, aReport);
}
} // namespace Anvil
