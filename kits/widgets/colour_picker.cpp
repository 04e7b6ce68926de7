/*
 * Keeps one current colour and accepts new ones as channels, as hue, saturation and value, or as
 * text. Everything ends in setColour, which clamps, compares and then notifies, so the three ways
 * in share its rules. parseColour holds no state and reports bad text as nothing, which SetColour
 * turns into a warning.
 */
#include "kits/widgets/colour_picker.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/log.hpp"

namespace kits::widgets {

namespace {

// NaN is tested first because std::clamp would hand it back unchanged.
float clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

void ColourPicker::setColour(const engine::Color& colour) {
  const engine::Color next{clamp01(colour.r), clamp01(colour.g), clamp01(colour.b), clamp01(colour.a)};
  // The comparison uses clamped channels, so asking for red 1.5 when red is already 1 notifies
  // nobody.
  if (next == color_) return;
  // Stored before the listeners run, so one that reads CurrentColor sees the new value.
  color_ = next;
  onValueChanged.invoke(color_);
}

void ColourPicker::setHsv(float hueDegrees, float saturation, float value) {
  setColour(engine::Color::fromHsv(hueDegrees, saturation, value, color_.a));
}

std::optional<engine::Color> ColourPicker::parseColour(std::string_view text) {
  if (!text.empty() && text.front() == '#') {
    const std::string_view hex = text.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
      const int hi = hexDigit(hex[2 * i]);
      const int lo = hexDigit(hex[2 * i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      // Two digits make one byte: "80" is 8 * 16 + 0 = 128, or about 0.502.
      channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return engine::Color{channels[0], channels[1], channels[2], channels[3]};
  }
  std::istringstream in{std::string(text)};
  float channels[4] = {1, 1, 1, 1};
  int read = 0;
  while (read < 4 && in >> channels[read]) ++read;
  in >> std::ws;
  // The numbers must use up the whole text: "1 0 0 x" and a fifth number both stop short of the
  // end and are refused.
  if ((read != 3 && read != 4) || !in.eof()) return std::nullopt;
  for (float c : channels)
    if (!std::isfinite(c)) return std::nullopt;
  return engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

bool ColourPicker::SetColour(const std::string& text) {
  const auto colour = parseColour(text);
  if (!colour) {
    engine::logWarning("ColourPicker: \"" + text + "\" is not a colour (\"r g b [a]\" or \"#RRGGBB\")");
    return false;
  }
  setColour(*colour);
  return true;
}

void ColourPicker::registerOperations(engine::Operations& ops) {
  ops.addCall<ColourPicker, std::string>("SetColour",
                                         [](ColourPicker& p, const std::string& text) { p.SetColour(text); });
}

}  // namespace kits::widgets
