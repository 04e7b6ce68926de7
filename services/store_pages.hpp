#pragma once
// The app store's web pages and how the app leaves for them. The store's address is the setting
// "services.store_address" (TRIDRIVE_STORE_ADDRESS); the pages are "/store/apps/details" for
// this app (id = package identifier) and "/store/apps/developer" for its maker (id = company
// name). Pages are opened with a view intent through the engine's Android bridge; on platforms
// without Android intents the intent is still recorded on the bridge and the address that would
// open is logged. Nothing is ever handed to a shell.

#include <string>
#include <string_view>

#include "engine/app/android_bridge.hpp"

namespace engine {
class World;
}

namespace services {

inline constexpr std::string_view kStoreAddressSetting = "services.store_address";
inline constexpr std::string_view kDefaultStoreAddress = "https://play.google.com";

/// The store's address without a trailing "/". An address that is not plain http(s) with a
/// host (or holds spaces or control characters) is logged and the default used.
std::string storeAddress(engine::World& world);

/// Percent-encodes a query value (RFC 3986 unreserved characters stay).
std::string encodeQueryValue(std::string_view value);

/// This app's details page, by its package identifier.
std::string appDetailsPage(engine::World& world);
/// The maker's page, by the company name of the application settings.
std::string developerPage(engine::World& world);

/// True when the platform has Android intents.
bool hasAndroidIntents(engine::World& world);

/// Sends a view intent for `address` to the current activity, or on platforms without Android
/// intents records it, logs "Would open ADDRESS" and tells the player (tellOnDesktop). A failure
/// of the bridge is logged.
void openAddress(engine::World& world, const std::string& address);

/// Where there is no Android intent to send: the link goes to the clipboard and the player is
/// told, "WHAT LINK" ("Link copied: https://...").
void tellOnDesktop(engine::World& world, std::string_view what, const std::string& link);

}  // namespace services
