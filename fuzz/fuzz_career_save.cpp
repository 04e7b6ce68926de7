// The career save reader on arbitrary text. A text it accepts must survive a write and a read
// unchanged: the written form of the record read back is the same record written again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "career/save/json_wrapper.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const career::JsonReadResult read = career::readJsonText(text);
  if (!read.wrapper) {
    if (read.error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  const std::string written = career::writeJsonText(*read.wrapper);
  const career::JsonReadResult again = career::readJsonText(written);
  if (!again.wrapper) __builtin_trap();
  if (career::writeJsonText(*again.wrapper) != written) __builtin_trap();
  return 0;
}
