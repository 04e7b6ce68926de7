#pragma once
// The window's side of the scenario input verbs (app/window_verbs.hpp) on the frontend.

#include <memory>

#include "app/window_verbs.hpp"

namespace frontend {
class Frontend;
}

namespace app {

/// Input verbs through `screen`'s event queue; it must outlive the result.
std::unique_ptr<WindowInput> windowInputOf(frontend::Frontend& screen);

}  // namespace app
