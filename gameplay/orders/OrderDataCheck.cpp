/*
 * Checks order content before it is played and puts the problems in a DataReport. CheckAll walks
 * the JSON files under Resources and Scenes and sends each to the matching check: order assets to
 * OrderCheckOrder, templates to CheckOrderLevel, compiled scenes to CheckScene. A level is
 * followed through its references, from work objects to activities to steps, on the compiled nodes
 * and field setters without instantiating anything. Component types are found by registered name,
 * so the gameplay types must be registered first.
 */
#include "gameplay/orders/OrderDataCheck.h"

#include "gameplay/orders/ScriptableOrder.h"
#include "gameplay/workobjects/ToolTemplate.h"
#include "platform/data/DataError.h"
#include "platform/data/JsonValue.h"
#include "platform/data/ResourcePath.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/Template.h"
#include "platform/data/TemplateNode.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Kiln::OrderDataCheck
{
using namespace Anvil;

namespace
{
namespace fs = std::filesystem;

// Everything the checks need of one compiled template: its plan, to follow object references.
struct OrderCheckContext
{
    // Both members are references, so the template and the report must outlive the context. Object
    // references are indices into this template's own plan and mean nothing in another one.
    const Template& tmpl;
    DataReport& report;
};

DataError OrderCheckError(const SourceLocation& aWhere, std::string aMessage)
{
    // A location without a file yields an empty file name; line, column and pointer are kept as
    // they are.
    return DataError{aWhere.file ? *aWhere.file : std::string(), aWhere.line, aWhere.column, aWhere.pointer,
                     std::move(aMessage)};
}

// A location inside aWhere's value: its pointer with aField appended (the field was not written).
SourceLocation OrderCheckBelow(const SourceLocation& aWhere, std::string_view aField)
{
    // Works on a copy. A pointer "/components/2" with the field "tool" becomes
    // "/components/2/tool", while file, line and column stay those of the enclosing value.
    SourceLocation at = aWhere;
    at.pointer += "/" + std::string(aField);
    return at;
}

const ComponentNode* OrderCheckComponent(const TemplateNode& aNode, std::string_view aType)
{
    // An unregistered name gives null, just like a node without the component, so callers cannot
    // tell the two apart. IsA lets a derived type satisfy the search.
    const TypeInfo* wanted = TypeRegistry::Find(aType);
    if (!wanted) return nullptr;
    for (const ComponentNode& c : aNode.components)
        if (c.type && c.type->IsA(*wanted)) return &c;
    return nullptr;
}

const FieldSetter* OrderCheckField(const ComponentNode& aComponent, std::string_view aName)
{
    // Stays null when the field was never written; callers then build a location with
    // OrderCheckBelow.
    const FieldSetter* found = nullptr;
    // A template over a base holds the base's setters first: the last one is the one that counts.
    for (const FieldSetter& f : aComponent.fields)
        if (f.name == aName) found = &f;
    return found;
}

// The object an object reference lands on, or null for an empty reference.
const TemplateNode* OrderCheckTarget(const OrderCheckContext& aCtx, const ValueSetter& aRef)
{
    // Negative indices are refused before the cast to an unsigned type, and the index is checked
    // against the plan below.
    if (aRef.kind != SetterKind::ObjectRef || aRef.refNull || aRef.refObject < 0) return nullptr;
    const auto& objects = aCtx.tmpl.Plan().objects;
    const auto index = static_cast<std::size_t>(aRef.refObject);
    return index < objects.size() ? objects[index].node : nullptr;
}

// The entries of a list of references, each with the object it lands on (null when empty), reporting an
// absent or empty list as aEmpty.
std::vector<std::pair<const ValueSetter*, const TemplateNode*>>
OrderCheckList(const OrderCheckContext& aCtx, const ComponentNode& aOwner, std::string_view aField,
               const std::string& aEmpty, const std::string& aUnset)
{
    std::vector<std::pair<const ValueSetter*, const TemplateNode*>> out;
    const FieldSetter* list = OrderCheckField(aOwner, aField);
    if (!list || list->value.elements.empty())
    {
        // A list written as empty is reported at its own position, an absent one at the owning
        // component with the field's name appended.
        aCtx.report.Error(
            OrderCheckError(list ? list->value.where : OrderCheckBelow(aOwner.where, aField), aEmpty));
        return out;
    }
    for (const ValueSetter& entry : list->value.elements)
    {
        const TemplateNode* target = OrderCheckTarget(aCtx, entry);
        // An unset entry is reported but still added with a null target, so the result lines up
        // with the data and callers must test the second member. For three entries with the middle
        // one unset, the caller gets three pairs and one error.
        if (!target) aCtx.report.Error(OrderCheckError(entry.where, aUnset));
        out.emplace_back(&entry, target);
    }
    return out;
}

void OrderCheckStep(const OrderCheckContext& aCtx, const TemplateNode& aStep)
{
    // The two tests are independent, so a step lacking both components produces two errors.
    if (!OrderCheckComponent(aStep, "ToolStepTrigger"))
        aCtx.report.Error(
            OrderCheckError(aStep.where, "the step \"" + aStep.name + "\" has no ToolStepTrigger"));
    if (!OrderCheckComponent(aStep, "PathCreator"))
        aCtx.report.Error(
            OrderCheckError(aStep.where, "the step \"" + aStep.name + "\" has no path (PathCreator)"));
}

void OrderCheckActivity(const OrderCheckContext& aCtx, const TemplateNode& aNode)
{
    const ComponentNode* activity = OrderCheckComponent(aNode, "ActivityController");
    if (!activity) return; // the reference's own type check reported it
    const FieldSetter* tool = OrderCheckField(*activity, "tool");
    if (!tool || tool->value.assetPath.empty())
        aCtx.report.Error(OrderCheckError(tool ? tool->value.where : OrderCheckBelow(activity->where, "tool"),
                                          "the activity \"" + aNode.name + "\" has no tool"));
    else if (const auto* t = static_cast<const Template*>(tool->value.asset.get());
             t && !ToolTemplate::RootTool(*t))
        aCtx.report.Error(OrderCheckError(tool->value.where, "the tool \"" + tool->value.assetPath +
                                                                 "\" carries no ToolBase on its root"));
    // The last branch of the tool test does not return, so an activity with a bad tool still has
    // its steps checked.
    const FieldSetter* holder = OrderCheckField(*activity, "stepsHolder");
    const TemplateNode* steps = holder ? OrderCheckTarget(aCtx, holder->value) : nullptr;
    if (!steps)
    {
        aCtx.report.Error(
            OrderCheckError(holder ? holder->value.where : OrderCheckBelow(activity->where, "stepsHolder"),
                            "the activity \"" + aNode.name + "\" has no steps holder"));
        return;
    }
    // Only direct children of the holder count as steps; deeper nodes are not examined. A holder
    // without children adds no error.
    for (const TemplateNode& step : steps->children)
        OrderCheckStep(aCtx, step);
}

void OrderCheckWorkObject(const OrderCheckContext& aCtx, const TemplateNode& aNode)
{
    const ComponentNode* workObject = OrderCheckComponent(aNode, "WorkObjectController");
    // Nothing is reported for a node without the component: there is no list to follow.
    if (!workObject) return;
    // The list check has already reported unset activities, so null targets are just passed over.
    for (const auto& entry : OrderCheckList(aCtx, *workObject, "activities",
                                            "the work object \"" + aNode.name + "\" has no activities",
                                            "an activity of \"" + aNode.name + "\" is not set"))
        if (entry.second) OrderCheckActivity(aCtx, *entry.second);
}

// The state names of the first Animator on aNode or below.
bool OrderCheckAnimatorStates(const TemplateNode& aNode, std::vector<std::string>& aOut)
{
    // The node itself is tested before its children, and the search ends at the first Animator
    // found. True means an Animator exists, even if it has no states; false means there is none in
    // the whole subtree.
    if (const ComponentNode* animator = OrderCheckComponent(aNode, "Animator"))
    {
        if (const FieldSetter* states = OrderCheckField(*animator, "states"))
            for (const ValueSetter& state : states->value.elements)
                for (const FieldSetter& f : state.fields)
                    if (f.name == "name")
                        if (const auto* name = std::get_if<std::string>(&f.value.plain))
                            aOut.push_back(*name);
        return true;
    }
    for (const TemplateNode& child : aNode.children)
        if (OrderCheckAnimatorStates(child, aOut)) return true;
    return false;
}

// Where a member of the order's JSON sits, for messages (the file's own position when it is absent).
DataError OrderCheckAt(const std::string& aFile, const JsonValue& aRoot, std::string_view aKey,
                       std::string aMessage)
{
    const JsonValue* value = aRoot.Find(aKey);
    // For an absent member, line and column are 0 and the pointer, such as "/cost", still names
    // what was looked for.
    return DataError{aFile, value ? value->Line() : 0, value ? value->Column() : 0, "/" + std::string(aKey),
                     std::move(aMessage)};
}

void OrderCheckOrder(const std::string& aPath, const JsonValue& aJson, DataReport& aReport)
{
    DataReport loading; // the loader's own problems are reported by the file's own check
    const std::shared_ptr<ScriptableOrder> order = Resources::LoadAsset<ScriptableOrder>(aPath, loading);
    // An order that does not load has no values to judge, so the checks stop here.
    if (!order) return;
    const std::string file = Resources::DisplayName(aPath);
    if (order->orderName.empty())
        aReport.Error(OrderCheckAt(file, aJson, "orderName", "the order has no name"));
    // A price of 0 passes; -1 is reported.
    if (order->cost < 0) aReport.Error(OrderCheckAt(file, aJson, "cost", "the price is below 0"));
    // Written as a negated comparison so that NaN is reported too, which a test for <= 0 would let
    // through.
    if (!(order->previewScale > 0.f))
        aReport.Error(OrderCheckAt(file, aJson, "previewScale", "the preview scale must be above 0"));
    // Only the number of entries is tested, not whether each preview resolves. Order shows the
    // first entry on the card.
    if (order->previewModels.size() < 2)
        aReport.Error(OrderCheckAt(file, aJson, "previewModels",
                                   "expected the good and the poor preview, found " +
                                       std::to_string(order->previewModels.size())));
    // Three outcomes: a loaded level is tested for its root component, an empty path is reported
    // as missing, and a path that did not load adds nothing here.
    if (const Template* level = order->orderLevel.Get())
    {
        if (level->IsScene() || !OrderCheckComponent(level->Root(), "OrderController"))
            aReport.Error(
                OrderCheckAt(file, aJson, "orderLevel", "the order level's root carries no OrderController"));
    }
    else if (order->orderLevel.Path().empty())
        aReport.Error(OrderCheckAt(file, aJson, "orderLevel", "the order has no order level"));
    const Template* customer = order->customer.Get();
    if (!customer)
    {
        // As with the level, only an empty path is reported; the return is needed either way
        // because the state check reads the customer's nodes.
        if (order->customer.Path().empty())
            aReport.Error(OrderCheckAt(file, aJson, "customer", "the order has no customer"));
        return;
    }
    std::vector<std::string> states;
    if (!OrderCheckAnimatorStates(customer->Root(), states))
    {
        aReport.Error(OrderCheckAt(file, aJson, "customer", "the customer has no Animator"));
        return;
    }
    // Order plays "Show", "Accept" and "Hide" on the customer by these exact names. An animator
    // with just "Show" and "Hide" gives three errors, one each for "Accept", "Happy" and "Sad".
    for (const char* wanted : {"Show", "Accept", "Hide", "Happy", "Sad"})
        if (std::find(states.begin(), states.end(), wanted) == states.end())
            aReport.Error(
                OrderCheckAt(file, aJson, "customer",
                             "the customer's animator has no state \"" + std::string(wanted) + "\""));
}

// The resource paths of the .json files below aDir, as "Orders/Crate".
std::vector<std::string> OrderCheckFiles(const fs::path& aDir)
{
    std::vector<std::string> out;
    std::error_code ec;
    // The error code overloads keep a missing or unreadable directory from throwing; the walk ends
    // and the names found so far are returned. An error on a single file does not end it, because
    // increment sets the code anew.
    for (fs::recursive_directory_iterator it(aDir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json")
            out.push_back(fs::relative(it->path(), aDir, ec).replace_extension().generic_string());
    // Directory order is unspecified, so sorting keeps the report's order the same from run to
    // run.
    std::sort(out.begin(), out.end());
    return out;
}
} // namespace

void CheckOrderLevel(const Template& aLevel, DataReport& aReport)
{
    const ComponentNode* level =
        aLevel.IsScene() ? nullptr : OrderCheckComponent(aLevel.Root(), "OrderController");
    // Templates that are not order levels leave quietly, which lets CheckAll pass every loaded
    // template in.
    if (!level) return;
    const OrderCheckContext ctx{aLevel, aReport};
    for (const auto& entry : OrderCheckList(ctx, *level, "workObjects", "the order level has no work objects",
                                            "a work object of the order level is not set"))
        if (entry.second) OrderCheckWorkObject(ctx, *entry.second);
}

void CheckScene(const Template& aScene, DataReport& aReport)
{
    // An explicit stack replaces recursion. It holds pointers into the scene's tree, which is not
    // altered during the walk.
    std::vector<const TemplateNode*> open{&aScene.Root()};
    while (!open.empty())
    {
        const TemplateNode* node = open.back();
        open.pop_back();
        // Children are pushed before the manager test, because the continue below would otherwise
        // cut off everything under a node without an OrdersManager.
        for (const TemplateNode& child : node->children)
            open.push_back(&child);
        const ComponentNode* manager = OrderCheckComponent(*node, "OrdersManager");
        if (!manager) continue;
        const FieldSetter* pool = OrderCheckField(*manager, "orderPool");
        if (!pool || pool->value.elements.empty())
            aReport.Error(
                OrderCheckError(pool ? pool->value.where : OrderCheckBelow(manager->where, "orderPool"),
                                "the level offers no orders (its order pool is empty)"));
        const FieldSetter* card = OrderCheckField(*manager, "orderPref");
        // Null both when the field is absent and when the card's asset is not there; the second
        // case, with a path written, adds no error here.
        const auto* cardTemplate = card ? static_cast<const Template*>(card->value.asset.get()) : nullptr;
        if (!card || card->value.assetPath.empty())
            aReport.Error(
                OrderCheckError(OrderCheckBelow(manager->where, "orderPref"), "the level has no order card"));
        else if (cardTemplate && !OrderCheckComponent(cardTemplate->Root(), "Order"))
            aReport.Error(OrderCheckError(card->value.where, "the order card \"" + card->value.assetPath +
                                                                 "\" carries no Order on its root"));
    }
}

std::size_t CheckAll(DataReport& aReport)
{
    const fs::path root(Resources::Root());
    const std::vector<std::string> resources = OrderCheckFiles(root / "Resources");
    for (const std::string& name : resources)
    {
        ResourcePath path;
        // A file name that makes no valid resource path is skipped, though it still counts in the
        // total returned.
        if (!ResourcePath::Make(name, path)) continue;
        JsonDocument doc;
        DataReport reading; // a file that does not parse was reported by its own check
        if (!Resources::ReadJson("Resources", path, Resources::DisplayName(path), "file", doc, reading))
            continue;
        const JsonValue& json = doc.Root();
        // The "type" member separates assets from templates: a file with one is checked as an
        // order or skipped, and a file without one is loaded as a template.
        if (const JsonValue* type = json.Find("type"))
        {
            if (type->IsString() && type->AsString() == "ScriptableOrder")
                OrderCheckOrder(name, json, aReport);
            continue;
        }
        if (const auto level = Resources::Load(path, reading)) CheckOrderLevel(*level, aReport);
    }
    const std::vector<std::string> scenes = OrderCheckFiles(root / "Scenes");
    for (const std::string& name : scenes)
    {
        // Compile problems go to this local report and are dropped; a scene that does not compile
        // is not checked further.
        DataReport compiling;
        if (const auto scene = SceneLoader::CompileScene(name, compiling)) CheckScene(*scene, aReport);
    }
    // Comes after both loops, once the templates and scenes held by them have been released.
    Resources::UnloadAll();
    // Counts the .json files found, including those skipped or not loaded, so it is not the number
    // of orders or levels checked.
    return resources.size() + scenes.size();
}
} // namespace Kiln::OrderDataCheck
