/*
 * Finds the kit's interfaces among a racer's components by testing each one with dynamic_cast; the
 * first driver found is returned, whereas every label gets initialized.
 */
#include "kits/racing/racer_driver.hpp"

#include "engine/game_object.hpp"

namespace kits::racing {

RacerDriver* findDriver(engine::GameObject& racer) {
  for (engine::Component* c : racer.getComponents<engine::Component>())
    if (auto* driver = dynamic_cast<RacerDriver*>(c)) return driver;
  return nullptr;
}

void initializeLabels(engine::GameObject& racer) {
  for (engine::Component* c : racer.getComponentsInChildren<engine::Component>(true))
    if (auto* label = dynamic_cast<RacerLabel*>(c)) label->Initialize(racer);
}

}  // namespace kits::racing
