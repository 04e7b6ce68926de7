/*
 * Writes fixed frame-rate and sleep settings; shadow settings change only at quality levels 0 and
 * 5, and other levels keep theirs.
 */
#include "career/device_settings.hpp"

#include "engine/app/app_services.hpp"

namespace career {

void applyDeviceSettings(engine::AppServices& app) {
  app.targetFrameRate = 60;
  app.vSyncCount = 0;
  app.antiAliasing = -10;
  if (app.qualityLevel() == 5) {
    app.shadowCascades = 2;
    app.shadowDistance = 70;
  } else if (app.qualityLevel() == 0) {
    app.shadowCascades = 0;
    app.shadowDistance = 15;
  }
  app.sleepTimeout = engine::AppServices::kNeverSleep;
}

}  // namespace career
