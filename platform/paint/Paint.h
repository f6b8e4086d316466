#pragma once
// Paint: texture painting. The player's strokes become paint in textures that
// the surfaces show, and those textures can be read back (captured).
//
// Key types:
//  - PaintCanvas (component, beside a renderer): a paint texture per painted
//    material slot, initialised from the material's _MainTex; stamps on the
//    GPU (a stamp pass into a render texture) or, headless, on the CPU.
//  - Painter (component): brush size, colour, hardness and spacing; paints
//    where the pointer ray meets a canvas, as a continuous stroke.
//  - PaintStroke: spaced stamps between the points of a stroke, with no gaps
//    however fast the pointer moves, split where the texture is not continuous.
//  - PaintBrush, FalloffTable, StampDisc, GpuStampPass: one stamp, both ways.
//  - PickMesh: the triangle and texture coordinates under a ray.
//
// Ownership: canvases own their paint textures (the materials share them);
// the brush tips are kept per hardness in the engine context.
// In the frame: painters stamp in Update, so the Render stage shows this
// frame's paint. Main thread only.
namespace Anvil
{
// Registers PaintCanvas and Painter with the type registry.
void RegisterPaintTypes();
} // namespace Anvil
