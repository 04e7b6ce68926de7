#pragma once
// What the app asks of the device and the store listing: quit, platform, frame rate and vertical
// sync, quality settings, screen size and sleep, vibration, the product name, package id and
// company, and the Android bridge. Headless, everything is recorded and readable by tests.

#include <string>
#include <vector>

#include "engine/app/android_bridge.hpp"
#include "engine/world.hpp"

namespace engine {

enum class RuntimePlatform {
  Android,
  IPhonePlayer,
  WindowsPlayer,
  LinuxPlayer,
  OSXPlayer,
  WindowsEditor,
  OSXEditor,
  LinuxEditor,
  WebGLPlayer
};

/// Values a quality level brings with it when chosen.
struct QualityLevel {
  std::string name;
  int shadowCascades = 1;
  /// Metres.
  float shadowDistance = 20;
  /// Multisample count as stored (the games write odd values; they are kept as given).
  int antiAliasing = 0;
};

class AppServices : public WorldSystem {
 public:
  /// Screen sleep time-out values.
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;

  explicit AppServices(World& world);

  /// The world stops after the current frame; with a quit scene set (the window's launcher),
  /// a quit from any other scene loads that scene instead.
  void quit();
  bool quitRequested() const;
  /// Where a game's quit leads instead of stopping the app; empty to stop it.
  std::string quitScene;

  // --- what the player is told ------------------------------------------------------------------
  /// A short message for the player about something that happened off screen (a link copied, a
  /// page that would open); the window shows it for a few seconds, headless it is logged.
  void notify(std::string message);
  /// The messages not yet shown, oldest first; taking them empties the list.
  std::vector<std::string> takeNotices();
  /// Text put on the system clipboard (the window hands it over); counted so a copy of the same
  /// text again still shows.
  void copyToClipboard(std::string text);
  const std::string& clipboard() const { return clipboard_; }
  int clipboardCopies() const { return clipboardCopies_; }

  RuntimePlatform platform() const { return platform_; }
  /// Headless runs report LinuxPlayer unless a test says otherwise.
  void setPlatform(RuntimePlatform platform) { platform_ = platform; }
  bool isEditor() const;
  bool isMobilePlatform() const;

  /// Frames per second asked for; -1 leaves it to the platform.
  int targetFrameRate = -1;
  /// 0 off, 1 every vertical blank.
  int vSyncCount = 1;
  /// Seconds of inactivity before the screen dims, kNeverSleep or kSystemSetting.
  int sleepTimeout = kSystemSetting;

  // --- quality ------------------------------------------------------------------------------------
  /// Index into qualityLevels().
  int qualityLevel() const { return qualityLevel_; }
  /// Chooses a level and takes its shadow and anti-aliasing values; out of range is logged and
  /// clamped.
  void setQualityLevel(int level);
  const std::vector<QualityLevel>& qualityLevels() const { return levels_; }
  std::vector<std::string> qualityNames() const;
  /// The live values (start as the current level's; the games override them).
  int shadowCascades = 4;
  float shadowDistance = 150;
  int antiAliasing = 0;

  // --- screen -------------------------------------------------------------------------------------
  /// Pixels.
  int screenWidth = 1280;
  int screenHeight = 720;
  float screenDpi = 160;

  // --- device -------------------------------------------------------------------------------------
  /// One vibration pulse (counted).
  void vibrate() { ++vibrations_; }
  int vibrationCount() const { return vibrations_; }

  // --- listing ------------------------------------------------------------------------------------
  std::string productName = "Tridrive";
  /// The package identifier ("com.company.product").
  std::string identifier = "com.tridrive.app";
  std::string companyName = "Tridrive";
  std::string version = "1.0";

  AndroidBridge& android() { return android_; }

 private:
  World& world_;
  RuntimePlatform platform_ = RuntimePlatform::LinuxPlayer;
  std::vector<QualityLevel> levels_;
  int qualityLevel_ = 5;
  int vibrations_ = 0;
  AndroidBridge android_;
  std::vector<std::string> notices_;
  std::string clipboard_;
  int clipboardCopies_ = 0;
};

}  // namespace engine
