/*
 * Reports a failed check on stderr, then aborts; the flush comes first because abort() may not
 * flush streams.
 */
#include "engine/assert.hpp"

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

void assertionFailed(const char* condition, const char* message, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: engine assertion failed: %s (%s)\n", file, line, message, condition);
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine::detail
