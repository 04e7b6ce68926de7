// The career's coin decoder on arbitrary text under the built-in key length: it must refuse with a
// reason or give a balance that encrypts back to a text decoding to the same balance.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "career/save/coin_cipher.hpp"

namespace {
constexpr std::string_view kKey = "fuzz-key-of-exactly-32-bytes-!!!";
static_assert(kKey.size() == career::kCoinKeyBytes);
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto balance = career::Decrypt(text, kKey);
  if (!balance) {
    if (balance.error.empty()) __builtin_trap();
    return 0;
  }
  const auto encrypted = career::Encrypt(*balance.value, kKey);
  if (!encrypted) __builtin_trap();
  const auto back = career::Decrypt(*encrypted.value, kKey);
  if (!back || *back.value != *balance.value) __builtin_trap();
  return 0;
}
