#pragma once
// The template's name and version, logged once at start ("Game Template Ver.1.2.1").
namespace Kiln
{
struct GameTemplate
{
    static constexpr const char* Name = "Game Template";
    static constexpr const char* Version = "1.2.1";
};
} // namespace Kiln
