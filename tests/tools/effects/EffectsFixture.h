#pragma once
// The gameplay fixture with the effects registered, one physics step a frame, and touches fed by hand.
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/gameplay/GameplayFixture.h"
#include "tools/effects/Effects.h"

namespace Kiln::Test
{
class EffectsFixture : public GameplayFixture
{
  protected:
    void SetUp() override
    {
        GameplayFixture::SetUp();
        RegisterEffectsTypes();
        Anvil::Time::SetFixedFrameTime(0.02f);
        Anvil::Input::State().Reset();
    }
    void TearDown() override
    {
        Anvil::Input::State().Reset();
        GameplayFixture::TearDown();
    }
    void TouchDown() { Anvil::Input::State().Feed(Anvil::InputEvent::TouchDown(0, {20.f, 20.f})); }
    void TouchUp()
    {
        Anvil::Input::State().BeginFrame();
        Anvil::Input::State().Feed(Anvil::InputEvent::TouchUp(0, {20.f, 20.f}));
        Anvil::Input::State().BeginFrame();
    }
    // A moving box (kinematic body) tagged aTag at aAt.
    Anvil::GameObject& Piece(const std::string& aName, const std::string& aTag, const Anvil::Vector3& aAt)
    {
        Anvil::GameObject& go = Anvil::GameObject::Create(aName, scene);
        go.SetTag(aTag);
        go.GetTransform().SetPosition(aAt);
        go.AddComponent<Anvil::BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
        go.AddComponent<Anvil::Rigidbody>().SetKinematic(true);
        return go;
    }
};
} // namespace Kiln::Test
