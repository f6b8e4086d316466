#pragma once
// StaticBatch: draws the still props below its object in a few calls.
//
// At Start, the enabled MeshRenderers below this object (its own included) are
// grouped by look: renderers on one layer whose single material has the same
// shader, queue, textures and values but for "_Color". The colour moves into
// the vertex colours (the shaders multiply by them; colours a mesh already
// has are multiplied in), and each group becomes one mesh in this object's
// space on a new child "Batch" with the group's material in white. The
// originals are disabled; their objects, colliders and scripts stay.
// Left out, and drawn as before: transparent queues (they sort per object),
// renderers with several materials, skinned renderers, and empty meshes.
// What moves, fades or recolours later belongs outside the batch root: the
// batch is built once and does not follow its sources. Main thread only.
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"

#include <cstddef>

namespace Anvil
{
class StaticBatch : public Component
{
  public:
    // A group's mesh is closed at this many vertices and the next one started.
    static constexpr std::size_t MaxVertices = 65535;

    // Merges now (Start does it once). Called again, it merges what is enabled then, earlier batches
    // included.
    void Build();
    // Renderers merged by the last Build, and the batch renderers made for them.
    [[nodiscard]] int SourceCount() const { return _sources; }
    [[nodiscard]] int BatchCount() const { return _batches; }

    void Start() override { Build(); }
    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(TypeBuilder<StaticBatch>&) {}

  private:
    int _sources = 0;
    int _batches = 0;
};
} // namespace Anvil
