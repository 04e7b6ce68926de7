#pragma once
// Coin changes on a career record, in the order every change follows: decrypt the stored balance,
// compute the new one, encrypt it back into `Coins`. The caller then refreshes its coin labels and
// saves the file. A change that would leave the signed 32-bit range is refused (with a log line),
// never wrapped; on any refusal the record is left as it was.

#include <cstdint>
#include <string>
#include <string_view>

#include "career/save/coin_cipher.hpp"
#include "career/save/game_data.hpp"

namespace career {

/// The balance stored in the record; fails when it has no coin value or the text does not decrypt.
CoinResult<int> readCoins(const GameData& data, std::string_view key);

/// Encrypts `balance` into the record's `Coins`; false (record unchanged, reason logged) only when
/// the key is unusable.
bool storeCoins(GameData& data, int balance, std::string_view key);

struct CoinChange {
  enum class Status {
    Changed,         // balance updated in the record
    NotEnoughCoins,  // a spend larger than the balance; the menu shows its not-enough panel
    Refused,         // the result would leave the 32-bit range, or a negative amount was given
    Unreadable,      // the stored coins do not decrypt (error says why)
  };
  Status status = Status::Refused;
  int balance = 0;    // the balance after the change, or the unchanged one when it could be read
  std::string error;  // for Refused and Unreadable
  bool changed() const { return status == Status::Changed; }
};

/// Adds a non-negative amount (daily rewards and other gifts).
[[nodiscard]] CoinChange addCoins(GameData& data, std::int64_t amount, std::string_view key);

/// Takes a non-negative price when the balance covers it (a price equal to the balance leaves 0).
[[nodiscard]] CoinChange spendCoins(GameData& data, std::int64_t price, std::string_view key);

}  // namespace career
