/*
 * Gives a test a uniquely named scratch folder; file names passed in are joined onto its path.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace Anvil::Test
{
TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "wb-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's writable buffer; on failure it
    // returns null and _path stays empty.
    if (char* made = ::mkdtemp(pattern.data())) _path = made;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
}

bool TempDir::Exists(const std::string& aName) const
{
    std::error_code ignored;
    return std::filesystem::exists(File(aName), ignored);
}

void TempDir::Write(const std::string& aName, const std::string& aText) const
{
    std::ofstream(File(aName), std::ios::binary | std::ios::trunc) << aText;
}

std::optional<std::string> TempDir::Read(const std::string& aName) const
{
    std::ifstream in(File(aName), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    // An empty file yields an empty string, not nullopt, because only opening is tested.
    s << in.rdbuf();
    return s.str();
}
} // namespace Anvil::Test
