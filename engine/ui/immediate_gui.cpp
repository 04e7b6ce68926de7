/*
 * Queues drawing commands in the order issued, then publishes them together at endFrame, so state
 * changes keep their place among the boxes and labels.
 */
#include "engine/ui/immediate_gui.hpp"

#include <utility>

namespace engine {

void ImmediateGui::box(const GuiRect& rect, std::string text, std::string style) {
  pending_.push_back({GuiCommandKind::Box, rect, std::move(text), std::move(style), color_});
}

void ImmediateGui::label(const GuiRect& rect, std::string text, std::string style) {
  pending_.push_back({GuiCommandKind::Label, rect, std::move(text), std::move(style), color_});
}

void ImmediateGui::setColor(const Color& color) {
  color_ = color;
  pending_.push_back({GuiCommandKind::SetColor, {}, {}, {}, color_});
}

void ImmediateGui::setSkin(std::string skin) {
  skin_ = skin;
  pending_.push_back({GuiCommandKind::SetSkin, {}, {}, std::move(skin), color_});
}

void ImmediateGui::endFrame() {
  frame_ = std::move(pending_);
  // A moved-from vector's contents are unspecified, so it is cleared before reuse.
  pending_.clear();
  color_ = Color::white;
  skin_.clear();
}

// Drops the finished frame too; colour and skin last until endFrame.
void ImmediateGui::sceneUnloading() {
  pending_.clear();
  frame_.clear();
}

}  // namespace engine
