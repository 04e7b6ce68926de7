/*
 * Sends pointer events to an object's components and turns a press into a button click or a toggle
 * flip. The events share one dispatch, which checks that the object is shown and holds the world's
 * lock while the hooks run.
 */
#include "engine/ui/ui_system.hpp"

#include "engine/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/toggle.hpp"

namespace engine {

UiSystem& World::ui() {
  // Looked up on the first call and kept; the world's destructor clears this pointer before it
  // clears the systems.
  if (!ui_) ui_ = &system<UiSystem>();
  return *ui_;
}

bool UiSystem::isShown(const GameObject& object) {
  if (!object.activeInHierarchy()) return false;
  // Starts at the object itself, so a disabled canvas on it hides it too.
  for (const GameObject* o = &object; o; o = o->parent())
    for (const Canvas* canvas : o->getComponents<Canvas>())
      if (!canvas->enabled()) return false;
  return true;
}

bool UiSystem::isShown(const Component& component) {
  return component.enabled() && isShown(component.gameObject());
}

template <class F>
void UiSystem::dispatch(GameObject& object, const F& hook) {
  if (!isShown(object)) return;
  const World::Lock lock(object.world());
  // A handler may add or remove components (or destroy the object): walk a snapshot of handles.
  std::vector<Ref<Component>> targets;
  for (const auto& c : object.components()) targets.emplace_back(c.get());
  for (const Ref<Component>& ref : targets) {
    Component* c = ref.get();
    // Tested just before each hook, because an earlier hook may have destroyed or disabled this
    // component.
    if (c && c->isActiveAndEnabled()) hook(*c);
  }
}

void UiSystem::pointerEnter(GameObject& object) {
  dispatch(object, [](Component& c) { c.onPointerEnter(); });
}
void UiSystem::pointerExit(GameObject& object) {
  dispatch(object, [](Component& c) { c.onPointerExit(); });
}
void UiSystem::pointerDown(GameObject& object) {
  dispatch(object, [](Component& c) { c.onPointerDown(); });
}
void UiSystem::pointerUp(GameObject& object) {
  dispatch(object, [](Component& c) { c.onPointerUp(); });
}

void UiSystem::setHovered(GameObject* object) {
  GameObject* old = hovered_.get();
  if (old == object) return;
  // Stored before the events go out, so a hook that asks for the hovered object gets the new one.
  hovered_ = Ref<GameObject>(object);
  if (old) pointerExit(*old);
  if (object) pointerEnter(*object);
}

bool UiSystem::click(GameObject& object) {
  // Handlers run inside the world's lock: one that loads a scene at once cannot free the button
  // whose handler list is being walked.
  const World::Lock lock(object.world());
  Ref<GameObject> keep(object);
  pointerDown(object);
  if (keep) pointerUp(*keep);
  if (!keep) return false;
  // The button comes first: when it refuses the click, a toggle on the same object is not tried.
  if (Button* button = keep->getComponent<Button>()) return button->click();
  if (Toggle* toggle = keep->getComponent<Toggle>()) return toggle->click();
  return false;
}

}  // namespace engine
