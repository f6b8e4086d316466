#pragma once
// Texture capture: what the player painted, kept as image files and shown
// again on the finished product.
//
// Key types:
//  - SaveTexture: captures the paint canvases of its objects into PNG files
//    of 1024 x 1024 pixels, 24-bit RGB;
//  - LoadTexture: reads them back onto the objects that show the result,
//    keeps their standard look and switches to the polished looks the
//    preference store asks for, once or as an alternating preview;
//  - CaptureWriter: encodes and writes captures off the frame thread,
//    atomically (a temporary file renamed over the old one), and reports
//    each outcome on the frame thread;
//  - CaptureFiles (here): where captures live and how one is named.
//
// Files: <data dir>/captures/<NameTexture>_<index>.png, the data directory's
// stand-in for a phone's OBB folder. A run without a data directory keeps
// no captures (saving says so). Main thread only, but for the writer's own
// worker.
#include <string>

namespace Kiln
{
class CaptureFiles
{
  public:
    static constexpr int Size = 1024; // width and height of every capture
    static constexpr const char* FolderName = "captures";

    // The folder captures are kept in; empty when the run has no data directory.
    [[nodiscard]] static std::string Folder();
    // A name that stays a file of the folder: not empty, no path separators, NUL or "..".
    [[nodiscard]] static bool IsPlainName(const std::string& aName);
    // <Folder>/<aName>_<aIndex>.png; empty with no folder or a name that is not plain.
    [[nodiscard]] static std::string PathOf(const std::string& aName, int aIndex);
    // Tests and tools keep captures elsewhere; empty goes back to the data directory's folder.
    static void SetFolder(std::string aFolder);
};
} // namespace Kiln
