/*
 * Creates the car's objects, colliders, rigidbody and controller inside one world.build call, then
 * hands the controller its body and wheels. The parts are children of the root, placed in the
 * car's own frame with x to the right and z forward.
 */
#include "kits/vehicle/vehicle_builder.hpp"

#include "engine/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/world.hpp"
#include "kits/vehicle/vehicle_controller.hpp"

namespace kits::vehicle {

engine::GameObject& buildVehicle(engine::World& world, const VehicleDef& def) {
  engine::GameObject* root = nullptr;
  world.build([&] {
    root = &world.createObject(def.name);
    root->setTag(kPlayerTag);
    root->transform().setPositionAndRotation(def.position, engine::fromEuler(0, def.yawDegrees, 0));
    root->addComponent<engine::BoxCollider>(
        engine::BoxColliderDef{.center = {0, 0.4f, 0}, .size = {1.8f, 0.5f, 4}});
    auto& body =
        root->addComponent<engine::Rigidbody>(engine::RigidbodyDef{.mass = def.mass, .angularDrag = 0.5f});
    // The centre of mass sits at the root's origin, below the solid box (0.15 to 0.65 m up), which
    // helps the car resist rolling over.
    body.setCenterOfMass({0, 0, 0});

    auto& trigger = world.createObject(kBodyTag, root);
    trigger.setTag(kBodyTag);
    // The trigger reaches 0.1 m past the solid box at each side and end.
    trigger.addComponent<engine::BoxCollider>(
        engine::BoxColliderDef{.center = {0, 0.5f, 0}, .size = {2, 1, 4.2f}, .isTrigger = true});

    auto& point = world.createObject(kPositionTag, root);
    point.setTag(kPositionTag);
    // This is 0.9 m out from the left side of the solid box.
    point.transform().setLocalPosition({-1.8f, 0, 0.3f});

    auto& controller = root->addComponent<VehicleController>();
    controller.body = engine::Ref<engine::Rigidbody>(body);
    // `places`, `slots` and kWheelTags share one order, so a change to one must be made in all
    // three.
    const engine::Vec3 places[4] = {{-0.8f, 0, 1.4f}, {0.8f, 0, 1.4f}, {-0.8f, 0, -1.4f}, {0.8f, 0, -1.4f}};
    engine::Ref<engine::WheelCollider>* slots[4] = {&controller.FL, &controller.FR, &controller.RL,
                                                    &controller.RR};
    for (int i = 0; i < 4; ++i) {
      auto& wheel = world.createObject(kWheelTags[i], root);
      wheel.setTag(kWheelTags[i]);
      wheel.transform().setLocalPosition(places[i]);
      *slots[i] = engine::Ref<engine::WheelCollider>(&wheel.addComponent<engine::WheelCollider>(
          engine::WheelColliderDef{.radius = def.wheelRadius, .suspensionDistance = def.suspensionDistance}));
    }
  });
  // This relies on world.build having run the callback before returning, since root is null until
  // then.
  return *root;
}

}  // namespace kits::vehicle
