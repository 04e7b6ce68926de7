#pragma once
// Share and rate panels of a menu: a plain-text share with a subject and a title, and the
// rate-us and more-games panels shown and hidden by their buttons.

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/object.hpp"
#include "engine/sequence.hpp"

namespace services {

class SharingAnIO : public engine::Component {
 public:
  // Scene panels.
  engine::Ref<engine::GameObject> rateUs;
  engine::Ref<engine::GameObject> moreGame;

  void registerOperations(engine::Operations& ops) override;

  /// At the end of the current frame, sends the share intent: subject "Best Android Game" (a
  /// first subject "Quelvix" is replaced by it), title "Check Out Our Game", no text.
  void Sharing();
  /// Nothing: there is no share sheet to call on iOS.
  void IosSharing();
  /// Shows `rateUs` for 1, `moreGame` for anything else.
  void RatOrMore(int i);
  /// Hide their panel, whatever the argument.
  void RateUsListener(int i);
  void MoreGamesListener(int i);

 private:
  engine::Sequence shareAtEndOfFrame();
  void sendShareIntent();
  void setPanel(engine::Ref<engine::GameObject>& panel, const char* name, bool shown);
};

}  // namespace services
