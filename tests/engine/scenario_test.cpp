// The scenario language: whole-script parsing, expectations and the core verbs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/files.hpp"
#include "engine/pref_store.hpp"
#include "engine/save_status.hpp"
#include "engine/scenario/driver.hpp"
#include "engine/world.hpp"

namespace {

using engine::scenario::Driver;
using engine::scenario::Outcome;

// Gives scripts something to act on and observe. Both methods write their results to preferences,
// so a script can check them with expect pref and print pref without reaching into the component.
class Lamp : public engine::Component {
 public:
  int level = 0;
  void Brighter(int by) {
    level += by;
    world().prefs().setInt("Lamp", level);
  }
  void registerOperations(engine::Operations& ops) override { ops.add("Brighter", &Lamp::Brighter); }
  void onFrame() override {
    // Counts only lit frames, so Frames stays untouched until Brighter has raised the level above
    // 0. The frame totals expected by the tests depend on this.
    if (level > 0) world().prefs().setInt("Frames", world().prefs().getInt("Frames") + 1);
  }
};

// World and out must stay declared before driver: members are built in declaration order, and the
// driver is constructed from both. Registering Room only stores its builder; the world has no
// objects from it until a scene command loads it.
struct ScenarioTest : ::testing::Test {
  engine::World world;
  std::ostringstream out;
  Driver driver{world, out};
  void SetUp() override {
    world.sceneRegistry().add("Room", [](engine::World& w) {
      engine::GameObject& root = w.createObject("Room");
      w.createObject("Lamp", &root).addComponent<Lamp>();
      w.createObject("Shade", &root).setActive(false);
    });
  }
};

TEST_F(ScenarioTest, RunsAScriptOfCoreVerbs) {
  const auto result = driver.runScript(R"(# a lamp that counts frames once lit
seed 7
fps 30
scene Room
expect scene Room
expect active Room/Lamp true
expect active #Shade false
call Room/Lamp Lamp.Brighter 2
call * Lamp.Brighter 1
expect pref Lamp 3
pref string Name "Ship 1"
expect pref Name "Ship 1"
pref float Speed 2.5
expect pref Speed 2.5
until pref Frames 10 within 2
print pref Frames
frames 5
seconds 1
print pref Frames
)");
  ASSERT_TRUE(result) << result.message;
  // The two calls bring level to 2 + 1 = 3. The until line stops once Frames reads 10; 5 more
  // frames and one second at 30 fps add 5 + 30, which gives 45.
  EXPECT_EQ(out.str(), "Frames = 10\nFrames = 45\n");
  EXPECT_EQ(world.seed(), 7u);
}

TEST_F(ScenarioTest, SyntaxErrorsNameTheLineAndNothingRuns) {
  struct Case {
    const char* script;
    const char* message;
  };
  // Where scene Room comes first, it is valid and precedes the bad line, so it would load the
  // scene if commands ran as they were parsed.
  for (const Case c : {Case{"scene Room\nframes x\n", "script:2: \"x\" is not a valid count"},
                       Case{"scene Room\nfly away\n", "script:2: unknown command \"fly\""},
                       Case{"expect pref A\n", "script:1: usage: pref KEY VALUE"},
                       Case{"until weather sunny\n", "script:1: unknown condition \"weather\""},
                       Case{"type #Box \"open\n", "script:1: unterminated quoted string"},
                       Case{"toggle #Box maybe\n", "script:1: usage: toggle PATH on|off"}}) {
    const auto result = driver.runScript(c.script);
    EXPECT_EQ(result.outcome, Outcome::SyntaxError) << c.script;
    EXPECT_EQ(result.exitCode(), 2);
    EXPECT_EQ(result.message, c.message);
  }
  EXPECT_EQ(world.activeScene().name(), "") << "a script with a syntax error runs nothing";
}

TEST_F(ScenarioTest, UnmetExpectationsReportExpectedAndActual) {
  ASSERT_TRUE(driver.run("scene Room"));
  auto r = driver.runScript("expect pref Lamp 4\n");
  EXPECT_EQ(r.exitCode(), 1);
  EXPECT_EQ(r.message, "script:1: expect pref Lamp 4: expected 4, actual 0");
  r = driver.runScript("frames 1\nuntil pref Lamp 1 within 0.5\n");
  EXPECT_EQ(r.exitCode(), 1);
  EXPECT_NE(r.message.find("script:2: until pref Lamp 1 within 0.5: not met within 0.5 s"), std::string::npos)
      << r.message;
  r = driver.runScript("call #Nobody Lamp.Brighter 1\n");
  EXPECT_EQ(r.message, "script:1: no object at \"#Nobody\"");
  // The text of an operation's argument is not judged while parsing, so lots fails when the call
  // runs: exit code 1, not the 2 of a syntax error.
  r = driver.runScript("call Room/Lamp Lamp.Brighter lots\n");
  EXPECT_EQ(r.exitCode(), 1);
}

// Numbers are checked against what they feed at parse time: nothing wraps, turns infinite or runs
// for days, and nothing of the script runs first.
TEST_F(ScenarioTest, OutOfRangeNumbersAreSyntaxErrors) {
  // Each entry has one bad number, and the repeat entries carry their end so that an unclosed
  // block is not what fails. 2147483648 is one past the largest int. 9223372036854775808 is 2^63:
  // it would fit an unsigned 64-bit integer, yet it is refused as a seed too.
  const char* const scripts[] = {
      "pref int K 4294967297",  // would wrap to 1
      "pref int K 2147483648",
      "pref int K -2147483649",
      "pref float F 1e39",  // would be inf
      "pref float F -3.5e38",
      "frames 2147483648",  // would wrap and run none
      "frames 10000001",
      "frames -1",
      "seconds 1e12",
      "seconds 86401",
      "seconds -1",
      "until pref Lamp 1 within 1e12",
      "until pref Lamp 1 within 0",
      "fps 0",
      "fps 1000000000",
      "fps -5",
      "seed -1",
      "seed 1e36",                  // would become the largest seed
      "seed 18446744073709551616",  // past 64 bits
      "seed 9223372036854775808",
      "seed +5",
      "repeat 1000001\nend",
      "repeat -1\nend",
  };
  for (const char* line : scripts) {
    SCOPED_TRACE(line);
    const auto result = driver.runScript(std::string("scene Room\n") + line + "\n");
    EXPECT_EQ(result.outcome, Outcome::SyntaxError) << result.message;
    EXPECT_EQ(result.message.rfind("script:2: ", 0), 0u) << result.message;
  }
  EXPECT_EQ(world.activeScene().name(), "");
  EXPECT_FALSE(world.prefs().hasKey("K"));
  // The edges themselves are fine.
  const auto edges = driver.runScript(
      "pref int K 2147483647\npref int L -2147483648\npref float F 3.4e38\nfps 1000\nfps 1\n"
      "seconds 0\nframes 0\n");
  // 3.4e38 lies just under the largest float, about 3.403e38, and zero is accepted for seconds and
  // frames, though not for fps.
  ASSERT_TRUE(edges) << edges.message;
  EXPECT_EQ(world.prefs().getInt("K"), 2147483647);
  EXPECT_EQ(world.prefs().getInt("L"), -2147483648);
  EXPECT_EQ(world.prefs().getFloat("F"), 3.4e38f);
}

// A script saved with a byte-order mark runs as written (settings.ini drops one the same way).
TEST_F(ScenarioTest, AByteOrderMarkBeforeTheFirstCommandIsIgnored) {
  const auto result = driver.runScript("\xEF\xBB\xBFseed 9\nscene Room\n");
  ASSERT_TRUE(result) << result.message;
  EXPECT_EQ(world.seed(), 9u);
  EXPECT_EQ(world.activeScene().name(), "Room");
}

// A record file whose last save failed fails the script at its end, as unsaved prefs do; the
// script can also look at it with `expect save saved|failing`.
TEST_F(ScenarioTest, AFailedSaveOfARecordFileFailsTheScript) {
  engine::SaveStatus& saves = world.files().saves();
  EXPECT_TRUE(driver.runScript("expect save saved\n"));
  saves.failed("data.json", "fsync: Input/output error");
  auto r = driver.runScript("expect save saved\n");
  EXPECT_EQ(r.exitCode(), 1);
  EXPECT_EQ(
      r.message,
      "script:1: expect save saved: expected saved, actual failing: data.json: fsync: Input/output error");
  // The expectation holds here, so the script reaches its end and fails there. That message has no
  // line number because it belongs to no single command.
  r = driver.runScript("expect save failing\n");
  EXPECT_EQ(r.exitCode(), 1);
  EXPECT_EQ(r.message, "script: the save files were not saved: data.json: fsync: Input/output error");
  // A later save of the same file that works stores the whole record: the run is whole again.
  ASSERT_NE(saves.failureOf("data.json"), nullptr);
  EXPECT_EQ(*saves.failureOf("data.json"), "fsync: Input/output error");
  saves.saved("data.json");
  EXPECT_EQ(saves.failureOf("data.json"), nullptr);
  EXPECT_TRUE(driver.runScript("expect save saved\n"));
  // The count is of failures so far: the later success clears the file's failure but leaves the
  // count at 1.
  EXPECT_EQ(saves.failedSaves(), 1);
  EXPECT_EQ(driver.runScript("expect save maybe\n").outcome, Outcome::SyntaxError);
}

TEST_F(ScenarioTest, BadInputIsEchoedClippedAndWithControlBytesShown) {
  // 10 << 20 is 10485760, the byte count the message must give although the echoed word is cut.
  const std::string huge(10u << 20, 'w');
  auto r = driver.runScript(huge + "\n");
  EXPECT_EQ(r.exitCode(), 2);
  EXPECT_LT(r.message.size(), 400u);
  EXPECT_NE(r.message.find("(cut, 10485760 bytes in all)"), std::string::npos) << r.message.substr(0, 300);

  // The length 12 is needed because building the string from a plain literal would stop at the
  // zero byte after fly.
  r = driver.runScript(std::string("fly\0away\x1b[2J", 12) + "\n");
  EXPECT_EQ(r.message, "script:1: unknown command \"fly\\x00away\\x1B[2J\"");
  EXPECT_EQ(r.message.find('\0'), std::string::npos);
}

TEST_F(ScenarioTest, RepeatRunsItsBlockNTimesAndBlocksNest) {
  // Each outer pass adds 1 + 2 * 10 = 21, so three passes give 63; the repeat 0 block must add
  // nothing. In the last block print runs once per pass, hence two lines of output.
  const auto result = driver.runScript(R"(scene Room
repeat 3
  call Room/Lamp Lamp.Brighter 1
  repeat 2
    call Room/Lamp Lamp.Brighter 10
  end
end
repeat 0
  call Room/Lamp Lamp.Brighter 1000
end
expect pref Lamp 63
repeat 2
  frames 1
  print pref Frames
end
)");
  ASSERT_TRUE(result) << result.message;
  EXPECT_EQ(out.str(), "Frames = 1\nFrames = 2\n");

  struct Case {
    const char* script;
    const char* message;
  };
  // An unclosed repeat is reported at the line that opened it, not where the script ends.
  for (const Case c : {Case{"repeat 2\nframes 1\n", "script:1: \"repeat\" without an \"end\""},
                       Case{"frames 1\nend\n", "script:2: \"end\" without a \"repeat\""},
                       Case{"repeat\nend\n", "script:1: usage: repeat N"},
                       Case{"repeat 2\nend now\n", "script:2: usage: end"}}) {
    const auto r = driver.runScript(c.script);
    EXPECT_EQ(r.exitCode(), 2) << c.script;
    EXPECT_EQ(r.message, c.message);
  }
  // A failure inside a block names the line where it happened.
  const auto failed =
      driver.runScript("repeat 5\nexpect pref Lamp 63\ncall Room/Lamp Lamp.Brighter 1\nend\n");
  EXPECT_EQ(failed.message, "script:2: expect pref Lamp 63: expected 63, actual 64");
  // A single command has no room for the end that closes a block.
  EXPECT_EQ(driver.run("repeat 2").exitCode(), 2);
}

// A store that cannot save makes the script fail at its end with the reason, and scripts can ask.
TEST_F(ScenarioTest, AScriptWhoseWritesWereNotStoredFails) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("scenario-prefs-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "blocker") << "x";
  {
    // The store's file would live under a plain file: it runs in memory only.
    engine::World memoryOnly({.dataDir = dir / "blocker"});
    std::ostringstream printed;
    Driver d(memoryOnly, printed);
    // The value is still readable from memory, so Coins prints 5 and expect prefs failing holds.
    // The script fails only at its end, over the write that was not stored.
    const auto r = d.runScript("pref int Coins 5\nframes 2\nexpect prefs failing\nprint pref Coins\n");
    EXPECT_EQ(r.exitCode(), 1);
    EXPECT_NE(r.message.find("script: preferences were not saved: "), std::string::npos) << r.message;
    EXPECT_EQ(printed.str(), "Coins = 5\n");
  }
  const auto fine = driver.runScript("pref int Coins 5\nframes 1\nexpect prefs saved\n");
  EXPECT_TRUE(fine) << fine.message;
  fs::remove_all(dir);
}

TEST_F(ScenarioTest, UnknownSceneFailsTheScript) {
  // The line is well formed and the missing scene shows up only when the command runs, so this is
  // exit code 1 rather than 2.
  const auto r = driver.runScript("scene Attic\n");
  EXPECT_EQ(r.exitCode(), 1);
  EXPECT_TRUE(world.log().contains("Scene \"Attic\" couldn't be loaded", true));
}

}  // namespace
