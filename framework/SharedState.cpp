/*
 * The framework state is looked up once per module: the host program's exported state if there is
 * one, otherwise this module's own.
 */
#include "SharedState.h"

FrameworkState* ProgramFrameworkState() {
    static FrameworkState state;
    return &state;
}

FrameworkState& SharedState() {
    // The static initializer runs the lookup only on the first call.
    static FrameworkState* state = [] {
        SharedStateFn program = reinterpret_cast<SharedStateFn>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(nullptr), QUARVEL_SHARED_STATE_EXPORT)));
        return program ? program() : ProgramFrameworkState();
    }();
    return *state;
}
