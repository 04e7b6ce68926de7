/*
 * Opens the window with its OpenGL context, interface, sound and input devices, and runs the
 * world's frames through them. run and runBench step the world and then call present, which pumps
 * events, acts on the window's own keys, updates interface and sound, draws, and swaps. Impl holds
 * what these steps share: the drawable size, the minimised and closed flags, and frameStart, from
 * which present splits a frame's time into world and drawing. The world is borrowed and must
 * outlive the Frontend, because its input system owns the devices that the destructor still has to
 * close.
 */
#include "frontend/frontend.hpp"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <ostream>
#include <thread>

#include "core/scene_names.hpp"
#include "engine/app/app_services.hpp"
#include "engine/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/log.hpp"
#include "engine/pref_store.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/world.hpp"
#include "frontend/device_input.hpp"
#include "frontend/gl.hpp"
#include "frontend/key_bindings.hpp"
#include "frontend/scene_renderer.hpp"
#include "frontend/screenshot.hpp"
#include "frontend/sound_output.hpp"
#include "frontend/synthetic_input.hpp"
#include "frontend/toasts.hpp"
#include "frontend/ui_painter.hpp"
#include "scenes/autopilot.hpp"
#include "scenes/career/career_race_run.hpp"
#include "scenes/launcher/launcher_scene.hpp"
#include "scenes/missions/missions_sweep.hpp"

namespace frontend {

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A world-space canvas on the window, from the camera of the last drawn frame: its rect's
// extent along its own right and up axes, projected.
std::optional<PixelRect> placeCanvas(const engine::Canvas& canvas, const glm::mat4& viewProjection,
                                     float width, float height) {
  const auto* rect = canvas.gameObject().getComponent<engine::RectTransform>();
  if (!rect) return std::nullopt;
  const engine::Transform& t = canvas.transform();
  const glm::vec3 scale = t.lossyScale();
  const glm::vec3 centre = t.position();
  auto project = [&](glm::vec3 p) -> std::optional<glm::vec2> {
    const glm::vec4 clip = viewProjection * glm::vec4(p, 1);
    // Points at or behind the camera have no sensible place on the window; dividing by their w
    // would mirror them or blow up.
    if (clip.w <= 0.05f) return std::nullopt;
    // From the -1 to 1 range to pixels with y pointing down: on a 1280x720 window, 0.5 and 0.5
    // after the division become x 960 and y 180.
    return glm::vec2((clip.x / clip.w * 0.5f + 0.5f) * width, (0.5f - clip.y / clip.w * 0.5f) * height);
  };
  const auto c = project(centre);
  // Half the width along the canvas's right axis, and below half the height along its up axis.
  // Only the projected lengths are kept, so a canvas turned or tilted in the world still gets an
  // upright rect round its centre.
  const auto r = project(centre + t.rotation() * glm::vec3(0.5f * rect->sizeDelta.x * scale.x, 0, 0));
  const auto u = project(centre + t.rotation() * glm::vec3(0, 0.5f * rect->sizeDelta.y * scale.y, 0));
  if (!c || !r || !u) return std::nullopt;
  const float hw = glm::distance(*r, *c);
  const float hh = glm::distance(*u, *c);
  // A canvas under two pixels across, or with a half side over four windows long, is treated as
  // not on screen.
  if (hw < 1 || hh < 1 || hw > 4 * width || hh > 4 * height) return std::nullopt;
  return PixelRect{c->x - hw, c->y - hh, c->x + hw, c->y + hh};
}

}  // namespace

// What the Frontend's methods share. Pointers that need the GL context or ImGui are filled in by
// open, in the order it sets those up.
struct Frontend::Impl {
  engine::World& world;
  WindowOptions options;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  DeviceInput* devices = nullptr;  // owned by the world's input system
  std::unique_ptr<SceneRenderer> scene;
  std::unique_ptr<UiPainter> ui;
  std::unique_ptr<SoundOutput> sound;
  std::unique_ptr<SyntheticInput> synthetic;
  UiFonts fonts;
  Toasts toasts;
  Clock::time_point opened = Clock::now();
  // The app's copy count when the clipboard was last passed on; a different count means new text.
  int clipboardCopies = 0;
  bool minimized = false;
  double now() const { return seconds(Clock::now() - opened); }
  // Drawable size in pixels, read again at the end of pumpEvents, so it is fixed while a frame is
  // drawn.
  int width = 0;
  int height = 0;
  bool closed = false;
  bool overlay = false;
  bool screenshotKey = false;
  bool pacing = true;  // hold scripted frames to real time
  // When the next paced frame is due.
  Clock::time_point nextFrame = Clock::now();
  Clock::time_point frameStart = Clock::now();
  SceneStats stats;
  double fps = 0;
  // The race's map: read from the scene once a frame, when the interface has a place for it.
  std::optional<MinimapScene> minimap;
  // Set even when no map was found, so several images in one frame do not search the scene again.
  bool minimapRead = false;
  std::optional<DrawnMinimap> drawnMinimap;

  // Returns true only if the map was drawn in the image's place: the texture has to be a minimap's
  // and the scene has to have a map.
  bool paintMinimap(ImDrawList& list, const engine::RawImage& raw, const PixelRect& rect) {
    if (!raw.texture || !isMinimapTexture(raw.texture.name)) return false;
    if (!minimapRead) {
      minimap = minimapOf(world);
      minimapRead = true;
    }
    if (!minimap) return false;
    drawMinimap(list, *minimap, rect);
    DrawnMinimap drawn{rect, {}, {}};
    // The same fit from map to pixels, used here to record where the racers and the player are for
    // drawnMinimap().
    const MinimapFit fit(*minimap, rect);
    for (const MinimapRacer& racer : minimap->racers)
      (racer.player ? drawn.player : drawn.racers).push_back(fit.toPixels(racer.position));
    drawnMinimap = std::move(drawn);
    return true;
  }
  // Where the window sat before it went full screen, to go back to.
  SDL_Rect windowed{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 0, 0};

  // Gives a window opened in full screen a size and a centred position to go back to, since no
  // toggle has recorded one yet.
  Impl(engine::World& w, WindowOptions o) : world(w), options(o) {
    windowed.w = o.width;
    windowed.h = o.height;
  }
};

namespace {

// The display the window is on, as a rect of the desktop.
SDL_Rect displayBounds(SDL_Window* window) {
  // Without a window, or when SDL cannot tell its display and returns a negative index, the first
  // display is used. The rect stays empty if the bounds cannot be read.
  SDL_Rect r{0, 0, 0, 0};
  const int index = window ? std::max(0, SDL_GetWindowDisplayIndex(window)) : 0;
  SDL_GetDisplayBounds(index, &r);
  return r;
}

}  // namespace

// Returns null with `error` filled in when SDL, the window or the context fails, after undoing the
// steps already taken. The order matters: attributes before the window, the window before the
// context, the context before ImGui and the renderers.
std::unique_ptr<Frontend> Frontend::open(engine::World& world, const WindowOptions& options,
                                         std::string& error) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_GAMECONTROLLER) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // Without a display SDL falls back to drawing nowhere; that is no window for a player (unless
  // someone asked for that driver by name).
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  // The name has to match what was asked for: with SDL_VIDEODRIVER set to offscreen that driver is
  // accepted, while the same driver picked by SDL on its own is an error.
  if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(asked && driver == asked)) {
    error = "no display (SDL's video driver is \"" + driver + "\")";
    SDL_Quit();
    return nullptr;
  }
  // SDL reads these when it creates the window and context, so setting them later would have no
  // effect.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
  auto impl = std::make_unique<Impl>(world, options);
  // Full screen opens the window over the whole display: without a window manager to honour the
  // full-screen request (a bare X server), SDL would report the display's size for a window that
  // stays at the windowed size, and the picture would fill only a corner of it.
  SDL_Rect place = impl->windowed;
  if (options.fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    place = displayBounds(nullptr);
  }
  impl->window = SDL_CreateWindow("Tridrive", place.x, place.y, place.w, place.h, flags);
  if (!impl->window) {
    error = SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  impl->context = SDL_GL_CreateContext(impl->window);
  if (!impl->context) {
    // The message is copied before the clean-up, which could replace SDL's error text.
    error = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
    SDL_DestroyWindow(impl->window);
    SDL_Quit();
    return nullptr;
  }
  SDL_GL_MakeCurrent(impl->window, impl->context);
  // Swaps wait for the display's refresh; runBench turns this off.
  SDL_GL_SetSwapInterval(1);

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  // Keeps ImGui from writing its window layout to a file in the working directory.
  ImGui::GetIO().IniFilename = nullptr;
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(impl->window, impl->context);
  ImGui_ImplOpenGL3_Init("#version 330 core");
  impl->fonts = loadUiFonts();
  impl->ui = std::make_unique<UiPainter>(impl->fonts);
  // The callback holds the Impl's plain address. That stays right when the unique_ptr is moved
  // into the Frontend, and the painter belongs to the same Impl, so it does not outlive it.
  impl->ui->setRawImagePainter(
      [m = impl.get()](ImDrawList& list, const engine::RawImage& raw, const PixelRect& rect) {
        return m->paintMinimap(list, raw, rect);
      });
  impl->scene = std::make_unique<SceneRenderer>();
  impl->sound = std::make_unique<SoundOutput>();
  impl->synthetic = std::make_unique<SyntheticInput>(SDL_GetWindowID(impl->window));

  auto devices = std::make_unique<DeviceInput>();
  // The plain pointer is taken before ownership moves to the world's input, so events can still be
  // passed to the devices.
  impl->devices = devices.get();
  devices->openControllers();
  applyKeyBindings(world);
  devices->setTiltKey(tiltKey(world.settings()));
  world.input().addSource(std::move(devices));
  SDL_GL_GetDrawableSize(impl->window, &impl->width, &impl->height);
  world.app().screenWidth = impl->width;
  world.app().screenHeight = impl->height;
  // The window's home is the launcher: a game's own quit goes back there.
  if (world.sceneRegistry().has(core::scene_names::Launcher))
    world.app().quitScene = std::string(core::scene_names::Launcher);
  engine::log(fmt::format("frontend: window {}x{}, {}", impl->width, impl->height,
                          reinterpret_cast<const char*>(glGetString(GL_RENDERER))));
  return std::unique_ptr<Frontend>(new Frontend(std::move(impl)));
}

Frontend::Frontend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Takes things down while what they rest on still exists: the scene renderer goes before the GL
// context, the controllers are closed before SDL_Quit, and ImGui's back ends shut down before its
// context is destroyed.
Frontend::~Frontend() {
  impl_->sound.reset();
  impl_->scene.reset();
  impl_->devices->closeControllers();
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  SDL_GL_DeleteContext(impl_->context);
  SDL_DestroyWindow(impl_->window);
  SDL_Quit();
}

// Every event goes to ImGui first and to the input devices last, with the window's own handling
// between. A break in the switch leaves only the switch, so a key used by a text field is still
// handed to the devices, which setTyping has told to keep it from the game.
void Frontend::pumpEvents() {
  Impl& m = *impl_;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    ImGui_ImplSDL2_ProcessEvent(&event);
    switch (event.type) {
      case SDL_QUIT:
        m.closed = true;
        break;
      case SDL_KEYDOWN:
        // Held keys do not repeat here: holding Backspace removes one character.
        if (event.key.repeat) break;
        if (m.ui->editing()) {
          if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)
            m.ui->confirmEdit();
          if (event.key.keysym.sym == SDLK_ESCAPE) m.ui->cancelEdit();
          if (event.key.keysym.sym == SDLK_BACKSPACE) m.ui->backspace();
        }
        break;
      case SDL_TEXTINPUT:
        m.ui->typeText(event.text.text);
        break;
      case SDL_MOUSEWHEEL:
        m.ui->wheel(static_cast<float>(event.wheel.y));
        break;
      case SDL_WINDOWEVENT:
        windowEvent(event.window.event);
        break;
      default:
        break;
    }
    m.devices->handleEvent(event, m.width, m.height);
  }
  SDL_GL_GetDrawableSize(m.window, &m.width, &m.height);
  // At least 1, so code that divides by the screen size works even when the window has no area.
  m.world.app().screenWidth = std::max(1, m.width);
  m.world.app().screenHeight = std::max(1, m.height);
  // Text entry while a field has the keyboard, game keys otherwise.
  const bool typing = m.ui->editing();
  // SDL is told only when the state changes, as this runs once per pump.
  if (typing != static_cast<bool>(SDL_IsTextInputActive()))
    typing ? SDL_StartTextInput() : SDL_StopTextInput();
  m.devices->setTyping(typing);
  // Closing the window becomes a quit request to the world, which the loops in run and runBench
  // watch.
  if (m.closed) m.world.quit();
}

void Frontend::windowEvent(int what) {
  Impl& m = *impl_;
  // The games' own rules for leaving and coming back (pause panels, timers) hear of it as on a
  // phone: focus for the window's keyboard focus, pause for being minimised.
  switch (what) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      engine::log("frontend: focus lost");
      m.world.setFocused(false);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      engine::log("frontend: focus back");
      m.world.setFocused(true);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      // The flag lets one pause and one resume through per minimising. Without it, the shown or
      // maximised events of an ordinary window would send a resume that no pause came before.
      if (!m.minimized) {
        engine::log("frontend: minimised, the app pauses");
        m.world.setPaused(true);
      }
      m.minimized = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      if (m.minimized) {
        engine::log("frontend: shown again, the app resumes");
        m.world.setPaused(false);
      }
      m.minimized = false;
      break;
    default:
      break;
  }
}

void Frontend::toggleFullscreen() {
  Impl& m = *impl_;
  const bool full = (SDL_GetWindowFlags(m.window) & SDL_WINDOW_FULLSCREEN) != 0;
  // The window itself is moved over the display (and back), as at opening: a bare X server has no
  // window manager to do it for the full-screen request.
  if (!full) {
    // Recorded before the window is moved over the display; afterwards the old place would be
    // lost.
    SDL_GetWindowPosition(m.window, &m.windowed.x, &m.windowed.y);
    SDL_GetWindowSize(m.window, &m.windowed.w, &m.windowed.h);
    const SDL_Rect display = displayBounds(m.window);
    SDL_SetWindowPosition(m.window, display.x, display.y);
    SDL_SetWindowSize(m.window, display.w, display.h);
  }
  if (SDL_SetWindowFullscreen(m.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    // A failed attempt to leave full screen changes nothing more. A failed attempt to enter goes
    // on, because the window already covers the display and has to be put back.
    m.toasts.add(std::string("Full screen is not available: ") + SDL_GetError(), m.now());
    if (full) return;
  }
  // True when leaving, and also when entering did not take effect.
  if (full || !fullscreen()) {
    SDL_SetWindowSize(m.window, m.windowed.w, m.windowed.h);
    SDL_SetWindowPosition(m.window, m.windowed.x, m.windowed.y);
  }
  engine::log(fullscreen() ? "frontend: full screen" : "frontend: windowed");
}

// The desktop full-screen flag contains this bit, so the test covers both kinds.
bool Frontend::fullscreen() const { return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) != 0; }

std::vector<std::string> Frontend::toastsShown() const { return impl_->toasts.shown(impl_->now()); }

// The map as drawn in the latest frame; empty if that frame drew none.
std::optional<DrawnMinimap> Frontend::drawnMinimap() const { return impl_->drawnMinimap; }

// Passes the app's notices on as toasts and its copied text to the system clipboard.
void Frontend::tellPlayer() {
  Impl& m = *impl_;
  engine::AppServices& app = m.world.app();
  for (std::string& notice : app.takeNotices()) m.toasts.add(std::move(notice), m.now());
  // Comparing counts rather than texts means that copying the same text twice still reaches the
  // clipboard, for instance after another program has changed it.
  if (app.clipboardCopies() != m.clipboardCopies) {
    m.clipboardCopies = app.clipboardCopies();
    if (SDL_SetClipboardText(app.clipboard().c_str()) != 0)
      engine::logWarning(std::string("frontend: the clipboard refused the text: ") + SDL_GetError());
  }
}

// Draws one picture into the back buffer without swapping, so the callers can read it first. The
// scene comes first because its camera places the world-space interface, which is drawn with the
// view-projection of this same frame.
void Frontend::drawFrame() {
  Impl& m = *impl_;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  // Forgets last frame's map so the first minimap image painted reads the racers anew.
  m.minimapRead = false;
  m.drawnMinimap.reset();
  m.stats = m.scene->draw(m.world, m.width, m.height);
  m.ui->draw(m.world, *ImGui::GetBackgroundDrawList(), m.scene->viewProjection());
  if (m.overlay) {
    ImGui::SetNextWindowPos(ImVec2(10, 10));
    ImGui::SetNextWindowBgAlpha(0.6f);
    ImGui::Begin("Frame time", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                     ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoFocusOnAppearing |
                     ImGuiWindowFlags_NoNav);
    ImGui::Text("%.0f fps", m.fps);
    // The world time is this frame's, while the draw time and the frame rate are from the frame
    // before, since present works those out after drawing.
    ImGui::Text("world %.2f ms, draw %.2f ms", profile_.world * 1000, profile_.draw * 1000);
    ImGui::Text("%d draws, %d triangles, %d points", m.stats.drawCalls, m.stats.triangles, m.stats.points);
    ImGui::Text("scene %s", m.world.activeScene().name().c_str());
    ImGui::End();
  }
  // The foreground list lies above the interface and the overlay, so toasts are not hidden by
  // them.
  m.toasts.draw(*ImGui::GetForegroundDrawList(), m.fonts, static_cast<float>(m.width),
                static_cast<float>(m.height), m.now());
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void Frontend::finishFrame() {
  Impl& m = *impl_;
  // The picture is read before the swap, because the back buffer's contents are undefined
  // afterwards. The toast is added once the frame is drawn, so it shows from the next frame and is
  // not in the saved picture.
  if (m.screenshotKey) {
    m.screenshotKey = false;
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    const std::filesystem::path file =
        m.world.files().dataDir() / "screenshots" / (std::string("tridrive-") + stamp + ".png");
    const std::string problem = writePng(file, readFramebuffer(m.width, m.height));
    const std::string said =
        problem.empty() ? "Screenshot saved to " + file.string() : "Screenshot not saved: " + problem;
    engine::log(said);
    // On screen too: the file is where a player would not look.
    m.toasts.add(said, m.now());
  }
  SDL_GL_SwapWindow(m.window);
}

// Ends a frame whose world step is already done. frameStart must have been set before that step,
// because the time from there to here is counted as the world's.
void Frontend::present() {
  Impl& m = *impl_;
  const auto start = Clock::now();
  profile_.world = seconds(start - m.frameStart);
  // Before the key checks and the drawing, so both use the current window size.
  pumpEvents();
  // The window's own keys come through the input model, so scripts press them too.
  const engine::Input& input = m.world.input();
  if (input.getKeyDown(engine::KeyCode::F1)) m.world.loadScene(core::scene_names::Launcher);
  if (input.getKeyDown(engine::KeyCode::F3)) m.overlay = !m.overlay;
  if (input.getKeyDown(engine::KeyCode::F12)) m.screenshotKey = true;
  const bool alt = input.getKey(engine::KeyCode::LeftAlt) || input.getKey(engine::KeyCode::RightAlt);
  if (input.getKeyDown(engine::KeyCode::F11) || (alt && input.getKeyDown(engine::KeyCode::Return)))
    toggleFullscreen();
  tellPlayer();
  const float w = static_cast<float>(m.width);
  const float h = static_cast<float>(m.height);
  // This frame's scene is not drawn yet, so the interface is laid out for input with the camera
  // the player last saw.
  const glm::mat4 viewProjection = m.scene->viewProjection();
  m.ui->update(m.world, w, h,
               [&](const engine::Canvas& canvas) { return placeCanvas(canvas, viewProjection, w, h); });
  m.sound->update(m.world);
  drawFrame();
  finishFrame();
  const auto end = Clock::now();
  // Includes the swap, so with vertical sync on the wait for the display counts as drawing.
  profile_.draw = seconds(end - start);
  const double frame = seconds(end - m.frameStart);
  // A moving average that takes a tenth of each new value: from 0 at a steady 60 it reads 6, then
  // 11.4, and closes in on 60 within a second or so.
  if (frame > 0) m.fps = m.fps * 0.9 + 0.1 / frame;
  // For callers that step the world themselves; run and runBench switch pacing off.
  if (!m.options.fast && m.pacing) {
    // Scripted frames keep to real time: one fixed frame time each.
    m.nextFrame +=
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(m.world.frameTime()));
    // Deadlines are added up from one another, not from the time of waking, so a late wake-up does
    // not build up into drift.
    if (m.nextFrame > Clock::now()) {
      std::this_thread::sleep_until(m.nextFrame);
    } else {
      // Already late: the schedule starts again from now, otherwise the following frames would
      // rush to make up the lost time.
      m.nextFrame = Clock::now();
    }
  }
  // Set after the sleep, so waiting is counted neither as world time nor in the frame rate.
  m.frameStart = Clock::now();
}

// The part of the element left visible by its clip, or nothing if the interface has no element for
// the object.
std::optional<PixelRect> Frontend::drawnRect(const engine::GameObject& object) const {
  if (const UiElement* e = impl_->ui->elementOf(object)) return e->rect.intersect(e->clip);
  return std::nullopt;
}

SyntheticInput& Frontend::syntheticInput() { return *impl_->synthetic; }

// Draws a frame of its own without stepping the world or the interface, and returns an empty
// string if the file was written.
std::string Frontend::saveScreenshot(const std::filesystem::path& file) {
  Impl& m = *impl_;
  drawFrame();
  const std::string problem = writePng(file, readFramebuffer(m.width, m.height));
  SDL_GL_SwapWindow(m.window);
  return problem;
}

// The player's loop: returns 0 after a quit, or 1 if the launcher cannot be loaded.
int Frontend::run() {
  Impl& m = *impl_;
  m.pacing = false;  // vertical sync paces the frames
  if (!m.world.loadSceneNow(core::scene_names::Launcher)) return 1;
  auto last = Clock::now();
  while (!m.world.quitRequested()) {
    // Minimised, the app is in the background: no frames, as on a phone, until it shows again
    // (its games charge the time away when it comes back).
    if (m.minimized) {
      // With a null event SDL leaves what it finds in the queue, so pumpEvents still gets it. The
      // 100 ms limit keeps the idle loop from spinning.
      SDL_WaitEventTimeout(nullptr, 100);
      pumpEvents();
      // Moves the mark along so the time spent minimised is not handed to the world as one long
      // frame.
      last = Clock::now();
      continue;
    }
    // A gap of 200 ms reaches the world as 67 ms: after a hitch the game runs slow for a moment
    // instead of jumping ahead.
    const auto now = Clock::now();
    // Real frame times, kept within what the physics step can follow.
    m.world.setFrameTime(static_cast<float>(std::clamp(seconds(now - last), 1.0 / 240, 1.0 / 15)));
    last = now;
    m.frameStart = now;
    m.world.runFrame();
    present();
    // The games' target frame rate holds the frame; without one (or where vertical sync does not
    // hold it, on a virtual display) 144 frames a second do.
    const int target = m.world.app().targetFrameRate;
    // A target of 30 gives 33.3 ms and no target 6.9 ms. Targets above 1000 are cut to that.
    const double least = target > 0 ? 1.0 / std::min(target, 1000) : 1.0 / 144;
    const auto minimum = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(least));
    // Measured from the start of the frame, so the work already done counts toward it and a slow
    // frame does not sleep.
    if (Clock::now() - now < minimum) std::this_thread::sleep_until(now + minimum);
  }
  return 0;
}

// Returns 0 when the scene has been asked for, 2 for a name the registry does not know and 1 when
// something fails to load. The launcher is loaded first whatever the scene, since the last branch
// needs its object to open a race.
int Frontend::openBenchScene(const std::string& scene, std::ostream& out) {
  Impl& m = *impl_;
  if (!m.world.sceneRegistry().has(scene)) {
    out << fmt::format("Bench: no scene \"{}\" (tridrive --list-scenes lists them)\n", scene);
    return 2;
  }
  if (!m.world.loadSceneNow(core::scene_names::Launcher)) return 1;
  if (scenes::career::isCareerRunScene(scene)) {
    // A returning player's first-run record with the level open; the level races five opponents.
    if (!scenes::career::prepareCareerRace(m.world, scene)) return 1;
    m.world.loadScene(scene);
  } else if (scene == core::scene_names::MissionsPlay) {
    scenes::missions::prepareMissionRun(m.world.prefs(), 1);
    m.world.loadScene(scene);
  } else if (auto* launcher = m.world.findObjectOfType<scenes::Launcher>()) {
    launcher->Open(scene);  // the space game's races open as the launcher opens them
  } else {
    return 1;
  }
  return 0;
}

// Measures `frames` frames of one scene driven by the autopilot and writes a summary. Pacing and
// vertical sync are turned off, since either would make the result the display's rate instead of
// the machine's.
int Frontend::runBench(int frames, std::ostream& out, const std::string& sceneName) {
  Impl& m = *impl_;
  m.pacing = false;
  SDL_GL_SetSwapInterval(0);
  const std::string scene = sceneName.empty() ? std::string(core::scene_names::Planets.front()) : sceneName;
  if (const int status = openBenchScene(scene, out); status != 0) return status;
  scenes::setAutopilot(m.world, true);
  // Past the intros and countdowns, so the frames measured are racing ones.
  m.world.setFrameTime(1.0f / 60.0f);
  m.world.runSeconds(12);
  // Checked after the warm-up rather than after opening, so a scene that was refused or has
  // already been left is reported instead of measured.
  if (m.world.activeScene().name() != scene) {
    out << fmt::format("Bench: {} did not open (the scene is {})\n", scene, m.world.activeScene().name());
    return 1;
  }
  double worldTime = 0;
  double drawTime = 0;
  long long drawCalls = 0;
  long long triangles = 0;
  const auto start = Clock::now();
  int drawn = 0;
  // Closing the window ends the run early; the averages then cover the frames drawn so far and the
  // return value is 1.
  for (; drawn < frames && !m.world.quitRequested(); ++drawn) {
    const auto t0 = Clock::now();
    m.world.runFrame();
    const auto t1 = Clock::now();
    // present would otherwise measure from the end of the previous frame. Its own world time is
    // now close to zero, and the bench relies on t0 to t2 instead.
    m.frameStart = t1;
    present();
    // Waits until the graphics card is done, so its work counts in this frame's draw time and does
    // not spill into the next.
    glFinish();
    const auto t2 = Clock::now();
    worldTime += seconds(t1 - t0);
    drawTime += seconds(t2 - t1);
    drawCalls += m.stats.drawCalls;
    triangles += m.stats.triangles;
  }
  const double total = seconds(Clock::now() - start);
  // No frames drawn, after an early quit or a request for zero, gives 0 instead of a division by
  // zero.
  const auto perFrame = [drawn](long long sum) { return drawn ? static_cast<double>(sum) / drawn : 0.0; };
  // The two shares are parts of the whole loop's time, so 8 ms of drawing in a 10 ms frame prints
  // as 80 %; the loop's own small cost can leave their sum just under 100.
  out << fmt::format(
      "Bench: {} frames of {} at {}x{} ({}): {:.1f} fps, {:.2f} ms a frame; draw {:.0f} % "
      "({:.2f} ms), world {:.0f} % ({:.2f} ms); {:.0f} draws, {:.0f} triangles a frame\n",
      drawn, scene, m.width, m.height, reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
      total > 0 ? drawn / total : 0.0, drawn ? total * 1000 / drawn : 0.0,
      total > 0 ? 100 * drawTime / total : 0.0, drawn ? drawTime * 1000 / drawn : 0.0,
      total > 0 ? 100 * worldTime / total : 0.0, drawn ? worldTime * 1000 / drawn : 0.0, perFrame(drawCalls),
      perFrame(triangles));
  return drawn == frames ? 0 : 1;
}

}  // namespace frontend
