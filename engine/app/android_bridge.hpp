#pragma once
// A recording stand-in for the Android Java bridge. Java objects are created by class name,
// static fields read and methods called exactly as on a device, but nothing leaves the process:
// every action is appended to a log that tests read back. Known Android constants read their
// real values ("android.intent.action.SEND"); other reads give neutral values or what a test
// set with setResult().
//
//   AndroidJavaObject activity = currentActivity(bridge);
//   AndroidJavaObject intent(bridge, "android.content.Intent");
//   intent.call("setAction", "android.intent.action.SEND");
//   activity.call("startActivity", intent);

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

/// Our Android host class; its static "currentActivity" is the running activity.
inline constexpr std::string_view kPlayerActivityClass = "io.tridrive.engine.PlayerActivity";

class AndroidBridge;
class AndroidJavaObject;

/// Thrown by the bridge while it is set to fail (tests of "any failure is caught").
class AndroidJavaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A bridged Java object: its id in the bridge (0 is null) and class name.
struct JavaRef {
  int id = 0;
  std::string className;
  explicit operator bool() const { return id != 0; }
  bool operator==(const JavaRef&) const = default;
};

using JavaValue = std::variant<std::monostate, bool, int, long long, float, double, std::string, JavaRef>;

enum class BridgeAction { New, GetStatic, Call, CallStatic, Dispose };

/// One action on the bridge.
struct BridgeCall {
  BridgeAction action = BridgeAction::Call;
  /// The object acted on (0 for statics).
  int objectId = 0;
  std::string className;
  /// Method or field name; empty for New and Dispose.
  std::string member;
  /// Arguments as text: strings as they are, numbers in decimal, objects as "Class#id",
  /// null as "null".
  std::vector<std::string> args;
};

class AndroidBridge {
 public:
  AndroidBridge();

  // --- raw operations (the object classes below are the usual way in) -------------------------
  JavaRef create(std::string_view className, const std::vector<JavaValue>& args);
  JavaValue getStatic(std::string_view className, std::string_view field);
  /// With `keepResult` false the result is dropped, so no reference to a returned object is made.
  JavaValue call(const JavaRef& object, std::string_view method, const std::vector<JavaValue>& args,
                 bool keepResult = true);
  JavaValue callStatic(std::string_view className, std::string_view method,
                       const std::vector<JavaValue>& args, bool keepResult = true);
  void dispose(const JavaRef& object);

  // --- reading back ---------------------------------------------------------------------------------
  const std::vector<BridgeCall>& log() const { return log_; }
  /// The actions on one object (its creation, calls and release), in order.
  std::vector<BridgeCall> callsOn(int objectId) const;
  /// Java objects with a reference not yet released (a returned object is one more reference).
  int liveObjects() const { return static_cast<int>(live_.size()); }
  bool isLive(int objectId) const { return live_.contains(objectId); }
  void clearLog() { log_.clear(); }
  /// "Class#id".
  static std::string describe(const JavaValue& value);

  // --- scripting the device side ----------------------------------------------------------------------
  /// What a call of `member` (method or static field, any class) returns from now on.
  void setResult(std::string member, JavaValue value) { results_[std::move(member)] = std::move(value); }
  /// While set, every operation throws AndroidJavaException (after being logged).
  void setFailing(bool failing) { failing_ = failing; }
  /// Where the activity's "getPackageName" reads the package identifier from.
  void setPackageNameSource(std::function<std::string()> source) { packageName_ = std::move(source); }

 private:
  JavaRef newRef(std::string className);
  // One more reference to an object already live (a builder method returning itself).
  JavaRef share(const JavaRef& ref);
  std::vector<std::string> describeAll(const std::vector<JavaValue>& args) const;
  JavaValue resultOf(std::string_view className, std::string_view member, const JavaRef* self);
  void failIfSet(std::string_view what) const;

  std::vector<BridgeCall> log_;
  struct Live {
    std::string className;
    int references = 0;
  };
  std::map<int, Live> live_;
  std::map<std::string, JavaValue, std::less<>> results_;
  int nextId_ = 1;
  bool failing_ = false;
  std::function<std::string()> packageName_;
};

namespace detail {
template <class T>
JavaValue toJava(const T& v);
template <class R>
R fromJava(AndroidBridge& bridge, const JavaValue& v);
}  // namespace detail

/// A Java object held through the bridge. Moves, never copies; released when disposed or
/// destroyed (once).
class AndroidJavaObject {
 public:
  AndroidJavaObject() = default;
  /// `new className(args...)`.
  template <class... A>
  AndroidJavaObject(AndroidBridge& bridge, std::string_view className, const A&... args)
      : bridge_(&bridge), ref_(bridge.create(className, {detail::toJava(args)...})) {}
  AndroidJavaObject(AndroidBridge& bridge, JavaRef ref) : bridge_(&bridge), ref_(std::move(ref)) {}
  AndroidJavaObject(AndroidJavaObject&& other) noexcept;
  AndroidJavaObject& operator=(AndroidJavaObject&& other) noexcept;
  AndroidJavaObject(const AndroidJavaObject&) = delete;
  AndroidJavaObject& operator=(const AndroidJavaObject&) = delete;
  virtual ~AndroidJavaObject();

  /// A void method.
  template <class... A>
  void call(std::string_view method, const A&... args) {
    bridge().call(ref_, method, {detail::toJava(args)...}, false);
  }
  /// A method with a result (std::string, int, bool, float, AndroidJavaObject...).
  template <class R, class... A>
  R callReturning(std::string_view method, const A&... args) {
    return detail::fromJava<R>(bridge(), bridge().call(ref_, method, {detail::toJava(args)...}));
  }
  template <class R>
  R getStatic(std::string_view field) {
    return detail::fromJava<R>(bridge(), bridge().getStatic(ref_.className, field));
  }
  template <class... A>
  void callStatic(std::string_view method, const A&... args) {
    bridge().callStatic(ref_.className, method, {detail::toJava(args)...}, false);
  }
  template <class R, class... A>
  R callStaticReturning(std::string_view method, const A&... args) {
    return detail::fromJava<R>(bridge(),
                               bridge().callStatic(ref_.className, method, {detail::toJava(args)...}));
  }
  /// Releases the Java object now (later calls are a programmer's mistake).
  void dispose();

  const JavaRef& ref() const { return ref_; }
  const std::string& className() const { return ref_.className; }
  explicit operator bool() const { return static_cast<bool>(ref_); }

 protected:
  AndroidBridge& bridge() const;
  AndroidBridge* bridge_ = nullptr;
  JavaRef ref_;
  bool isClass_ = false;
};

/// A Java class for its static fields and methods; creating one records nothing.
class AndroidJavaClass : public AndroidJavaObject {
 public:
  AndroidJavaClass(AndroidBridge& bridge, std::string_view className);
};

/// The running activity: the static "currentActivity" of kPlayerActivityClass.
AndroidJavaObject currentActivity(AndroidBridge& bridge);

namespace detail {
template <class T>
JavaValue toJava(const T& v) {
  if constexpr (std::is_same_v<T, bool>)
    return JavaValue{v};
  else if constexpr (std::is_same_v<T, int>)
    return JavaValue{v};
  else if constexpr (std::is_same_v<T, long long> || std::is_same_v<T, long>)
    return JavaValue{static_cast<long long>(v)};
  else if constexpr (std::is_same_v<T, float>)
    return JavaValue{v};
  else if constexpr (std::is_same_v<T, double>)
    return JavaValue{v};
  else if constexpr (std::is_same_v<T, JavaRef>)
    return JavaValue{v};
  else if constexpr (std::is_same_v<T, std::nullptr_t>)
    return JavaValue{JavaRef{}};
  else if constexpr (std::is_base_of_v<AndroidJavaObject, T>)
    return JavaValue{v.ref()};
  else if constexpr (std::is_same_v<T, JavaValue>)
    return v;
  else
    return JavaValue{std::string(v)};
}
template <class R>
R fromJava(AndroidBridge& bridge, const JavaValue& v) {
  if constexpr (std::is_same_v<R, void>) {
    return;
  } else if constexpr (std::is_same_v<R, AndroidJavaObject>) {
    if (const auto* ref = std::get_if<JavaRef>(&v)) return AndroidJavaObject(bridge, *ref);
    return AndroidJavaObject(bridge, JavaRef{});
  } else if constexpr (std::is_same_v<R, std::string>) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    return std::string();
  } else {
    R out{};
    std::visit(
        [&out](const auto& x) {
          using X = std::decay_t<decltype(x)>;
          if constexpr (std::is_arithmetic_v<X>) out = static_cast<R>(x);
        },
        v);
    return out;
  }
}
}  // namespace detail

}  // namespace engine
