#pragma once
// TempDir: a fresh folder under the system's temporary folder for one test, removed with its content.
#include <optional>
#include <string>

namespace Anvil::Test
{
class TempDir
{
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::string& Path() const { return _path; }
    [[nodiscard]] std::string File(const std::string& aName) const { return _path + "/" + aName; }
    [[nodiscard]] bool Exists(const std::string& aName) const;
    // Writes aText as the whole of aName (binary, truncating).
    void Write(const std::string& aName, const std::string& aText) const;
    // The whole of aName, or nothing when it cannot be read.
    [[nodiscard]] std::optional<std::string> Read(const std::string& aName) const;

  private:
    std::string _path;
};
} // namespace Anvil::Test
