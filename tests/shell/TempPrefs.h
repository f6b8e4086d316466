#pragma once
// A preference store in a fresh temporary directory for one test, closed
// and removed after it.
#include "platform/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace Kiln::Test
{
class TempPrefs
{
  public:
    TempPrefs()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("kiln-" + std::string(info ? info->test_suite_name() : "suite") + "-" +
               std::string(info ? info->name() : "test") + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Anvil::Prefs::Open(dir.string());
    }
    ~TempPrefs()
    {
        Anvil::Prefs::Close();
        std::filesystem::remove_all(dir);
    }
    TempPrefs(const TempPrefs&) = delete;
    TempPrefs& operator=(const TempPrefs&) = delete;

    // Replaces prefs.json with aText and reopens the store over it.
    void WriteFile(const std::string& aText)
    {
        Anvil::Prefs::Close();
        std::ofstream(dir / "prefs.json") << aText;
        Anvil::Prefs::Open(dir.string());
    }
    void Reopen()
    {
        Anvil::Prefs::Close();
        Anvil::Prefs::Open(dir.string());
    }

    std::filesystem::path dir;
};
} // namespace Kiln::Test
