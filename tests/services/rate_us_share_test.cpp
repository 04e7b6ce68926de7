// Share and rate: the intents sent through the Android bridge, the store pages and the
// "RATE_CLICK" flag.
#include "services/rate_us_share.hpp"

#include <gtest/gtest.h>

#include "engine/app/app_services.hpp"
#include "engine/pref_store.hpp"
#include "engine/world.hpp"
#include "services/store_pages.hpp"
#include "tests/services/bridge_lines.hpp"

namespace {

using Lines = std::vector<std::string>;
using services::RateUS_Share;
using testing_bridge::lines;

// Rating opens or copies this page as it is; sharing appends "&hl=en" to it. The id has to match
// the identifier that ShareWorld sets.
constexpr const char* kDetailsPage = "https://play.google.com/store/apps/details?id=com.tridrive.app";

// A world with one share component and the application settings that the links are built from.
// Members are initialised in the order declared, so `world` comes first and the references after
// it.
struct ShareWorld {
  engine::World world;
  RateUS_Share& share = world.createObject("SOUND").addComponent<RateUS_Share>();
  engine::AppServices& app = world.app();
  engine::AndroidBridge& bridge = app.android();
  ShareWorld() {
    // Set after the component already exists, so its operations have to read these values when
    // called. The product name goes into the share text, the identifier into the details page and
    // the company name into the developer page.
    app.productName = "Tridrive";
    app.identifier = "com.tridrive.app";
    app.companyName = "Tridrive";
  }
};

TEST(RateUS_Share, ShareAppSendsTheDownloadLinkAsPlainTextToTheActivity) {
  ShareWorld w;
  w.share.User_Share_TextURL();
  // The number after # counts bridge objects of every class together: the intent is 1, the
  // activity 2. They are disposed in reverse order of creation, once the activity has been
  // started.
  EXPECT_EQ(lines(w.bridge),
            (Lines{
                "new android.content.Intent()",
                "static android.content.Intent.ACTION_SEND",
                "android.content.Intent#1.setAction(android.intent.action.SEND)",
                "android.content.Intent#1.setType(text/plain)",
                "static android.content.Intent.EXTRA_TEXT",
                "android.content.Intent#1.putExtra(android.intent.extra.TEXT, Download Tridrive from "
                "https://play.google.com/store/apps/details?id=com.tridrive.app&hl=en)",
                "static io.tridrive.engine.PlayerActivity.currentActivity",
                "android.app.Activity#2.startActivity(android.content.Intent#1)",
                "dispose android.app.Activity#2",
                "dispose android.content.Intent#1",
            }));
  EXPECT_TRUE(
      w.world.log().contains("Would share \"Download Tridrive from "
                             "https://play.google.com/store/apps/details?id=com.tridrive.app&hl=en\""));
}

TEST(RateUS_Share, OnADesktopShareAndRateCopyTheirLinkAndSaySo) {
  ShareWorld w;
  w.share.User_Share_TextURL();
  EXPECT_EQ(w.app.clipboard(), std::string("Download Tridrive from ") + kDetailsPage + "&hl=en");
  w.share.User_RateUS_Click();
  // Rating replaces the shared text on the clipboard with the bare page address, while both
  // notices stay queued in the order they were made.
  EXPECT_EQ(w.app.clipboard(), kDetailsPage);
  EXPECT_EQ(w.app.takeNotices(),
            (Lines{std::string("Link copied: Download Tridrive from ") + kDetailsPage + "&hl=en",
                   std::string("Page link copied: ") + kDetailsPage}));
  // On Android the intent is the answer: nothing is copied, nothing said.
  ShareWorld phone;
  // The platform is changed before the click, since the operation decides by it whether to copy
  // the link and say so.
  phone.app.setPlatform(engine::RuntimePlatform::Android);
  phone.share.User_RateUS_Click();
  EXPECT_TRUE(phone.app.takeNotices().empty());
  EXPECT_EQ(phone.app.clipboardCopies(), 0);
}

TEST(RateUS_Share, PagesFollowTheStoreAddressSettingAndTheApplicationSettings) {
  struct Case {
    std::string storeAddress;  // empty: the default
    std::string identifier;
    std::string company;
    std::string details;
    std::string developer;
    bool warns;
  };
  // An accepted address may be http or https and may end in a slash, which is not doubled in the
  // page. A file address, one with a space and a semicolon, or one without a host falls back to
  // the default store and warns. The company name is percent-encoded, space as %20 and & as %26,
  // because a raw & would end the id parameter.
  const Case cases[] = {
      {"", "com.tridrive.app", "Tridrive", kDetailsPage,
       "https://play.google.com/store/apps/developer?id=Tridrive", false},
      {"https://store.example.test/", "com.a.b", "Quelvix Games & Co",
       "https://store.example.test/store/apps/details?id=com.a.b",
       "https://store.example.test/store/apps/developer?id=Quelvix%20Games%20%26%20Co", false},
      {"http://localhost:8080", "x", "y", "http://localhost:8080/store/apps/details?id=x",
       "http://localhost:8080/store/apps/developer?id=y", false},
      {"file:///etc/passwd", "x", "y", "https://play.google.com/store/apps/details?id=x",
       "https://play.google.com/store/apps/developer?id=y", true},
      {"https://evil.test/a b;rm -rf", "x", "y", "https://play.google.com/store/apps/details?id=x",
       "https://play.google.com/store/apps/developer?id=y", true},
      {"https://", "x", "y", "https://play.google.com/store/apps/details?id=x",
       "https://play.google.com/store/apps/developer?id=y", true},
  };
  for (const Case& c : cases) {
    ShareWorld w;
    // An empty entry leaves the setting unset, so the first case tests a world where it was never
    // given.
    if (!c.storeAddress.empty()) w.world.settings().set(services::kStoreAddressSetting, c.storeAddress);
    w.app.identifier = c.identifier;
    w.app.companyName = c.company;
    EXPECT_EQ(services::appDetailsPage(w.world), c.details) << c.storeAddress;
    EXPECT_EQ(services::developerPage(w.world), c.developer) << c.storeAddress;
    // Looked for after both pages were built, as building them is what reports a rejected address.
    // Accepted addresses must leave no such line.
    EXPECT_EQ(w.world.log().contains("services.store_address", true), c.warns) << c.storeAddress;
    EXPECT_EQ(w.share.shareText(), "Download Tridrive from " + c.details + "&hl=en");
  }
}

TEST(RateUS_Share, RatingTwiceOpensTheStorePageTwiceAndLeavesRateClickAtOne) {
  ShareWorld w;
  EXPECT_EQ(w.world.prefs().getInt(RateUS_Share::kRateClickKey), 0);
  w.share.User_RateUS_Click();
  // The activity is object 1, the parsed page 2 and the intent 3, released as 3, 2, 1. The page
  // must be parsed before the intent that takes it.
  EXPECT_EQ(lines(w.bridge), (Lines{
                                 "static io.tridrive.engine.PlayerActivity.currentActivity",
                                 std::string("android.net.Uri.parse(") + kDetailsPage + ")",
                                 "static android.content.Intent.ACTION_VIEW",
                                 "new android.content.Intent(android.intent.action.VIEW, android.net.Uri#2)",
                                 "android.app.Activity#1.startActivity(android.content.Intent#3)",
                                 "dispose android.content.Intent#3",
                                 "dispose android.net.Uri#2",
                                 "dispose android.app.Activity#1",
                             }));
  // The key is spelled out here instead of using kRateClickKey, so a change to the stored name
  // fails the test; saved preferences depend on it.
  EXPECT_EQ(w.world.prefs().getInt("RATE_CLICK"), 1);
  w.share.User_RateUS_Click();
  int opened = 0;
  // The bridge's record is not cleared between the clicks, so the count covers both: one
  // startActivity from each gives 2. The flag below is set to 1 and not incremented.
  for (const std::string& line : lines(w.bridge)) opened += line.find(".startActivity(") != std::string::npos;
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(w.world.prefs().getInt("RATE_CLICK"), 1);
  EXPECT_EQ(w.world.log().count(std::string("Would open ") + kDetailsPage), 2u);
  EXPECT_EQ(w.bridge.liveObjects(), 0);
}

TEST(RateUS_Share, MoreGamesOpensTheDeveloperPageWithoutTouchingRateClick) {
  ShareWorld w;
  EXPECT_TRUE(w.share.call("User_MoreGame_Click"));
  EXPECT_EQ(lines(w.bridge)[1],
            "android.net.Uri.parse(https://play.google.com/store/apps/developer?id=Tridrive)");
  EXPECT_TRUE(w.world.log().contains("Would open https://play.google.com/store/apps/developer?id=Tridrive"));
  // Asks for the key itself, since getInt gives 0 for a key that was never written and could not
  // tell the two apart.
  EXPECT_FALSE(w.world.prefs().hasKey("RATE_CLICK"));
}

TEST(RateUS_Share, OnAndroidTheIntentsAreSentWithoutTheWouldOpenLines) {
  ShareWorld w;
  w.app.setPlatform(engine::RuntimePlatform::Android);
  w.share.User_RateUS_Click();
  w.share.shareApp();
  w.share.SettingOpen();
  for (const auto& line : w.world.log().history())
    EXPECT_EQ(line.text.find("Would "), std::string::npos) << line.text;
  int opened = 0;
  for (const std::string& line : lines(w.bridge)) opened += line.find(".startActivity(") != std::string::npos;
  // One startActivity each from rating, sharing and the settings screen.
  EXPECT_EQ(opened, 3);
}

TEST(RateUS_Share, SettingOpenAsksForThisAppsDetailsSettingsInANewTask) {
  ShareWorld w;
  w.share.SettingOpen();
  // The package name is asked of the activity and becomes the middle part of a "package:" URI with
  // no fragment. The flags value is 1 << 28, Android's FLAG_ACTIVITY_NEW_TASK.
  EXPECT_EQ(
      lines(w.bridge),
      (Lines{
          "static io.tridrive.engine.PlayerActivity.currentActivity",
          "android.app.Activity#1.getPackageName()",
          "android.net.Uri.fromParts(package, com.tridrive.app, null)",
          "new android.content.Intent(android.settings.APPLICATION_DETAILS_SETTINGS, android.net.Uri#2)",
          "android.content.Intent#3.addCategory(android.intent.category.DEFAULT)",
          "android.content.Intent#3.setFlags(268435456)",
          "android.app.Activity#1.startActivity(android.content.Intent#3)",
          "dispose android.content.Intent#3",
          "dispose android.net.Uri#2",
          "dispose android.app.Activity#1",
      }));
  EXPECT_TRUE(w.world.log().contains("Would open package:com.tridrive.app"));
}

TEST(RateUS_Share, BridgeFailuresAreCaughtAndReleaseWhatWasMade) {
  using Operation = void (RateUS_Share::*)();
  // Each operation gets a fresh world, so objects left alive by one cannot hide in the count of
  // the next.
  for (Operation op :
       {&RateUS_Share::SettingOpen, &RateUS_Share::shareApp, &RateUS_Share::User_MoreGame_Click}) {
    ShareWorld w;
    // From here on the bridge's calls fail. An operation has to swallow the error, release what it
    // had made, and not log a "Would" line for something that was not sent.
    w.bridge.setFailing(true);
    // The parentheses round the member pointer are required, because a call binds tighter than .*
    // does.
    EXPECT_NO_THROW((w.share.*op)());
    EXPECT_EQ(w.bridge.liveObjects(), 0);
    for (const auto& line : w.world.log().history()) EXPECT_EQ(line.text.find("Would "), std::string::npos);
  }
}

TEST(RateUS_Share, InstanceIsTheFirstCreatedCopy) {
  ShareWorld w;
  // ShareWorld has already made its own component, so this one is the later copy.
  auto& second = w.world.createObject("Other").addComponent<RateUS_Share>();
  EXPECT_EQ(w.world.instance<RateUS_Share>(), &w.share);
  w.world.destroy(w.share.gameObject());
  // The instance is checked after a frame has run, so that the destruction has taken effect.
  w.world.runFrame();
  EXPECT_FALSE(w.world.instance<RateUS_Share>())
      << "empties with its object; a later copy does not take over";
  (void)second;
}

}  // namespace
