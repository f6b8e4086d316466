#pragma once
// UITexture: a widget showing a whole texture (a PNG file or a generated image).
#include "platform/ui/UIWidget.h"

#include <memory>
#include <string>

namespace Anvil
{
class Texture2D;

class UITexture : public UIWidget
{
  public:
    // Image file, relative to the assets root or absolute; loaded on first draw.
    std::string file;
    Rect uvRect{0, 0, 1, 1};

    // A texture from elsewhere (straight alpha, drawn as it is).
    void SetTexture(std::shared_ptr<Texture2D> aTexture)
    {
        _texture = std::move(aTexture);
        _premultiplied = false;
    }
    [[nodiscard]] const std::shared_ptr<Texture2D>& GetTexture();

    void Fill(UIGeometry& aOut) override;
    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(TypeBuilder<UITexture>& aType);

  private:
    std::shared_ptr<Texture2D> _texture;
    std::string _loadedFile;
    bool _premultiplied = false; // a file it loaded itself, premultiplied on load
};
} // namespace Anvil
