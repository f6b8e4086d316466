#pragma once
// Loom: the general framework under the game shell and the game.
//
// - Logging and assertions: L (core/log). Everything reports through it.
//
// Everything here runs on the main frame thread; nothing is locked.
#include "core/log/L.h"
