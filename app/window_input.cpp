/*
 * Passes scripted pointer, button, text, key and window events to the frontend's synthetic input,
 * and answers queries about what the frontend drew. The adapter holds nothing but a reference to
 * the screen and runs no frames itself, so the caller has to run them between events.
 */
#include "app/window_input.hpp"

#include <fmt/format.h>

#include <utility>

#include "frontend/frontend.hpp"
#include "frontend/synthetic_input.hpp"

namespace app {

namespace {

class FrontendInput : public WindowInput {
 public:
  explicit FrontendInput(frontend::Frontend& screen) : screen_(screen) {}

  // Empty when the frontend has no rectangle for the object; rectOf in the verbs turns that into a
  // script failure.
  std::optional<WindowRect> drawnRect(const engine::GameObject& object) override {
    const std::optional<frontend::PixelRect> r = screen_.drawnRect(object);
    if (!r) return std::nullopt;
    return WindowRect{r->x0, r->y0, r->x1, r->y1};
  }
  void mouseMove(float x, float y) override { screen_.syntheticInput().mouseMove(x, y); }
  void mouseButton(bool down, float x, float y) override { screen_.syntheticInput().mouseButton(down, x, y); }
  void text(std::string_view utf8) override { screen_.syntheticInput().text(utf8); }
  bool key(engine::KeyCode key, bool down) override { return screen_.syntheticInput().key(key, down); }
  bool window(std::string_view change) override {
    using Change = frontend::SyntheticInput::WindowChange;
    // The validator of the "window" verb lists the same four words, so a new change has to be
    // added there too. An unlisted word returns false and sends nothing.
    const std::pair<std::string_view, Change> changes[] = {{"minimise", Change::Minimised},
                                                           {"restore", Change::Restored},
                                                           {"blur", Change::FocusLost},
                                                           {"focus", Change::FocusGained}};
    for (const auto& [name, c] : changes)
      if (name == change) {
        screen_.syntheticInput().window(c);
        return true;
      }
    return false;
  }
  std::optional<std::string> minimapReport() override {
    const auto map = screen_.drawnMinimap();
    if (!map) return std::nullopt;
    std::string report = fmt::format("minimap rect {:.0f} {:.0f} {:.0f} {:.0f}\n", map->rect.x0, map->rect.y0,
                                     map->rect.x1, map->rect.y1);
    // The pairs hold pointers so that the dot lists are not copied. Player lines come before racer
    // lines; a racer at 12.34, 5 gives "minimap racer 12.3 5.0".
    for (const auto& [kind, dots] : {std::pair{"player", &map->player}, std::pair{"racer", &map->racers}})
      for (const glm::vec2& at : *dots) report += fmt::format("minimap {} {:.1f} {:.1f}\n", kind, at.x, at.y);
    return report;
  }

 private:
  frontend::Frontend& screen_;
};

}  // namespace

std::unique_ptr<WindowInput> windowInputOf(frontend::Frontend& screen) {
  return std::make_unique<FrontendInput>(screen);
}

}  // namespace app
