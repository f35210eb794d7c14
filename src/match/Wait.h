#pragma once
// Wait: the shared waits of the match's timed routines, one object per duration, reused by every
// routine (`co_await Wait::one;`). Game time: they stretch with the time scale.

#include "platform/scene/Routine.h"

class Wait {
public:
    Wait() = delete;

    static inline const engine::WaitSeconds pointTwo{0.2f};   ///< 0.2 s
    static inline const engine::WaitSeconds point5{0.5f};     ///< 0.5 s
    static inline const engine::WaitSeconds one{1.0f};        ///< 1 s
    static inline const engine::WaitSeconds two{2.0f};        ///< 2 s
};
