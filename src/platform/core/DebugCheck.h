#pragma once
// Two tiers for things that go wrong (docs/engine.md, "Checks and failures"):
//
//   ENGINE_CHECK(cond, message)          a programmer's misuse: in a build with BEAMUP_DEBUG_CHECKS
//                                        (the test build) it prints file:line, the condition and the
//                                        message, then aborts; otherwise it compiles to nothing and
//                                        `cond` is not evaluated. Say how to fix it in `message`.
//   ENGINE_FAIL_IF(cond, message)        bad data or state at run time, in every build: logs an error
//   ENGINE_FAIL_IF_V(cond, value, msg)   "message (file:line)" and returns (`value`); the game runs on.
//
//   T* operator->() const {
//       ENGINE_CHECK(Get(), "Ref::operator-> on an empty Ref: check it with `if (ref)` first");
//       return Get();
//   }
//   bool SetPicture(...) {
//       ENGINE_FAIL_IF_V(width <= 0, false, "interface: picture '" + name + "' has no width; not taken");
//       ...
//   }
//
// `message` is anything a std::string_view can be made from; it is built only when the check fails,
// so a concatenation costs nothing on the good path. Checks are off in Release (./run, ./bench) so
// they may sit on hot paths such as Ref dereference.

#include <string_view>

#ifndef BEAMUP_DEBUG_CHECKS
#define BEAMUP_DEBUG_CHECKS 0
#endif

namespace engine {

/// True in a build whose ENGINE_CHECKs are compiled in (tests of the checks skip themselves otherwise).
inline constexpr bool kDebugChecks = BEAMUP_DEBUG_CHECKS != 0;

/// The name of T as the compiler spells it, without the engine:: prefix ("Collider",
/// "match::Craft"), for check messages. GCC and Clang only (the toolchains we build with).
template <class T>
constexpr std::string_view TypeName() {
    std::string_view f = __PRETTY_FUNCTION__;   // "... TypeName() [with T = engine::Collider; ...]"
    const size_t at = f.find("T = ");
    if (at == std::string_view::npos) return "T";
    f.remove_prefix(at + 4);
    f = f.substr(0, f.find_first_of(";]"));
    if (f.starts_with("engine::")) f.remove_prefix(8);
    return f;
}

/// Prints "file:line: engine check failed: condition" and the message to stderr, then aborts. Called
/// by ENGINE_CHECK; called directly where a misuse leaves nothing to return even in a release build.
[[noreturn]] void CheckFailed(const char* file, int line, const char* condition, std::string_view message);
/// Logs "message (file:line)" as an error. Called by ENGINE_FAIL_IF and ENGINE_FAIL_IF_V.
void LogFailure(const char* file, int line, std::string_view message);

}  // namespace engine

#if BEAMUP_DEBUG_CHECKS
#define ENGINE_CHECK(cond, message)                                                      \
    do {                                                                                 \
        if (!(cond)) [[unlikely]] ::engine::CheckFailed(__FILE__, __LINE__, #cond, (message)); \
    } while (0)
#else
// sizeof keeps the names in `cond` used (no unused-variable warnings) without evaluating it.
#define ENGINE_CHECK(cond, message) \
    do {                            \
        (void)sizeof(!(cond));      \
    } while (0)
#endif

#define ENGINE_FAIL_IF(cond, message)                            \
    do {                                                         \
        if (cond) [[unlikely]] {                                 \
            ::engine::LogFailure(__FILE__, __LINE__, (message)); \
            return;                                              \
        }                                                        \
    } while (0)

#define ENGINE_FAIL_IF_V(cond, value, message)                   \
    do {                                                         \
        if (cond) [[unlikely]] {                                 \
            ::engine::LogFailure(__FILE__, __LINE__, (message)); \
            return value;                                        \
        }                                                        \
    } while (0)
