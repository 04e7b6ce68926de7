/*
 * Polls both stored balances and writes each to its label as plain decimal digits.
 */
#include "hangar/balance_labels.hpp"

#include <string>

#include "engine/pref_store.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "hangar/hangar_keys.hpp"

namespace hangar {

namespace {

void show(engine::Text* label, int balance) {
  // Either label may be null; the other still updates.
  if (!label) return;
  std::string text = std::to_string(balance);
  // A steady balance leaves the label's string untouched from frame to frame.
  if (label->text != text) label->text = std::move(text);
}

}  // namespace

void BalanceLabels::onFrame() {
  engine::PrefStore& prefs = world().prefs();
  show(coinsText.get(), prefs.getInt(keys::Coins));
  show(diamondsText.get(), prefs.getInt(keys::Daimonds));
}

}  // namespace hangar
