#pragma once
// The coin field of the career record: the balance as decimal text (signed 32-bit, e.g. "950000"),
// its UTF-8 bytes encrypted with AES-256 in ECB mode with PKCS7 padding, then Base64 (standard
// alphabet, with padding). ECB has no initialisation vector, so the same balance under the same key
// always gives the same text.
//
// The key is the setting "career.coin_key" (environment TRIDRIVE_CAREER_COIN_KEY): exactly 32
// bytes, shared by every reader and writer of the file. It is a secret: no message here ever
// contains it. Check it once at start with prepareCoinKey(); the functions below also refuse a key
// of the wrong length rather than run with it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {
class Settings;
}

namespace career {

inline constexpr std::string_view kCoinKeySetting = "career.coin_key";
inline constexpr std::string_view kCoinKeyEnvironment = "TRIDRIVE_CAREER_COIN_KEY";
inline constexpr std::size_t kCoinKeyBytes = 32;  // AES-256

/// A value or the reason there is none; callers have to look at it.
template <typename T>
struct [[nodiscard]] CoinResult {
  std::optional<T> value;
  std::string error;  // empty exactly when value is set

  static CoinResult success(T v) { return {std::move(v), {}}; }
  static CoinResult failure(std::string why) { return {std::nullopt, std::move(why)}; }
  bool ok() const { return value.has_value(); }
  explicit operator bool() const { return ok(); }
};

/// Defines the key setting (secret, with the built-in default) if it is not defined yet, and checks
/// it. Returns an empty string when the key is usable, else a sentence to show before refusing to
/// start.
std::string prepareCoinKey(engine::Settings& settings);

/// Empty when `key` can be used, else why not (its length, never its content).
std::string checkCoinKey(std::string_view key);

/// The key from the settings; prepareCoinKey must have defined it.
const std::string& coinKey(const engine::Settings& settings);

/// Encrypts a balance given as decimal text. Text that Decrypt would not accept back (not a
/// decimal integer in the signed 32-bit range) is refused, so the file never holds such a value.
CoinResult<std::string> Encrypt(std::string_view balanceText, std::string_view key);
CoinResult<std::string> Encrypt(int balance, std::string_view key);

/// The balance held by a coin text. Fails, saying why, on text that is not Base64, not whole
/// cipher blocks, not correctly padded (a wrong key or damaged text), not a decimal number or
/// outside the signed 32-bit range.
CoinResult<int> Decrypt(std::string_view coinText, std::string_view key);

}  // namespace career
