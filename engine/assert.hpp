#pragma once
// The engine's check for programmer mistakes (a call no caller could mean, such as a transform
// made its own ancestor): a message and an abort. It stays on in every build the scripts make,
// Release included, and only a shipping build (TRIDRIVE_SHIPPING) compiles it out. Bad data met
// at run time is not a programmer mistake: that logs a message and carries on.

namespace engine::detail {
[[noreturn]] void assertionFailed(const char* condition, const char* message, const char* file, int line);
}  // namespace engine::detail

#ifdef TRIDRIVE_SHIPPING
#define TRIDRIVE_ASSERT(condition, message) ((void)sizeof(!(condition)))
#else
#define TRIDRIVE_ASSERT(condition, message) \
  ((condition) ? (void)0 : ::engine::detail::assertionFailed(#condition, message, __FILE__, __LINE__))
#endif
