#pragma once
// A scrolling ground texture: `m_offset` falls by frame time x (`ScrollSpeed` / `m_scrollDivider`)
// every frame and becomes the main texture's vertical offset. `ScrollSpeed` is class-wide.

#include "engine/component.hpp"

namespace missions {

/// The world's class-wide `ScrollSpeed`.
float& groundScrollSpeed(engine::World& world);

class GroundScale : public engine::Component {
 public:
  float m_scrollDivider = 1;
  float m_offset = 0;

  static constexpr float kDefaultScrollSpeed = 0.00001f;

  void onFrame() override;
};

}  // namespace missions
