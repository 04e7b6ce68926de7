/*
 * Sends a share intent with a fixed subject and title, and switches two menu panels. Sharing only
 * starts a sequence, which sends the intent once the frame has ended, so nothing has gone out yet
 * when Sharing returns. The panel operations all pass through setPanel, which tolerates a panel
 * the scene left unset.
 */
#include "services/sharing_an_io.hpp"

#include "engine/app/app_services.hpp"
#include "engine/world.hpp"
#include "services/store_pages.hpp"

namespace services {

using engine::AndroidJavaClass;
using engine::AndroidJavaObject;

void SharingAnIO::registerOperations(engine::Operations& ops) {
  ops.add("Sharing", &SharingAnIO::Sharing);
  ops.add("IosSharing", &SharingAnIO::IosSharing);
  ops.add("RatOrMore", &SharingAnIO::RatOrMore);
  ops.add("RateUsListener", &SharingAnIO::RateUsListener);
  ops.add("MoreGamesListener", &SharingAnIO::MoreGamesListener);
}

void SharingAnIO::Sharing() { startSequence(shareAtEndOfFrame()); }

engine::Sequence SharingAnIO::shareAtEndOfFrame() {
  co_await engine::endOfFrame();
  sendShareIntent();
}

void SharingAnIO::sendShareIntent() {
  engine::AndroidBridge& bridge = world().app().android();
  try {
    AndroidJavaClass intentClass(bridge, "android.content.Intent");
    AndroidJavaObject intent(bridge, "android.content.Intent");
    intent.call("setAction", intentClass.getStatic<std::string>("ACTION_SEND"));
    intent.call("setType", "text/plain");
    // The second subject replaces the first: the intent carries "Best Android Game".
    intent.call("putExtra", intentClass.getStatic<std::string>("EXTRA_SUBJECT"), "Quelvix");
    intent.call("putExtra", intentClass.getStatic<std::string>("EXTRA_TITLE"), "Check Out Our Game");
    // An intent holds one value per extra key, so the order of these calls decides which subject
    // remains.
    intent.call("putExtra", intentClass.getStatic<std::string>("EXTRA_SUBJECT"), "Best Android Game");
    AndroidJavaObject activity = engine::currentActivity(bridge);
    activity.call("startActivity", intent);
  } catch (const engine::AndroidJavaException& e) {
    world().log().warning(std::string("Unable to share: ") + e.what());
    // A failed share must not go on to the desktop branch, which would report a copied link.
    return;
  }
  if (!hasAndroidIntents(world())) {
    world().log().info("Would share \"Best Android Game\"");
    // The share carries no link of its own; on a desktop the app's page is what is shared.
    tellOnDesktop(world(), "Link copied: ", appDetailsPage(world()));
  }
}

void SharingAnIO::IosSharing() {}

// Opening one panel leaves the other as it is: 1 shows rateUs, while 0 or 2 shows moreGame, and
// neither hides what is already up.
void SharingAnIO::RatOrMore(int i) {
  if (i == 1) {
    setPanel(rateUs, "rateUs", true);
  } else {
    setPanel(moreGame, "moreGame", true);
  }
}

void SharingAnIO::RateUsListener(int /*i*/) { setPanel(rateUs, "rateUs", false); }

void SharingAnIO::MoreGamesListener(int /*i*/) { setPanel(moreGame, "moreGame", false); }

// The name serves only the warning; the panel itself is found through the reference.
void SharingAnIO::setPanel(engine::Ref<engine::GameObject>& panel, const char* name, bool shown) {
  if (!panel) {
    world().log().warning(std::string("SharingAnIO: no ") + name + " panel in this scene");
    return;
  }
  panel->setActive(shown);
}

}  // namespace services
