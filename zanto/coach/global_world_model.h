#ifndef ZANTO_COACH_GLOBAL_WORLD_MODEL_H
#define ZANTO_COACH_GLOBAL_WORLD_MODEL_H

// The coach's world model under the header name it has always had.
#include "zanto/world/coach_world_model.h"

#endif
