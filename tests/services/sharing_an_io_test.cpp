// The share-with-subject intent, sent at the end of the frame, and the rate-us and more-games
// panels.
#include "services/sharing_an_io.hpp"

#include <gtest/gtest.h>

#include <map>

#include "engine/app/app_services.hpp"
#include "engine/world.hpp"
#include "tests/services/bridge_lines.hpp"

namespace {

using Lines = std::vector<std::string>;
using services::SharingAnIO;

// Both panels begin hidden, so a test sees exactly which one an operation opens. The world is
// declared first because the other members are created from it.
struct PanelsWorld {
  engine::World world;
  engine::GameObject& rateUs = world.createObject("RateUs");
  engine::GameObject& moreGame = world.createObject("MoreGame");
  SharingAnIO& sharing = world.createObject("Menu").addComponent<SharingAnIO>();
  engine::AndroidBridge& bridge = world.app().android();
  PanelsWorld() {
    sharing.rateUs = rateUs;
    sharing.moreGame = moreGame;
    rateUs.setActive(false);
    moreGame.setActive(false);
  }
};

// A button pressed during a frame's update.
class PressShare : public engine::Component {
 public:
  engine::Ref<SharingAnIO> target;
  std::size_t bridgeCallsAtPress = 0;
  void onFrame() override {
    bridgeCallsAtPress = world().app().android().log().size();
    target->Sharing();
    // Disabling itself limits the component to one press, however many frames follow.
    setEnabled(false);
  }
};

TEST(SharingAnIO, SharingSendsSubjectAndTitleAtTheEndOfTheFrame) {
  PanelsWorld w;
  auto& press = w.world.createObject("Button").addComponent<PressShare>();
  press.target = w.sharing;
  // One frame is enough for both halves: the press happens in its update and the intent goes out
  // at its end.
  w.world.runFrame();
  EXPECT_EQ(press.bridgeCallsAtPress, 0u);
  // The subject is put twice under the same key, first "Quelvix" and then "Best Android Game", and
  // the title between them. The list pins this order because the later value is the one that
  // counts.
  EXPECT_EQ(testing_bridge::lines(w.bridge),
            (Lines{
                "new android.content.Intent()",
                "static android.content.Intent.ACTION_SEND",
                "android.content.Intent#1.setAction(android.intent.action.SEND)",
                "android.content.Intent#1.setType(text/plain)",
                "static android.content.Intent.EXTRA_SUBJECT",
                "android.content.Intent#1.putExtra(android.intent.extra.SUBJECT, Quelvix)",
                "static android.content.Intent.EXTRA_TITLE",
                "android.content.Intent#1.putExtra(android.intent.extra.TITLE, Check Out Our Game)",
                "static android.content.Intent.EXTRA_SUBJECT",
                "android.content.Intent#1.putExtra(android.intent.extra.SUBJECT, Best Android Game)",
                "static io.tridrive.engine.PlayerActivity.currentActivity",
                "android.app.Activity#2.startActivity(android.content.Intent#1)",
                "dispose android.app.Activity#2",
                "dispose android.content.Intent#1",
            }));

  // What the intent carries: a later extra under the same key replaces the earlier one.
  std::map<std::string, std::string> extras;
  // Assigning through the map's index overwrites an existing key, which mirrors how the intent's
  // extras behave. The size check comes first so that both arguments exist before they are read.
  for (const engine::BridgeCall& c : w.bridge.log())
    if (c.member == "putExtra" && c.args.size() == 2) extras[c.args[0]] = c.args[1];
  EXPECT_EQ(extras,
            (std::map<std::string, std::string>{{"android.intent.extra.SUBJECT", "Best Android Game"},
                                                {"android.intent.extra.TITLE", "Check Out Our Game"}}));
}

TEST(SharingAnIO, SharingCalledBetweenFramesWaitsForTheNextFramesEnd) {
  PanelsWorld w;
  EXPECT_TRUE(w.sharing.call("Sharing"));
  // Called outside a frame, the operation only schedules the intent, so the bridge is still
  // untouched when it returns.
  EXPECT_TRUE(w.bridge.log().empty());
  w.world.runFrame();
  EXPECT_FALSE(w.bridge.log().empty());
  // The extra frames show that the request is used up by the first one: a send repeated every
  // frame would be counted four times instead of once.
  w.world.runFrames(3);
  int sent = 0;
  for (const engine::BridgeCall& c : w.bridge.log()) sent += c.member == "startActivity";
  EXPECT_EQ(sent, 1);
}

TEST(SharingAnIO, IosSharingDoesNothing) {
  PanelsWorld w;
  w.sharing.IosSharing();
  // Sharing() acts only at the end of a frame, so a frame is run here too; otherwise a delayed
  // intent would go unnoticed.
  w.world.runFrame();
  EXPECT_TRUE(w.bridge.log().empty());
}

TEST(SharingAnIO, PanelsShowAndHideByTheirButtons) {
  struct Case {
    const char* operation;
    int argument;
    bool rateUsBefore;
    bool moreGameBefore;
    bool rateUsAfter;
    bool moreGameAfter;
  };
  // RatOrMore opens the rate-us panel for exactly 1 and the more-games panel for every other value
  // tried, including 2 and -1. Each listener closes its own panel, leaves the other as it was and
  // ignores its argument, so 0 and 1 give the same result.
  const Case cases[] = {
      {"RatOrMore", 1, false, false, true, false},       {"RatOrMore", 0, false, false, false, true},
      {"RatOrMore", 2, false, false, false, true},       {"RatOrMore", -1, false, false, false, true},
      {"RateUsListener", 0, true, true, false, true},    {"RateUsListener", 1, true, true, false, true},
      {"MoreGamesListener", 1, true, true, true, false}, {"MoreGamesListener", 0, true, true, true, false},
  };
  for (const Case& c : cases) {
    // A new world per case keeps the panel states of one operation from reaching the next.
    PanelsWorld w;
    w.rateUs.setActive(c.rateUsBefore);
    w.moreGame.setActive(c.moreGameBefore);
    EXPECT_TRUE(w.sharing.call(c.operation, c.argument));
    EXPECT_EQ(w.rateUs.activeSelf(), c.rateUsAfter) << c.operation << "(" << c.argument << ")";
    EXPECT_EQ(w.moreGame.activeSelf(), c.moreGameAfter) << c.operation << "(" << c.argument << ")";
  }
}

TEST(SharingAnIO, MissingPanelIsLogged) {
  PanelsWorld w;
  // An unassigned panel is reported in the log instead of being used. The argument 1 still selects
  // the rate-us branch, so the more-games panel must not open in its place.
  w.sharing.rateUs = nullptr;
  w.sharing.RatOrMore(1);
  EXPECT_TRUE(w.world.log().contains("SharingAnIO: no rateUs panel in this scene"));
  EXPECT_FALSE(w.moreGame.activeSelf());
}

}  // namespace
