#pragma once
// Scenario verbs for the missions game's time away:
//   app pause | app resume     the app goes to the background / comes back (onAppPause)
//   clock advance S            the wall clock moves S seconds (negative sets it back); the
//                              first use freezes it, so time away is exact

namespace engine::scenario {
class Driver;
}

namespace scenes::missions {

void addMissionsVerbs(engine::scenario::Driver& driver);

}  // namespace scenes::missions
