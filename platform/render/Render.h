#pragma once
// Rendering: what the world looks like, and the seam to the GPU.
//
// Core (no scene needed): Mesh and the Primitives generators; Texture2D
// (CPU pixels, PNG decode and encode), RenderTexture (a GPU target); Shader
// (built-in shaders by name) and Material (shader + named properties such as
// _Color, _MainTex, _BumpMap, _Transparency, and a render queue); DrawList
// (items + CameraData + Lighting, culled and sorted per camera); CameraMath
// (view/projection and viewport conversions).
// Backends: RenderBackend with NullBackend (headless) and, in gl/, GlBackend
// (OpenGL 3.3 core) and GlContext (an SDL window or offscreen surface).
// Scene side: components Camera, Light, MeshFilter, Renderer (base of
// MeshRenderer and SkinnedMeshRenderer), StaticBatch (still props merged into a
// few meshes), ParticleSystem, TrailRenderer (ribbons
// behind moving objects, baked into lasting meshes) and Animator; the
// RenderSystem that advances animators, particles and trails (Animators stage) and
// draws every camera (Render stage); Screen (pixel size); TextureLibrary
// (textures by resource path). RegisterRenderTypes() makes the components
// and their records loadable from designer data.
//
// Ownership: meshes, textures and materials are assets held by
// std::shared_ptr; draw items and backends only point at them for a frame.
// Backends keep GPU copies keyed by resource id and free them once the
// resource is gone (LifeWatch), at EndFrame.
// Frame: everything here is main-thread only; the backend draws in the
// frame's last stage, after LateUpdate and deferred destroys.
#include "platform/render/Animator.h"
#include "platform/render/Bounds.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraMath.h"
#include "platform/render/Curve.h"
#include "platform/render/DrawList.h"
#include "platform/render/Gradient.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullBackend.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTargetPool.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"
#include "platform/render/Shader.h"
#include "platform/render/ShaderSource.h"
#include "platform/render/ShadowPass.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/StaticBatch.h"
#include "platform/render/Texture.h"
#include "platform/render/Texture2D.h"
#include "platform/render/TextureLibrary.h"
#include "platform/render/TrailRenderer.h"
