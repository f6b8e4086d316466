/*
 * Tests a container that maps types, optionally with a key, to instances and fills the declared
 * members of objects handed to it. The small types at the top declare their injections in static
 * functions, and the tests register some of them, then resolve or inject and compare pointers.
 * They cover who owns an instance, lookup by dynamic type, circular references and logged errors.
 * The last part goes through the static LoomInject front, which a bootstrapper component connects
 * to a container when it wakes.
 */
#include "core/inject/LoomInjectContainer.h"
#include "core/inject/LoomAbstractBootstrapper.h"
#include "core/inject/LoomInject.h"

#include "platform/scene/GameObject.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Loom;
using Anvil::Severity;

namespace
{
struct Game
{
    std::string name = "game";
};
struct ILevels
{
    virtual ~ILevels() = default;
    virtual int Count() const = 0;
};
struct Levels : ILevels
{
    // Returns a different number from TestLevels, so a test can tell which implementation it was
    // given.
    int Count() const override { return 5; }
};
struct TestLevels : ILevels
{
    int Count() const override { return 1; }
};
// Counts constructions and living instances, which shows when an object is made and whether
// someone still holds it. The counters are static and carry over between tests, so each test has
// to let go of its instances for the next one's numbers to be right.
struct Counter
{
    static inline int made = 0;
    static inline int alive = 0;
    Counter()
    {
        ++made;
        ++alive;
    }
    ~Counter() { --alive; }
};
// Takes a new Counter into a member that owns it, and one into a member that cannot.
struct CounterHolder
{
    std::shared_ptr<Counter> owned;
    Counter* borrowed = nullptr;
    static void DeclareInjections(LoomInjectBuilder<CounterHolder>& aType)
    {
        aType.Field(&CounterHolder::owned).Field(&CounterHolder::borrowed);
    }
};

struct BaseController
{
    Game* game = nullptr;
    static void DeclareInjections(LoomInjectBuilder<BaseController>& aType)
    {
        aType.Field(&BaseController::game);
    }
};
struct Controller : BaseController
{
    ILevels* levels = nullptr;
    ILevels* testLevels = nullptr;
    IServiceLocator* locator = nullptr;
    Game* viaSetter = nullptr;
    void SetGame(Game* aGame) { viaSetter = aGame; }
    static void DeclareInjections(LoomInjectBuilder<Controller>& aType)
    {
        // Base brings in the game field of BaseController. The key `test` picks another ILevels
        // than the plain field above it, and Property passes the value through a setter instead of
        // writing a member.
        aType.Base<BaseController>()
            .Field(&Controller::levels)
            .Field(&Controller::testLevels, {"test"})
            .Field(&Controller::locator)
            .Property(&Controller::SetGame);
    }
};
// Declares nothing itself: takes what BaseController declares.
struct PlainController : BaseController
{
};

// A polymorphic hierarchy whose base injects itself, as screen controllers do when they are added.
struct Screen
{
    virtual ~Screen() = default;
    Game* game = nullptr;
    // `this` is a Screen pointer here whatever the real object is, so the injector has to find the
    // derived type at run time; the virtual destructor makes that possible. As a template it takes
    // both a container and the injector from LoomInject.
    template <typename Injector> void Added(Injector& aInjector) { aInjector.Inject(this); }
    static void DeclareInjections(LoomInjectBuilder<Screen>& aType) { aType.Field(&Screen::game); }
};
// Nothing resolves or injects this type by name before the tests: it is found by its dynamic type.
struct LevelScreen : Screen
{
    ILevels* levels = nullptr;
    static void DeclareInjections(LoomInjectBuilder<LevelScreen>& aType)
    {
        aType.Base<Screen>().Field(&LevelScreen::levels);
    }
};
// Declares nothing: injected as LevelScreen, its nearest declaring base.
struct QuietLevelScreen : LevelScreen
{
};

// Two singletons that need each other.
struct Egg;
// Hen and Egg hold plain pointers to each other, so neither keeps the other alive.
struct Hen
{
    Egg* egg = nullptr;
    static void DeclareInjections(LoomInjectBuilder<Hen>& aType) { aType.Field(&Hen::egg); }
};
struct Egg
{
    Hen* hen = nullptr;
    static void DeclareInjections(LoomInjectBuilder<Egg>& aType) { aType.Field(&Egg::hen); }
};

class InjectTest : public ::testing::Test
{
  protected:
    LoomInjectContainer container;
    Anvil::Test::LogCapture log;
};
} // namespace

TEST_F(InjectTest, SingletonWithInstanceResolvesToThatInstance)
{
    // The object lives on the stack, so the container may only refer to it and must not delete it.
    Game game;
    ASSERT_TRUE(container.RegisterSingleton(&game));
    EXPECT_EQ(container.Resolve<Game>().get(), &game);
    EXPECT_EQ(container.Resolve<Game>().get(), &game);
    // The container offers itself as the service locator without being told to.
    EXPECT_EQ(container.Resolve<IServiceLocator>().get(), static_cast<IServiceLocator*>(&container));
}

TEST_F(InjectTest, InjectFillsFieldsThenPropertiesIncludingInheritedOnes)
{
    Game game;
    TestLevels test;
    container.RegisterSingleton(&game);
    container.RegisterSingleton<ILevels, Levels>();
    // The lambda first restores the TestLevels pointer and only then goes up to ILevels. Turning
    // the void pointer straight into the interface would skip the adjustment a base class can
    // need.
    container.Register(
        typeid(ILevels), LoomInjectInfoOf<TestLevels>(),
        [](void* p) -> void* { return static_cast<ILevels*>(static_cast<TestLevels*>(p)); }, true, &test,
        "test");

    Controller c;
    EXPECT_EQ(container.Inject(&c), &c);
    EXPECT_EQ(c.game, &game);
    // This one arrived through SetGame, not through a field.
    EXPECT_EQ(c.viaSetter, &game);
    ASSERT_NE(c.levels, nullptr);
    EXPECT_EQ(c.levels->Count(), 5);
    EXPECT_EQ(c.testLevels, &test);
    EXPECT_EQ(c.locator, static_cast<IServiceLocator*>(&container));

    Controller again;
    container.Inject(&again);
    EXPECT_EQ(again.levels, c.levels); // one singleton, made on first resolve

    PlainController plain; // declares nothing itself
    container.Inject(&plain);
    // The type declares nothing, so the declarations of its base are used.
    EXPECT_EQ(plain.game, &game);
    EXPECT_TRUE(log.Lines().empty()) << log.Dump();
}

TEST_F(InjectTest, NonSingletonsAreNewEachTimeAndBelongToWhoeverResolvedThem)
{
    // Set back because earlier tests may have made some; the number living should already be 0.
    Counter::made = 0;
    container.Register<Counter>();
    std::shared_ptr<Counter> a = container.Resolve<Counter>();
    std::shared_ptr<Counter> b = container.Resolve<Counter>();
    EXPECT_NE(a, b);
    EXPECT_EQ(Counter::made, 2);
    EXPECT_EQ(Counter::alive, 2);
    // The test holds the only references, so letting go of both must destroy both objects.
    a.reset();
    b.reset();
    EXPECT_EQ(Counter::alive, 0) << "the container kept the instances it made";
}

TEST_F(InjectTest, ANewInstanceGoesOnlyIntoAMemberThatOwnsIt)
{
    container.Register<Counter>();
    {
        CounterHolder holder;
        container.Inject(&holder);
        ASSERT_NE(holder.owned, nullptr);
        // A plain pointer can't keep a new object alive, so the container reports an error and
        // leaves the member null.
        EXPECT_EQ(holder.borrowed, nullptr);
        EXPECT_EQ(log.Count(Severity::Error, "is not a singleton"), 1) << log.Dump();
        // Just the owned one is living; nothing made for the plain pointer may be left over.
        EXPECT_EQ(Counter::alive, 1);
    }
    EXPECT_EQ(Counter::alive, 0);
}

TEST_F(InjectTest, ASingletonTheContainerMadeOutlivesItInTheHandsOfAHolder)
{
    std::shared_ptr<Counter> kept;
    {
        LoomInjectContainer scoped;
        scoped.RegisterSingleton<Counter>();
        // Taken out before the container goes, so that the object has a second owner.
        kept = scoped.Resolve<Counter>();
        EXPECT_EQ(scoped.Resolve<Counter>(), kept);
    }
    // The container is gone by now, but it only shared the singleton, which lives until the last
    // holder lets go.
    EXPECT_EQ(Counter::alive, 1);
    kept.reset();
    EXPECT_EQ(Counter::alive, 0);
}

TEST_F(InjectTest, InjectingThroughABaseFillsTheWholeHierarchyByDynamicType)
{
    Game game;
    container.RegisterSingleton(&game);
    container.RegisterSingleton<ILevels, Levels>();
    struct Case
    {
        const char* name;
        std::unique_ptr<Screen> screen;
        bool hasLevels;
    };
    Case cases[] = {
        {"base itself", std::make_unique<Screen>(), false},
        {"declaring derived type", std::make_unique<LevelScreen>(), true},
        {"derived type declaring nothing", std::make_unique<QuietLevelScreen>(), true},
    };
    // By reference, since the cases own their screens and can't be copied.
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Calls Inject through the base class, so the static type is Screen in all three cases.
        c.screen->Added(container);
        EXPECT_EQ(c.screen->game, &game);
        if (c.hasLevels)
        {
            auto* levelScreen = dynamic_cast<LevelScreen*>(c.screen.get());
            ASSERT_NE(levelScreen, nullptr);
            ASSERT_NE(levelScreen->levels, nullptr);
            EXPECT_EQ(levelScreen->levels->Count(), 5);
        }
    }
    EXPECT_TRUE(log.Lines().empty()) << log.Dump();
}

TEST_F(InjectTest, SingletonsThatReferToEachOtherResolve)
{
    container.RegisterSingleton<Hen>();
    container.RegisterSingleton<Egg>();
    // Making the Hen asks for an Egg, which asks for the Hen again. This ends only if the
    // container already knows the Hen before it fills her members.
    Hen* hen = container.Resolve<Hen>().get();
    ASSERT_NE(hen, nullptr);
    ASSERT_NE(hen->egg, nullptr);
    EXPECT_EQ(hen->egg->hen, hen);
}

TEST_F(InjectTest, ErrorsAreLoggedAndAnsweredWithNone)
{
    Game game;
    EXPECT_EQ(container.Resolve<Game>(), nullptr);
    // The text includes the enclosing namespace, so moving Game out of it would change the message
    // expected here.
    EXPECT_TRUE(log.Contains("The type `(anonymous namespace)::Game` is not registered."));

    container.RegisterSingleton(&game, "main");
    // The type is known now but only under `main`; a lookup without a key does not fall back to
    // it, and the error is a different one.
    EXPECT_EQ(container.Resolve<Game>(), nullptr);
    EXPECT_TRUE(log.Contains(
        "There is no implementation registered with the key `` for the type `(anonymous namespace)::Game`."));
    EXPECT_EQ(container.Resolve<Game>("main").get(), &game);

    Game other;
    // Neither another object nor another key helps: a type can be registered as an implementation
    // once.
    EXPECT_FALSE(container.RegisterSingleton(&other, "second")); // Game is already an implementation
    EXPECT_EQ(log.Count(Severity::Error, "Register type is failed!"), 1);
    EXPECT_EQ(container.Resolve<Game>("second"), nullptr); // nothing half-registered
}

TEST_F(InjectTest, MissingMembersAreReportedAndTheRestInjected)
{
    Game game;
    container.RegisterSingleton(&game);
    Controller c;
    container.Inject(&c);
    // The fields that can be resolved are filled although others fail.
    EXPECT_EQ(c.game, &game);
    EXPECT_EQ(c.levels, nullptr);
    EXPECT_EQ(log.Count(Severity::Error, "is not registered."), 2); // levels and testLevels
}

TEST_F(InjectTest, InjectingRegistersTheTypeForItself)
{
    Controller c;
    container.Inject(&c);
    EXPECT_TRUE(container.IsRegistered(typeid(Controller)));
    // Injecting has already entered the type, so a registration has to come before the first
    // injection of that type.
    EXPECT_FALSE(container.RegisterSingleton<Controller>());
}

namespace
{
struct GameBootstrap : LoomAbstractBootstrapper
{
    // A member, so the registered instance lives as long as the bootstrapper.
    Game game;
    void Configure(IInjectContainer& aContainer) override { aContainer.RegisterSingleton(&game); }
};
class BootstrapTest : public Anvil::Test::SceneFixture
{
  protected:
    void TearDown() override
    {
        // The injector is static and would survive into the next test, where the bootstrap test
        // expects to start with none. It is taken away before the scene with its bootstrapper is
        // torn down.
        LoomInject::SetInjector(nullptr);
        SceneFixture::TearDown();
    }
};
} // namespace

TEST_F(BootstrapTest, WakingBootstrapperInstallsTheContainer)
{
    EXPECT_EQ(LoomInject::Injector(), nullptr);
    auto& go = Anvil::GameObject::Create("Bootstrap");
    // The object is active, so adding the component wakes it at once: Configure runs and the
    // injector is in place when the call returns.
    GameBootstrap& boot = go.AddComponent<GameBootstrap>();
    ASSERT_NE(LoomInject::Container(), nullptr);
    BaseController c;
    EXPECT_EQ(LoomInject::Inject(&c), &c);
    EXPECT_EQ(c.game, &boot.game);
    BaseController mono;
    LoomInject::InjectMono(&mono);
    EXPECT_EQ(mono.game, &boot.game);
    std::unique_ptr<Screen> screen = std::make_unique<QuietLevelScreen>();
    // The base class call works through the static injector as well, and fills a type that
    // declares nothing of its own.
    screen->Added(*LoomInject::Injector());
    EXPECT_EQ(screen->game, &boot.game);
}

TEST_F(BootstrapTest, InjectWithoutInjectorIsReported)
{
    Anvil::Test::LogCapture log;
    BaseController c;
    // Without an injector the call logs an error and leaves the object as it was.
    LoomInject::Inject(&c);
    EXPECT_EQ(c.game, nullptr);
    EXPECT_EQ(log.Count(Severity::Error, "There is no injector"), 1);
}
