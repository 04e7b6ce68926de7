/*
 * Keeps a short list of timed messages in the order they were added and draws them as a centred
 * stack that grows upward from the bottom of the window. Callers pass the time in, so add, shown
 * and draw must all use the same clock.
 */
#include "frontend/toasts.hpp"

#include <imgui.h>

#include <algorithm>
#include <cfloat>

namespace frontend {

void Toasts::add(std::string message, double now) {
  toasts_.push_back({std::move(message), now + kShowSeconds});
  // One goes in per call, so dropping one is enough to hold the limit: a fifth message pushes out
  // the first.
  if (toasts_.size() > kMostShown) toasts_.erase(toasts_.begin());
}

std::vector<std::string> Toasts::shown(double now) const {
  std::vector<std::string> out;
  for (const Toast& t : toasts_)
    if (t.until > now) out.push_back(t.message);
  return out;
}

void Toasts::draw(ImDrawList& list, const UiFonts& fonts, float width, float height, double now) {
  std::erase_if(toasts_, [now](const Toast& t) { return t.until <= now; });
  // A 720 pixel high window gives 24; the limits take hold below 480 and above 900.
  const float size = std::clamp(height / 30.0f, 16.0f, 30.0f);
  ImFont* font = pickFont(fonts, false, size);
  const float pad = size * 0.6f;
  float bottom = height - size * 2;
  for (auto it = toasts_.rbegin(); it != toasts_.rend(); ++it) {
    // Opaque until half a second is left, then linear: 0.25 s left gives 0.5.
    const float alpha = static_cast<float>(std::clamp((it->until - now) / 0.5, 0.0, 1.0));
    const float wrap = width * 0.8f;
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, wrap, it->message.c_str());
    const float x0 = (width - extent.x) * 0.5f - pad;
    const float y0 = bottom - extent.y - 2 * pad;
    list.AddRectFilled(ImVec2(x0, y0), ImVec2(x0 + extent.x + 2 * pad, bottom),
                       IM_COL32(20, 24, 34, static_cast<int>(225 * alpha)), pad);
    list.AddRect(ImVec2(x0, y0), ImVec2(x0 + extent.x + 2 * pad, bottom),
                 IM_COL32(160, 180, 230, static_cast<int>(200 * alpha)), pad, 0, 2);
    list.AddText(font, size, ImVec2(x0 + pad, y0 + pad),
                 IM_COL32(255, 255, 255, static_cast<int>(255 * alpha)), it->message.c_str(), nullptr, wrap);
    // The next older message sits above this one, with a gap of one pad.
    bottom = y0 - pad;
  }
}

}  // namespace frontend
