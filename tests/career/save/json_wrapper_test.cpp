/*
 * Checks the text form of the career record in both directions: writeJsonText turns a JsonWrapper
 * into pretty-printed JSON, and readJsonText gives back a result with the wrapper or an error,
 * plus the list of missing keys. The first tests pin the exact output, the next ones send records
 * through both functions and compare, and the later ones feed hand-written text to the reader to
 * show what it tolerates and what it refuses. Several tests start from oneOfEach, whose values are
 * repeated literally in the expected text of the full record, so the two must change together.
 */
#include "career/save/json_wrapper.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "tests/career/save/save_test_support.hpp"

namespace career {
namespace {

// Every test gets its own fixture and so its own log, which is why a test may expect an exact
// number of warnings without counting those of another.
class JsonText : public testing::SaveTest {};

// Builds a record with one car and one entry in each per-level list. Neighbouring flags differ
// (tex1 true, tex2 false), so two swapped keys would show in the written text. Other tests use
// spec[0] and spec.front(), so at least one car has to stay. The designated initializers must
// follow the order in which the fields are declared, or the code does not compile.
GameData oneOfEach() {
  GameData d;
  d.date = "23/12/2025";
  d.time = "06:45";
  d.Coins = "GHg2zkn5emzkV/RcPYukxw==";
  d.spec.push_back({.carName = "OFF ROAD JEEP",
                    .acceleration = 9,
                    .topSpeed = 140,
                    .handling = 2.4f,
                    .nitro = 21,
                    .price = 8000,
                    .purchase = true,
                    .updateCount = 2,
                    .updatePurchase1 = 8000,
                    .updatePurchase2 = 16000,
                    .updatePurchase3 = 20000,
                    .tex1 = true,
                    .tex2 = false,
                    .tex3 = true,
                    .tex4 = false,
                    .tex1Price = 0,
                    .tex2Price = 1500,
                    .tex3Price = 0,
                    .tex4Price = 3000,
                    .selectedTex = 2,
                    .carColor = {0.1f, 0.5f, 1.0f, 1.0f}});
  Levels& l = d.levels;
  l.levels = {true};
  l.stars = {0};
  l.racePosition = {2};
  l.difficulty = {3};
  l.laps = {1};
  l.RaceType = {6};
  l.Map = {4};
  l.SelectedMap = 0;
  l.totalStars = 0;
  l.LastPlayedMap = 2;
  l.levelMeters = {3298};
  l.textureWin = {1};
  l.win_Top = {150};
  l.win_Nitro = {5};
  l.win_Handling = {7.7f};
  l.timeInSec = {90};
  d.Sound = true;
  d.Music = false;
  d.selectedCar = 2;
  return d;
}

// Compares the whole text, so four-space indents, key order, the final newline and the one-line
// form of an empty list are all fixed. A default Coins has no value and is written as null, while
// the default date and time are empty strings and are written as "".
TEST_F(JsonText, EmptyRecordIsPrettyPrintedInKeyOrder) {
  EXPECT_EQ(writeJsonText(JsonWrapper{}), R"({
    "gameData": {
        "date": "",
        "time": "",
        "Coins": null,
        "spec": [],
        "levels": {
            "levels": [],
            "stars": [],
            "racePosition": [],
            "difficulty": [],
            "laps": [],
            "RaceType": [],
            "Map": [],
            "SelectedMap": 0,
            "totalStars": 0,
            "LastPlayedMap": 0,
            "levelMeters": [],
            "textureWin": [],
            "win_Top": [],
            "win_Nitro": [],
            "win_Handling": [],
            "timeInSec": []
        },
        "Sound": false,
        "Music": false,
        "selectedCar": 0
    }
}
)");
}

// The floats show that the writer works from the float and not from its double value: 2.4f widened
// to double is about 2.4000000954, yet the text must say 2.4. A whole float keeps its decimal part
// (1.0), while integers have none. Even a list of one element is spread over three lines.
TEST_F(JsonText, FullRecordHasOneKeyPerLineNestedAndShortestFloats) {
  EXPECT_EQ(writeJsonText(JsonWrapper{oneOfEach()}), R"({
    "gameData": {
        "date": "23/12/2025",
        "time": "06:45",
        "Coins": "GHg2zkn5emzkV/RcPYukxw==",
        "spec": [
            {
                "carName": "OFF ROAD JEEP",
                "acceleration": 9,
                "topSpeed": 140,
                "handling": 2.4,
                "nitro": 21,
                "price": 8000,
                "purchase": true,
                "updateCount": 2,
                "updatePurchase1": 8000,
                "updatePurchase2": 16000,
                "updatePurchase3": 20000,
                "tex1": true,
                "tex2": false,
                "tex3": true,
                "tex4": false,
                "tex1Price": 0,
                "tex2Price": 1500,
                "tex3Price": 0,
                "tex4Price": 3000,
                "selectedTex": 2,
                "carColor": {
                    "r": 0.1,
                    "g": 0.5,
                    "b": 1.0,
                    "a": 1.0
                }
            }
        ],
        "levels": {
            "levels": [
                true
            ],
            "stars": [
                0
            ],
            "racePosition": [
                2
            ],
            "difficulty": [
                3
            ],
            "laps": [
                1
            ],
            "RaceType": [
                6
            ],
            "Map": [
                4
            ],
            "SelectedMap": 0,
            "totalStars": 0,
            "LastPlayedMap": 2,
            "levelMeters": [
                3298
            ],
            "textureWin": [
                1
            ],
            "win_Top": [
                150
            ],
            "win_Nitro": [
                5
            ],
            "win_Handling": [
                7.7
            ],
            "timeInSec": [
                90
            ]
        },
        "Sound": true,
        "Music": false,
        "selectedCar": 2
    }
}
)");
}

TEST_F(JsonText, RecordsSurviveARoundTrip) {
  GameData full = oneOfEach();
  full.spec.push_back(full.spec.front());
  // Needs care in both directions: a letter outside ASCII, quotes and a backslash, the last two of
  // which must be escaped in JSON.
  full.spec.back().carName = "Caf\u00e9 \"quoted\" \\ name";
  // Zero, a negative zero, a small value that calls for an exponent, and the largest float, which
  // the reader's range check must still let through.
  full.spec.back().carColor = {0.0f, -0.0f, 1e-7f, std::numeric_limits<float>::max()};
  full.levels.levels = {true, false, true};
  full.levels.win_Handling = {2.4f, 0.3f, 1.0f / 3.0f, std::numeric_limits<float>::denorm_min(), -8.5f};
  // Both ends of the 32-bit range have to be accepted; the values one step beyond them are refused
  // in WrongValueTypesRejectTheFileAndSayWhere.
  full.levels.stars = {std::numeric_limits<int>::min(), -1, std::numeric_limits<int>::max()};

  for (const GameData& record : {GameData{}, full}) {
    const std::string text = writeJsonText(JsonWrapper{record});
    const auto back = readJsonText(text);
    // This has to be an ASSERT: it leaves the test when there is no wrapper, whereas an EXPECT
    // would go on and dereference an empty result on the next line. The reader's message is
    // printed on failure.
    ASSERT_TRUE(back.wrapper) << back.error;
    EXPECT_EQ(back.wrapper->gameData, record);
    // Writing the record again must give the same text. This also notices a sign lost in reading
    // -0.0f, which an ordinary float comparison cannot, since -0.0f equals 0.0f.
    EXPECT_EQ(writeJsonText(*back.wrapper), text);
  }
}

TEST_F(JsonText, EveryFloatReadsBackBitForBit) {
  // Deterministic spread over all exponents and mantissas, both signs.
  std::uint32_t state = 12345;
  GameData data;
  for (int i = 0; i < 20000; ++i) {
    // Unsigned arithmetic wraps modulo 2^32 by definition, so the sequence is the same on every
    // run. With an odd increment and a multiplier that leaves 1 when divided by 4, the state
    // passes through all 2^32 values before it repeats, so no bit pattern occurs twice in 20000
    // steps.
    state = state * 1664525u + 1013904223u;
    const float value = std::bit_cast<float>(state);
    // About one pattern in 256 has all exponent bits set and is an infinity or a NaN. Those are
    // written as 0 and could not come back unchanged, so they are left out here.
    if (std::isfinite(value)) data.levels.win_Handling.push_back(value);
  }
  const std::string text = writeJsonText(JsonWrapper{data});
  const auto back = readJsonText(text);
  ASSERT_TRUE(back.wrapper) << back.error;
  const auto& read = back.wrapper->gameData.levels.win_Handling;
  ASSERT_EQ(read.size(), data.levels.win_Handling.size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    // Compares the bits because == would accept 0.0f for -0.0f. It stops at the first difference
    // instead of reporting thousands.
    ASSERT_EQ(std::bit_cast<std::uint32_t>(read[i]),
              std::bit_cast<std::uint32_t>(data.levels.win_Handling[i]))
        << "float " << i << " came back changed";
  }
}

// JSON has no notation for NaN or infinity, so the writer puts 0 in their place and the rest of
// the record is still saved. The record holds two such numbers, one in a car's colour and one in a
// level list, but a single warning is expected: it is given once for the text, not once per
// number.
TEST_F(JsonText, NonFiniteFloatsAreSavedAsZeroWithAWarning) {
  GameData data = oneOfEach();
  data.spec[0].carColor.r = std::numeric_limits<float>::quiet_NaN();
  data.levels.win_Handling = {std::numeric_limits<float>::infinity()};
  const auto back = readJsonText(writeJsonText(JsonWrapper{data}));
  ASSERT_TRUE(back.wrapper) << back.error;
  EXPECT_EQ(back.wrapper->gameData.spec[0].carColor.r, 0.0f);
  EXPECT_EQ(back.wrapper->gameData.levels.win_Handling, std::vector<float>{0.0f});
  EXPECT_EQ(log().count("A number in the career record is not finite; it is saved as 0"), 1u);
}

// Puts an unknown key at each level: the top, the record, a car, its colour and the levels. Their
// values include an object and a null, so the reader must not check the type of what it does not
// know. The second car is an empty object and still takes its place in the list, with default
// values.
TEST_F(JsonText, UnknownKeysAreIgnoredAndMissingKeysKeepDefaults) {
  const auto back = readJsonText(R"({
    "version": 7,
    "gameData": {
        "Coins": "abc",
        "futureFlag": {"nested": [1, 2, 3]},
        "spec": [{"carName": "HUMMER DELUXE", "handling": 4, "turbo": true,
                  "carColor": {"r": 0.25, "alpha": 9}}, {}],
        "levels": {"laps": [3, 2], "bonus": null},
        "Music": true
    }
})");
  ASSERT_TRUE(back.wrapper) << back.error;
  GameData expected;
  expected.Coins = "abc";
  expected.spec.resize(2);
  expected.spec[0].carName = "HUMMER DELUXE";
  expected.spec[0].handling = 4.0f;
  expected.spec[0].carColor.r = 0.25f;
  expected.levels.laps = {3, 2};
  expected.Music = true;
  EXPECT_EQ(back.wrapper->gameData, expected);

  // Missing keys alone are no error for the reader: it returns a wrapper full of defaults and
  // names the gaps in a separate list. When a whole section is absent, the section is listed and
  // not the keys inside it.
  const auto bare = readJsonText(R"({"gameData": {}})");
  ASSERT_TRUE(bare.wrapper) << bare.error;
  EXPECT_EQ(bare.wrapper->gameData, GameData{});
  // Keys no career is without are listed, for the save file to judge the record damaged.
  EXPECT_EQ(bare.missing, (std::vector<std::string>{"gameData.Coins", "gameData.spec", "gameData.levels"}));
  EXPECT_EQ(back.missing.size(), 1u + 2u + 13u)
      << "the first car's \"purchase\", both keys of the second car, "
         "every per-level entry but \"laps\"";
  EXPECT_EQ(back.missing.front(), "gameData.spec[0].purchase");
  // Presence of the key is what counts, not its value: a default record writes Coins as null and
  // spec as an empty list, and neither is reported.
  EXPECT_TRUE(readJsonText(writeJsonText(JsonWrapper{GameData{}})).missing.empty());
}

// Hostile files: each is refused as damaged with a short message, never an escaping exception
// or a stack overflow.
TEST_F(JsonText, HostileTextsAreDamagedWithAShortMessage) {
  const std::string deep = std::string(50000, '[') + std::string(50000, ']');
  struct Case {
    const char* name;
    std::string text;
    const char* says;  // part of the message
  };
  // The expected message also fixes which check speaks first. In the 40-brace case the second
  // brace is already a syntax error, yet the depth must be reported. The 100 brackets inside a
  // string must not count as depth, so that text fails on its number instead. 1e400 is beyond the
  // largest double, about 1.8e308. The NUL case has 16 characters before the NUL byte, hence
  // offset 16.
  const Case cases[] = {
      {"a number too large for a double", R"({"gameData": {"selectedCar": 1e400}})", "number"},
      {"a negative one", R"({"gameData": {"levels": {"win_Handling": [-1e400]}}})", "number"},
      {"an unknown key's huge number", R"({"gameData": {}, "later": 1e400})", "number"},
      {"a 400-digit integer", R"({"gameData": {"selectedCar": )" + std::string(400, '7') + "}}", "number"},
      {"deep nesting then a key", R"({"gameData": {}, "x": )" + deep + R"(, "y": 1})", "nested deeper"},
      {"deep objects", std::string(40, '{') + std::string(40, '}'), "nested deeper"},
      {"brackets inside strings do not count",
       R"({"gameData": {"date": ")" + std::string(100, '[') + R"("}, "x": 1e400})", "number"},
      {"larger than any record",
       R"({"gameData": {"date": ")" + std::string(kMaxSaveFileBytes, 'x') + R"("}})",
       "more than a career record"},
      {"an unterminated huge string", R"({"gameData": {"date": ")" + std::string(3 << 20, 'z'),
       "parse error"},
      {"an empty object", "{}", "no \"gameData\""},
      {"a byte-order mark and an empty object", "\xEF\xBB\xBF{}", "no \"gameData\""},
      {"another program's object", R"({"users": [1, 2]})", "no \"gameData\""},
      // The JSON library keeps the last of two equal keys and stops at a NUL byte.
      {"a record followed by an empty duplicate", R"({"gameData": {"Coins": "abc"}, "gameData": {}})",
       "the key \"gameData\" appears twice in one object"},
      {"a key twice deep inside", R"({"gameData": {"spec": [{"carColor": {"r": 1, "r": 0}}]}})",
       "the key \"r\" appears twice"},
      {"a NUL byte and a tail", std::string(R"({"gameData": {}})") + '\0' + "garbage",
       "a NUL byte at offset 16"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = readJsonText(c.text);
    EXPECT_FALSE(result.wrapper.has_value());
    // Looks for a part of the message, so the surrounding wording may change freely.
    EXPECT_NE(result.error.find(c.says), std::string::npos) << result.error.substr(0, 300);
    EXPECT_LE(result.error.size(), 300u) << "the message must not quote the whole input";
  }
  // The record's own depth (and a few levels of unknown keys) is well within the limit.
  const auto nested = readJsonText(R"({"gameData": {"spec": [{"carColor": {"r": 1}}]}, "x": [[[[[[1]]]]]]})");
  // The list under "x" goes deepest: six brackets inside the top object make seven levels, against
  // five for the top object, gameData, spec, the car and its colour. With the refused 40 braces
  // above, the limit must lie from 7 to 39.
  EXPECT_TRUE(nested.wrapper.has_value()) << nested.error;
  // A byte-order mark before a whole record is harmless.
  const auto marked = readJsonText("\xEF\xBB\xBF" + writeJsonText(JsonWrapper{oneOfEach()}));
  ASSERT_TRUE(marked.wrapper.has_value()) << marked.error;
  EXPECT_EQ(marked.wrapper->gameData, oneOfEach());
}

// One value of the wrong type refuses the whole text; no partly read record is returned. The
// message starts with the path to the value, with list positions counted from zero.
TEST_F(JsonText, WrongValueTypesRejectTheFileAndSayWhere) {
  struct Case {
    const char* text;
    const char* where;
  };
  // The numbers sit just outside what is allowed: 2147483648 and -2147483649 are one step past a
  // 32-bit int. 1e39 and -3.4028236e38 fit a double but exceed the largest float, about
  // 3.4028235e38, so the check has to be made against float.
  const Case cases[] = {
      {R"({"gameData": {"Coins": 950000}})", "gameData.Coins: expected a string or null, found number"},
      {R"({"gameData": {"date": null}})", "gameData.date: expected a string, found null"},
      {R"({"gameData": {"Sound": "true"}})", "gameData.Sound: expected true or false, found string"},
      {R"({"gameData": {"selectedCar": 1.5}})", "gameData.selectedCar: expected an integer, found number"},
      {R"({"gameData": {"selectedCar": 2147483648}})",
       "gameData.selectedCar: integer out of the 32-bit range"},
      {R"({"gameData": {"selectedCar": -2147483649}})",
       "gameData.selectedCar: integer out of the 32-bit range"},
      {R"({"gameData": {"spec": {}}})", "gameData.spec: expected a list, found object"},
      {R"({"gameData": {"spec": [{}, {"topSpeed": "fast"}]}})",
       "gameData.spec[1].topSpeed: expected an integer"},
      {R"({"gameData": {"spec": [{"carColor": {"g": null}}]}})",
       "gameData.spec[0].carColor.g: expected a number"},
      {R"({"gameData": {"spec": [{"carColor": [1, 1, 1, 1]}]}})",
       "gameData.spec[0].carColor: expected an object"},
      {R"({"gameData": {"levels": {"levels": [true, 1]}}})",
       "gameData.levels.levels[1]: expected true or false"},
      {R"({"gameData": {"levels": {"win_Handling": [1e39]}}})",
       "gameData.levels.win_Handling[0]: number out of"},
      {R"({"gameData": {"levels": {"win_Handling": [0, -3.4028236e38]}}})",
       "gameData.levels.win_Handling[1]: number out"},
      {R"({"gameData": {"levels": 15}})", "gameData.levels: expected an object, found number"},
      {R"({"gameData": []})", "gameData: expected an object, found array"},
      {R"({"gameData": null})", "gameData: expected an object, found null"},
      {R"([{"gameData": {}}])", "the top level: expected an object, found array"},
      {R"("data")", "the top level: expected an object, found string"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto result = readJsonText(c.text);
    EXPECT_FALSE(result.wrapper.has_value());
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // test; the table may leave off the end of a message.
    EXPECT_EQ(result.error.rfind(c.where, 0), 0u) << result.error;
  }
}

// An integer is fine where a float is expected, but not the reverse: 1.5 for selectedCar is
// refused above. The reader looks at type and range, not at meaning, so a negative nitro passes.
// Null for Coins gives no value, not an empty string.
TEST_F(JsonText, NumbersOfTheOtherKindAreTakenWhereHarmless) {
  const auto back = readJsonText(R"({"gameData": {"Coins": null, "spec": [{"handling": 7, "nitro": -3}],
                                     "levels": {"win_Handling": [10, 2.5e0]}}})");
  ASSERT_TRUE(back.wrapper) << back.error;
  EXPECT_FALSE(back.wrapper->gameData.Coins.has_value());
  EXPECT_EQ(back.wrapper->gameData.spec[0].handling, 7.0f);
  EXPECT_EQ(back.wrapper->gameData.spec[0].nitro, -3);
  EXPECT_EQ(back.wrapper->gameData.levels.win_Handling, (std::vector<float>{10.0f, 2.5f}));
}

TEST_F(JsonText, TextThatIsNotJsonIsAnError) {
  const std::string valid = writeJsonText(JsonWrapper{oneOfEach()});
  // Cutting three characters removes the last brace with the line breaks around it, so only the
  // outer object stays open. Adding a brace instead leaves a whole record followed by a stray
  // character, which must be refused too.
  const std::string cases[] = {
      "",
      "garbage \x01\xff\xfe",
      valid.substr(0, valid.size() / 2),
      valid.substr(0, valid.size() - 3),
      valid + "}",
      "{\"gameData\": {\"date\": \"\xff\"}}",  // not UTF-8
  };
  for (const auto& text : cases) {
    SCOPED_TRACE(text.substr(0, 40));
    const auto result = readJsonText(text);
    EXPECT_FALSE(result.wrapper.has_value());
    EXPECT_FALSE(result.error.empty());
  }
}

}  // namespace
}  // namespace career
