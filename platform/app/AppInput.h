#pragma once
// AppInput: the one input source the application hands to Input, built from the run's options.
//
// Three roles feed it:
// - the window source (the display's SDL input): always polled, so quit and resize keep working; it
//   feeds the state only while it is also the live source;
// - the live source: the window's by default, or whatever the game installs (a bot, a script);
// - a replay (--replay FILE), which replaces the live source for the whole run. Only a recording read
//   whole is replayed: a damaged one could not reproduce the session.
// With --record FILE the game source (the replay or the live one) is wrapped in an InputRecorder, so a
// later change of the live source is recorded too.
// Ownership: the window and live sources are not owned; the replay and the recorder are. Main thread.
#include "platform/input/IInputSource.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/ReplayInput.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Anvil
{
class AppInput : public IInputSource
{
  public:
    // False with aError set (file and line) when the file is missing, empty, unreadable or damaged
    // anywhere; nothing is replayed then. Logs nothing itself.
    bool OpenReplay(const std::string& aPath, std::string& aError);
    // Records from the next poll on; a file that cannot be written is reported and ignored.
    void StartRecording(const std::string& aPath, std::uint64_t aSeed, float aFrameTime);
    // Writes the recording's end line and lets go of every source.
    void Close();

    // aSource may be null. aSetForward turns its feeding of the state on or off (the display's
    // SetForwardInput); it is on only while the window source is the live one and nothing replays.
    void SetWindowSource(IInputSource* aSource, std::function<void(bool)> aSetForward = {})
    {
        _window = aSource;
        _setForward = std::move(aSetForward);
        _forwarding = -1;
    }
    // The source the game plays with when no replay runs; nullptr for none.
    void SetLiveSource(IInputSource* aSource) { _live = aSource; }
    [[nodiscard]] IInputSource* LiveSource() const { return _live; }

    [[nodiscard]] bool Replaying() const { return _replay != nullptr; }
    [[nodiscard]] const ReplayInput* Replay() const { return _replay.get(); }
    [[nodiscard]] const InputRecorder* Recorder() const { return _recorder.get(); }

    void Poll(InputState& aState, std::int64_t aFrameIndex) override;

  private:
    // What the recorder wraps: the replay or the live source of the moment.
    class GameSource : public IInputSource
    {
      public:
        explicit GameSource(AppInput& aOwner) : _owner(aOwner) {}
        void Poll(InputState& aState, std::int64_t aFrameIndex) override;

      private:
        AppInput& _owner;
    };

    IInputSource* _window = nullptr;
    std::function<void(bool)> _setForward;
    int _forwarding = -1; // what _setForward was last told (-1: nothing yet)
    IInputSource* _live = nullptr;
    std::unique_ptr<ReplayInput> _replay;
    GameSource _game{*this};
    std::unique_ptr<InputRecorder> _recorder;
};
} // namespace Anvil
