/*
 * Builds the meshes of the pick-ups, obstacles and scenery from simple solids and registers them
 * by name. Each builder fills one ModelShape per colour, bodyPart or fixedPart turns it into a
 * named mesh, and prop joins the parts with a design size. SceneRenderer stretches that design box
 * onto the bounds of the object's own mesh, so shapes are laid out around the origin and the size
 * must match the box they were drawn for. Lengths along z run from the back to the front, with +z
 * as forward. addPropModels runs the builders and is the only function visible outside.
 */
#include "frontend/prop_models.hpp"

#include <cmath>
#include <utility>
#include <vector>

#include "frontend/model_shape.hpp"
#include "scenes/common/model_names.hpp"

namespace frontend {

namespace {

using glm::vec2;
using glm::vec3;
namespace names = scenes::models;

// Alpha is 1 in all of these, so the parts land in the renderer's opaque pass unless the object's
// own colour is see-through.
const engine::Color kPropMetal{0.55f, 0.56f, 0.6f, 1};
const engine::Color kPropDark{0.1f, 0.1f, 0.11f, 1};
const engine::Color kPropWhite{0.93f, 0.93f, 0.9f, 1};
const engine::Color kPropRed{0.82f, 0.1f, 0.08f, 1};
const engine::Color kPropYellow{0.98f, 0.8f, 0.1f, 1};
const engine::Color kPropAmber{1, 0.65f, 0.15f, 1};
const engine::Color kPropCyan{0.35f, 0.9f, 1, 1};
const engine::Color kPropBark{0.36f, 0.24f, 0.13f, 1};
const engine::Color kPropSkin{0.93f, 0.74f, 0.58f, 1};
const engine::Color kPropTrousers{0.16f, 0.18f, 0.3f, 1};
const engine::Color kPropEye{1, 0.2f, 0.1f, 1};
const engine::Color kPropFlame{1, 0.55f, 0.15f, 1};

// A part in the prop's own material colour.
ModelPart bodyPart(ModelShape&& shape, std::string name) {
  // The shape is used up here, so a builder must finish adding solids before it calls this. The
  // empty colour is not read when drawing, because the true flag makes the renderer take the
  // object's material colour.
  return {std::move(shape).mesh(std::move(name)), {}, true};
}
// A part in a colour of its own, glowing (drawn unlit) when asked.
ModelPart fixedPart(ModelShape&& shape, std::string name, engine::Color color, bool glow = false) {
  // The false flag keeps the material's colour out, but the renderer still multiplies this
  // colour's alpha by the material's, so the part fades together with the body.
  return {std::move(shape).mesh(std::move(name)), color, false, glow};
}
// The renderer divides the bounds by `size`, so no component may be zero, even for flat props.
// With castsShadow set it also lays a dark patch on the ground below the object.
Model prop(vec3 size, std::vector<ModelPart> parts, bool castsShadow = false) {
  return {size, std::move(parts), castsShadow};
}

// Axes for frustum, which starts at the given point and runs the given length along the axis.
const vec3 kUp{0, 1, 0};
const vec3 kForward{0, 0, 1};

// --- the hover race ---------------------------------------------------------------------------

Model crystal() {
  ModelShape gem;
  gem.gem({0, 0.05f, 0}, 0.32f, 0.45f, 0.5f, 6);
  return prop({1, 1, 1}, {bodyPart(std::move(gem), "Crystal Gem")});
}

Model diamond() {
  ModelShape gem;
  gem.gem({0, 0.12f, 0}, 0.48f, 0.28f, 0.6f, 8, 0.26f);
  return prop({1, 1, 1}, {bodyPart(std::move(gem), "Diamond Cut")});
}

Model shieldCharge() {
  ModelShape plate, rim, boss;
  // The plate is 0.12 deep and the rim only 0.10, so although the rim's outline is larger, the
  // plate stands 0.01 in front of it on both faces and the rim shows just as a border.
  plate.prismZ({{-0.36f, 0.4f}, {0.36f, 0.4f}, {0.38f, 0.0f}, {0, -0.44f}, {-0.38f, 0.0f}}, -0.06f, 0.06f);
  rim.prismZ({{-0.44f, 0.47f}, {0.44f, 0.47f}, {0.46f, 0.0f}, {0, -0.53f}, {-0.46f, 0.0f}}, -0.05f, 0.05f);
  boss.ellipsoid({0, 0.03f, 0}, {0.14f, 0.14f, 0.12f}, 4, 8);
  return prop({1, 1, 1}, {bodyPart(std::move(plate), "Shield Plate"),
                          fixedPart(std::move(rim), "Shield Rim", kPropMetal),
                          fixedPart(std::move(boss), "Shield Boss", kPropCyan, true)});
}

Model nitroCharge() {
  ModelShape can, cap, band;
  // The pieces are stacked: the can runs from -0.45 to 0.27, where the valve starts, and the
  // valve's second step starts at 0.37. Changing one length means moving the pieces above it.
  can.frustum({0, -0.45f, 0}, kUp, 0.72f, 0.27f, 0.27f, 12);
  cap.frustum({0, 0.27f, 0}, kUp, 0.1f, 0.2f, 0.12f, 12);
  cap.frustum({0, 0.37f, 0}, kUp, 0.1f, 0.07f, 0.07f, 8);
  // A radius of 0.28 against the can's 0.27 keeps the band's surface outside the can, so the two
  // do not flicker through each other.
  band.frustum({0, -0.12f, 0}, kUp, 0.14f, 0.28f, 0.28f, 12);
  return prop({1, 1, 1},
              {bodyPart(std::move(can), "Nitro Can"), fixedPart(std::move(cap), "Nitro Valve", kPropMetal),
               fixedPart(std::move(band), "Nitro Band", kPropWhite, true)});
}

// A flat pad with a row of glowing marks on top: chevrons forward for a boost, bars for a brake.
Model padModel(bool boost) {
  ModelShape plate, marks;
  // The plate's top is at -0.02 + 0.03 = 0.01, so marks at 0.02 float 0.01 above it and do not
  // fight with it for depth.
  plate.box({0, -0.02f, 0}, {6, 0.06f, 8});
  constexpr float kTop = 0.02f;
  for (int i = 0; i < 3; ++i) {
    // Centres the three marks at z = -2.5, 0 and 2.5. The foremost chevron tip is then at 2.5 +
    // 0.9 = 3.4, inside the plate's edge at 4.
    const float z = -2.5f + 2.5f * static_cast<float>(i);
    if (boost) {
      // Each side adds one arm from the tip on the centre line back to x = 2.2 or -2.2. Mirroring
      // x reverses the corner order of one arm, which does no harm because the renderer culls no
      // faces and turns normals towards the eye.
      for (float side : {-1.0f, 1.0f})
        marks.quad({0, kTop, z + 0.9f}, {side * 2.2f, kTop, z - 0.7f}, {side * 2.2f, kTop, z - 1.3f},
                   {0, kTop, z + 0.3f});
    } else {
      marks.quad({-2.4f, kTop, z - 0.3f}, {2.4f, kTop, z - 0.3f}, {2.4f, kTop, z + 0.3f},
                 {-2.4f, kTop, z + 0.3f});
    }
  }
  return prop({6, 0.1f, 8},
              {bodyPart(std::move(plate), boost ? "Boost Plate" : "Slow Plate"),
               fixedPart(std::move(marks), boost ? "Boost Chevrons" : "Slow Bars", kPropWhite, true)});
}

Model alien() {
  ModelShape dome, skirt, eyes, legs, belly;
  dome.ellipsoid({0, 0.15f, 0}, {1.05f, 0.72f, 1.05f}, 6, 12);
  skirt.frustum({0, -0.15f, 0}, kUp, 0.22f, 1.5f, 1.25f, 14);
  // At x = 0.38 and y = 0.45 the dome's surface is at z of about 0.88, so eyes centred at 0.9 are
  // roughly half sunk into it.
  for (float x : {-0.38f, 0.38f}) eyes.ellipsoid({x, 0.45f, 0.9f}, {0.17f, 0.2f, 0.12f}, 4, 8);
  // Four legs, one per sign pair, lean outwards and taper to a point. The direction is normalised
  // so that 0.85 is the true length: the tips end near y = -0.88 and 0.88 out in x and z, within
  // the 3 x 2 x 3 box.
  for (float x : {-0.65f, 0.65f})
    for (float z : {-0.65f, 0.65f})
      legs.frustum({x, -0.1f, z}, glm::normalize(vec3(x, -2.2f, z)), 0.85f, 0.2f, 0);
  // Sits 0.01 below the skirt's base at -0.15, so the glow is seen from underneath.
  belly.disc({0, -0.16f, 0}, 1.0f, 1.0f, 14);
  return prop(
      {3, 2, 3},
      {bodyPart(std::move(dome), "Alien Dome"), fixedPart(std::move(skirt), "Alien Skirt", kPropMetal),
       fixedPart(std::move(eyes), "Alien Eyes", kPropEye, true), bodyPart(std::move(legs), "Alien Legs"),
       fixedPart(std::move(belly), "Alien Belly", {0.5f, 1, 0.4f, 1}, true)},
      true);
}

Model rock() {
  ModelShape stone;
  stone.ellipsoid({0, 0, 0}, {0.41f, 0.37f, 0.41f}, 5, 8, 0.2f);
  return prop({1, 1, 1}, {bodyPart(std::move(stone), "Rock Stone")}, true);
}

Model missile() {
  ModelShape tube, nose, fins, exhaust;
  // Tube, nose and exhaust share out the full 1.2 length: the tube spans -0.45 to 0.27, the nose
  // ends at 0.6, and the exhaust runs backwards from -0.46 to -0.6.
  tube.frustum({0, 0, -0.45f}, kForward, 0.72f, 0.1f, 0.1f, 8);
  nose.frustum({0, 0, 0.27f}, kForward, 0.33f, 0.1f, 0, 8);
  // Two thin crossed boxes pass right through the tube and so make four fins.
  fins.box({0, 0, -0.4f}, {0.3f, 0.02f, 0.2f});
  fins.box({0, 0, -0.4f}, {0.02f, 0.3f, 0.2f});
  exhaust.frustum({0, 0, -0.46f}, -kForward, 0.14f, 0.06f, 0.09f, 8);
  Model made = prop({0.3f, 0.3f, 1.2f}, {bodyPart(std::move(tube), "Missile Tube"),
                                         fixedPart(std::move(nose), "Missile Nose", kPropWhite),
                                         fixedPart(std::move(fins), "Missile Fins", kPropMetal),
                                         fixedPart(std::move(exhaust), "Missile Exhaust", kPropFlame, true)});
  // An alpha above zero is what switches the trail on in the renderer. It starts at -size.z / 2 =
  // -0.6, just where the exhaust ends.
  made.trail = {1, 0.7f, 0.35f, 0.7f};
  return made;
}

Model shieldBubble() {
  ModelShape bubble;
  bubble.ellipsoid({0, 0, 0}, {2, 1.5f, 3}, 8, 14);
  return prop({4, 3, 6}, {bodyPart(std::move(bubble), "Shield Bubble Skin")});
}

Model hazardBlock() {
  ModelShape block, band, stripes;
  // Each loft row is a cross-section: z, bottom, top and two half-widths. The end sections are
  // smaller, which bevels the edges.
  block.loft({{-0.47f, -0.5f, 0.4f, 0.47f, 0.4f},
              {-0.4f, -0.5f, 0.47f, 0.47f, 0.47f},
              {0.4f, -0.5f, 0.47f, 0.47f, 0.47f},
              {0.47f, -0.5f, 0.4f, 0.47f, 0.4f}});
  // The layers grow outwards so that each covers the one below: the block is 0.94 wide, the band
  // 0.97 and the stripes 1.0.
  band.box({0, -0.2f, 0}, {0.97f, 0.22f, 0.97f});
  // Dark diagonal-looking blocks over the yellow band, on every side.
  for (int i = 0; i < 4; ++i) {
    // Gives -0.375, -0.125, 0.125 and 0.375. Both boxes run right through the block, so one shows
    // on the two z faces and the other on the two x faces.
    const float at = -0.375f + 0.25f * static_cast<float>(i);
    stripes.box({at, -0.2f, 0}, {0.11f, 0.23f, 1.0f});
    stripes.box({0, -0.2f, at}, {1.0f, 0.23f, 0.11f});
  }
  return prop({1, 1, 1},
              {bodyPart(std::move(block), "Hazard Block Body"),
               fixedPart(std::move(band), "Hazard Band", kPropYellow),
               fixedPart(std::move(stripes), "Hazard Stripes", kPropDark)},
              true);
}

Model ringedPlanet() {
  ModelShape globe, ring;
  globe.ellipsoid({0, 0, 0}, {2.1f, 2.1f, 2.1f}, 10, 16);
  constexpr int kSteps = 32;
  for (int s = 0; s < kSteps; ++s) {
    // Point k of the circle of radius r. Making y 0.2 times x keeps the ring in one tilted plane,
    // 0.6 up or down at r = 3. The lambda can read kSteps without a capture because it is
    // constexpr.
    auto at = [](int k, float r) {
      const float a = 6.2831853f * static_cast<float>(k) / kSteps;
      return vec3(r * std::cos(a), 0.2f * r * std::cos(a), r * std::sin(a));  // tilted a little
    };
    // The last step asks for k = 32, a full turn, which closes the ring onto k = 0. The inner
    // radius of 2.55 leaves a gap round the globe of 2.1.
    ring.quad(at(s, 2.55f), at(s + 1, 2.55f), at(s + 1, 3.0f), at(s, 3.0f));
  }
  return prop({6, 6, 6}, {bodyPart(std::move(globe), "Planet Globe"),
                          fixedPart(std::move(ring), "Planet Ring", {0.85f, 0.78f, 0.62f, 0.85f})});
}

Model turntable() {
  ModelShape base, lip;
  // The side narrows from 2.5 to 2.4 between y = -0.2 and 0.18, so it is about 2.44 where the
  // light band starts. That is inside the band's 2.47, and the equal count of 28 sides lines the
  // facets up.
  base.frustum({0, -0.2f, 0}, kUp, 0.38f, 2.5f, 2.4f, 28);
  // A band of light round the rim, just outside the sloping side (its cap hides inside).
  lip.frustum({0, 0.04f, 0}, kUp, 0.06f, 2.47f, 2.47f, 28);
  return prop({5, 0.4f, 5}, {bodyPart(std::move(base), "Turntable Base"),
                             fixedPart(std::move(lip), "Turntable Light", kPropCyan, true)});
}

// --- the car race -----------------------------------------------------------------------------

Model tree() {
  ModelShape trunk, leaves;
  trunk.box({0, -2.6f, 0}, {0.45f, 1.8f, 0.16f});
  // Three overlapping triangles, each higher one thinner than the one below (0.2, 0.16, 0.12), so
  // that no two faces lie in the same plane where they overlap.
  leaves.prismZ({{-1.5f, -1.8f}, {1.5f, -1.8f}, {0, 0.9f}}, -0.1f, 0.1f);
  leaves.prismZ({{-1.2f, -0.5f}, {1.2f, -0.5f}, {0, 2.2f}}, -0.08f, 0.08f);
  leaves.prismZ({{-0.9f, 0.8f}, {0.9f, 0.8f}, {0, 3.5f}}, -0.06f, 0.06f);
  return prop({3, 7, 0.2f}, {fixedPart(std::move(trunk), "Tree Trunk", kPropBark),
                             bodyPart(std::move(leaves), "Tree Leaves")});
}

Model pole() {
  ModelShape white, red, lamp;
  // Four bands of 0.95 climb from -2 to 1.8, where the lamp's underside begins. Bands 0 and 2 go
  // to `white`, which is a body part and so really takes the material's colour.
  for (int band = 0; band < 4; ++band)
    (band % 2 == 0 ? white : red)
        .frustum({0, -2 + 0.95f * static_cast<float>(band), 0}, kUp, 0.95f, 0.13f, 0.13f, 8);
  lamp.box({0, 1.9f, 0}, {0.3f, 0.2f, 0.3f});
  return prop({0.3f, 4, 0.3f},
              {bodyPart(std::move(white), "Pole White"), fixedPart(std::move(red), "Pole Red", kPropRed),
               fixedPart(std::move(lamp), "Pole Lamp", kPropAmber, true)});
}

Model speedBump() {
  ModelShape hump, stripes;
  hump.loft({{-1.6f, -0.1f, -0.09f, 4, 4},
             {-0.8f, -0.1f, 0.03f, 4, 4},
             {0, -0.1f, 0.09f, 4, 4},
             {0.8f, -0.1f, 0.03f, 4, 4},
             {1.6f, -0.1f, -0.09f, 4, 4}});
  for (int i = 0; i < 4; ++i) {
    const float x = -3 + 2 * static_cast<float>(i);
    // The sixth value shifts the section sideways, to x = -3, -1, 1 and 3. The bottom heights
    // repeat the hump's tops at the same z, so each stripe follows the slope as a layer 0.01
    // thick.
    stripes.loft({{-0.8f, 0.03f, 0.04f, 0.45f, 0.45f, x},
                  {0, 0.09f, 0.1f, 0.45f, 0.45f, x},
                  {0.8f, 0.03f, 0.04f, 0.45f, 0.45f, x}});
  }
  return prop({8, 0.2f, 8}, {bodyPart(std::move(hump), "Bump Hump"),
                             fixedPart(std::move(stripes), "Bump Stripes", kPropYellow)});
}

Model spectator() {
  ModelShape legs, torso, head;
  for (float x : {-0.09f, 0.09f}) legs.box({x, -0.45f, 0}, {0.15f, 0.8f, 0.18f});
  torso.box({0, 0.2f, 0}, {0.34f, 0.62f, 0.24f});
  // The arms belong to the torso's shape so that they share the shirt's colour. Their inner sides
  // at 0.17 touch the torso's sides.
  for (float x : {-0.21f, 0.21f}) torso.box({x, 0.16f, 0}, {0.08f, 0.56f, 0.12f});
  head.ellipsoid({0, 0.69f, 0}, {0.12f, 0.15f, 0.13f}, 5, 8);
  return prop({0.5f, 1.7f, 0.4f}, {fixedPart(std::move(legs), "Spectator Legs", kPropTrousers),
                                   bodyPart(std::move(torso), "Spectator Shirt"),
                                   fixedPart(std::move(head), "Spectator Head", kPropSkin)});
}

Model crocodile() {
  ModelShape body, eyes;
  // Cross-sections from the tail at z = -1.5 to the snout at 1.5. The feet added below reach y =
  // -0.25, the bottom of the 0.5 high box.
  body.loft({{-1.5f, -0.08f, -0.02f, 0.03f, 0.02f},
             {-0.6f, -0.17f, 0.08f, 0.22f, 0.17f},
             {0.4f, -0.22f, 0.14f, 0.33f, 0.27f},
             {0.85f, -0.18f, 0.12f, 0.24f, 0.19f},
             {1.5f, -0.14f, -0.03f, 0.1f, 0.08f}});
  for (float x : {-0.32f, 0.32f})
    for (float z : {-0.35f, 0.55f}) body.box({x, -0.2f, z}, {0.14f, 0.1f, 0.22f});
  for (float x : {-0.12f, 0.12f}) eyes.box({x, 0.16f, 0.98f}, {0.08f, 0.06f, 0.08f});
  return prop({0.8f, 0.5f, 3}, {bodyPart(std::move(body), "Crocodile Body"),
                                fixedPart(std::move(eyes), "Crocodile Eyes", kPropYellow, true)});
}

// --- the missions -----------------------------------------------------------------------------

Model hammerHead() {
  ModelShape head, caps;
  // The caps continue the head at both ends, from 0.95 to 1.2 either way, and are 0.04 larger in
  // radius so that they show as collars.
  head.frustum({0, 0, -0.95f}, kForward, 1.9f, 0.66f, 0.66f, 12);
  caps.frustum({0, 0, -1.2f}, kForward, 0.25f, 0.7f, 0.7f, 12);
  caps.frustum({0, 0, 0.95f}, kForward, 0.25f, 0.7f, 0.7f, 12);
  return prop({1.6f, 1.4f, 2.4f}, {bodyPart(std::move(head), "Hammer Head Body"),
                                   fixedPart(std::move(caps), "Hammer Head Caps", kPropMetal)});
}

Model bollard() {
  ModelShape red, white, lamp;
  // Five bands of 0.44 climb from -1.2 to 1.0, where the lamp starts. Here the even bands, the
  // bottom and top ones included, take the material's colour.
  for (int band = 0; band < 5; ++band)
    (band % 2 == 0 ? red : white)
        .frustum({0, -1.2f + 0.44f * static_cast<float>(band), 0}, kUp, 0.44f, 0.34f, 0.34f, 10);
  lamp.frustum({0, 1.0f, 0}, kUp, 0.2f, 0.3f, 0.12f, 10);
  return prop({0.7f, 2.4f, 0.7f}, {bodyPart(std::move(red), "Bollard Red"),
                                   fixedPart(std::move(white), "Bollard White", kPropWhite),
                                   fixedPart(std::move(lamp), "Bollard Lamp", kPropAmber, true)});
}

Model ball() {
  ModelShape sphere;
  sphere.ellipsoid({0, 0, 0}, {0.5f, 0.5f, 0.5f}, 8, 12);
  return prop({1, 1, 1}, {bodyPart(std::move(sphere), "Ball Sphere")}, true);
}

Model crate() {
  ModelShape planks, frame;
  planks.box({0, 0, 0}, {0.96f, 0.96f, 0.96f});
  constexpr float kEdge = 0.45f, kBar = 0.1f, kLong = 1.0f;
  // Each of the four sign pairs places one bar along each axis, giving the twelve edges of the
  // cube. The bars reach 0.45 + 0.05 = 0.5, which is 0.02 outside the planks.
  for (float a : {-kEdge, kEdge})
    for (float b : {-kEdge, kEdge}) {
      frame.box({0, a, b}, {kLong, kBar, kBar});
      frame.box({a, 0, b}, {kBar, kLong, kBar});
      frame.box({a, b, 0}, {kBar, kBar, kLong});
    }
  return prop({1, 1, 1},
              {bodyPart(std::move(planks), "Crate Planks"),
               fixedPart(std::move(frame), "Crate Frame", {0.32f, 0.2f, 0.09f, 1})},
              true);
}

Model barrier() {
  ModelShape wall, stripes, feet;
  wall.box({0, 0.05f, 0}, {0.5f, 1.0f, 8});
  // Stepping by two puts stripes at z = -3.5, -1.5, 0.5 and 2.5, with bare wall between them. They
  // are 0.52 wide against the wall's 0.5, so their sides lie just outside it.
  for (int i = 0; i < 8; i += 2) stripes.box({0, 0.05f, -3.5f + static_cast<float>(i)}, {0.52f, 1.0f, 0.9f});
  for (float z : {-3.4f, 0.0f, 3.4f}) feet.box({0, -0.5f, z}, {0.6f, 0.2f, 0.6f});
  return prop({0.6f, 1.2f, 8}, {bodyPart(std::move(wall), "Barrier Wall"),
                                fixedPart(std::move(stripes), "Barrier Stripes", kPropWhite),
                                fixedPart(std::move(feet), "Barrier Feet", kPropDark)});
}

Model coin() {
  ModelShape rim, face;
  rim.frustum({0, 0, -0.06f}, kForward, 0.12f, 0.4f, 0.4f, 16);
  // Deeper than the rim by 0.015 at each end, so the smaller disc shows on both sides of the coin.
  face.frustum({0, 0, -0.075f}, kForward, 0.15f, 0.26f, 0.26f, 16);
  return prop({0.8f, 0.8f, 0.15f}, {bodyPart(std::move(rim), "Coin Rim"),
                                    fixedPart(std::move(face), "Coin Face", {1, 0.68f, 0.05f, 1})});
}

Model chequeredFlag() {
  ModelShape light, dark;
  // Eight squares of 0.5 fill the 2 x 1 cloth. A square goes to `light` when row + column is even,
  // so neighbours always differ in colour.
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 4; ++column)
      ((row + column) % 2 == 0 ? light : dark)
          .box({-0.75f + 0.5f * static_cast<float>(column), -0.25f + 0.5f * static_cast<float>(row), 0},
               {0.5f, 0.5f, 0.05f});
  return prop({2, 1, 0.05f},
              {bodyPart(std::move(light), "Flag Light"), fixedPart(std::move(dark), "Flag Dark", kPropDark)});
}

}  // namespace

void addPropModels(std::map<std::string, Model, std::less<>>& models) {
  // The whole table is built again on each call, so this belongs in start-up code and not in a
  // frame. A new prop needs its builder above and a row here.
  const std::pair<std::string_view, Model> all[] = {
      {names::kCrystal, crystal()},
      {names::kDiamond, diamond()},
      {names::kShieldCharge, shieldCharge()},
      {names::kNitroCharge, nitroCharge()},
      {names::kBoostPad, padModel(true)},
      {names::kSlowPad, padModel(false)},
      {names::kAlien, alien()},
      {names::kRock, rock()},
      {names::kMissile, missile()},
      {names::kShieldBubble, shieldBubble()},
      {names::kHazardBlock, hazardBlock()},
      {names::kRingedPlanet, ringedPlanet()},
      {names::kTurntable, turntable()},
      {names::kTree, tree()},
      {names::kPole, pole()},
      {names::kSpeedBump, speedBump()},
      {names::kSpectator, spectator()},
      {names::kCrocodile, crocodile()},
      {names::kHammerHead, hammerHead()},
      {names::kBollard, bollard()},
      {names::kBall, ball()},
      {names::kCrate, crate()},
      {names::kBarrier, barrier()},
      {names::kCoin, coin()},
      {names::kChequeredFlag, chequeredFlag()},
  };
  // emplace leaves an existing entry alone, so a model already registered under the same name wins
  // over the one built here.
  for (const auto& [name, model] : all) models.emplace(std::string(name), model);
}

}  // namespace frontend
