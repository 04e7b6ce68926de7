#pragma once
// Buttons that send the player out of the app: share a download link, rate the app on its store
// page, see the maker's other games, open this app's system settings page. All go through the
// engine's Android bridge (store_pages.hpp says what happens without Android intents).

#include <string>
#include <string_view>

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace services {

class RateUS_Share : public engine::Component {
 public:
  /// The first created copy; it lives on a persistent object and stays until that object goes.

  /// PrefStore int: 1 once the rate page was opened; the games stop asking for a rating.
  static constexpr std::string_view kRateClickKey = "RATE_CLICK";
  /// Flag of an intent that starts its activity in a new task.
  static constexpr int kFlagActivityNewTask = 268435456;

  void onCreate() override;
  void registerOperations(engine::Operations& ops) override;

  void User_Share_TextURL();
  /// Sends "Download PRODUCT from DETAILS_PAGE&hl=en" as plain text to the share sheet.
  void shareApp();
  /// Opens this app's store page, then "RATE_CLICK" = 1.
  void User_RateUS_Click();
  /// Opens the maker's store page.
  void User_MoreGame_Click();
  /// Opens the system settings page of this app; bridge failures are logged and ignored.
  void SettingOpen();

  /// The text shareApp sends.
  std::string shareText();
};

}  // namespace services
