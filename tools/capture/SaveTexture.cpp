/*
 * Turns each painted canvas into an image and queues it to be written as a numbered file. Awake
 * resolves the canvases once, index for index with sceneObjects, and Save walks that list later,
 * either when called directly or when the subscribed activity ends. Capture does the pixel copy on
 * the calling thread, so the writer receives a finished image and does not need the canvas.
 */
#include "tools/capture/SaveTexture.h"

#include "core/log/L.h"
#include "gameplay/workobjects/ActivityController.h"
#include "platform/base/Log.h"
#include "platform/paint/PaintCanvas.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefField.h"
#include "tools/capture/CaptureFiles.h"
#include "tools/capture/CaptureWriter.h"

#include <algorithm>

namespace Kiln
{
using namespace Anvil;

void SaveTexture::Awake()
{
    // Sized to match sceneObjects and filled with null first, so an object without a canvas keeps
    // its slot and later canvases keep their file numbers.
    materials.assign(sceneObjects.size(), nullptr);
    for (std::size_t i = 0; i < sceneObjects.size(); ++i)
    {
        const GameObject* object = sceneObjects[i].Get();
        materials[i] = object ? object->GetComponent<PaintCanvas>() : nullptr;
        // The condition passed is the bad case, a missing canvas, not the expected one.
        Loom::L::Assert(!materials[i], "SaveTexture \"" + NameTexture + "\": scene object " +
                                           std::to_string(i) +
                                           (object ? " (" + object->GetName() + ")" : std::string()) +
                                           " has no PaintCanvas; it is not saved");
    }
}

void SaveTexture::Start()
{
    if (ActivityController* a = activity.Get()) a->OnActivityEnded.Subscribe(Watch(), [this] { Save(); });
}

std::shared_ptr<Texture2D> SaveTexture::Capture(PaintCanvas& aCanvas)
{
    RenderTexture* paint = aCanvas.PaintTexture();
    if (!paint) return nullptr;
    auto image = std::make_shared<Texture2D>(CaptureFiles::Size, CaptureFiles::Size, TextureFormat::RGB24);
    image->SetName(aCanvas.GetGameObject().GetName() + " capture");
    // ReadPixels takes its pixels from the active render texture, so the paint texture is made
    // active for the copy and the previous one is put back afterwards; otherwise later code would
    // work on the paint texture.
    RenderTexture* previous = RenderTexture::Active();
    RenderTexture::SetActive(paint);
    // The area is clamped to both sizes and nothing is scaled: a 512 x 512 paint texture fills
    // only 512 x 512 of the image, and a 2048 x 2048 one gives just 1024 x 1024 of its pixels.
    image->ReadPixels(
        {0, 0, std::min(paint->Width(), CaptureFiles::Size), std::min(paint->Height(), CaptureFiles::Size)},
        0, 0);
    RenderTexture::SetActive(previous);
    image->Apply();
    return image;
}

bool SaveTexture::Save()
{
    if (CaptureFiles::Folder().empty())
    {
        Log::Warning("SaveTexture ► \"" + NameTexture +
                     "\" is not saved: this run has no data directory to keep captures in");
        return false;
    }
    if (!CaptureFiles::IsPlainName(NameTexture))
    {
        Log::Error("SaveTexture ► \"" + NameTexture +
                   "\" is not a plain file name (no folders, no dots alone); not saved");
        return false;
    }
    // Taken once per save, after the folder and name checks, so a refused save uses no batch and
    // the files of one save share the same number.
    const std::uint64_t batch = CaptureWriter::NewBatch();
    for (std::size_t i = 0; i < materials.size(); ++i)
    {
        PaintCanvas* canvas = materials[i].Get();
        const std::string path = CaptureFiles::PathOf(NameTexture, static_cast<int>(i));
        std::shared_ptr<Texture2D> image = canvas ? Capture(*canvas) : nullptr;
        if (!image)
        {
            // A save ends at the first file it cannot make, as it does at a failed write.
            Log::Error("SaveTexture ► " + path + " is not saved: " +
                       (canvas ? "its canvas has nothing painted" : "there is no canvas for it"));
            return false;
        }
        // t2D shares the image with the writer. It must be set before Submit, because the move
        // leaves the local pointer empty.
        t2D = image;
        Log::Info("SaveTexture ► " + path);
        CaptureWriter::Submit(path, std::move(image), batch);
    }
    return true;
}

void SaveTexture::Reflect(TypeBuilder<SaveTexture>& aType)
{
    aType.Base<Component>()
        .Field("NameTexture", &SaveTexture::NameTexture)
        .Field("sceneObjects", &SaveTexture::sceneObjects)
        .Field("activity", &SaveTexture::activity);
}
} // namespace Kiln
