#include "tests/tools/effects/EffectsFixture.h"

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

namespace Kiln
{
namespace
{
using namespace Anvil;

class MaskControlTest : public Test::EffectsFixture
{
  protected:
    void SetUp() override
    {
        EffectsFixture::SetUp();
        GameObject& cam = GameObject::Create("Main Camera", scene);
        cam.SetTag("MainCamera");
        cam.GetTransform().SetPosition({0, 0, -10});
        cam.AddComponent<Anvil::Camera>();
        target = &GameObject::Create("Piece", scene).GetTransform();
        maskObject = &GameObject::Create("Mask", scene).GetTransform();
        maskObject->SetLocalScale(Vector3(1.f));
        GameObject& holder = GameObject::Create("MaskControl", scene);
        holder.SetActive(false);
        control = &holder.AddComponent<MaskControl>();
        control->player = Ref<Transform>(target);
        control->mask = Ref<Transform>(maskObject);
        control->maskSize = 4.f;
        control->maskFade = 10.f;
        holder.SetActive(true);
    }
    // A wall between the camera and the piece at z = aZ.
    GameObject& Wall(float aZ, int aLayer = 0)
    {
        GameObject& wall = GameObject::Create("Wall", scene);
        wall.SetLayer(aLayer);
        wall.GetTransform().SetPosition({0, 0, aZ});
        wall.AddComponent<BoxCollider>().SetSize({4, 4, 0.5f});
        return wall;
    }
    [[nodiscard]] float Scale() const { return maskObject->GetLocalScale().x; }

    Transform* target = nullptr;
    Transform* maskObject = nullptr;
    MaskControl* control = nullptr;
};

TEST_F(MaskControlTest, ABlockedViewGrowsTheMaskAtTheHitPoint)
{
    RunFrames(1);
    EXPECT_FLOAT_EQ(Scale(), 0.f); // hidden from the start
    Wall(-4.f);
    RunFrames(120);
    EXPECT_NEAR(Scale(), 4.f, 1e-4f);
    // Placed where the line meets the wall's near face, as an offset from the piece.
    EXPECT_NEAR(control->MaskDirection().z, -4.25f, 1e-3f);
    EXPECT_NEAR(maskObject->GetPosition().z, -4.25f, 1e-3f);
}

TEST_F(MaskControlTest, AClearViewShrinksTheMaskAtMaskFadeAndLeavesItWhereItWas)
{
    GameObject& wall = Wall(-4.f);
    RunFrames(120);
    ASSERT_NEAR(Scale(), 4.f, 1e-4f);
    const Vector3 lastPlace = maskObject->GetPosition();
    Object::Destroy(&wall);
    RunFrames(1);
    // One frame: the scale vector shortened by maskFade * dt.
    const float step = 10.f * 0.02f;
    EXPECT_NEAR(glm::length(maskObject->GetLocalScale()), glm::length(Vector3(4.f)) - step, 1e-3f);
    RunFrames(60);
    EXPECT_FLOAT_EQ(Scale(), 0.f);
    EXPECT_NEAR(glm::length(maskObject->GetPosition() - lastPlace), 0.f, 1e-5f);
    // A mover of the piece drags the mask along at the same offset.
    target->SetPosition({1, 0, 0});
    RunFrames(1);
    EXPECT_NEAR(maskObject->GetPosition().x, lastPlace.x + 1.f, 1e-5f);
}

TEST_F(MaskControlTest, LayersInPlayerMaskDoNotBlockTheView)
{
    Wall(-4.f, 8);
    control->playerMask = 1 << 8;
    RunFrames(30);
    EXPECT_FLOAT_EQ(Scale(), 0.f);
}
} // namespace
} // namespace Kiln
