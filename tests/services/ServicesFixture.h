#pragma once
// A clean engine, SDK layer and preference store for each services test;
// the service components live on one "Boot" object.
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/Sdk.h"
#include "services/Services.h"
#include "tests/platform/sdk/SdkTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneFixture.h"

namespace Kiln::Test
{
class ServicesFixture : public Anvil::Test::SceneFixture
{
  protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        Anvil::Prefs::Open(prefsDir.Path());
        boot = &Anvil::GameObject::Create("Boot");
    }
    void TearDown() override
    {
        SceneFixture::TearDown();
        Anvil::Prefs::Close();
    }

    // Adds a component to the boot object; aConfigure sets its fields before it wakes.
    template <typename T, typename F> T& Add(F&& aConfigure)
    {
        T* component = nullptr;
        {
            Anvil::SceneManager::ActivationBatch batch;
            component = &boot->AddComponent<T>();
            aConfigure(*component);
        }
        return *component;
    }
    template <typename T> T& Add()
    {
        return Add<T>([](T&) {});
    }

    // The event log lines of one stand-in ("service", "second", "haptics", ...).
    [[nodiscard]] std::vector<std::string> SdkLines(const std::string& aSdk) const { return sdk.Lines(aSdk); }

    Anvil::Test::SdkFixture sdk{false, {}};
    Anvil::Test::TempDir prefsDir;
    Anvil::Test::LogCapture log;
    Anvil::GameObject* boot = nullptr;
};
} // namespace Kiln::Test
