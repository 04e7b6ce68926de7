#pragma once
// Holds the mesh a renderer draws. `sharedMesh` may be shared between objects; mesh() gives this
// filter its own copy on first use so that edits (dents) stay on this object.

#include <string>

#include "engine/component.hpp"
#include "engine/render/mesh.hpp"

namespace engine {

class MeshFilter : public Component {
 public:
  MeshPtr sharedMesh;
  /// A procedural model the window draws instead of the mesh, fitted to the mesh's bounds
  /// (empty: the mesh itself). Drawing only: physics and dents still use the mesh.
  std::string model;

  /// This filter's own mesh: a copy of the shared one made on the first call (an empty mesh
  /// when there is none), kept as `sharedMesh` from then on.
  Mesh& mesh();
  bool hasOwnMesh() const { return ownsMesh_; }

 private:
  bool ownsMesh_ = false;
};

}  // namespace engine
