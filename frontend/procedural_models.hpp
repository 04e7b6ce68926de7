#pragma once
// The window's models, made in code (the app ships no art): low-poly meshes for the hover ships
// and the cars, built once when the window opens and kept. Each model is a few parts, each one
// mesh in one colour; a part either takes the body colour the game sets on the prop's material
// or keeps its own (glass, tyres, lights), and glowing parts are drawn unlit. Models are built
// in metres around the origin at their design size; the window stretches them onto the bounds
// of the stand-in mesh the scene builder made, so a model always covers its prop's collider.

#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/color.hpp"
#include "engine/render/mesh.hpp"

namespace frontend {

struct ModelPart {
  engine::MeshPtr mesh;
  engine::Color color = engine::Color::white;
  /// Drawn in the prop's material colour instead of `color`.
  bool bodyColour = false;
  /// Drawn unlit, as a light source (hover glow, lamps).
  bool glow = false;
};

struct Model {
  /// The box the model is designed in, centred on the origin.
  glm::vec3 size{1, 1, 1};
  std::vector<ModelPart> parts;
  /// A vehicle casts a soft shadow on the ground; a part of one (a wheel) does not.
  bool castsShadow = true;
  /// Wheels drawn apart from the body, each where its car's wheel collider puts it (turned with
  /// the speed and steered with the steering): the parts of one wheel round its own centre, axle
  /// along x, of radius `wheelRadius`, and where each wheel sits in the design box when the car
  /// has no wheel colliders (a car on show).
  std::vector<ModelPart> wheel{};
  std::vector<glm::vec3> wheelCentres{};
  float wheelRadius = 0;
  /// The colour of the trail the model leaves behind its back (a missile's smoke); none when clear.
  engine::Color trail{0, 0, 0, 0};
  /// A car body that shows the paint shop's patterns and stickers on its body-coloured parts.
  bool paintable = false;
  /// A wheel prop of its own (the missions car's): turned as the nearest wheel collider of its car.
  bool followsWheel = false;
};

/// The paint on a track: white edge lines just inside the walls and the light squares of the
/// start/finish chequer in `lines`, the chequer's dark squares in `dark`, and kerbs between the
/// edge lines and the walls along the bends, their red blocks in `kerbs` and white ones in
/// `kerbLight`.
struct RoadMarkings {
  engine::MeshPtr lines;
  engine::MeshPtr dark;
  engine::MeshPtr kerbs;
  engine::MeshPtr kerbLight;
};

/// The markings of a track surface (three vertices a section, left edge, centre and right edge,
/// the loop closed, the first section on the start line) whose walls stand `halfWidth` from its
/// centre; empty meshes for a surface of another shape.
RoadMarkings roadMarkings(const engine::Mesh& surface, float halfWidth);

/// A flat disc of radius 0.5 facing up, for the soft shadow under a vehicle.
engine::MeshPtr blobShadow();

class ProceduralModels {
 public:
  /// Builds every model (a few thousand triangles in all).
  ProceduralModels();

  /// The model of that name, or null.
  const Model* find(std::string_view name) const;
  const std::map<std::string, Model, std::less<>>& all() const { return models_; }

 private:
  std::map<std::string, Model, std::less<>> models_;
};

}  // namespace frontend
