#pragma once
// Virtual cameras: many ways of looking at the scene, one real camera.
//
//  VirtualCamera   priority, follow and look-at targets with offsets and
//                  damping, lens, a noise stage (NoiseSettings, NoiseProfile)
//  CameraBrain     on the real camera: makes the enabled virtual camera of
//                  highest priority live (ties: the most recently enabled),
//                  blends between cameras (CameraBlendDefinition: style and
//                  time, a cut, per-pair overrides), raises
//                  EventCameraActivated and EventBlendFinished
//  CameraState     placement and lens, and their blend
//  VcamSystem      the LateUpdate-stage hook that updates cameras, then brains
//  PreviewCamera   shows a scene loaded on its own through its cameras in turn
//
// Ownership: cameras and brains are scene components; brains hold Ref<> to
// the cameras they show, so a destroyed camera simply stops being chosen.
// When things happen: once a frame in the LateUpdate stage, after tweens and
// the components' LateUpdate have moved the targets, so the picture of a
// frame shows where the targets are in that frame. Game code changes
// priorities (or enables cameras) and reads the live camera's noise stage to
// shake it. RegisterVcamTypes() makes the components loadable from designer
// data. Main thread only.
#include "platform/vcam/CameraBlend.h"
#include "platform/vcam/CameraBrain.h"
#include "platform/vcam/CameraState.h"
#include "platform/vcam/NoiseProfile.h"
#include "platform/vcam/PreviewCamera.h"
#include "platform/vcam/VcamSystem.h"
#include "platform/vcam/VirtualCamera.h"

namespace Anvil
{
// Registers the vcam components, records, enums and the NoiseProfile data asset type.
void RegisterVcamTypes();
} // namespace Anvil
