/*
 * Turns a coin balance into the text stored in the career record and back. Storing goes through
 * three steps: the text is parsed as a check, encrypted, then Base64 encoded. Reading undoes them
 * in reverse and parses last, so both directions accept the same numbers. One cipher routine
 * serves both directions, and each step reports failure by an empty result that the public
 * functions turn into a sentence. The key setting has to be defined before the key is fetched;
 * encrypting and decrypting check the key's length again themselves.
 */
#include "career/save/coin_cipher.hpp"

#include <openssl/evp.h>

#include <charconv>
#include <memory>
#include <vector>

#include "engine/assert.hpp"
#include "engine/settings.hpp"

namespace career {

namespace {

// The built-in key, used unless the settings file or the environment gives another.
constexpr std::string_view kDefaultCoinKey = "Tridrive-career-coins-v1-AES-key";
// A built-in key of another length stops the build instead of failing at start.
static_assert(kDefaultCoinKey.size() == kCoinKeyBytes);

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

enum class NumberProblem { None, NotANumber, OutOfRange };

// Whole text as a signed 32-bit decimal: an optional '-' and digits, nothing else (no '+', no
// spaces, no separators). Bytes outside ASCII, that is any other UTF-8 text, are not digits.
NumberProblem parseBalance(std::string_view text, int& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // The leftover check comes before the range check, so "99999999999x" is not a number, while
  // "99999999999", whose digits are all consumed, is out of range. Empty text is not a number
  // either.
  if (ec == std::errc::invalid_argument || ptr != end) return NumberProblem::NotANumber;
  if (ec == std::errc::result_out_of_range) return NumberProblem::OutOfRange;
  return NumberProblem::None;
}

std::string base64Encode(const std::vector<unsigned char>& data) {
  // Four characters for every started group of three bytes: one 16-byte block gives 4 * 6 = 24.
  // EVP_EncodeBlock also writes a closing NUL, which lands on the string's own terminator.
  std::string text(4 * ((data.size() + 2) / 3), '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), data.data(),
                                      static_cast<int>(data.size()));
  text.resize(static_cast<std::size_t>(written));
  return text;
}

// Strict: only the canonical Base64 of some bytes is accepted (no whitespace, no missing or extra
// padding, no stray bits in the last character). OpenSSL's block decoder is lenient on all three,
// so its result is encoded again and must give back the input.
std::optional<std::vector<unsigned char>> base64Decode(std::string_view text) {
  if (text.empty() || text.size() % 4 != 0) return std::nullopt;
  std::vector<unsigned char> data(text.size() / 4 * 3);
  const int decoded = EVP_DecodeBlock(data.data(), bytes(text), static_cast<int>(text.size()));
  if (decoded < 0) return std::nullopt;
  // EVP_DecodeBlock counts each '=' as a zero byte. For one cipher block, 24 characters decode to
  // 18 bytes, and the two padding characters bring that down to 16.
  std::size_t padding = 0;
  while (padding < 2 && text[text.size() - 1 - padding] == '=') ++padding;
  if (static_cast<std::size_t>(decoded) < padding) return std::nullopt;
  data.resize(static_cast<std::size_t>(decoded) - padding);
  if (base64Encode(data) != text) return std::nullopt;
  return data;
}

// AES-256-ECB with PKCS7 padding (OpenSSL's default padding for block ciphers).
std::optional<std::vector<unsigned char>> runCipher(bool encrypt, std::string_view key,
                                                    const unsigned char* in, std::size_t size) {
  CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!context) return std::nullopt;
  // OpenSSL takes the key as a bare pointer and reads 32 bytes from it, so callers must have
  // passed the key through checkCoinKey first.
  if (EVP_CipherInit_ex(context.get(), EVP_aes_256_ecb(), nullptr, bytes(key), nullptr, encrypt ? 1 : 0) !=
      1) {
    return std::nullopt;
  }
  // Room for one extra block, since padding adds 1 to 16 bytes: "950000" is 6 bytes and grows by
  // 10 to 16.
  std::vector<unsigned char> out(size + 16);
  int written = 0;
  if (EVP_CipherUpdate(context.get(), out.data(), &written, in, static_cast<int>(size)) != 1)
    return std::nullopt;
  int last = 0;
  // When decrypting, the last block is held back until this call, which checks and strips its
  // padding.
  if (EVP_CipherFinal_ex(context.get(), out.data() + written, &last) != 1) return std::nullopt;
  out.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(last));
  return out;
}

}  // namespace

std::string checkCoinKey(std::string_view key) {
  if (key.size() == kCoinKeyBytes) return {};
  return "The career coin key (setting " + std::string(kCoinKeySetting) + ", environment " +
         std::string(kCoinKeyEnvironment) + ") must be exactly " + std::to_string(kCoinKeyBytes) +
         " bytes long; the one given has " + std::to_string(key.size());
}

std::string prepareCoinKey(engine::Settings& settings) {
  settings.define({.name = std::string(kCoinKeySetting),
                   .defaultValue = std::string(kDefaultCoinKey),
                   .environment = std::string(kCoinKeyEnvironment),
                   .secret = true});
  // Checks the value in effect, so an override of the wrong length is reported too.
  return checkCoinKey(settings.get(kCoinKeySetting));
}

const std::string& coinKey(const engine::Settings& settings) {
  TRIDRIVE_ASSERT(settings.has(kCoinKeySetting), "prepareCoinKey must run before the coin key is read");
  return settings.get(kCoinKeySetting);
}

CoinResult<std::string> Encrypt(std::string_view balanceText, std::string_view key) {
  using Result = CoinResult<std::string>;
  if (auto problem = checkCoinKey(key); !problem.empty()) return Result::failure(problem);
  int balance = 0;
  switch (parseBalance(balanceText, balance)) {
    case NumberProblem::NotANumber:
      return Result::failure("The coin balance to store is not a decimal number");
    case NumberProblem::OutOfRange:
      return Result::failure("The coin balance to store is out of the 32-bit range");
    case NumberProblem::None:
      break;
  }
  // The text is encrypted as given, not rewritten from the parsed number: "007" is stored with its
  // zeros.
  auto cipher = runCipher(true, key, bytes(balanceText), balanceText.size());
  if (!cipher) return Result::failure("The coin balance could not be encrypted");
  return Result::success(base64Encode(*cipher));
}

CoinResult<std::string> Encrypt(int balance, std::string_view key) {
  return Encrypt(std::to_string(balance), key);
}

CoinResult<int> Decrypt(std::string_view coinText, std::string_view key) {
  using Result = CoinResult<int>;
  if (auto problem = checkCoinKey(key); !problem.empty()) return Result::failure(problem);
  const auto cipher = base64Decode(coinText);
  if (!cipher) return Result::failure("The stored coins are not Base64 text");
  // Valid Base64 can still hold a partial block: four characters without padding give 3 bytes.
  if (cipher->empty() || cipher->size() % 16 != 0) {
    return Result::failure("The stored coins are not whole AES blocks");
  }
  const auto plain = runCipher(false, key, cipher->data(), cipher->size());
  if (!plain)
    return Result::failure("The stored coins do not decrypt (bad padding: another key or damaged text)");
  const std::string_view text(reinterpret_cast<const char*>(plain->data()), plain->size());
  int balance = 0;
  // A wrong key can by chance leave valid padding, so the decrypted bytes must still parse as a
  // balance.
  switch (parseBalance(text, balance)) {
    case NumberProblem::NotANumber:
      return Result::failure("The stored coins are not a decimal number");
    case NumberProblem::OutOfRange:
      return Result::failure("The stored coins are out of the 32-bit range");
    case NumberProblem::None:
      break;
  }
  return Result::success(balance);
}

}  // namespace career
