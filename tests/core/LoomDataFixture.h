#pragma once
// A scene fixture with a scratch assets root: tests write designer files into
// it with Write("Tools/Saw", "{...}") and the framework's types are registered.
#include "core/LoomTypes.h"

#include "platform/data/Resources.h"
#include "tests/support/SceneFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace Loom::Test
{
class LoomDataFixture : public Anvil::Test::SceneFixture
{
  protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        RegisterLoomTypes();
        std::string pattern = (std::filesystem::temp_directory_path() / "wb-loom-XXXXXX").string();
        root = ::mkdtemp(pattern.data()) ? pattern : std::string();
        ASSERT_FALSE(root.empty());
        Anvil::Resources::SetRoot(root);
    }
    void TearDown() override
    {
        SceneFixture::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // Writes <root>/Resources/<aPath>.json.
    void Write(const std::string& aPath, const std::string& aText) const
    {
        const std::filesystem::path p = std::filesystem::path(root) / "Resources" / (aPath + ".json");
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary | std::ios::trunc) << aText;
    }

    std::string root;
};
} // namespace Loom::Test
