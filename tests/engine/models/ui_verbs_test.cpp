// The scenario runner's UI and input verbs, driving a small settings scene.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/audio/audio_source.hpp"
#include "engine/input/input.hpp"
#include "engine/pref_store.hpp"
#include "engine/scenario/driver.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/world.hpp"

namespace {

using namespace engine;
using engine::scenario::Driver;
using engine::scenario::Outcome;

// Settings screen logic: stores what the widgets report, counts inputs once a frame.
class Settings : public Component {
 public:
  // Both references are empty until buildMenu sets them, and Play dereferences them without a
  // check, so a scene that uses this component has to fill them before a button can fire.
  Ref<Text> label;
  Ref<AudioSource> click;
  void Play() {
    label->text = "<b>Go!</b>";
    click->playOneShot(AudioClip{"click", 0.1f});
  }
  void Sound(bool on) { world().prefs().setInt("SOUND", on ? 1 : 0); }
  void Volume(float v) { world().prefs().setFloat("SoundVolume", v); }
  void Name(std::string name) { world().prefs().setString("PlayerName", name); }
  // The events wired in buildMenu find these methods by the string given here, so a renamed
  // operation has to be renamed there as well.
  void registerOperations(Operations& ops) override {
    ops.add("Play", &Settings::Play);
    ops.add("Sound", &Settings::Sound);
    ops.add("Volume", &Settings::Volume);
    ops.add("Name", &Settings::Name);
  }
  // Backs, E and BrakeFrames add up over the frames, while Throttle, TiltX and Touches are
  // overwritten and so show the latest frame alone. The input test reads both kinds back through
  // its pref checks.
  void onFrame() override {
    Input& in = world().input();
    PrefStore& prefs = world().prefs();
    // An absent key reads as 0, so the counters need no starting value.
    if (in.backPressed()) prefs.setInt("Backs", prefs.getInt("Backs") + 1);
    if (in.getKeyDown(KeyCode::E)) prefs.setInt("E", prefs.getInt("E") + 1);
    if (in.getButton("Brake")) prefs.setInt("BrakeFrames", prefs.getInt("BrakeFrames") + 1);
    prefs.setFloat("Throttle", in.getAxis("Vertical"));
    prefs.setFloat("TiltX", in.acceleration().x);
    prefs.setInt("Touches", in.touchCount());
  }
};

// Objects made with the canvas as parent are the ones the scripts reach by paths such as
// Canvas/Label; Menu has no parent and only receives the widget events.
void buildMenu(World& w) {
  GameObject& canvasObject = w.createObject("Canvas");
  canvasObject.addComponent<Canvas>();
  Settings& settings = w.createObject("Menu").addComponent<Settings>();
  Text& label = w.createObject("Label", &canvasObject).addComponent<Text>();
  label.text = "Ready";
  settings.label = Ref<Text>(label);
  settings.click = Ref<AudioSource>(w.createObject("Click", &canvasObject).addComponent<AudioSource>());

  Button& play = w.createObject("Play", &canvasObject).addComponent<Button>();
  play.onClick.addCall(Ref<Component>(settings), "Play");
  Button& locked = w.createObject("Locked", &canvasObject).addComponent<Button>();
  // The button keeps the same Play call as the working one, so a click that got through would
  // change the label and play the sound, which the script would notice.
  locked.interactable = false;
  locked.onClick.addCall(Ref<Component>(settings), "Play");

  Toggle& sound = w.createObject("Sound", &canvasObject).addComponent<Toggle>();
  // A dynamic call passes the widget's new value on as the argument, which Sound, Volume and Name
  // need; Play takes none, so the buttons use addCall.
  sound.onValueChanged.addDynamicCall(Ref<Component>(settings), "Sound");
  Slider& volume = w.createObject("Volume", &canvasObject).addComponent<Slider>();
  volume.onValueChanged.addDynamicCall(Ref<Component>(settings), "Volume");
  InputField& name = w.createObject("Name", &canvasObject).addComponent<InputField>();
  name.onEndEdit.addDynamicCall(Ref<Component>(settings), "Name");
}

struct UiVerbsTest : ::testing::Test {
  World world;
  std::ostringstream out;
  // The driver is built from world and out, so it has to stay declared after them: members are
  // initialised in order of declaration.
  Driver driver{world, out};
  void SetUp() override { world.sceneRegistry().add("Menu", buildMenu); }
};

// The locked click must leave the label at Ready with 0 plays. Then Play is clicked twice, once by
// path and once as #Play, which gives 2 plays. The slider is sent to 4 but stores 1, the top of
// its range.
TEST_F(UiVerbsTest, WidgetVerbsActAsAPlayer) {
  const auto result = driver.runScript(R"(scene Menu
expect text Canvas/Label "Ready"
click Canvas/Locked
expect text Canvas/Label "Ready"
expect played Canvas/Click click times 0
click Canvas/Play
click #Play
expect text Canvas/Label "<b>Go!</b>"
expect played Canvas/Click click times 2
expect played #Click click
toggle Canvas/Sound off
expect pref SOUND 0
slider Canvas/Volume 4
expect pref SoundVolume 1
type Canvas/Name "Max"
expect pref PlayerName Max
expect text Canvas/Name "Max"
print text Canvas/Label
)");
  EXPECT_TRUE(result) << result.message;
  EXPECT_EQ(out.str(), "Canvas/Label = <b>Go!</b>\n");
  // Clicking a locked button does not fail the script; the log line is the one trace it leaves.
  EXPECT_TRUE(world.log().contains("The click on \"Canvas/Locked\" did nothing", true));
}

// Brake is down for three frames and released before the fourth, so BrakeFrames stops at 3. E goes
// down and up before a frame has run and is still seen once. A touch that ends still counts in the
// following frame, so Touches is 1 after the fourth frame and 0 after the fifth.
TEST_F(UiVerbsTest, InputVerbsFeedTheNextFrames) {
  const auto result = driver.runScript(R"(scene Menu
back
key E down
key E up
button Brake down
axis Vertical 0.6
tilt 0.25 0 -1
touch begin 100 100
frames 3
button Brake up
touch end 100 100
frames 1
expect pref Backs 1
expect pref E 1
expect pref BrakeFrames 3
expect pref Throttle 0.6
expect pref TiltX 0.25
expect pref Touches 1
frames 1
expect pref Touches 0
)");
  EXPECT_TRUE(result) << result.message;
}

TEST_F(UiVerbsTest, FailuresNameWhatIsMissing) {
  struct Case {
    const char* script;
    Outcome outcome;
    const char* message;
  };
  // Each script loads the scene itself, so no case leans on the one before. An unknown key name is
  // a mistake in the script, hence SyntaxError, while the others fail against the running scene.
  const std::vector<Case> cases = {
      {"scene Menu\nexpect text Canvas/Label \"Go\"", Outcome::Failed, "expected \"Go\", actual \"Ready\""},
      {"scene Menu\nclick Canvas/Label", Outcome::Failed, "\"Canvas/Label\" has no Button or Toggle"},
      {"scene Menu\nclick Canvas/Nothing", Outcome::Failed, "no object at \"Canvas/Nothing\""},
      {"scene Menu\ntoggle Canvas/Play on", Outcome::Failed, "\"Canvas/Play\" has no Toggle"},
      {"scene Menu\nexpect played Canvas/Click click", Outcome::Failed, "actual 0 times"},
      {"scene Menu\ntouch end 1 1", Outcome::Failed, "no touch is down"},
      {"scene Menu\nkey Warp down", Outcome::SyntaxError, "\"Warp\" is not a key name"},
  };
  for (const Case& c : cases) {
    const auto result = driver.runScript(c.script);
    EXPECT_EQ(result.outcome, c.outcome) << c.script;
    EXPECT_NE(result.message.find(c.message), std::string::npos) << result.message;
  }
}

}  // namespace
