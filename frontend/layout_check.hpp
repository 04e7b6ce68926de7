#pragma once
// The layout check behind `tridrive check-layout`: the interface of a world laid out exactly as
// the window lays it out, and what a player could not work or read on it:
//   - two widgets that take the pointer overlapping, where the one drawn on top takes presses
//     meant for the other (controls nested in a scroll view or a widget are not a clash, nor is
//     what lies wholly under an open panel that has controls of its own);
//   - a text covered by something drawn after it (the same open-panel exception), a text whose
//     lines leave its box, and a text that leaves the screen.
// Panels are opened one at a time: every hidden object with children under a shown canvas, and
// every disabled canvas, is shown in turn (with the hidden panels inside it, one level at a
// time), checked, and hidden again.

#include <functional>
#include <string>
#include <vector>

#include "frontend/ui_fonts.hpp"
#include "frontend/ui_layout.hpp"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace frontend {

/// An object as the check names it: its path from its root ("HangarCanvas/Shop/Buy").
std::string uiPath(const engine::GameObject& object);

/// What is wrong with the interface as it shows now at this window size, one line each.
/// `opened` are the panels opened for the check (their full-screen pictures are backdrops; the
/// scene's own, fades and intro pictures, are looked through).
std::vector<std::string> checkLayout(engine::World& world, float width, float height, const UiFonts& fonts,
                                     const std::vector<const engine::GameObject*>& opened = {});

/// One shown state of the interface: "" for the scene as it opened, else the panels opened
/// ("Shop > Confirm"), and those panels, outermost first.
using LayoutStateVisitor =
    std::function<void(const std::string& state, const std::vector<const engine::GameObject*>& opened)>;

/// Calls `visit` on the interface as it is, then with each panel opened in turn; the world is
/// left as it was found. `maxDepth` bounds how many panels deep it opens.
void visitPanelStates(engine::World& world, const LayoutStateVisitor& visit, int maxDepth = 3);

}  // namespace frontend
