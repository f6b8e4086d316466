#include "platform/ui/UITexture.h"

#include "platform/render/Texture2D.h"

#include <cstdlib>

namespace Anvil
{
const std::shared_ptr<Texture2D>& UITexture::GetTexture()
{
    if (!file.empty() && file != _loadedFile)
    {
        _loadedFile = file;
        std::string path = file;
        if (!path.empty() && path[0] != '/')
        {
            const char* root = std::getenv("WORKBENCH_ASSETS");
            path = std::string(root ? root : "assets") + "/" + file;
        }
        _texture = Texture2D::LoadFromFile(path);
    }
    return _texture;
}

void UITexture::Fill(UIGeometry& aOut)
{
    const auto& tex = GetTexture();
    if (!tex) return;
    aOut.texture = tex;
    const Rect r = LocalRect();
    aOut.AddQuad({r.x, r.y}, {r.xMax(), r.yMax()}, {uvRect.x, uvRect.y}, {uvRect.xMax(), uvRect.yMax()},
                 FinalColor());
}

void UITexture::Reflect(TypeBuilder<UITexture>& aType)
{
    aType.Base<UIWidget>().Field("file", &UITexture::file, FieldLimits::File(16u << 20));
}
} // namespace Anvil
