/*
 * Forwards a button's integer to the world's shared channel, where the subscribed handlers act on
 * it.
 */
#include "hangar/canvas_method_listeners.hpp"

#include "engine/world.hpp"
#include "hangar/hangar_channels.hpp"

namespace hangar {

void CanvasMethodListeners::ButtonMethods(int value) {
  hangarChannels(world()).canvasAllMethodListener.raise(value);
}

void CanvasMethodListeners::registerOperations(engine::Operations& ops) {
  // Registered under this name so that it can be called by name.
  ops.add("ButtonMethods", &CanvasMethodListeners::ButtonMethods);
}

}  // namespace hangar
