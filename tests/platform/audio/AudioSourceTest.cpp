/*
 * Checks how a sound component ties its voices to the life of its game object. Each test builds an
 * object in the fixture's scene, sets the component's fields and counts the active voices in the
 * global mixer. Audio runs headless and is started and shut down around every test, so the counts
 * start from zero.
 */
#include "platform/audio/AudioSource.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioTypes.h"
#include "platform/scene/GameObject.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace Anvil
{
namespace
{
class AudioSourceTest : public Test::SceneFixture
{
  protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        AudioSettings settings;
        settings.headless = true;
        Audio::Start(settings);
    }
    void TearDown() override
    {
        // The scene goes down first, while the mixer that its sources play on still exists; the
        // order mirrors SetUp.
        SceneFixture::TearDown();
        Audio::Shutdown();
    }
};

TEST_F(AudioSourceTest, PlayOnAwakeAndStopWithTheObject)
{
    auto& go = GameObject::Create("Saw");
    // Inactive while the component is added, so clip and playOnAwake are set before activation
    // starts the sound.
    go.SetActive(false);
    auto& source = go.AddComponent<AudioSource>();
    source.clip = "SawRasp";
    source.playOnAwake = true;
    EXPECT_FALSE(source.IsPlaying());
    go.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    go.SetActive(false);
    EXPECT_FALSE(source.IsPlaying()) << "deactivating stops the source's voice";
    EXPECT_EQ(Audio::Mixer()->ActiveVoices(), 0);
}

TEST_F(AudioSourceTest, PlayRestartsOneVoiceOneShotsOverlap)
{
    auto& source = GameObject::Create("Till").AddComponent<AudioSource>();
    source.clip = "CoinDing";
    source.volume = 0.5f;
    source.Play();
    source.Play();
    EXPECT_EQ(Audio::Mixer()->ActiveVoices(), 1);
    source.PlayOneShot("Click");
    source.PlayOneShot("Click");
    // One restartable voice plus two overlapping one-shots; destroying the object below takes away
    // just the first, leaving 2.
    EXPECT_EQ(Audio::Mixer()->ActiveVoices(), 3);
    Object::Destroy(&source.GetGameObject());
    RunFrames(1);
    EXPECT_EQ(Audio::Mixer()->ActiveVoices(), 2) << "one-shots ring out";
}

TEST_F(AudioSourceTest, RegisteredForDesignerData)
{
    RegisterAudioTypes();
    const TypeInfo* info = TypeRegistry::Find("AudioSource");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isComponent);
    for (const char* field : {"clip", "volume", "pitch", "playOnAwake"})
        EXPECT_NE(info->FindField(field), nullptr) << field;
}
} // namespace
} // namespace Anvil
