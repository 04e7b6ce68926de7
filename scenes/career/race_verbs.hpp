#pragma once
// Scenario verbs of the career race:
//   career record default    writes the career's first-run record to "data.json" (what the
//                            career menu's first start writes), so a race can start from it
//   race state NAME          condition: the racing kit's race state (StartingGrid, Racing, Paused,
//                            Complete, KnockedOut, Replay)
//   race rank N              condition: the player's rank
//   race unlocked N          condition: level N (1 to 15) is unlocked in "data.json" on disk
//   race locked N            condition: it is locked
//   print race               prints the race's state, the player's rank, lap and time left

namespace engine::scenario {
class Driver;
}

namespace scenes::career {

void addCareerRaceVerbs(engine::scenario::Driver& driver);

}  // namespace scenes::career
