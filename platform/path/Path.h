#pragma once
// Paths: cubic Bezier curves that tools, cameras and meshes follow.
//
//  BezierPath      anchors and control points (open or closed; Automatic or
//                  Free control points); a value type with an edit version
//  VertexPath      the curve sampled into evenly spaced vertices (by accuracy
//                  and spacing) with tangents, rotation-minimising normals and
//                  distances: length, point / direction / normal / rotation at
//                  a distance or time with Loop, Reverse or Stop past the ends,
//                  closest point, distance and time to a point
//  PathCreator     the component holding a path in a scene (designer data:
//                  anchors, handles, closed, Local or World space); its world
//                  vertex path and the update notice EventPathUpdated
//  PathMesh        road strips and tubes generated along a vertex path;
//                  PathMeshCreator keeps a MeshFilter filled with one
//  PathMover       moves an object along a path at a speed
//
// Ownership: a PathCreator owns its Bezier and vertex paths; everyone else
// refers to the component (Ref<PathCreator>) and reads Path() when needed.
// When things happen: vertex paths are rebuilt lazily on the next Path()
// after an edit or (Local space) a move of the holder; PathMover moves in
// Update. RegisterPathTypes() makes the components loadable from designer
// data; check-data refuses a path with fewer than two points or with numbers
// outside the float range. Main thread only.
#include "platform/path/BezierPath.h"
#include "platform/path/PathCreator.h"
#include "platform/path/PathMesh.h"
#include "platform/path/PathMeshCreator.h"
#include "platform/path/PathMover.h"
#include "platform/path/VertexPath.h"

namespace Anvil
{
// Registers the path components, records and enums with the type registry.
void RegisterPathTypes();
} // namespace Anvil
