#pragma once
// The free-coin lock's countdown, on the persistent "SOUND" object. "FREECOIN_ENABLE_TIME" holds
// the seconds until the offer opens again; a countdown lowers it once a second while the app
// runs, and the wall-clock time the app spent paused or closed is charged against it on return.
//
// One countdown runs at a time (a new lock restarts it); a lock found at start counts down; a
// clock set back charges nothing; an unreadable "EXIT_TIME" means no time away.

#include "engine/component.hpp"

namespace missions {

/// State shared by every Counter of the app run.
struct CounterState {
  /// The lock as last taken from PrefStore at start-up or at a return to the app.
  float timeLeft_Tap10X = 0;
};

class Counter : public engine::Component {
 public:
  static constexpr float kLockSeconds = 300;

  void onStart() override;
  void onFrame() override;
  void onAppPause(bool paused) override;
  void onAppQuit() override;
  void registerOperations(engine::Operations& ops) override;

  /// Locks the offer for 300 s and (re)starts the countdown.
  void FreeCoin_Disable();

  float timeLeft_Tap10X() const;

 private:
  /// Not the copy a later scene brought (which is destroyed with its object).
  bool live() const;
  void leaving();
  void startCountdown();
  engine::Sequence countdown();
};

}  // namespace missions
