#pragma once
// The engine core in one include.

#include "engine/core/application.h"
#include "engine/core/component.h"
#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/object.h"
#include "engine/core/object_template.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/task.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
