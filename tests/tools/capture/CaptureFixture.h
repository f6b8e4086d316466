#pragma once
// Captures in a scratch data directory (the shell fixture's preference store): paintable boards with
// canvases of the capture size, savers and loaders made in code, and the files read back.
#include "platform/paint/PaintCanvas.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Texture2D.h"
#include "tests/support/LogCapture.h"
#include "tests/tools/ToolsFixture.h"
#include "tools/capture/CaptureFiles.h"
#include "tools/capture/CaptureWriter.h"
#include "tools/capture/LoadTexture.h"
#include "tools/capture/SaveTexture.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>

namespace Kiln::Test
{
class CaptureFixture : public ToolsFixture
{
  protected:
    void SetUp() override
    {
        ToolsFixture::SetUp();
        RunFrames(1);
    }
    void TearDown() override
    {
        CaptureWriter::Flush();
        CaptureWriter::SetFileSystem(nullptr);
        ToolsFixture::TearDown();
    }

    // A board showing aColor, painted on a canvas of the capture size; a blue dot at aDot (uv) when set.
    Anvil::PaintCanvas& MakeBoard(const std::string& aName, const Anvil::Color& aColor,
                                  std::optional<Anvil::Vector2> aDot = std::nullopt)
    {
        Anvil::MeshRenderer& r = MakeBox(aName);
        r.GetSharedMaterial()->SetMainTexture(Anvil::Texture2D::Solid(8, 8, aColor));
        auto& canvas = r.GetGameObject().AddComponent<Anvil::PaintCanvas>();
        canvas.Setup();
        if (aDot)
        {
            Anvil::PaintBrush brush;
            brush.size = 0.1f;
            brush.color = Anvil::Color(0.1f, 0.2f, 0.9f, 1.f);
            const Anvil::Vector2 at[] = {*aDot};
            canvas.Stamp(at, brush);
        }
        return canvas;
    }
    // A saver (SaveTexture) or loader (LoadTexture) named aName over aObjects (null entries stay empty),
    // made inactive and woken with its fields set.
    template <typename T>
    T& MakeCapture(const std::string& aName, std::initializer_list<Anvil::GameObject*> aObjects)
    {
        Anvil::GameObject& go = Anvil::GameObject::Create("Capture " + aName, scene);
        go.SetActive(false);
        auto& capture = go.AddComponent<T>();
        capture.NameTexture = aName;
        for (Anvil::GameObject* o : aObjects)
            capture.sceneObjects.push_back(o);
        go.SetActive(true);
        return capture;
    }
    SaveTexture& MakeSaver(const std::string& aName, std::initializer_list<Anvil::GameObject*> aObjects)
    {
        return MakeCapture<SaveTexture>(aName, aObjects);
    }
    LoadTexture& MakeLoader(const std::string& aName, std::initializer_list<Anvil::GameObject*> aObjects)
    {
        return MakeCapture<LoadTexture>(aName, aObjects);
    }
    // A plain box showing aColor, to receive captures.
    Anvil::GameObject& MakeShelfPiece(const std::string& aName, const Anvil::Color& aColor)
    {
        Anvil::MeshRenderer& r = MakeBox(aName);
        r.GetSharedMaterial()->SetMainTexture(Anvil::Texture2D::Solid(4, 4, aColor));
        return r.GetGameObject();
    }
    [[nodiscard]] static std::string File(const std::string& aName, int aIndex)
    {
        return CaptureFiles::PathOf(aName, aIndex);
    }
    [[nodiscard]] static std::string Bytes(const std::string& aPath)
    {
        std::ifstream in(aPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void WriteBytes(const std::string& aPath, const std::string& aBytes)
    {
        std::filesystem::create_directories(std::filesystem::path(aPath).parent_path());
        std::ofstream(aPath, std::ios::binary | std::ios::trunc) << aBytes;
    }
    // The main texture shown by aObject's own material.
    [[nodiscard]] static const Anvil::Texture* Shown(const Anvil::GameObject& aObject)
    {
        return aObject.GetComponent<Anvil::MeshRenderer>()->GetSharedMaterial()->GetMainTexture().get();
    }
    // Whether the RGB of two images agree texel for texel.
    [[nodiscard]] static bool SameRgb(const Anvil::Texture2D& aA, const Anvil::Texture2D& aB)
    {
        if (aA.Width() != aB.Width() || aA.Height() != aB.Height()) return false;
        for (std::size_t i = 0; i < aA.Pixels().size(); i += 4)
            for (int c = 0; c < 3; ++c)
                if (aA.Pixels()[i + c] != aB.Pixels()[i + c]) return false;
        return true;
    }
};
} // namespace Kiln::Test
