// Contact bookkeeping: which collider pairs touch after each step, and the Enter, Stay and Exit
// callbacks that follow from it.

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
using detail::toVec;

namespace {

// Solid surfaces closer than this touch (metres); triggers must overlap.
constexpr float kContactOffset = 0.01f;

struct Touch {
  ColliderRecord* a = nullptr;  // smaller id
  ColliderRecord* b = nullptr;
  bool trigger = false;
  std::vector<ContactPoint> contacts;  // as seen by a
  Vec3 velocityOfBRelativeToA{0, 0, 0};
};

Vec3 bodyVelocity(const ColliderRecord& record) {
  return record.body ? toVec(record.body->preStepVelocity) : Vec3(0);
}

}  // namespace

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
  std::vector<Touch> touches;
  std::unordered_map<PairKey, std::size_t, detail::PairKeyHash> touchIndex;
  const int manifolds = dispatcher->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      ColliderRecord* c0 = colliderOf(o0, pt.m_index0);
      ColliderRecord* c1 = colliderOf(o1, pt.m_index1);
      if (!c0 || !c1 || !c0->collider || !c1->collider || c0 == c1) continue;
      const bool trigger = c0->trigger || c1->trigger;
      if (pt.getDistance() > (trigger ? 0.0f : kContactOffset)) continue;
      const PairKey key = detail::makeKey(c0->id, c1->id);
      auto [it, inserted] = touchIndex.try_emplace(key, touches.size());
      if (inserted) {
        Touch touch;
        const bool zeroFirst = c0->id < c1->id;
        touch.a = zeroFirst ? c0 : c1;
        touch.b = zeroFirst ? c1 : c0;
        touch.trigger = trigger;
        touch.velocityOfBRelativeToA = bodyVelocity(*touch.b) - bodyVelocity(*touch.a);
        touches.push_back(std::move(touch));
      }
      Touch& touch = touches[it->second];
      if (touch.trigger) continue;
      // Bullet's normal points from body 1 toward body 0.
      const Vec3 normalToward0 = toVec(pt.m_normalWorldOnB);
      const bool aIs0 = touch.a == c0;
      ContactPoint cp;
      cp.point = (toVec(pt.m_positionWorldOnA) + toVec(pt.m_positionWorldOnB)) * 0.5f;
      cp.normal = aIs0 ? normalToward0 : -normalToward0;
      cp.separation = pt.getDistance();
      cp.thisCollider = touch.a->collider;
      cp.otherCollider = touch.b->collider;
      touch.contacts.push_back(cp);
    }
  }

  // Known pairs, in creation order: still touching (Stay) or apart (Exit).
  stepEvents.clear();
  std::vector<detail::ContactPair> kept;
  kept.reserve(pairs.size() + touches.size());
  std::vector<bool> claimed(touches.size(), false);
  for (detail::ContactPair& pair : pairs) {
    if (!pair.alive) continue;
    auto found = touchIndex.find(pair.key);
    if (found == touchIndex.end()) {
      if (pair.delivered) {
        ContactEvent exit;
        exit.kind = EventKind::Exit;
        exit.trigger = pair.trigger;
        exit.a = pair.a;
        exit.b = pair.b;
        stepEvents.push_back(std::move(exit));
      }
      continue;
    }
    Touch& touch = touches[found->second];
    claimed[found->second] = true;
    ContactEvent stay;
    stay.kind = pair.delivered ? EventKind::Stay : EventKind::Enter;
    stay.trigger = touch.trigger;
    stay.pairIndex = kept.size();
    stay.a = pair.a;
    stay.b = pair.b;
    stay.contacts = std::move(touch.contacts);
    stay.velocityOfBRelativeToA = touch.velocityOfBRelativeToA;
    stepEvents.push_back(std::move(stay));
    kept.push_back(pair);
  }
  // New pairs, ordered by their colliders' creation.
  std::vector<std::size_t> fresh;
  for (std::size_t i = 0; i < touches.size(); ++i)
    if (!claimed[i]) fresh.push_back(i);
  std::sort(fresh.begin(), fresh.end(), [&](std::size_t x, std::size_t y) {
    const Touch& tx = touches[x];
    const Touch& ty = touches[y];
    return tx.a->id != ty.a->id ? tx.a->id < ty.a->id : tx.b->id < ty.b->id;
  });
  for (std::size_t i : fresh) {
    Touch& touch = touches[i];
    detail::ContactPair pair;
    pair.key = detail::makeKey(touch.a->id, touch.b->id);
    pair.a = Ref<Collider>(touch.a->collider);
    pair.b = Ref<Collider>(touch.b->collider);
    pair.trigger = touch.trigger;
    pair.sequence = nextPairSequence++;
    ContactEvent enter;
    enter.kind = EventKind::Enter;
    enter.trigger = touch.trigger;
    enter.pairIndex = kept.size();
    enter.a = pair.a;
    enter.b = pair.b;
    enter.contacts = std::move(touch.contacts);
    enter.velocityOfBRelativeToA = touch.velocityOfBRelativeToA;
    stepEvents.push_back(std::move(enter));
    kept.push_back(std::move(pair));
  }
  pairs = std::move(kept);
  pairIndex.clear();
  for (std::size_t i = 0; i < pairs.size(); ++i) pairIndex[pairs[i].key] = i;
  owner.stats_.touchingPairs = static_cast<int>(pairs.size());
}

void PhysicsWorld::Impl::leaveExits(const Collider& collider, const ColliderRecord& record) {
  for (detail::ContactPair& pair : pairs) {
    if (!pair.alive || (pair.key.a != record.id && pair.key.b != record.id)) continue;
    pair.alive = false;
    pairIndex.erase(pair.key);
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

void PhysicsWorld::Impl::dispatch(std::vector<ContactEvent>& events) {
  for (ContactEvent& event : events) deliver(event);
}

namespace {

// Calls `fn` on each active and enabled component of the side's collider object and, when it is
// another object, of its body's object. The lists are walked by index: callbacks may add
// components (removals are deferred by the world).
template <class F>
int forEachReceiver(Collider& side, const F& fn) {
  int calls = 0;
  GameObject& own = side.gameObject();
  GameObject* bodyObject = nullptr;
  if (Rigidbody* rb = side.attachedRigidbody(); rb && &rb->gameObject() != &own)
    bodyObject = &rb->gameObject();
  for (GameObject* object : {&own, bodyObject}) {
    if (!object) continue;
    Ref<GameObject> alive(object);
    for (std::size_t i = 0; alive && i < object->components().size(); ++i) {
      Component* c = object->components()[i].get();
      if (!c->isActiveAndEnabled()) continue;
      fn(*c);
      ++calls;
    }
  }
  return calls;
}

Collision describe(Collider& other, const std::vector<ContactPoint>& contacts, bool flip,
                   const Vec3& velocity) {
  Collision collision;
  collision.collider = &other;
  collision.gameObject = &other.gameObject();
  collision.rigidbody = other.attachedRigidbody();
  collision.transform = collision.rigidbody ? &collision.rigidbody->transform() : &other.transform();
  collision.contacts = contacts;
  if (flip) {
    for (ContactPoint& cp : collision.contacts) {
      cp.normal = -cp.normal;
      std::swap(cp.thisCollider, cp.otherCollider);
    }
  }
  collision.relativeVelocity = velocity;
  return collision;
}

}  // namespace

void PhysicsWorld::Impl::deliver(ContactEvent& event) {
  Collider* a = event.a.get();
  Collider* b = event.b.get();
  if (!a || !b) return;
  if (event.kind != EventKind::Exit) {
    // A side left during this delivery: the pair is over, and its Exit is owed only if delivered.
    if (!a->isSimulated() || !b->isSimulated()) return;
    if (event.pairIndex < pairs.size() && pairs[event.pairIndex].alive)
      pairs[event.pairIndex].delivered = true;
  }
  // An Exit raised by a leaving collider goes to the side that stays, while it is still simulated.
  const bool aReceives = a != event.leaving && (!event.leaving || a->isSimulated());
  const bool bReceives = b != event.leaving && (!event.leaving || b->isSimulated());
  int calls = 0;
  if (event.trigger) {
    auto call = [&](Collider& receiver, Collider& other) {
      return forEachReceiver(receiver, [&](Component& c) {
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
    if (bReceives && (event.kind == EventKind::Exit || b->isSimulated())) calls += call(*b, *a);
  } else {
    auto call = [&](Collider& receiver, Collider& other, bool flip, const Vec3& velocity) {
      const Collision collision = describe(other, event.contacts, flip, velocity);
      return forEachReceiver(receiver, [&](Component& c) {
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
    if (bReceives && (event.kind == EventKind::Exit || b->isSimulated()))
      calls += call(*b, *a, true, -event.velocityOfBRelativeToA);
  }
  owner.stats_.eventsDelivered += calls;
}

}  // namespace engine
