#pragma once
// Short messages over the bottom of the window, each for a few seconds, newest lowest: where a
// screenshot went, a link copied, a page a button would open.

#include <string>
#include <vector>

#include "frontend/ui_fonts.hpp"

struct ImDrawList;

namespace frontend {

class Toasts {
 public:
  static constexpr double kShowSeconds = 4.0;
  static constexpr std::size_t kMostShown = 4;

  /// Shows `message` from `now` (seconds on any steady clock).
  void add(std::string message, double now);
  /// Draws the messages still up at `now`, fading over their last half second.
  void draw(ImDrawList& list, const UiFonts& fonts, float width, float height, double now);
  /// The messages up at `now`, oldest first.
  std::vector<std::string> shown(double now) const;

 private:
  struct Toast {
    std::string message;
    double until;
  };
  std::vector<Toast> toasts_;
};

}  // namespace frontend
