/*
 * Imitates Java calls inside the process by logging them and working out plausible results.
 * Creating an object, reading a static and calling a method all append to the log first, then
 * throw if failure is switched on, and only then touch the table of live objects or ask resultOf
 * for a value. AndroidJavaObject wraps one counted reference and gives it back through dispose. It
 * keeps a plain pointer to the bridge, which must outlive it.
 */
#include "engine/app/android_bridge.hpp"

#include <fmt/format.h>

#include <utility>

#include "engine/assert.hpp"
#include "engine/log.hpp"

namespace engine {

namespace {
// Android constants read through getStatic, with their values on a device.
JavaValue knownStatic(std::string_view field) {
  if (field == "ACTION_SEND") return std::string("android.intent.action.SEND");
  if (field == "ACTION_VIEW") return std::string("android.intent.action.VIEW");
  if (field == "EXTRA_TEXT") return std::string("android.intent.extra.TEXT");
  if (field == "EXTRA_SUBJECT") return std::string("android.intent.extra.SUBJECT");
  if (field == "EXTRA_TITLE") return std::string("android.intent.extra.TITLE");
  if (field == "FLAG_ACTIVITY_NEW_TASK") return 268435456;
  return {};
}

// Intent set-up methods return the intent itself, so calls can be chained.
bool returnsSelf(std::string_view method) {
  for (std::string_view m : {"setAction", "setType", "putExtra", "addCategory", "setFlags", "addFlags",
                             "setData", "setPackage", "setClassName"})
    if (method == m) return true;
  return false;
}
}  // namespace

AndroidBridge::AndroidBridge() = default;

void AndroidBridge::failIfSet(std::string_view what) const {
  if (failing_) throw AndroidJavaException(fmt::format("Android bridge failure in {}", what));
}

// Ids count up from 1, so 0 stays free to mean null. The new object starts with one reference,
// which its holder must release through dispose.
JavaRef AndroidBridge::newRef(std::string className) {
  const int id = nextId_++;
  live_[id] = Live{className, 1};
  return JavaRef{id, std::move(className)};
}

// The returned handle has the same id, so each holder's dispose takes one off the shared count. An
// intent created and then kept again from setAction has 2 references and leaves live_ at the
// second dispose.
JavaRef AndroidBridge::share(const JavaRef& ref) {
  auto it = live_.find(ref.id);
  if (it == live_.end()) return ref;
  ++it->second.references;
  return ref;
}

std::string AndroidBridge::describe(const JavaValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>)
          return "null";
        else if constexpr (std::is_same_v<V, bool>)
          return v ? "true" : "false";
        else if constexpr (std::is_same_v<V, std::string>)
          return v;
        else if constexpr (std::is_same_v<V, JavaRef>)
          return v.id == 0 ? "null" : fmt::format("{}#{}", v.className, v.id);
        else
          return fmt::format("{}", v);
      },
      value);
}

std::vector<std::string> AndroidBridge::describeAll(const std::vector<JavaValue>& args) const {
  std::vector<std::string> out;
  out.reserve(args.size());
  for (const JavaValue& a : args) out.push_back(describe(a));
  return out;
}

// The order decides: a result set by a test wins over the built-in constants and methods, and a
// member matched by nothing yields null.
JavaValue AndroidBridge::resultOf(std::string_view className, std::string_view member, const JavaRef* self) {
  if (auto it = results_.find(member); it != results_.end()) {
    // A stored reference with id 0 and a class name works as a template that gives a new live id
    // on every read, while one without a name is returned as plain null.
    if (const auto* ref = std::get_if<JavaRef>(&it->second); ref && ref->id == 0 && !ref->className.empty())
      return newRef(ref->className);  // a fresh object of the class the test named
    return it->second;
  }
  if (JavaValue known = knownStatic(member); !std::holds_alternative<std::monostate>(known)) return known;
  if (member == "currentActivity") return newRef("android.app.Activity");
  if (member == "getPackageName") return packageName_ ? packageName_() : std::string();
  if (self && returnsSelf(member)) return share(*self);
  if (member == "fromParts" || member == "parse") return newRef("android.net.Uri");
  if (member == "createChooser") return newRef("android.content.Intent");
  (void)className;
  return {};
}

JavaRef AndroidBridge::create(std::string_view className, const std::vector<JavaValue>& args) {
  // nextId_ is only read here, so the log entry, written before a possible throw, can carry the id
  // that newRef hands out below.
  const JavaRef ref{nextId_, std::string(className)};
  log_.push_back(BridgeCall{BridgeAction::New, ref.id, ref.className, {}, describeAll(args)});
  failIfSet(fmt::format("new {}", className));
  return newRef(std::string(className));
}

JavaValue AndroidBridge::getStatic(std::string_view className, std::string_view field) {
  log_.push_back(BridgeCall{BridgeAction::GetStatic, 0, std::string(className), std::string(field), {}});
  failIfSet(fmt::format("{}.{}", className, field));
  return resultOf(className, field, nullptr);
}

JavaValue AndroidBridge::call(const JavaRef& object, std::string_view method,
                              const std::vector<JavaValue>& args, bool keepResult) {
  log_.push_back(
      BridgeCall{BridgeAction::Call, object.id, object.className, std::string(method), describeAll(args)});
  failIfSet(fmt::format("{}.{}", object.className, method));
  if (!object || !live_.contains(object.id)) {
    logError(
        fmt::format("Android bridge: {} called on a released or null {} object", method, object.className));
    return {};
  }
  // Without this return, a void setAction would add a reference that no wrapper holds, and the
  // intent would stay live.
  if (!keepResult) return {};
  return resultOf(object.className, method, &object);
}

JavaValue AndroidBridge::callStatic(std::string_view className, std::string_view method,
                                    const std::vector<JavaValue>& args, bool keepResult) {
  log_.push_back(BridgeCall{BridgeAction::CallStatic, 0, std::string(className), std::string(method),
                            describeAll(args)});
  failIfSet(fmt::format("{}.{}", className, method));
  if (!keepResult) return {};
  return resultOf(className, method, nullptr);
}

// Does not consult failing_: wrappers call this from their destructor and noexcept move
// assignment, where an exception would end the program.
void AndroidBridge::dispose(const JavaRef& object) {
  if (!object) return;
  log_.push_back(BridgeCall{BridgeAction::Dispose, object.id, object.className, {}, {}});
  auto it = live_.find(object.id);
  if (it != live_.end() && --it->second.references <= 0) live_.erase(it);
}

std::vector<BridgeCall> AndroidBridge::callsOn(int objectId) const {
  std::vector<BridgeCall> out;
  for (const BridgeCall& c : log_)
    if (c.objectId == objectId) out.push_back(c);
  return out;
}

// --- AndroidJavaObject ------------------------------------------------------------------------------

AndroidJavaObject::AndroidJavaObject(AndroidJavaObject&& other) noexcept
    : bridge_(std::exchange(other.bridge_, nullptr)),
      ref_(std::exchange(other.ref_, {})),
      isClass_(other.isClass_) {}

AndroidJavaObject& AndroidJavaObject::operator=(AndroidJavaObject&& other) noexcept {
  // The held object is released before the other's is taken, so self-assignment would lose the
  // very object being kept.
  if (this != &other) {
    dispose();
    bridge_ = std::exchange(other.bridge_, nullptr);
    ref_ = std::exchange(other.ref_, {});
    isClass_ = other.isClass_;
  }
  return *this;
}

AndroidJavaObject::~AndroidJavaObject() { dispose(); }

void AndroidJavaObject::dispose() {
  // Class wrappers own no reference. Clearing the id afterwards makes a second dispose, or the
  // destructor, do nothing, while the class name stays for messages.
  if (bridge_ && ref_ && !isClass_) bridge_->dispose(ref_);
  ref_.id = 0;
}

AndroidBridge& AndroidJavaObject::bridge() const {
  TRIDRIVE_ASSERT(bridge_, "an AndroidJavaObject used without a bridge");
  return *bridge_;
}

// Id 0 with a class name is enough: static operations need only the name, and the destructor has
// nothing to release.
AndroidJavaClass::AndroidJavaClass(AndroidBridge& bridge, std::string_view className) {
  bridge_ = &bridge;
  ref_ = JavaRef{0, std::string(className)};
  isClass_ = true;
}

// Unless a test has set a result for "currentActivity", each call returns a new reference with its
// own id. The temporary class leaves no Dispose entry in the log.
AndroidJavaObject currentActivity(AndroidBridge& bridge) {
  return AndroidJavaClass(bridge, kPlayerActivityClass).getStatic<AndroidJavaObject>("currentActivity");
}

}  // namespace engine
