// The scenario language: whole-script parsing, expectations and the core verbs.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/pref_store.hpp"
#include "engine/scenario/driver.hpp"
#include "engine/world.hpp"

namespace {

using engine::scenario::Driver;
using engine::scenario::Outcome;

class Lamp : public engine::Component {
 public:
  int level = 0;
  void Brighter(int by) {
    level += by;
    world().prefs().setInt("Lamp", level);
  }
  void registerOperations(engine::Operations& ops) override { ops.add("Brighter", &Lamp::Brighter); }
  void onFrame() override {
    if (level > 0) world().prefs().setInt("Frames", world().prefs().getInt("Frames") + 1);
  }
};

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
  EXPECT_EQ(out.str(), "Frames = 10\nFrames = 45\n");
  EXPECT_EQ(world.seed(), 7u);
}

TEST_F(ScenarioTest, SyntaxErrorsNameTheLineAndNothingRuns) {
  struct Case {
    const char* script;
    const char* message;
  };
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
  r = driver.runScript("call Room/Lamp Lamp.Brighter lots\n");
  EXPECT_EQ(r.exitCode(), 1);
}

TEST_F(ScenarioTest, UnknownSceneFailsTheScript) {
  const auto r = driver.runScript("scene Attic\n");
  EXPECT_EQ(r.exitCode(), 1);
  EXPECT_TRUE(world.log().contains("Scene \"Attic\" couldn't be loaded", true));
}

}  // namespace
