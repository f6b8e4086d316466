/*
 * Checks how the arrow indicator turns a colour index or a distance into the colour painted on its
 * arrows. Most tests build an indicator with two box renderers, set a colour, then compare
 * lastColorIndex with the colour read back from the renderers' materials. The rest cover the
 * colour it wakes with, indices it must refuse and the limits between colours.
 */
#include "tools/base/ArrowIndicator.h"

#include "platform/scene/Transform.h"
#include "tests/support/LogCapture.h"
#include "tests/tools/ToolsFixture.h"

#include <gtest/gtest.h>

using namespace Kiln;

namespace
{
class ArrowIndicatorTest : public Test::ToolsFixture
{
  protected:
    // An indicator with two arrow renderers, woken as a template wakes: fields first.
    ArrowIndicator& Indicator()
    {
        Anvil::GameObject& go = Anvil::GameObject::Create("Indicator", scene);
        // Inactive while the arrows are added, so that waking finds both renderers and can paint
        // them.
        go.SetActive(false);
        auto& indicator = go.AddComponent<ArrowIndicator>();
        for (const char* name : {"ArrowL", "ArrowR"})
            indicator.indicators.emplace_back(&MakeBox(name, &go.GetTransform()));
        go.SetActive(true);
        return indicator;
    }
    static Anvil::Color Shown(const ArrowIndicator& aIndicator, std::size_t aRenderer)
    {
        // Reads GetMaterial, not the shared material, because the arrow paints its own copy.
        return aIndicator.indicators[aRenderer]->GetMaterial()->GetColor("_Color");
    }
};

TEST_F(ArrowIndicatorTest, EachIndexPaintsEveryArrowAndOnlyGreenIsPerfect)
{
    ArrowIndicator& indicator = Indicator();
    const struct
    {
        int index;
        bool perfect;
    } cases[] = {
        {ArrowIndicator::Near, false}, {ArrowIndicator::Off, false}, {ArrowIndicator::Perfect, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.index);
        indicator.SetIndicatorColor(c.index);
        EXPECT_EQ(indicator.lastColorIndex, c.index);
        EXPECT_EQ(indicator.IsPerfect(), c.perfect);
        for (std::size_t r = 0; r < 2; ++r)
        {
            // The index is also the position in colors, so Near, Off and Perfect each need an
            // entry there.
            const Anvil::Color expected = indicator.colors[static_cast<std::size_t>(c.index)];
            EXPECT_FLOAT_EQ(Shown(indicator, r).g, expected.g);
            EXPECT_FLOAT_EQ(Shown(indicator, r).r, expected.r);
        }
    }
}

TEST_F(ArrowIndicatorTest, ItWakesGreenAndItsArrowsKeepTheirOwnMaterials)
{
    auto& other = MakeBox("Other");
    // Taken before painting, which swaps the renderer's first material for a copy; afterwards the
    // original could not be compared.
    const auto shared = other.GetSharedMaterial();
    auto& indicator = Make<ArrowIndicator>("Indicator");
    indicator.indicators.emplace_back(&other);
    indicator.SetIndicatorColor(ArrowIndicator::Off);
    EXPECT_NE(other.GetSharedMaterials()[0], shared) << "the arrow paints its own copy";
    EXPECT_EQ(shared->GetColor("_Color").r, Anvil::Color::White().r);

    ArrowIndicator& fresh = Indicator();
    EXPECT_EQ(fresh.lastColorIndex, ArrowIndicator::Perfect);
    EXPECT_FLOAT_EQ(Shown(fresh, 0).g, fresh.colors[0].g);
}

TEST_F(ArrowIndicatorTest, AnIndexWithoutAColourIsRefusedAndKeepsWhatIsShown)
{
    ArrowIndicator& indicator = Indicator();
    // Near differs from the waking colour, so a refused index that fell back to Perfect would be
    // noticed.
    indicator.SetIndicatorColor(ArrowIndicator::Near);
    Anvil::Test::LogCapture log;
    // Valid indices are 0 to 2; -1 and 3 lie just outside, and each refusal must log one warning,
    // three in all.
    for (int bad : {-1, 3, 99})
        indicator.SetIndicatorColor(bad);
    EXPECT_EQ(indicator.lastColorIndex, ArrowIndicator::Near);
    EXPECT_EQ(log.Count(Anvil::Severity::Warning, "has no colour"), 3);
}

TEST_F(ArrowIndicatorTest, DistanceThresholdsPickTheColour)
{
    // Greater distance is better here. Each limit belongs to the lower band: 0.1 is still Off and
    // 0.1001 is Near, 0.3 is still Near and 0.3001 is Perfect.
    const struct
    {
        float distance;
        int index;
    } cases[] = {{0.f, ArrowIndicator::Off},         {0.1f, ArrowIndicator::Off},
                 {0.1001f, ArrowIndicator::Near},    {0.3f, ArrowIndicator::Near},
                 {0.3001f, ArrowIndicator::Perfect}, {5.f, ArrowIndicator::Perfect}};
    ArrowIndicator& indicator = Indicator();
    // The evaluated points share this x, so the distance is just their y. Measured from the origin
    // it would be at least 1, and every case would come out Perfect.
    indicator.GetTransform().SetPosition({1, 0, 0});
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.distance);
        EXPECT_EQ(ArrowIndicator::ColorForDistance(c.distance), c.index);
        indicator.EvaluateIndicatorColor({1, c.distance, 0});
        EXPECT_EQ(indicator.lastColorIndex, c.index);
    }
}
} // namespace
