/*
 * Turns a loosely typed Arg into the exact alternative an operation expects, or into text. The
 * wrappers built by Operations::add() read their argument with std::get, which throws on a
 * different alternative, so a value has to go through convertArg() with the operation's kind
 * before the call. A failed conversion gives nullopt.
 */
#include "engine/operations.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace engine {

namespace {

std::optional<int> parseInt(const std::string& text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end test rejects "12x"; empty
  // and out-of-range text set ec.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> parseFloat(const std::string& text) {
  float value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "inf" and "nan", which the isfinite test turns away.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<bool> parseBool(const std::string& text) {
  if (text == "true" || text == "on" || text == "1") return true;
  if (text == "false" || text == "off" || text == "0") return false;
  return std::nullopt;
}

}  // namespace

std::optional<Arg> convertArg(const Arg& value, ArgKind kind) {
  switch (kind) {
    case ArgKind::None:
      return Arg{};
    case ArgKind::Int:
      // A float is not accepted: 2.5 gives nothing instead of being truncated.
      if (auto* i = std::get_if<int>(&value)) return Arg{*i};
      if (auto* b = std::get_if<bool>(&value)) return Arg{*b ? 1 : 0};
      if (auto* s = std::get_if<std::string>(&value)) {
        if (auto i = parseInt(*s)) return Arg{*i};
      }
      return std::nullopt;
    case ArgKind::Float:
      if (auto* f = std::get_if<float>(&value)) return Arg{*f};
      if (auto* i = std::get_if<int>(&value)) return Arg{static_cast<float>(*i)};
      if (auto* s = std::get_if<std::string>(&value)) {
        if (auto f = parseFloat(*s)) return Arg{*f};
      }
      return std::nullopt;
    case ArgKind::Bool:
      if (auto* b = std::get_if<bool>(&value)) return Arg{*b};
      if (auto* i = std::get_if<int>(&value)) return Arg{*i != 0};
      if (auto* s = std::get_if<std::string>(&value)) {
        if (auto b = parseBool(*s)) return Arg{*b};
      }
      return std::nullopt;
    case ArgKind::String:
      if (auto* s = std::get_if<std::string>(&value)) return Arg{*s};
      if (std::holds_alternative<std::monostate>(value)) return Arg{std::string()};
      // The remaining alternatives all have a text form, so true becomes "true".
      return Arg{describeArg(value)};
  }
  return std::nullopt;
}

std::string describeArg(const Arg& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(int i) const { return std::to_string(i); }
    // Shortest text that parses back to the same float, so 0.1f gives "0.1".
    std::string operator()(float f) const { return fmt::format("{}", f); }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(const std::string& s) const { return s; }
  };
  return std::visit(Visitor{}, value);
}

}  // namespace engine
