/*
 * Checks that adding or spending coins alters the stored balance only when the change is allowed,
 * and otherwise leaves the stored text as it was. Each table row starts from a balance written by
 * storeCoins, runs one change, then reads the record back through readCoins, so the returned
 * balance and the stored one are checked separately. Too few coins and a refused change are
 * different outcomes, and only the second is expected in the log. The other tests cover coins that
 * cannot be decoded and a key of the wrong length.
 */
#include "career/save/coin_balance.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "tests/career/save/save_test_support.hpp"

namespace career {
namespace {

using testing::kTestKey;
using Status = CoinChange::Status;

class CoinBalance : public testing::SaveTest {};

GameData withBalance(int balance) {
  GameData data;
  // ASSERT_TRUE leaves the function without a value, so it cannot be used in one that returns a
  // record.
  EXPECT_TRUE(storeCoins(data, balance, kTestKey));
  return data;
}

enum class Op { Add, Spend };

struct ChangeCase {
  const char* name;
  int start;
  Op op;
  // Wider than the balance, so that rows can pass amounts no int can hold, such as 1 << 40.
  std::int64_t amount;
  Status status;
  int after;  // the stored balance afterwards
};

const ChangeCase kChanges[] = {
    {"daily reward", 950000, Op::Add, 500, Status::Changed, 950500},
    {"spend part", 950000, Op::Spend, 2000, Status::Changed, 948000},
    {"spend exactly the balance", 12000, Op::Spend, 12000, Status::Changed, 0},
    {"spend one more than the balance", 12000, Op::Spend, 12001, Status::NotEnoughCoins, 12000},
    {"spend from nothing", 0, Op::Spend, 1, Status::NotEnoughCoins, 0},
    {"free item", 10, Op::Spend, 0, Status::Changed, 10},
    {"add up to the top", INT_MAX - 5, Op::Add, 5, Status::Changed, INT_MAX},
    {"add past the top", INT_MAX - 5, Op::Add, 6, Status::Refused, INT_MAX - 5},
    {"add a huge amount", 1, Op::Add, std::int64_t{1} << 40, Status::Refused, 1},
    {"negative reward", 100, Op::Add, -50, Status::Refused, 100},
    {"negative price", 100, Op::Spend, -50, Status::Refused, 100},
    {"price beyond 32 bits", INT_MAX, Op::Spend, std::int64_t{INT_MAX} + 1, Status::NotEnoughCoins, INT_MAX},
    // At the 64-bit edge the sum itself must not be computed (signed overflow).
    {"add the largest amount", 950000, Op::Add, INT64_MAX, Status::Refused, 950000},
    {"add the largest amount to the top", INT_MAX, Op::Add, INT64_MAX, Status::Refused, INT_MAX},
    {"add the largest amount to a negative balance", -5, Op::Add, INT64_MAX, Status::Refused, -5},
    {"spend the largest amount", 950000, Op::Spend, INT64_MAX, Status::NotEnoughCoins, 950000},
    {"the smallest amount", 950000, Op::Add, INT64_MIN, Status::Refused, 950000},
};

TEST_F(CoinBalance, ChangesAreAppliedOrRefusedWithoutWrapping) {
  for (const auto& c : kChanges) {
    SCOPED_TRACE(c.name);
    GameData data = withBalance(c.start);
    const std::string before = *data.Coins;
    // One log serves all rows, so a refusal logged by an earlier row would otherwise decide the
    // checks below.
    log().clearHistory();

    const CoinChange result =
        c.op == Op::Add ? addCoins(data, c.amount, kTestKey) : spendCoins(data, c.amount, kTestKey);

    EXPECT_EQ(result.status, c.status);
    // The result carries a balance even when nothing changed: spending 12001 of 12000 gives
    // NotEnoughCoins and 12000.
    EXPECT_EQ(result.balance, c.after);
    const auto stored = readCoins(data, kTestKey);
    ASSERT_TRUE(stored) << stored.error;
    EXPECT_EQ(*stored.value, c.after);
    if (c.status != Status::Changed) {
      EXPECT_EQ(*data.Coins, before) << "a refused change touched the record";
    }
    if (c.status == Status::Refused) {
      EXPECT_FALSE(result.error.empty());
      EXPECT_TRUE(log().contains("Coin change refused", true));
    } else {
      EXPECT_FALSE(log().contains("Coin change refused", true));
    }
  }
}

TEST_F(CoinBalance, UnreadableCoinsAreReportedAndLeftAlone) {
  struct Case {
    const char* name;
    std::optional<std::string> coins;
    const char* errorWord;
  };
  const Case cases[] = {
      {"new empty record", std::nullopt, "no coin value"},
      {"garbage", std::string("not coins"), "Base64"},
      {"written under another key", std::string("pJFPwZ0hijHXULXuaQhPfQ=="), "bad padding"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameData data;
    data.Coins = c.coins;
    const auto read = readCoins(data, kTestKey);
    EXPECT_FALSE(read.ok());
    EXPECT_NE(read.error.find(c.errorWord), std::string::npos) << read.error;

    // Both calls run while the list is being built, so both have had their chance to touch the
    // record before the first check.
    for (const CoinChange& result : {addCoins(data, 10, kTestKey), spendCoins(data, 10, kTestKey)}) {
      EXPECT_EQ(result.status, Status::Unreadable);
      EXPECT_EQ(result.error, read.error);
    }
    // Compares the optionals themselves, so a missing value must stay missing and not become an
    // encrypted 10.
    EXPECT_EQ(data.Coins, c.coins);
  }
}

TEST_F(CoinBalance, StoringWithAnUnusableKeyKeepsTheOldValueAndSaysWhy) {
  GameData data = withBalance(77);
  const std::string before = *data.Coins;
  // The key has 5 bytes. The return value only tells that storing failed; the reason is looked for
  // in the log.
  EXPECT_FALSE(storeCoins(data, 5, "short"));
  EXPECT_EQ(*data.Coins, before);
  EXPECT_TRUE(log().contains("must be exactly 32 bytes", true));
}

}  // namespace
}  // namespace career
