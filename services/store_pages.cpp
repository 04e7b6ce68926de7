/*
 * Builds store page links on a configurable base address and opens them with a view intent.
 * storeAddress checks the setting on each call and falls back to the default, and the page
 * functions append a path and a percent-encoded id. Without Android intents, openAddress ends by
 * copying the link and showing a notice.
 */
#include "services/store_pages.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/app/app_services.hpp"
#include "engine/world.hpp"

namespace services {

namespace {

// http(s)://host[:port][/path], nothing that a view intent could misread.
bool isPlainWebAddress(std::string_view address) {
  std::string_view rest;
  if (address.starts_with("https://")) {
    rest = address.substr(8);
  } else if (address.starts_with("http://")) {
    rest = address.substr(7);
  } else {
    return false;
  }
  if (rest.empty() || rest.front() == '/' || rest.front() == ':') return false;
  return std::none_of(rest.begin(), rest.end(), [](char c) {
    // Plain char may be signed; without the cast a UTF-8 byte such as 0xC3 could turn negative and
    // count as a control character. A question mark or hash is refused because the path appended
    // later would land in the query or fragment.
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f || c == '?' || c == '#' || c == '\\' || c == '"' || c == '<' || c == '>';
  });
}

}  // namespace

std::string storeAddress(engine::World& world) {
  engine::Settings& settings = world.settings();
  settings.define(
      {std::string(kStoreAddressSetting), std::string(kDefaultStoreAddress), "TRIDRIVE_STORE_ADDRESS"});
  std::string address = settings.get(kStoreAddressSetting);
  while (!address.empty() && address.back() == '/') address.pop_back();
  if (isPlainWebAddress(address)) return address;
  // Reads the setting again so that the warning quotes it as configured, before the slashes were
  // cut.
  world.log().warning(fmt::format("Setting {} = \"{}\" is not an http or https address; using {}",
                                  kStoreAddressSetting, settings.get(kStoreAddressSetting),
                                  kDefaultStoreAddress));
  return std::string(kDefaultStoreAddress);
}

std::string encodeQueryValue(std::string_view value) {
  std::string out;
  for (char c : value) {
    const auto u = static_cast<unsigned char>(c);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out += c;
    } else {
      // Works byte by byte, so a UTF-8 character yields several escapes; "A&B Co" becomes
      // "A%26B%20Co", and its ampersand cannot start a new query parameter.
      out += fmt::format("%{:02X}", u);
    }
  }
  return out;
}

std::string appDetailsPage(engine::World& world) {
  return storeAddress(world) + "/store/apps/details?id=" + encodeQueryValue(world.app().identifier);
}

std::string developerPage(engine::World& world) {
  return storeAddress(world) + "/store/apps/developer?id=" + encodeQueryValue(world.app().companyName);
}

bool hasAndroidIntents(engine::World& world) {
  return world.app().platform() == engine::RuntimePlatform::Android;
}

void openAddress(engine::World& world, const std::string& address) {
  engine::AndroidBridge& bridge = world.app().android();
  try {
    engine::AndroidJavaObject activity = engine::currentActivity(bridge);
    engine::AndroidJavaClass uriClass(bridge, "android.net.Uri");
    engine::AndroidJavaObject uri = uriClass.callStaticReturning<engine::AndroidJavaObject>("parse", address);
    engine::AndroidJavaClass intentClass(bridge, "android.content.Intent");
    engine::AndroidJavaObject intent(bridge, "android.content.Intent",
                                     intentClass.getStatic<std::string>("ACTION_VIEW"), uri);
    activity.call("startActivity", intent);
  } catch (const engine::AndroidJavaException& e) {
    world.log().warning(fmt::format("Unable to open {}: {}", address, e.what()));
    // Nothing was opened, so the desktop notice is skipped too; callers are not told.
    return;
  }
  if (!hasAndroidIntents(world)) {
    world.log().info("Would open " + address);
    tellOnDesktop(world, "Page link copied: ", address);
  }
}

void tellOnDesktop(engine::World& world, std::string_view what, const std::string& link) {
  world.app().copyToClipboard(link);
  world.app().notify(std::string(what) + link);
}

}  // namespace services
