#pragma once
// Designer data: the JSON files under assets/ that describe object templates,
// scenes and data assets, and everything that turns them into live objects.
//
//  JsonReader / JsonDocument  strict JSON with the line and column of every value
//  JsonPointer                RFC 6901 pointers; every error names one
//  ResourcePath / AssetFiles  a path checked once; the one guarded read of a file under the root
//  DataLimits                 how much one file may ask for (sizes, depths, counts), checked at load
//  Resources                  the assets root, the cache of templates and data assets
//  DataAssetLoader            a data asset's JSON to an object of its registered type
//  TemplateLoader / Template  an object tree compiled once (bases merged, values converted,
//                             in-file references resolved to object indices)
//  Instantiate                copies of templates ("Saw" -> "Saw(Clone)") and of live objects
//  AssetRef<T> / Prefab       fields that refer to data assets and templates by path
//  SceneLoader                scenes built at once or over frames (AsyncOperation)
//  CheckAllData               every file loaded and checked, for `workbench check-data`
//
// Ownership: the cache owns templates and data assets and hands out shared
// pointers; instantiated objects belong to their scene like any other. When
// things happen: loading is synchronous and happens where it is asked for;
// asynchronous scene loads advance in the FrameLoop's Loading stage; a copy's
// Awake/OnEnable run when Instantiate returns (every field and reference set
// first). Errors are reported as "file:line:col: /pointer: what was expected"
// and the caller gets null; nothing throws. Types come from the reflection
// registry, so they must be registered before their files load.
// Not thread-safe: main thread only.
#include "platform/data/AssetFiles.h"
#include "platform/data/AssetRef.h"
#include "platform/data/AsyncOperation.h"
#include "platform/data/CheckData.h"
#include "platform/data/DataError.h"
#include "platform/data/DataLimits.h"
#include "platform/data/Instantiate.h"
#include "platform/data/JsonPointer.h"
#include "platform/data/JsonReader.h"
#include "platform/data/LayerNames.h"
#include "platform/data/Prefab.h"
#include "platform/data/ResourcePath.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/Template.h"
#include "platform/data/TemplateLoader.h"
