/*
 * Checks the timed reveal of stars: the first shows at once and the others follow half a second
 * apart, up to the number asked for or the number there is.
 */
#include "gameplay/scoring/StarSequencer.h"

#include "platform/scene/GameObject.h"
#include "tests/gameplay/GameplayFixture.h"

#include <gtest/gtest.h>

using namespace Kiln;

namespace
{
class StarSequencerTest : public Test::GameplayFixture
{
  protected:
    void SetUp() override
    {
        GameplayFixture::SetUp();
        stars = &Make<StarSequencer>("Stars");
        // The children are the stars, so with three of them a request for 5 stops at 3.
        for (int i = 0; i < 3; ++i)
            Anvil::GameObject::Create("Star" + std::to_string(i), stars->GetTransform());
    }
    StarSequencer* stars = nullptr;
};

TEST_F(StarSequencerTest, StarsComeOneByOneAndANewCallStartsOver)
{
    const struct
    {
        int count;
        std::vector<int> shownAt; // after 0, 0.5, 1.0 and 1.5 s
    } cases[] = {{2, {1, 2, 2, 2}}, {3, {1, 2, 3, 3}}, {0, {0, 0, 0, 0}}, {5, {1, 2, 3, 3}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.count);
        stars->ShowStars(3);
        // By now the earlier reveal shows two stars, so the first reading of 1 or 0 below proves
        // that the new call cleared them.
        RunFor(0.6); // a reveal in progress
        stars->ShowStars(c.count);
        std::vector<int> shown{stars->ShownCount()};
        for (int i = 0; i < 3; ++i)
        {
            RunFor(0.5);
            shown.push_back(stars->ShownCount());
        }
        EXPECT_EQ(shown, c.shownAt);
    }
}
} // namespace
