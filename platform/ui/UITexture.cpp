#include "platform/ui/UITexture.h"

#include "platform/base/AssetsRoot.h"
#include "platform/render/Texture2D.h"

namespace Anvil
{
const std::shared_ptr<Texture2D>& UITexture::GetTexture()
{
    if (!file.empty() && file != _loadedFile)
    {
        _loadedFile = file;
        // Designer data hands the checked full path; code may name one under the assets root.
        const std::string path = file[0] == '/' ? file : FindAssetsRoot() + "/" + file;
        _texture = Texture2D::LoadFromFile(path);
        _premultiplied = false;
        if (_texture)
        {
            // Its own copy: premultiplied like the atlas, so its edges filter without a dark fringe.
            auto& px = _texture->MutablePixels();
            for (std::size_t i = 0; i + 3 < px.size(); i += 4)
                for (std::size_t k = 0; k < 3; ++k)
                    px[i + k] = static_cast<std::uint8_t>((px[i + k] * px[i + 3] + 127) / 255);
            _texture->Apply();
            _premultiplied = true;
        }
    }
    return _texture;
}

void UITexture::Fill(UIGeometry& aOut)
{
    const auto& tex = GetTexture();
    if (!tex) return;
    aOut.texture = tex;
    aOut.mode = _premultiplied ? UITextureMode::Premultiplied : UITextureMode::Straight;
    const Rect r = LocalRect();
    aOut.AddQuad({r.x, r.y}, {r.xMax(), r.yMax()}, {uvRect.x, uvRect.y}, {uvRect.xMax(), uvRect.yMax()},
                 FinalColor());
}

void UITexture::Reflect(TypeBuilder<UITexture>& aType)
{
    aType.Base<UIWidget>().Field("file", &UITexture::file, FieldLimits::File(16u << 20));
}
} // namespace Anvil
