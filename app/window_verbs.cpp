#include "app/window_verbs.hpp"

#include <fmt/format.h>

#include <vector>

#include "engine/app/app_services.hpp"
#include "engine/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/scenario/driver.hpp"
#include "engine/world.hpp"

namespace app {

namespace {
using engine::scenario::Command;
using engine::scenario::Driver;
using engine::scenario::Result;

// Frames between the steps of a press: the input model latches a change on the frame after the
// window's event pump took it, and the interface reacts on the frame after that.
constexpr int kStepFrames = 2;
// A drag moves in this many steps, as a hand does.
constexpr int kDragSteps = 8;

std::string headless(std::string_view form) {
  return fmt::format(
      "{} gives the window's input and needs the window (--window); headless scripts use the "
      "model's verbs (click, type PATH \"TEXT\", key NAME down|up, touch)",
      form);
}

// "Alt+Return": the keys held, in order, the last one pressed and released between them.
std::optional<std::vector<engine::KeyCode>> chord(std::string_view name) {
  std::vector<engine::KeyCode> keys;
  while (true) {
    const std::size_t plus = name.find('+', 1);
    std::string_view part = name.substr(0, plus);
    if (part == "Alt") part = "LeftAlt";
    if (part == "Shift") part = "LeftShift";
    if (part == "Ctrl" || part == "Control") part = "LeftControl";
    if (part == "Enter") part = "Return";
    const auto key = engine::keyCodeFromName(part);
    if (!key) return std::nullopt;
    keys.push_back(*key);
    if (plus == std::string_view::npos) return keys;
    name.remove_prefix(plus + 1);
  }
}

// A verb with a model form and a window form told apart by their word counts.
void widen(Driver& driver, const std::string& name, std::size_t windowWords, const std::string& usage,
           WindowInput* input, const Driver::Validator& windowCheck, const Driver::Verb& windowVerb) {
  auto model = driver.verbNamed(name);
  Driver::Validator modelCheck = model ? model->first : Driver::Validator{};
  Driver::Verb modelVerb = model ? model->second : Driver::Verb{};
  driver.addVerb(
      name,
      [=](const Command& c) -> std::optional<std::string> {
        if (c.size() == windowWords) return input ? windowCheck(c) : std::optional(headless(usage));
        if (modelCheck) return modelCheck(c);
        return "usage: " + usage;
      },
      [=](Driver& d, const Command& c) {
        return c.size() == windowWords ? windowVerb(d, c) : modelVerb(d, c);
      });
}

// An offset: screen pixels ("40"), or a share of the widget's drawn size ("25%": a quarter of
// its width for DX, of its height for DY), so a script keeps to the same spot when the layout
// changes the widget's size.
std::optional<float> offset(std::string_view word, float size) {
  const bool share = !word.empty() && word.back() == '%';
  const std::optional<float> v = engine::scenario::parseFloat(share ? word.substr(0, word.size() - 1) : word);
  if (!v) return std::nullopt;
  return share ? *v / 100.0f * size : *v;
}

std::optional<WindowRect> rectOf(Driver& d, WindowInput& input, const std::string& path, std::string& error) {
  engine::GameObject* object = d.resolve(path, error);
  if (!object) return std::nullopt;
  const std::optional<WindowRect> r = input.drawnRect(*object);
  if (!r || r->x1 - r->x0 < 1 || r->y1 - r->y0 < 1)
    error = fmt::format("{} is not on the screen", engine::scenario::quoteInput(path));
  return r && r->x1 - r->x0 >= 1 && r->y1 - r->y0 >= 1 ? r : std::nullopt;
}

// A click at window pixels (from the top-left), through the window's event queue: the pointer
// moves there, the button goes down and comes up, a frame or two between.
void click(Driver& d, WindowInput& input, float x, float y) {
  input.mouseMove(x, y);
  d.runFrames(kStepFrames);
  input.mouseButton(true, x, y);
  d.runFrames(kStepFrames);
  input.mouseButton(false, x, y);
  d.runFrames(kStepFrames);
}

// Where a scene object shows on the screen (pixels from the bottom-left): the middle of its
// mesh's bounds, else its position, seen through the main camera; nothing when it is behind the
// camera or off the screen.
std::optional<engine::Vec2> projectedCentre(engine::World& world, const engine::GameObject& object) {
  const engine::Camera* camera = engine::Camera::main(world);
  if (!camera) return std::nullopt;
  engine::Vec3 centre = object.transform().position();
  if (const auto* filter = object.getComponent<engine::MeshFilter>(); filter && filter->sharedMesh)
    centre = object.transform().transformPoint(filter->sharedMesh->bounds().center);
  const glm::vec3 p = camera->worldToScreenPoint(centre);
  const auto width = static_cast<float>(world.app().screenWidth);
  const auto height = static_cast<float>(world.app().screenHeight);
  if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x >= width || p.y >= height) return std::nullopt;
  return engine::Vec2{p.x, p.y};
}

}  // namespace

void addWindowVerbs(Driver& driver, ScreenshotFunction screenshot, WindowInput* input) {
  driver.addVerb(
      "screenshot", engine::scenario::exactly(2, "screenshot FILE"), [screenshot](Driver&, const Command& c) {
        if (!screenshot) {
          engine::log(fmt::format("screenshot {}: skipped, nothing is drawn without a window", c[1]));
          return Result::ok();
        }
        if (const std::string problem = screenshot(c[1]); !problem.empty())
          return Result::fail(fmt::format("screenshot {}: {}", c[1], problem));
        engine::log(fmt::format("screenshot {}", c[1]));
        return Result::ok();
      });
  driver.addVerb(
      "pointer",
      [](const Command& c) -> std::optional<std::string> {
        if (c.size() != 3 || !engine::scenario::parseNumber(c[1]) || !engine::scenario::parseNumber(c[2]))
          return "usage: pointer X Y";
        return std::nullopt;
      },
      [](Driver& d, const Command& c) {
        d.world().input().scripted().setPointer({static_cast<float>(*engine::scenario::parseNumber(c[1])),
                                                 static_cast<float>(*engine::scenario::parseNumber(c[2]))});
        return Result::ok();
      });

  driver.addVerb(
      "tap",
      [input](const Command& c) -> std::optional<std::string> {
        if ((c.size() != 2 && c.size() != 4) || (c.size() == 4 && (!offset(c[2], 1) || !offset(c[3], 1))))
          return "usage: tap PATH [DX DY]";
        if (!input) return headless("tap PATH");
        return std::nullopt;
      },
      [input](Driver& d, const Command& c) {
        std::string error;
        const std::optional<WindowRect> r = rectOf(d, *input, c[1], error);
        if (!r) return Result::fail("tap: " + error);
        // Off the middle by DX, DY screen pixels (right, up): a ring round a square, an edge.
        const float dx = c.size() == 4 ? *offset(c[2], r->x1 - r->x0) : 0.0f;
        const float dy = c.size() == 4 ? *offset(c[3], r->y1 - r->y0) : 0.0f;
        click(d, *input, (r->x0 + r->x1) * 0.5f + dx, (r->y0 + r->y1) * 0.5f - dy);
        return Result::ok();
      });
  // Presses on the scene itself (the paint shop's brush on the car): at a screen point, or where
  // a scene object shows. Whatever is drawn on top there gets the press, as with `tap`.
  driver.addVerb(
      "tap-screen",
      [input](const Command& c) -> std::optional<std::string> {
        if (c.size() != 3 || !engine::scenario::parseFloat(c[1]) || !engine::scenario::parseFloat(c[2]))
          return "usage: tap-screen X Y";
        if (!input) return headless("tap-screen X Y");
        return std::nullopt;
      },
      [input](Driver& d, const Command& c) {
        const float x = *engine::scenario::parseFloat(c[1]);
        const float y = *engine::scenario::parseFloat(c[2]);
        const auto height = static_cast<float>(d.world().app().screenHeight);
        if (x < 0 || y < 0 || x >= static_cast<float>(d.world().app().screenWidth) || y >= height)
          return Result::fail(fmt::format("tap-screen: {} {} is off the screen", c[1], c[2]));
        click(d, *input, x, height - y);
        return Result::ok();
      });
  driver.addVerb(
      "tap-object",
      [input](const Command& c) -> std::optional<std::string> {
        if (c.size() != 2) return "usage: tap-object PATH";
        if (!input) return headless("tap-object PATH");
        return std::nullopt;
      },
      [input](Driver& d, const Command& c) {
        std::string error;
        engine::GameObject* object = d.resolve(c[1], error);
        if (!object) return Result::fail("tap-object: " + error);
        const std::optional<engine::Vec2> at = projectedCentre(d.world(), *object);
        if (!at)
          return Result::fail(
              fmt::format("tap-object: {} is not in the camera's view", engine::scenario::quoteInput(c[1])));
        click(d, *input, at->x, static_cast<float>(d.world().app().screenHeight) - at->y);
        return Result::ok();
      });
  driver.addVerb(
      "drag",
      [input](const Command& c) -> std::optional<std::string> {
        if (c.size() != 4 || !offset(c[2], 1) || !offset(c[3], 1)) return "usage: drag PATH DX DY";
        if (!input) return headless("drag PATH DX DY");
        return std::nullopt;
      },
      [input](Driver& d, const Command& c) {
        std::string error;
        const std::optional<WindowRect> r = rectOf(d, *input, c[1], error);
        if (!r) return Result::fail("drag: " + error);
        const float x = (r->x0 + r->x1) * 0.5f;
        const float y = (r->y0 + r->y1) * 0.5f;
        const float dx = *offset(c[2], r->x1 - r->x0);
        const float dy = -*offset(c[3], r->y1 - r->y0);  // screen pixels run up, the window's down
        input->mouseMove(x, y);
        d.runFrames(kStepFrames);
        input->mouseButton(true, x, y);
        d.runFrames(kStepFrames);
        for (int i = 1; i <= kDragSteps; ++i) {
          const float t = static_cast<float>(i) / kDragSteps;
          input->mouseMove(x + dx * t, y + dy * t);
          d.runFrames(1);
        }
        input->mouseButton(false, x + dx, y + dy);
        d.runFrames(kStepFrames);
        return Result::ok();
      });
  driver.addVerb(
      "window",
      [input](const Command& c) -> std::optional<std::string> {
        constexpr const char* kUsage = "usage: window minimise|restore|blur|focus";
        if (c.size() != 2) return kUsage;
        if (c[1] != "minimise" && c[1] != "restore" && c[1] != "blur" && c[1] != "focus") return kUsage;
        if (!input) return headless("window " + c[1]);
        return std::nullopt;
      },
      [input](Driver& d, const Command& c) {
        if (!input->window(c[1]))
          return Result::fail("window: " + c[1] + " is not a change the window knows");
        d.runFrames(kStepFrames);
        return Result::ok();
      });
  driver.addVerb(
      "minimap",
      [input](const Command& c) -> std::optional<std::string> {
        if (c.size() != 1) return "usage: minimap";
        if (!input) return headless("minimap");
        return std::nullopt;
      },
      [input](Driver& d, const Command&) {
        const std::optional<std::string> report = input->minimapReport();
        if (!report) return Result::fail("minimap: the last frame drew no map");
        d.out() << *report;
        return Result::ok();
      });
  const auto anyText = [](const Command&) -> std::optional<std::string> { return std::nullopt; };
  widen(driver, "type", 2, "type \"TEXT\"", input, anyText, [input](Driver& d, const Command& c) {
    input->text(c[1]);
    d.runFrames(kStepFrames);
    return Result::ok();
  });
  // "key NAME" presses and releases, "key NAME down|up" holds and lets go. In the window both go
  // through its event queue; headless only the second form is there, on the input model.
  auto model = driver.verbNamed("key");
  driver.addVerb(
      "key",
      [input,
       check = model ? model->first : Driver::Validator{}](const Command& c) -> std::optional<std::string> {
        if (!input) {
          if (c.size() == 2) return headless("key NAME");
          return check ? check(c) : std::optional<std::string>("usage: key NAME down|up");
        }
        if (c.size() != 2 && (c.size() != 3 || (c[2] != "down" && c[2] != "up")))
          return "usage: key NAME [down|up]";
        if (!chord(c[1])) return fmt::format("{} is not a key name", engine::scenario::quoteInput(c[1]));
        return std::nullopt;
      },
      [input, verb = model ? model->second : Driver::Verb{}](Driver& d, const Command& c) {
        if (!input) return verb(d, c);
        const std::vector<engine::KeyCode> keys = *chord(c[1]);
        const bool press = c.size() == 2 || c[2] == "down";
        const bool release = c.size() == 2 || c[2] == "up";
        if (press) {
          for (engine::KeyCode k : keys)
            if (!input->key(k, true))
              return Result::fail(fmt::format("key: the window has no key {}", engine::keyCodeName(k)));
          if (c.size() == 2) d.runFrames(kStepFrames);
        }
        if (release) {
          for (auto it = keys.rbegin(); it != keys.rend(); ++it)
            if (!input->key(*it, false))
              return Result::fail(fmt::format("key: the window has no key {}", engine::keyCodeName(*it)));
          if (c.size() == 2) d.runFrames(kStepFrames);
        }
        return Result::ok();
      });
}

}  // namespace app
