#pragma once
// Input: what the player does with fingers, mouse and keys, as the game reads it each frame.
//
// Key types:
// - Pointer (Pointer.h): the mouse or one finger; the one id convention (mouse -1, fingers 0 and up).
// - InputState: one frame's pointers, the primary pointer (mouse button 0 or the first finger), the
//   touches (the pressed pointers) with ids and phases, keys, screen size. Edges (went down / went up
//   this frame) last exactly one frame.
// - IInputSource: feeds raw InputEvents into the state once per frame. Sources: SdlInputSource (window
//   mouse, touch, keys, resize, quit), ScriptedInput (tests and bots: gestures at given frames),
//   InputRecorder (wraps a source and writes every frame's events to a text file, --record) and
//   ReplayInput (plays such a file back frame for frame, --replay).
// - Input: the static facade the game calls (Input::GetMouseButtonDown(0), Input::MousePosition() ...)
//   over one process-wide InputState and the current source.
//
// Frame: Input::Update(frame) runs first in every frame (the frame loop's input stage): the state begins
// its frame, then the source polls. Everything later in the frame reads a stable state.
// Ownership: the facade does not own its source; whoever sets it keeps it alive or clears it.
// Positions are pixels from the bottom left of the screen. Main thread only.
#include "platform/input/IInputSource.h"
#include "platform/input/InputState.h"

#include <cstdint>
#include <vector>

namespace Anvil
{
class Input
{
  public:
    [[nodiscard]] static InputState& State();
    // aSource is not owned; nullptr means no input (the state still begins its frames).
    static void SetSource(IInputSource* aSource);
    [[nodiscard]] static IInputSource* Source();
    // Begins the frame and polls the source: once per frame, before anything reads input.
    static void Update(std::int64_t aFrameIndex);
    // Fresh state and no source (tests).
    static void Reset();

    [[nodiscard]] static bool GetMouseButtonDown(int aButton) { return State().GetMouseButtonDown(aButton); }
    [[nodiscard]] static bool GetMouseButton(int aButton) { return State().GetMouseButton(aButton); }
    [[nodiscard]] static bool GetMouseButtonUp(int aButton) { return State().GetMouseButtonUp(aButton); }
    [[nodiscard]] static Vector2 MousePosition() { return State().MousePosition(); }
    [[nodiscard]] static Vector2 MouseDelta() { return State().MouseDelta(); }

    // Every pointer this frame (the hovering mouse included); see Pointer.h.
    [[nodiscard]] static const std::vector<Pointer>& Pointers() { return State().Pointers(); }
    [[nodiscard]] static const Pointer* FindPointer(int aId) { return State().FindPointer(aId); }

    [[nodiscard]] static int TouchCount() { return State().TouchCount(); }
    [[nodiscard]] static Touch GetTouch(int aIndex) { return State().GetTouch(aIndex); }

    [[nodiscard]] static bool GetKeyDown(KeyCode aKey) { return State().GetKeyDown(aKey); }
    [[nodiscard]] static bool GetKey(KeyCode aKey) { return State().GetKey(aKey); }
    [[nodiscard]] static bool GetKeyUp(KeyCode aKey) { return State().GetKeyUp(aKey); }

    [[nodiscard]] static int ScreenWidth() { return State().ScreenWidth(); }
    [[nodiscard]] static int ScreenHeight() { return State().ScreenHeight(); }
};
} // namespace Anvil
