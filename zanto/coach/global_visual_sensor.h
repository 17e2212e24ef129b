#ifndef ZANTO_COACH_GLOBAL_VISUAL_SENSOR_H
#define ZANTO_COACH_GLOBAL_VISUAL_SENSOR_H

// The coach's visual sensor under the header name it has always had.
#include "zanto/visual/coach_visual_sensor.h"

#endif
