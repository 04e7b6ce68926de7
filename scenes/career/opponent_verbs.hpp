#pragma once
// Scenario verbs about the career race's opponents (N counts from 1 in spawning order):
//   opponent N wall          puts a wall across the track 8 m ahead of opponent N
//   opponent walls off       takes those walls away
//   opponent N reversing     condition: its driver is backing off
//   opponent N respawns K    condition: it has been put back on the track K times
//   opponents finished K     condition: K opponents have crossed the finish line
//   results timed K          condition: K rows of the results table show a race time
//   print opponents          each opponent's name, finish, time, reverses and respawns

namespace engine::scenario {
class Driver;
}

namespace scenes::career {

void addOpponentVerbs(engine::scenario::Driver& driver);

}  // namespace scenes::career
