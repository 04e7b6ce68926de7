#pragma once
// The car career's device settings, set by its menu and by every race scene as they open: 60
// frames a second without vertical sync, no anti-aliasing, shadows by quality level (highest: two
// cascades to 70 m; lowest: none, 15 m) and a screen that never sleeps.

namespace engine {
class AppServices;
}

namespace career {

void applyDeviceSettings(engine::AppServices& app);

}  // namespace career
