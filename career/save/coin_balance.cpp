#include "career/save/coin_balance.hpp"

#include <limits>

#include "engine/log.hpp"

namespace career {

namespace {

using Status = CoinChange::Status;

CoinChange refuse(Status status, int balance, std::string why) {
  engine::logWarning("Coin change refused: " + why);
  return {status, balance, std::move(why)};
}

// Both operations: read, check the amount, store balance + delta if it stays in range.
CoinChange change(GameData& data, std::int64_t amount, bool spend, std::string_view key) {
  const auto current = readCoins(data, key);
  if (!current) return refuse(Status::Unreadable, 0, current.error);
  const int balance = *current.value;
  if (amount < 0) {
    return refuse(Status::Refused, balance, "a negative amount (" + std::to_string(amount) + ") was given");
  }
  if (spend && amount > balance) return {Status::NotEnoughCoins, balance, {}};
  // Checked before adding: an amount near the 64-bit edge would overflow the sum itself. Both
  // sides are within 64 bits here (amount >= 0, balance a 32-bit value).
  if (!spend && amount > std::int64_t{std::numeric_limits<int>::max()} - balance) {
    return refuse(
        Status::Refused, balance,
        std::to_string(balance) + " + " + std::to_string(amount) + " is out of the 32-bit coin range");
  }
  // A spend is at most the balance, so the difference stays between 0 and the balance.
  const std::int64_t next = spend ? std::int64_t{balance} - amount : std::int64_t{balance} + amount;
  if (!storeCoins(data, static_cast<int>(next), key)) {
    return {Status::Refused, balance, "the coin key cannot be used"};
  }
  return {Status::Changed, static_cast<int>(next), {}};
}

}  // namespace

CoinResult<int> readCoins(const GameData& data, std::string_view key) {
  if (!data.Coins) return CoinResult<int>::failure("The career record has no coin value");
  return Decrypt(*data.Coins, key);
}

bool storeCoins(GameData& data, int balance, std::string_view key) {
  auto text = Encrypt(balance, key);
  if (!text) {
    engine::logError(text.error);
    return false;
  }
  data.Coins = std::move(*text.value);
  return true;
}

CoinChange addCoins(GameData& data, std::int64_t amount, std::string_view key) {
  return change(data, amount, false, key);
}

CoinChange spendCoins(GameData& data, std::int64_t price, std::string_view key) {
  return change(data, price, true, key);
}

}  // namespace career
