/*
 * Builds a share text and store links from the app's own data and hands them to Android as intents
 * over the Java bridge. Sharing and the settings page build their intents here, while rating and
 * the maker's page go through openAddress. The bridge calls are made on every platform; when they
 * raise no Java exception and the platform has no Android intents, a log line and a notice stand
 * in for the screen that would have opened.
 */
#include "services/rate_us_share.hpp"

#include <fmt/format.h>

#include "core/shared_instance.hpp"
#include "engine/app/app_services.hpp"
#include "engine/pref_store.hpp"
#include "engine/world.hpp"
#include "services/store_pages.hpp"

namespace services {

using engine::AndroidJavaClass;
using engine::AndroidJavaObject;

void RateUS_Share::onCreate() { core::shareFirst(*this); }

void RateUS_Share::registerOperations(engine::Operations& ops) {
  ops.add("User_Share_TextURL", &RateUS_Share::User_Share_TextURL);
  ops.add("shareApp", &RateUS_Share::shareApp);
  ops.add("User_RateUS_Click", &RateUS_Share::User_RateUS_Click);
  ops.add("User_MoreGame_Click", &RateUS_Share::User_MoreGame_Click);
  ops.add("SettingOpen", &RateUS_Share::SettingOpen);
}

void RateUS_Share::User_Share_TextURL() { shareApp(); }

std::string RateUS_Share::shareText() {
  // The details page already ends in a query, so the language is joined with an ampersand: an
  // identifier com.a.b gives "details?id=com.a.b&hl=en".
  return "Download " + world().app().productName + " from " + appDetailsPage(world()) + "&hl=en";
}

void RateUS_Share::shareApp() {
  engine::AndroidBridge& bridge = world().app().android();
  // Built outside the try block because the desktop branch at the end needs the same text.
  const std::string text = shareText();
  try {
    AndroidJavaClass intentClass(bridge, "android.content.Intent");
    AndroidJavaObject intent(bridge, "android.content.Intent");
    intent.call("setAction", intentClass.getStatic<std::string>("ACTION_SEND"));
    intent.call("setType", "text/plain");
    intent.call("putExtra", intentClass.getStatic<std::string>("EXTRA_TEXT"), text);
    AndroidJavaObject activity = engine::currentActivity(bridge);
    activity.call("startActivity", intent);  // straight to the share sheet, no chooser
  } catch (const engine::AndroidJavaException& e) {
    world().log().warning(std::string("Unable to share the app: ") + e.what());
    // Leaves before the desktop branch, which would otherwise announce a copied link after a
    // failure.
    return;
  }
  if (!hasAndroidIntents(world())) {
    world().log().info("Would share \"" + text + "\"");
    tellOnDesktop(world(), "Link copied: ", text);
  }
}

void RateUS_Share::User_RateUS_Click() {
  openAddress(world(), appDetailsPage(world()));
  // openAddress logs a Java failure and returns nothing, so this records the click, not that a
  // rating was given.
  world().prefs().setInt(kRateClickKey, 1);
}

void RateUS_Share::User_MoreGame_Click() { openAddress(world(), developerPage(world())); }

void RateUS_Share::SettingOpen() {
  engine::AndroidBridge& bridge = world().app().android();
  // Declared outside the try block so that the desktop notice can still name the package.
  std::string packageName;
  try {
    // Every Java object here is released when it goes out of scope, on success or failure.
    AndroidJavaObject activity = engine::currentActivity(bridge);
    packageName = activity.callReturning<std::string>("getPackageName");
    AndroidJavaClass uriClass(bridge, "android.net.Uri");
    // The parts are scheme, content and fragment; with no fragment, com.a.b becomes the address
    // "package:com.a.b", which tells the settings screen whose details to show.
    AndroidJavaObject uri =
        uriClass.callStaticReturning<AndroidJavaObject>("fromParts", "package", packageName, nullptr);
    AndroidJavaObject intent(bridge, "android.content.Intent",
                             "android.settings.APPLICATION_DETAILS_SETTINGS", uri);
    intent.call("addCategory", "android.intent.category.DEFAULT");
    intent.call("setFlags", kFlagActivityNewTask);
    activity.call("startActivity", intent);
  } catch (const engine::AndroidJavaException& e) {
    world().log().info(std::string("Unable to open the app's settings page: ") + e.what());
    return;
  }
  if (!hasAndroidIntents(world())) {
    world().log().info("Would open package:" + packageName);
    world().app().notify("App settings open on Android only (package:" + packageName + ")");
  }
}

}  // namespace services
