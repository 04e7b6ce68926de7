/*
 * Owns the game objects and keeps ordered lists of raw component pointers for the frame loop. A
 * component gets its serial in addComponent(), waits in the pending list after created(), and
 * joins the frame hook lists in started(). Hooks found to be unused are remembered by class, so
 * later components of that class skip those lists. Destroyed entries stay in place until compact()
 * drops the pointers and then frees the objects.
 */
#include "engine/detail/object_registry.hpp"

#include <algorithm>

#include "engine/component.hpp"
#include "engine/game_object.hpp"

namespace engine {

GameObject& ObjectRegistry::createObject(World& world, std::string name) {
  objects_.push_back(std::make_unique<GameObject>(world, std::move(name)));
  return *objects_.back();
}

namespace {

// Inserts keeping creation order; nearly always at the end. Returns the position.
std::size_t insertInOrder(std::vector<Component*>& list, Component* c,
                          std::uint64_t (*serial)(const Component&)) {
  // Searches back from the end, so the usual append costs one comparison. Each entry passed is
  // dereferenced, so the walk must not meet a slot emptied by leaveHook().
  auto at = list.end();
  while (at != list.begin() && serial(**(at - 1)) > serial(*c)) --at;
  return static_cast<std::size_t>(list.insert(at, c) - list.begin());
}

}  // namespace

// Gives the free function above access to the private serial, which this class can read as a
// friend.
std::uint64_t ObjectRegistry::serialOf(const Component& c) { return c.serial_; }

void ObjectRegistry::addComponent(Component& component) {
  component.serial_ = nextSerial_++;
  components_.push_back(&component);
}

void ObjectRegistry::created(Component& component) {
  // With serials 3, 7, 9 and the walk at index 1, inserting 5 moves 7 to index 2, so the walk
  // index must become 2 as well.
  const std::size_t at = insertInOrder(pendingStarts_, &component, &serialOf);
  // Keep the walk on the component it is visiting.
  if (pendingWalking_ && at <= pendingWalkAt_) ++pendingWalkAt_;
}

void ObjectRegistry::started(Component& component) {
  // typeid on the reference gives the most derived class. The first component of a class finds no
  // entry and joins every hook list.
  const auto known = missingHooks_.find(std::type_index(typeid(component)));
  const std::uint8_t missing = known == missingHooks_.end() ? 0 : known->second;
  component.missingHooks_ = missing;
  for (int h = 0; h < kFrameHookCount; ++h) {
    const auto hook = static_cast<FrameHook>(h);
    if (!(missing & hookBit(hook))) insertInOrder(hookList(hook), &component, &serialOf);
  }
}

void ObjectRegistry::leaveHook(FrameHook hook, std::size_t index) {
  auto& list = hookList(hook);
  Component* c = list[index];
  missingHooks_[std::type_index(typeid(*c))] |= hookBit(hook);
  // The slot is emptied instead of erased so that the other indices stay valid during a walk;
  // closeHookWalk() removes the holes afterwards.
  list[index] = nullptr;
  hookHoles_[static_cast<std::size_t>(hook)] = true;
}

void ObjectRegistry::closeHookWalk(FrameHook hook) {
  bool& holes = hookHoles_[static_cast<std::size_t>(hook)];
  if (!holes) return;
  holes = false;
  std::erase(hookList(hook), nullptr);
}

void ObjectRegistry::prunePendingStarts() {
  std::erase_if(pendingStarts_, [](Component* c) { return c->started_ || c->destroyed_; });
}

void ObjectRegistry::compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  // Reads through each pointer, so the hook lists must have had their holes closed by now, and
  // these lists must be purged before any object is freed below.
  const auto dead = [](Component* c) { return c->destroyed_ || c->object_->destroyed_; };
  std::erase_if(components_, dead);
  for (auto& list : hooks_) std::erase_if(list, dead);
  std::erase_if(pendingStarts_, dead);
  // Free destroyed objects (their components and subtrees with them: children were marked too).
  std::vector<std::unique_ptr<GameObject>> freed;
  for (auto& o : objects_) {
    if (o->destroyed_) {
      // Moving the owner out leaves a null in the list, which is erased after the loop. The
      // objects stay alive in the local vector until then.
      freed.push_back(std::move(o));
    } else {
      std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
    }
  }
  std::erase(objects_, nullptr);
  // Children of a destroyed root still point at their parents; unhook before freeing.
  for (auto& o : freed) o->transform_.children_.clear();
  // Destructors run here, once the registry's own lists no longer mention the objects.
  freed.clear();
}

GameObject* ObjectRegistry::find(std::string_view name, bool includeInactive) const {
  for (const auto& o : objects_)
    if (!o->destroyed_ && o->name() == name && (includeInactive || o->activeInHierarchy())) return o.get();
  return nullptr;
}

GameObject* ObjectRegistry::findWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (!o->destroyed_ && o->tag() == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> ObjectRegistry::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (!o->destroyed_ && o->tag() == tag && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

// "#Door" finds the first object of that name at any depth, even an inactive one. "A/B/C" looks
// for a root A and asks it for "B/C"; if that fails, the search goes on to the next root named A.
// Without a slash the whole path is the root's name.
GameObject* ObjectRegistry::findPath(std::string_view path) const {
  if (path.starts_with('#')) return find(path.substr(1), true);
  const auto slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& o : objects_) {
    if (o->destroyed_ || o->parent() || o->name() != rootName) continue;
    if (slash == std::string_view::npos) return o.get();
    if (GameObject* found = o->findChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::vector<GameObject*> ObjectRegistry::rootObjects() const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (!o->destroyed_ && !o->parent()) out.push_back(o.get());
  return out;
}

}  // namespace engine
