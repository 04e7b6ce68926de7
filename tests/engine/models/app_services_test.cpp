// App services and the recording Android bridge.
#include "engine/app/app_services.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.hpp"

namespace {

using namespace engine;

// Asks for the quit from inside its own frame callback, so the test can tell the frame in progress
// from the ones after it.
class FrameCounter : public Component {
 public:
  int frames = 0;
  bool quitSeen = false;
  void onFrame() override {
    // The count goes up before the comparison, so the request comes in the frame that makes it 3.
    // One more frame would show as 4.
    if (++frames == 3) world().app().quit();
  }
  void onAppQuit() override { quitSeen = true; }
};

TEST(AppServicesTest, QuitStopsTheWorldAfterTheFrame) {
  World world;
  FrameCounter& counter = world.createObject("Counter").addComponent<FrameCounter>();
  // Ten frames are asked for and three run, because the quit ends the loop early.
  world.runFrames(10);
  EXPECT_EQ(counter.frames, 3);
  EXPECT_TRUE(counter.quitSeen);
  EXPECT_TRUE(world.app().quitRequested());
}

TEST(AppServicesTest, QualityLevelsBringTheirValuesAndGameOverridesStay) {
  World world;
  AppServices& app = world.app();
  EXPECT_EQ(app.qualityNames().size(), 6u);
  struct Case {
    int set;
    int level;
    int cascades;
    float distance;
  };
  // The six levels run from 0 to 5. The requests 9 and -1 fall outside and land on the nearest
  // end, so they must give the same cascades and distance as 5 and 0.
  for (const Case& c : std::vector<Case>{{0, 0, 1, 15}, {5, 5, 4, 150}, {9, 5, 4, 150}, {-1, 0, 1, 15}}) {
    app.setQualityLevel(c.set);
    EXPECT_EQ(app.qualityLevel(), c.level) << c.set;
    EXPECT_EQ(app.shadowCascades, c.cascades) << c.set;
    EXPECT_FLOAT_EQ(app.shadowDistance, c.distance) << c.set;
  }
  EXPECT_TRUE(world.log().contains("Quality level 9 does not exist; using 5"));
  app.antiAliasing = -10;  // kept as the game writes it
  app.sleepTimeout = AppServices::kNeverSleep;
  EXPECT_EQ(app.antiAliasing, -10);
  EXPECT_EQ(app.sleepTimeout, -1);
}

TEST(AppServicesTest, PlatformAndVibration) {
  World world;
  AppServices& app = world.app();
  EXPECT_EQ(app.platform(), RuntimePlatform::LinuxPlayer);
  EXPECT_FALSE(app.isEditor());
  app.setPlatform(RuntimePlatform::Android);
  EXPECT_TRUE(app.isMobilePlatform());
  // The editor answer follows the platform that is set, so the false result above turns true
  // without a new world.
  app.setPlatform(RuntimePlatform::WindowsEditor);
  EXPECT_TRUE(app.isEditor());
  app.vibrate();
  app.vibrate();
  EXPECT_EQ(app.vibrationCount(), 2);
}

// The share intent, written the way the games write it.
void shareText(AndroidBridge& bridge, const std::string& text) {
  // The class wrapper leaves no entry of its own in the log, while constructing the object on the
  // next line records a New. That is why the expected list starts with a single bare class name.
  AndroidJavaClass intentClass(bridge, "android.content.Intent");
  AndroidJavaObject intent(bridge, "android.content.Intent");
  // The static field is read while the arguments are evaluated, so its entry stands before the
  // setAction entry that uses the value.
  intent.call("setAction", intentClass.getStatic<std::string>("ACTION_SEND"));
  intent.call("setType", "text/plain");
  intent.call("putExtra", intentClass.getStatic<std::string>("EXTRA_TEXT"), text);
  AndroidJavaClass player(bridge, engine::kPlayerActivityClass);
  AndroidJavaObject activity = player.getStatic<AndroidJavaObject>("currentActivity");
  // An object passed as an argument is logged as its class name and reference number, here
  // android.content.Intent#1. The locals are then destroyed in reverse order, activity before
  // intent, which gives the last two entries.
  activity.call("startActivity", intent);
}

TEST(AndroidBridgeTest, RecordsAnIntentsCallsInOrder) {
  World world;
  AndroidBridge& bridge = world.app().android();
  shareText(bridge, "Download Tridrive");

  std::vector<std::string> lines;
  for (const BridgeCall& c : bridge.log()) {
    // New and Dispose entries have an empty member, so they print as the class name alone, without
    // a dot.
    std::string line = c.className + (c.member.empty() ? "" : "." + c.member);
    for (const std::string& a : c.args) line += " " + a;
    lines.push_back(line);
  }
  const std::vector<std::string> expected = {
      "android.content.Intent",
      "android.content.Intent.ACTION_SEND",
      "android.content.Intent.setAction android.intent.action.SEND",
      "android.content.Intent.setType text/plain",
      "android.content.Intent.EXTRA_TEXT",
      "android.content.Intent.putExtra android.intent.extra.TEXT Download Tridrive",
      "io.tridrive.engine.PlayerActivity.currentActivity",
      "android.app.Activity.startActivity android.content.Intent#1",
      "android.app.Activity",  // released in reverse order of creation
      "android.content.Intent",
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(bridge.log().front().action, BridgeAction::New);
  EXPECT_EQ(bridge.log().back().action, BridgeAction::Dispose);
  EXPECT_EQ(bridge.liveObjects(), 0);

  // Reference 1 is the intent. Its five entries are New, setAction, setType, putExtra and Dispose.
  // Static reads and the startActivity call that merely receives the intent are not among them.
  const std::vector<BridgeCall> intentCalls = bridge.callsOn(1);
  ASSERT_EQ(intentCalls.size(), 5u);
  EXPECT_EQ(intentCalls[1].member, "setAction");
  EXPECT_EQ(intentCalls[3].member, "putExtra");
}

TEST(AndroidBridgeTest, ReturnsWhatTheDeviceWouldAndFailsWhenToldTo) {
  World world;
  // This value has to come back from getPackageName below, so it is set before the activity is
  // asked.
  world.app().identifier = "com.quelvix.racing";
  AndroidBridge& bridge = world.app().android();
  {
    AndroidJavaClass player(bridge, engine::kPlayerActivityClass);
    AndroidJavaObject activity = player.getStatic<AndroidJavaObject>("currentActivity");
    EXPECT_EQ(activity.callReturning<std::string>("getPackageName"), "com.quelvix.racing");
    AndroidJavaClass uri(bridge, "android.net.Uri");
    AndroidJavaObject parts =
        uri.callStaticReturning<AndroidJavaObject>("fromParts", "package", "com.quelvix.racing", nullptr);
    EXPECT_EQ(parts.className(), "android.net.Uri");
    EXPECT_EQ(bridge.log().back().args, (std::vector<std::string>{"package", "com.quelvix.racing", "null"}));
    AndroidJavaObject intent(bridge, "android.content.Intent",
                             "android.settings.APPLICATION_DETAILS_SETTINGS", parts);
    // addCategory hands back the object it was called on. Two wrappers then share one reference,
    // which must count as one live object and be released without upsetting the count.
    AndroidJavaObject same =
        intent.callReturning<AndroidJavaObject>("addCategory", "android.intent.category.DEFAULT");
    EXPECT_EQ(same.ref(), intent.ref());
    intent.call("setFlags", 268435456);
    EXPECT_EQ(bridge.log().back().args, (std::vector<std::string>{"268435456"}));
    // The prepared result is returned instead of the 0 passed as the call's own default, so 7 can
    // only come from here.
    bridge.setResult("getIntExtra", 7);
    EXPECT_EQ(intent.callReturning<int>("getIntExtra", "k", 0), 7);
    // The three are activity, parts and intent. The variable same adds none, and neither do the
    // two class wrappers.
    EXPECT_EQ(bridge.liveObjects(), 3);
  }
  EXPECT_EQ(bridge.liveObjects(), 0) << "every object made on the way is released";

  // Switched on only after the block has closed, so the calls above still succeed and the
  // constructor below is the one that throws.
  bridge.setFailing(true);
  const std::size_t before = bridge.log().size();
  bool caught = false;
  try {
    AndroidJavaObject intent(bridge, "android.content.Intent");
  } catch (const AndroidJavaException&) {
    caught = true;
  }
  EXPECT_TRUE(caught);
  // A constructor that throws leaves no object to destroy, so the log grows by the failed New
  // alone and no Dispose follows.
  EXPECT_EQ(bridge.log().size(), before + 1) << "a failed call is still recorded";
  EXPECT_EQ(bridge.liveObjects(), 0);
}

}  // namespace

namespace {

TEST(AppServicesTest, WithAQuitSceneAGamesQuitGoesThereAndOnlyThatScenesQuitStops) {
  World world;
  world.sceneRegistry().add("Home", [](World& w) { w.createObject("HomeRoot"); });
  world.sceneRegistry().add("Game", [](World& w) { w.createObject("GameRoot"); });
  world.app().quitScene = "Home";
  ASSERT_TRUE(world.loadSceneNow("Game"));
  // The active scene is Game, not the quit scene, so this request turns into a change to Home. The
  // test looks for the new scene after one frame.
  world.app().quit();
  world.runFrame();
  EXPECT_FALSE(world.quitRequested());
  EXPECT_EQ(world.activeScene().name(), "Home");
  // Home is now the active scene, so the same call sets the quit flag at once, with no frame
  // needed.
  world.app().quit();
  EXPECT_TRUE(world.quitRequested());
  // A quit scene that is not registered does not strand the player: the app stops.
  World other;
  other.sceneRegistry().add("Game", [](World&) {});
  other.app().quitScene = "Missing";
  ASSERT_TRUE(other.loadSceneNow("Game"));
  other.app().quit();
  EXPECT_TRUE(other.quitRequested());
}

TEST(AppServicesTest, NoticesAreTakenOnceAndTheClipboardCountsEachCopy) {
  World world;
  AppServices& app = world.app();
  app.notify("Link copied: a");
  app.notify("Link copied: b");
  // Taking the notices returns them oldest first and empties the list, so a second take finds
  // nothing. The world's log still has the text, with "Notice: " in front.
  EXPECT_EQ(app.takeNotices(), (std::vector<std::string>{"Link copied: a", "Link copied: b"}));
  EXPECT_TRUE(app.takeNotices().empty());
  EXPECT_TRUE(world.log().contains("Notice: Link copied: a"));
  // Nobody drains them headless: the list stays short, newest kept.
  for (int i = 0; i < 50; ++i) app.notify(std::to_string(i));
  const std::vector<std::string> kept = app.takeNotices();
  ASSERT_FALSE(kept.empty());
  // The exact limit is left open. The test needs only that some of the 50 were dropped and that
  // the last one, 49, survived.
  EXPECT_LT(kept.size(), 50u);
  EXPECT_EQ(kept.back(), "49");
  app.copyToClipboard("x");
  // The same text again still raises the copy count to 2, so the counter follows calls and not
  // changes of content.
  app.copyToClipboard("x");
  EXPECT_EQ(app.clipboard(), "x");
  EXPECT_EQ(app.clipboardCopies(), 2);
}

}  // namespace
