#pragma once
// Loom: the general framework under the game shell and the game.
//
// - Logging and assertions: L (core/log). Everything reports through it;
//   L::Assert(condition-that-is-the-fault, message) never stops the caller.
// - Engine (core/engine): LoomEngine owns the root scenario "Systems" of
//   prioritised systems (ISystem plus phase interfaces), the live entities
//   (LoomEntity components) and their families (LoomNodeList<LoomNode<T...>>).
//   The bootstrap calls LoomEngine::Execute() in its Update and
//   ExecuteFixed() in each physics step; higher priorities run first.
// - Delayed calls (core/delayed): LoomDelayed::Call(seconds, fn) in scaled
//   time, run by a scenario of priority -1.
// - Injection (core/inject): LoomInjectContainer, filled by the game's
//   LoomAbstractBootstrapper when it wakes; LoomInject::Inject(this) fills the
//   members the object's whole class hierarchy declares in DeclareInjections,
//   by its dynamic type.
// - Scene helpers (core/scene): Singleton<T>, ObjectFactory.
// - Task manager (core/tasks), finite-state machines (core/fsm), object pools
//   (core/pools), the JSON value node (core/json) and the extensions
//   (core/extensions: lists, arrays, hierarchy queries, math, random, strings).
//
// Ownership: scenarios own the systems made with Add<T>(); callers own what
// they add by pointer. Scene objects belong to their scenes; the framework
// holds them through Anvil::Ref or removes them when they are destroyed.
// Designer types are registered with RegisterLoomTypes() at start.
// Everything here runs on the main frame thread; nothing is locked.
#include "core/LoomTypes.h"
#include "core/delayed/LoomDelayed.h"
#include "core/engine/LoomEngine.h"
#include "core/extensions/ArrayEx.h"
#include "core/extensions/ComponentExtension.h"
#include "core/extensions/ListExtension.h"
#include "core/extensions/LoomAngle.h"
#include "core/extensions/LoomMath.h"
#include "core/extensions/LoomRandom.h"
#include "core/extensions/StringExtension.h"
#include "core/extensions/TextureExtension.h"
#include "core/extensions/Vector2Extension.h"
#include "core/fsm/LoomFsmAgent.h"
#include "core/inject/LoomAbstractBootstrapper.h"
#include "core/inject/LoomInject.h"
#include "core/inject/LoomInjectContainer.h"
#include "core/json/LoomJSONData.h"
#include "core/log/L.h"
#include "core/pools/LoomPool.h"
#include "core/pools/LoomPoolLoader.h"
#include "core/pools/LoomPoolLoaderSystem.h"
#include "core/scene/ObjectFactory.h"
#include "core/scene/Singleton.h"
#include "core/tasks/LoomTaskManager.h"
#include "core/tasks/LoomTaskManagerScenario.h"
