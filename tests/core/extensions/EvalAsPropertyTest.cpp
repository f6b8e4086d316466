/*
 * Checks reading a value by a dotted path such as "engine.power", starting from an object or from
 * a type name. Types list their fields in Reflect, and the fixture registers those types, plus two
 * static members of "Game", before each test. A lookup follows the path one name at a time and
 * returns an optional. A failure gives an empty result, and writes an error to the log when the
 * caller asks for it.
 */
#include "core/extensions/LoomStaticMembers.h"
#include "core/extensions/StringExtension.h"

#include "platform/scene/RefField.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Loom;
using Anvil::Severity;

namespace
{
struct Engine
{
    int power = 5;
    // Paths are matched against the text given here, so renaming the C++ member does not change
    // the path, but changing this text does.
    static void Reflect(Anvil::TypeBuilder<Engine>& aType) { aType.Field("power", &Engine::power); }
};
struct Car
{
    std::string name = "van";
    Engine engine;
    static void Reflect(Anvil::TypeBuilder<Car>& aType)
    {
        aType.Field("name", &Car::name).Field("engine", &Car::engine);
    }
};
struct Wheel : Anvil::Component
{
    float radius = 0.3f;
    static void Reflect(Anvil::TypeBuilder<Wheel>& aType) { aType.Field("radius", &Wheel::radius); }
};
struct Driver : Anvil::Component
{
    // A reference to another component, which a path can pass through to that component's fields.
    // Left unset, it reads as no value.
    Anvil::Ref<Wheel> wheel;
    Anvil::Ref<Wheel> spare;
    static void Reflect(Anvil::TypeBuilder<Driver>& aType)
    {
        aType.Field("wheel", &Driver::wheel).Field("spare", &Driver::spare);
    }
};

int gLevels = 12;
std::string Version()
{
    return "1.2.1";
}

class EvalAsProperty : public Anvil::Test::SceneFixture
{
  protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        Anvil::TypeRegistry::Register<Engine>("Engine");
        Anvil::TypeRegistry::Register<Car>("Car");
        Anvil::RegisterComponent<Wheel>("Wheel");
        Anvil::RegisterComponent<Driver>("Driver");
        // A property is registered as a function, which supplies the value, and a field as the
        // address of a variable.
        LoomStaticMembers::Property("Game", "Version", &Version);
        LoomStaticMembers::Field("Game", "levels", &gLevels);
    }
    Anvil::Test::LogCapture log;
};
} // namespace

TEST_F(EvalAsProperty, WalksFieldsOfAnObject)
{
    Car car;
    car.engine.power = 9;
    EXPECT_EQ(StringExtension::EvalAsProperty<int>("engine.power", &car), 9);
    EXPECT_EQ(StringExtension::EvalAsProperty<std::string>("name", &car), "van");

    auto& go = Anvil::GameObject::Create("Truck");
    Wheel& wheel = go.AddComponent<Wheel>();
    Driver& driver = go.AddComponent<Driver>();
    driver.wheel = &wheel;
    const Anvil::Component* asBase = &driver; // the object's own type is found through the base
    // The static type is the component base, which has no "wheel"; the lookup has to find Driver
    // first. The fallback of 0 makes a failed read show up as a wrong number instead of an error
    // on an empty optional.
    EXPECT_FLOAT_EQ(StringExtension::EvalAsProperty<float>("wheel.radius", asBase).value_or(0), 0.3f);
    EXPECT_EQ(StringExtension::EvalAsProperty<Wheel*>("wheel", &driver), &wheel);
    EXPECT_EQ(StringExtension::EvalAsProperty<Wheel*>("spare", &driver), std::nullopt); // none
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(EvalAsProperty, ReadsStaticMembersByTypeName)
{
    EXPECT_EQ(StringExtension::EvalAsProperty<std::string>("Game.Version"), "1.2.1");
    // Changed after registration, yet the lookup sees 14: the field is read through its address,
    // and the 12 from startup was not stored.
    gLevels = 14;
    EXPECT_EQ(StringExtension::EvalAsProperty<int>("Game.levels"), 14);
}

TEST_F(EvalAsProperty, FailuresYieldNoneAndAreReportedOnRequest)
{
    Car car;
    struct Case
    {
        // Wrapped in a function so that the lookup runs after the log is cleared, and returning
        // bool so that cases asking for different types fit in one list.
        std::function<bool()> eval;
        const char* message;
    };
    // In order: an unknown field, a path going on past a plain value, an int asked for as a float,
    // which is not converted, an unknown type, and an unknown static member of a known type.
    const std::vector<Case> cases = {
        {[&] { return StringExtension::EvalAsProperty<int>("engine.torque", &car, true).has_value(); },
         "`Engine` has no member `torque`"},
        {[&] { return StringExtension::EvalAsProperty<int>("name.length", &car, true).has_value(); },
         "`name` has no members"},
        {[&] { return StringExtension::EvalAsProperty<float>("engine.power", &car, true).has_value(); },
         "can't be read as the type asked for"},
        {[] { return StringExtension::EvalAsProperty<int>("Nowhere.Thing", nullptr, true).has_value(); },
         "Type Nowhere could not be found in any of the domain assemblies"},
        {[] { return StringExtension::EvalAsProperty<int>("Game.Missing", nullptr, true).has_value(); },
         "`Game` has no static member `Missing`"},
    };
    for (const auto& c : cases)
    {
        log.Clear();
        EXPECT_FALSE(c.eval()) << c.message;
        // A failure is reported once, not again at further steps of the path. Asserting here also
        // keeps the lines below from reading an empty list.
        ASSERT_EQ(log.Lines().size(), 1u) << c.message;
        EXPECT_EQ(log.Lines()[0].severity, Severity::Error);
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means that the text begins with this prefix.
        EXPECT_EQ(log.Lines()[0].text.rfind(
                      "<color=#6b854a>StringExtension</color> \xE2\x96\xBA EvalAsProperty error (", 0),
                  0u)
            << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find(c.message), std::string::npos) << log.Lines()[0].text;
    }
    log.Clear();
    // The same failing path as in the first case, without the last argument: the result is still
    // empty, but nothing is logged.
    EXPECT_FALSE(StringExtension::EvalAsProperty<int>("engine.torque", &car).has_value());
    EXPECT_TRUE(log.Lines().empty());
}
