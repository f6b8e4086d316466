#pragma once
// Keys the game reads. KeyCode::Back is the back key: Escape on a desktop, the phone's back button
// (the lobby treats it as quit, every other screen as "go back").
#include <cstdint>
#include <string_view>

namespace Anvil
{
enum class KeyCode : std::uint8_t
{
    None = 0,
    Space,
    Escape,
    Return,
    Backspace,
    Tab,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Count,
    // The back key is Escape: one key, so recordings and logs name it "Escape".
    Back = Escape,
};

inline constexpr int KeyCodeCount = static_cast<int>(KeyCode::Count);

// The key's name as used in recordings and logs ("Space", "A", "Alpha1"); "None" for unknown values.
[[nodiscard]] std::string_view KeyCodeName(KeyCode aKey);
// False (and aOut untouched) when aName names no key.
bool ParseKeyCode(std::string_view aName, KeyCode& aOut);
} // namespace Anvil
