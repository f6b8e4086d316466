#include "platform/input/Input.h"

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
    static Global g;
    return g;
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
    if (g.source) g.source->Poll(g.state, aFrameIndex);
}

void Input::Reset()
{
    G().state.Reset();
    G().source = nullptr;
}
} // namespace Anvil
