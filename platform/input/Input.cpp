/*
 * Keeps one input state and one borrowed source pointer in the current Context, and runs each
 * frame's steps on them in order.
 */
#include "platform/input/Input.h"

#include "platform/base/Context.h"

namespace Anvil
{
namespace
{
struct Global
{
    InputState state;
    IInputSource* source = nullptr;
};
Global& G()
{
    return Context::Current().Get<Global>();
}
} // namespace

InputState& Input::State()
{
    return G().state;
}
void Input::SetSource(IInputSource* aSource)
{
    G().source = aSource;
}
IInputSource* Input::Source()
{
    return G().source;
}

void Input::Update(std::int64_t aFrameIndex)
{
    Global& g = G();
    g.state.BeginFrame();
    // Polls after BeginFrame, which would otherwise clear the edges just fed.
    if (g.source) g.source->Poll(g.state, aFrameIndex);
}

void Input::Reset()
{
    G().state.Reset();
    G().source = nullptr;
}
} // namespace Anvil
