#pragma once
// AppActivity: whether the application is paused, from what the window and the system report.
//
// The application counts as paused while any one cause holds: the window is minimised or hidden, it
// lost the keyboard focus, or the system sent the application to the background (a phone's home
// button). Each cause clears with its opposite notice (restored, shown, focus gained, foreground), so
// losing the focus while minimised and getting it back still leaves the game paused until restored.
// SdlDisplay feeds it SDL's window and application events; the application turns changes of Paused()
// into its pause notice. Main thread only.
#include <cstdint>

union SDL_Event;

namespace Anvil
{
class AppActivity
{
  public:
    enum class Cause : std::uint8_t
    {
        Minimised = 1,
        Hidden = 2,
        Unfocused = 4,
        Background = 8,
    };

    void Set(Cause aCause, bool aHolds);
    // Applies one SDL event; every other event is ignored.
    void Handle(const SDL_Event& aEvent);
    [[nodiscard]] bool Paused() const { return _causes != 0; }
    [[nodiscard]] bool Holds(Cause aCause) const
    {
        return (_causes & static_cast<std::uint8_t>(aCause)) != 0;
    }

  private:
    std::uint8_t _causes = 0;
};
} // namespace Anvil
