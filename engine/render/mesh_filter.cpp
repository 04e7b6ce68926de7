/*
 * Swaps the shared pointer for a private copy once; ownsMesh_ then keeps later calls from copying
 * again.
 */
#include "engine/render/mesh_filter.hpp"

namespace engine {

Mesh& MeshFilter::mesh() {
  if (!ownsMesh_) {
    sharedMesh = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : std::make_shared<Mesh>();
    if (!sharedMesh->name.empty() && !sharedMesh->name.ends_with(" Instance"))
      sharedMesh->name += " Instance";
    ownsMesh_ = true;
  }
  return *sharedMesh;
}

}  // namespace engine
