/*
 * Defines the single current Steps reached by the static timer callback.
 */
#include "TimerSteps.h"

Steps* Steps::s_current = nullptr;
