// Contact bookkeeping: which collider pairs touch after each step, and the Enter, Stay and Exit
// callbacks that follow from it. The step's scratch (tables, points, collisions) is kept between
// steps so that a steady scene allocates nothing.

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/detail/physics_impl.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {

using detail::BodyRecord;
using detail::ColliderRecord;
using detail::ColliderRole;
using detail::ContactEvent;
using detail::EventKind;
using detail::PairKey;
using detail::PairTable;
using detail::toVec;

namespace {

// Solid surfaces closer than this touch (metres); triggers must overlap.
constexpr float kContactOffset = 0.01f;

Vec3 bodyVelocity(const ColliderRecord& record) {
  return record.body ? toVec(record.body->preStepVelocity) : Vec3(0);
}

}  // namespace

// --- PairTable ----------------------------------------------------------------------------------------

void detail::PairTable::clear() {
  size_ = 0;
  if (++stamp_ == 0) {  // stamps wrapped: forget every slot for real
    for (Slot& slot : slots_) slot.stamp = 0;
    stamp_ = 1;
  }
}

void detail::PairTable::grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(std::max<std::size_t>(64, old.size() * 2), Slot{});
  const std::uint32_t stamp = stamp_;
  size_ = 0;
  for (const Slot& slot : old)
    if (slot.stamp == stamp) findOrInsert(slot.key, slot.index);
}

std::uint32_t detail::PairTable::findOrInsert(const PairKey& key, std::uint32_t index) {
  if ((size_ + 1) * 2 > slots_.size()) grow();
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = slotOf(key);; at = (at + 1) & mask) {
    Slot& slot = slots_[at];
    if (slot.stamp != stamp_) {
      slot = Slot{key, index, stamp_};
      ++size_;
      return index;
    }
    if (slot.key == key) return slot.index;
  }
}

std::uint32_t detail::PairTable::find(const PairKey& key) const {
  if (slots_.empty()) return kNone;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = slotOf(key);; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.stamp != stamp_) return kNone;
    if (slot.key == key) return slot.index;
  }
}

// --- collecting -----------------------------------------------------------------------------------------

ColliderRecord* PhysicsWorld::Impl::colliderOf(const btCollisionObject* object, int childIndex) const {
  if (object->getUserIndex() == detail::kBodyObject) {
    const auto* body = static_cast<const BodyRecord*>(object->getUserPointer());
    // A body of one part has no child indices (its part is its shape).
    if (body->solids.size() == 1) return body->solids.front();
    if (childIndex < 0 || childIndex >= static_cast<int>(body->solids.size())) return nullptr;
    return body->solids[childIndex];
  }
  return static_cast<ColliderRecord*>(object->getUserPointer());
}

const BodyRecord* PhysicsWorld::Impl::bodyOf(const btCollisionObject* object) const {
  if (object->getUserIndex() == detail::kBodyObject)
    return static_cast<const BodyRecord*>(object->getUserPointer());
  return static_cast<const ColliderRecord*>(object->getUserPointer())->body;
}

void PhysicsWorld::Impl::collectContacts() {
  touchTable.clear();
  touches.clear();
  pointTouch.clear();
  stepPoints.clear();
  touchFirst.clear();   // per touch: first point in stepPoints, then its count (pairs of entries)
  bool grouped = true;  // every touch's points arrived together (one manifold per pair)
  std::uint32_t appending = PairTable::kNone;
  // The touch of a pair, made on its first sighting in this step.
  const auto touchOf = [&](const PairKey& key, ColliderRecord* c0, ColliderRecord* c1, bool trigger) {
    const std::uint32_t at = touchTable.findOrInsert(key, static_cast<std::uint32_t>(touches.size()));
    if (at == touches.size()) {
      detail::Touch& touch = touches.emplace_back();
      touch.key = key;
      const bool zeroFirst = c0->id < c1->id;
      touch.a = zeroFirst ? c0 : c1;
      touch.b = zeroFirst ? c1 : c0;
      touch.trigger = trigger;
      touch.velocityOfBRelativeToA = bodyVelocity(*touch.b) - bodyVelocity(*touch.a);
      touchFirst.push_back(static_cast<std::uint32_t>(stepPoints.size()));
      touchFirst.push_back(0);
    }
    return at;
  };
  const int manifolds = dispatcher->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    // Objects of one collider each (the usual case) need no per-point lookup.
    const bool multi0 = o0->getUserIndex() == detail::kBodyObject &&
                        static_cast<const BodyRecord*>(o0->getUserPointer())->solids.size() > 1;
    const bool multi1 = o1->getUserIndex() == detail::kBodyObject &&
                        static_cast<const BodyRecord*>(o1->getUserPointer())->solids.size() > 1;
    ColliderRecord* single0 = multi0 ? nullptr : colliderOf(o0, -1);
    ColliderRecord* single1 = multi1 ? nullptr : colliderOf(o1, -1);
    std::uint32_t current = PairTable::kNone;  // a manifold's points nearly always share one pair
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      const float distance = pt.getDistance();
      if (distance > kContactOffset) continue;
      ColliderRecord* c0 = multi0 ? colliderOf(o0, pt.m_index0) : single0;
      ColliderRecord* c1 = multi1 ? colliderOf(o1, pt.m_index1) : single1;
      if (!c0 || !c1 || !c0->collider || !c1->collider || c0 == c1) continue;
      const bool trigger = c0->trigger || c1->trigger;
      if (trigger && distance > 0) continue;
      const PairKey key = detail::makeKey(c0->id, c1->id);
      if (current == PairTable::kNone || !(touches[current].key == key))
        current = touchOf(key, c0, c1, trigger);
      const detail::Touch& touch = touches[current];
      if (touch.trigger) continue;
      // Bullet's normal points from body 1 toward body 0.
      const Vec3 normalToward0 = toVec(pt.m_normalWorldOnB);
      if (current != appending && touchFirst[2 * current + 1] > 0) grouped = false;
      appending = current;
      ++touchFirst[2 * current + 1];
      ContactPoint& cp = stepPoints.emplace_back();
      cp.point = (toVec(pt.m_positionWorldOnA) + toVec(pt.m_positionWorldOnB)) * 0.5f;
      cp.normal = touch.a == c0 ? normalToward0 : -normalToward0;
      cp.separation = distance;
      cp.thisCollider = touch.a->collider;
      cp.otherCollider = touch.b->collider;
      pointTouch.push_back(current);
    }
  }
  // Trigger pairs found by the overlap test: no points, so nothing to group.
  for (const detail::TriggerTouch& found : triggerTouches) {
    if (found.x == found.y || !found.x->collider || !found.y->collider) continue;
    touchOf(detail::makeKey(found.x->id, found.y->id), found.x, found.y, true);
  }
  triggerTouches.clear();
  if (!grouped) {
    // Some pair's points came from several manifolds (parts of compounds): regroup them by pair,
    // keeping their order, with a counting sort.
    std::uint32_t next = 0;
    for (std::size_t t = 0; t < touches.size(); ++t) {
      touchFirst[2 * t] = next;
      next += touchFirst[2 * t + 1];
    }
    std::vector<std::uint32_t>& cursor = touchPair;  // borrowed, reset below
    cursor.resize(touches.size());
    for (std::size_t t = 0; t < touches.size(); ++t) cursor[t] = touchFirst[2 * t];
    regrouped.resize(stepPoints.size());
    for (std::size_t p = 0; p < stepPoints.size(); ++p) regrouped[cursor[pointTouch[p]]++] = stepPoints[p];
    stepPoints.swap(regrouped);
  }
  const auto pointsOf = [&](std::uint32_t touch, ContactEvent& event) {
    event.firstPoint = touchFirst[2 * touch];
    event.pointCount = touchFirst[2 * touch + 1];
    event.velocityOfBRelativeToA = touches[touch].velocityOfBRelativeToA;
  };

  // Known pairs, in creation order: still touching (Stay) or apart (Exit). Pairs that ended are
  // squeezed out in place.
  stepEvents.clear();
  touchPair.assign(touches.size(), PairTable::kNone);
  std::size_t kept = 0;
  for (std::size_t read = 0; read < pairs.size(); ++read) {
    detail::ContactPair& pair = pairs[read];
    if (!pair.alive) continue;
    const std::uint32_t touch = touchTable.find(pair.key);
    if (touch == PairTable::kNone) {
      if (pair.delivered) {
        ContactEvent exit;
        exit.kind = EventKind::Exit;
        exit.trigger = pair.trigger;
        exit.a = std::move(pair.a);
        exit.b = std::move(pair.b);
        stepEvents.push_back(std::move(exit));
      }
      continue;
    }
    if (kept != read) pairs[kept] = std::move(pair);
    touchPair[touch] = static_cast<std::uint32_t>(kept);
    ContactEvent& event = stepEvents.emplace_back();
    event.kind = pairs[kept].delivered ? EventKind::Stay : EventKind::Enter;
    event.trigger = pairs[kept].trigger;
    event.pairIndex = static_cast<std::uint32_t>(kept);
    pointsOf(touch, event);
    ++kept;
  }
  pairs.resize(kept);

  // New pairs, ordered by their colliders' creation.
  freshTouches.clear();
  for (std::uint32_t t = 0; t < touches.size(); ++t)
    if (touchPair[t] == PairTable::kNone) freshTouches.push_back(t);
  std::sort(freshTouches.begin(), freshTouches.end(), [&](std::uint32_t x, std::uint32_t y) {
    const PairKey& kx = touches[x].key;
    const PairKey& ky = touches[y].key;
    return kx.a != ky.a ? kx.a < ky.a : kx.b < ky.b;
  });
  for (std::uint32_t t : freshTouches) {
    const detail::Touch& touch = touches[t];
    detail::ContactPair pair;
    pair.key = touch.key;
    pair.a = Ref<Collider>(touch.a->collider);
    pair.b = Ref<Collider>(touch.b->collider);
    pair.trigger = touch.trigger;
    ContactEvent enter;
    enter.kind = EventKind::Enter;
    enter.trigger = touch.trigger;
    enter.pairIndex = static_cast<std::uint32_t>(pairs.size());
    pointsOf(t, enter);
    stepEvents.push_back(std::move(enter));
    pairs.push_back(std::move(pair));
  }
  owner.stats_.touchingPairs = static_cast<int>(pairs.size());
}

void PhysicsWorld::Impl::leaveExits(const Collider& collider, const ColliderRecord& record) {
  for (detail::ContactPair& pair : pairs) {
    if (!pair.alive || (pair.key.a != record.id && pair.key.b != record.id)) continue;
    pair.alive = false;
    if (!pair.delivered || unloading) continue;
    ContactEvent exit;
    exit.kind = EventKind::Exit;
    exit.trigger = pair.trigger;
    exit.a = pair.a;
    exit.b = pair.b;
    exit.leaving = &collider;
    leaveEvents.push_back(std::move(exit));
  }
}

// --- delivering -------------------------------------------------------------------------------------------

void PhysicsWorld::Impl::dispatch(std::vector<ContactEvent>& events) {
  for (ContactEvent& event : events) deliver(event);
}

namespace {

// Calls `fn` on each active and enabled component of the side's collider object and, when it is
// another object, of its body's object, skipping components known not to implement `hook`;
// `prepare` runs once before the first call, so that nobody's event is built for nothing. The
// lists are walked by index: callbacks may add components, and removals (like object frees) wait
// for the end of the frame.
template <class P, class F>
int forEachReceiver(Collider& side, std::uint8_t hook, const P& prepare, const F& fn) {
  int calls = 0;
  GameObject& own = side.gameObject();
  GameObject* bodyObject = nullptr;
  if (Rigidbody* rb = side.attachedRigidbody(); rb && &rb->gameObject() != &own)
    bodyObject = &rb->gameObject();
  for (GameObject* object : {&own, bodyObject}) {
    if (!object) continue;
    for (std::size_t i = 0; i < object->components().size(); ++i) {
      Component* c = object->components()[i].get();
      if ((c->missingContactHooks() & hook) || !c->isActiveAndEnabled()) continue;
      if (calls == 0) prepare();
      fn(*c);
      ++calls;
    }
  }
  return calls;
}

std::uint8_t hookOf(EventKind kind, bool trigger) {
  switch (kind) {
    case EventKind::Enter:
      return trigger ? Component::kTriggerEnterHook : Component::kCollisionEnterHook;
    case EventKind::Stay:
      return trigger ? Component::kTriggerStayHook : Component::kCollisionStayHook;
    case EventKind::Exit:
      break;
  }
  return trigger ? Component::kTriggerExitHook : Component::kCollisionExitHook;
}

void describe(Collision& out, Collider& other, const ContactPoint* points, std::uint32_t count, bool flip,
              const Vec3& velocity) {
  out.collider = &other;
  out.rigidbody = other.attachedRigidbody();
  out.gameObject = out.rigidbody ? &out.rigidbody->gameObject() : &other.gameObject();
  out.transform = &out.gameObject->transform();
  if (flip) {
    // Seen from the other side: one pass, writing each point turned round.
    out.contacts.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
      const ContactPoint& from = points[i];
      ContactPoint& cp = out.contacts[i];
      cp.point = from.point;
      cp.normal = -from.normal;
      cp.separation = from.separation;
      cp.thisCollider = from.otherCollider;
      cp.otherCollider = from.thisCollider;
    }
  } else {
    out.contacts.assign(points, points + count);
  }
  out.relativeVelocity = velocity;
}

}  // namespace

void PhysicsWorld::Impl::deliver(ContactEvent& event) {
  Collider* a = nullptr;
  Collider* b = nullptr;
  if (event.kind == EventKind::Exit) {
    a = event.a.get();
    b = event.b.get();
  } else if (event.pairIndex < pairs.size()) {
    detail::ContactPair& pair = pairs[event.pairIndex];
    // A side left during this delivery: the pair is over, and its Exit is owed only if delivered.
    if (!pair.alive) return;
    a = pair.a.get();
    b = pair.b.get();
    if (!a || !b || !a->isSimulated() || !b->isSimulated()) return;
    pair.delivered = true;
  }
  if (!a || !b) return;
  // An Exit raised by a leaving collider goes to the side that stays, while it is still simulated.
  const bool aReceives = a != event.leaving && (!event.leaving || a->isSimulated());
  const bool bReceives = b != event.leaving && (!event.leaving || b->isSimulated());
  const auto stillThere = [&](Collider* side) {
    return event.kind == EventKind::Exit || side->isSimulated();
  };
  int calls = 0;
  const std::uint8_t hook = hookOf(event.kind, event.trigger);
  if (event.trigger) {
    auto call = [&](Collider& receiver, Collider& other) {
      return forEachReceiver(
          receiver, hook, [] {},
          [&](Component& c) {
            switch (event.kind) {
              case EventKind::Enter:
                c.onTriggerEnter(other);
                break;
              case EventKind::Stay:
                c.onTriggerStay(other);
                break;
              case EventKind::Exit:
                c.onTriggerExit(other);
                break;
            }
          });
    };
    if (aReceives) calls += call(*a, *b);
    if (bReceives && stillThere(b)) calls += call(*b, *a);
  } else {
    // Collision records are reused across events (their contact lists keep their capacity); a
    // callback that makes another delivery happen gets its own.
    if (collisionScratch.size() <= scratchDepth) collisionScratch.push_back(std::make_unique<Collision>());
    Collision& collision = *collisionScratch[scratchDepth];
    ++scratchDepth;
    const ContactPoint* points = stepPoints.data() + event.firstPoint;
    auto call = [&](Collider& receiver, Collider& other, bool flip, const Vec3& velocity) {
      const auto prepare = [&] { describe(collision, other, points, event.pointCount, flip, velocity); };
      return forEachReceiver(receiver, hook, prepare, [&](Component& c) {
        switch (event.kind) {
          case EventKind::Enter:
            c.onCollisionEnter(collision);
            break;
          case EventKind::Stay:
            c.onCollisionStay(collision);
            break;
          case EventKind::Exit:
            c.onCollisionExit(collision);
            break;
        }
      });
    };
    if (aReceives) calls += call(*a, *b, false, event.velocityOfBRelativeToA);
    if (bReceives && stillThere(b)) calls += call(*b, *a, true, -event.velocityOfBRelativeToA);
    --scratchDepth;
  }
  owner.stats_.eventsDelivered += calls;
}

}  // namespace engine
