#pragma once
// RGBA colour with float channels, 0 to 1 for displayable values (may go above 1 for HDR tints).

#include <cstdint>
#include <string>

namespace engine {

struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  static const Color white;
  static const Color black;
  static const Color red;
  static const Color green;
  static const Color blue;
  static const Color yellow;
  static const Color cyan;
  static const Color magenta;
  static const Color gray;
  static const Color grey;
  static const Color clear;

  /// From 0..255 channels, as scene content often gives them.
  static constexpr Color fromBytes(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
  }

  constexpr bool operator==(const Color&) const = default;
  constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }

  /// The same colour with another alpha.
  constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
  /// Equal within float rounding of arithmetic on 0..1 channels.
  bool approximately(const Color& other, float tolerance = 1e-5f) const;
  /// "RGBA(1.000, 0.000, 0.000, 1.000)", for logs and failure messages.
  std::string describe() const;

  /// From hue (degrees, any value: wrapped to 0..360), saturation and value (0..1, clamped; NaN
  /// reads as 0).
  static Color fromHsv(float hueDegrees, float saturation, float value, float alpha = 1);
  struct Hsv {
    float hueDegrees = 0;  // 0..360; 0 for greys, which have none
    float saturation = 0;
    float value = 0;
  };
  /// Hue, saturation and value of the colour, channels clamped to 0..1 first.
  Hsv toHsv() const;

  /// Component-wise linear blend, t clamped to 0..1.
  static Color lerp(const Color& x, const Color& y, float t);
  static Color lerpUnclamped(const Color& x, const Color& y, float t);
};

inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
inline constexpr Color Color::yellow{1, 0.92156863f, 0.015686275f, 1};
inline constexpr Color Color::cyan{0, 1, 1, 1};
inline constexpr Color Color::magenta{1, 0, 1, 1};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::clear{0, 0, 0, 0};

}  // namespace engine
