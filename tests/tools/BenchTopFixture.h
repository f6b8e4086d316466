#pragma once
// The practice workshop (PracticeFixture) seen from above the bench, with a
// practice piece of one tool on it and that tool on its first step: what the
// ruler, bender and welder tests play on.
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "tests/tools/PracticeFixture.h"

#include <string>

namespace Kiln::Test
{
template <typename T> class BenchTopFixture : public PracticeFixture
{
  protected:
    // aPiece: the practice piece ("Tools/Practice/Frame"), put in the middle of the bench.
    void Begin(const std::string& aPiece)
    {
        const Anvil::Vector3 at(-0.45f, BenchTop, 0.1f);
        // Looking down on the piece at 60 degrees, as the practice scenes do.
        Anvil::Camera::Main()->GetTransform().SetPositionAndRotation(at + Anvil::Vector3(0, 2.6f, -1.3f),
                                                                     Anvil::Math::Euler(60, 0, 0));
        Piece(aPiece, at);
        tool = &Tool<T>();
    }

    T* tool = nullptr;
};
} // namespace Kiln::Test
