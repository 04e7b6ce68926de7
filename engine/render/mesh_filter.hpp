#pragma once
// Holds the mesh a renderer draws. `sharedMesh` may be shared between objects; mesh() gives this
// filter its own copy on first use so that edits (dents) stay on this object.

#include "engine/component.hpp"
#include "engine/render/mesh.hpp"

namespace engine {

class MeshFilter : public Component {
 public:
  MeshPtr sharedMesh;

  /// This filter's own mesh: a copy of the shared one made on the first call (an empty mesh
  /// when there is none), kept as `sharedMesh` from then on.
  Mesh& mesh();
  bool hasOwnMesh() const { return ownsMesh_; }

 private:
  bool ownsMesh_ = false;
};

}  // namespace engine
