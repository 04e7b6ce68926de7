#pragma once
// Scenario verbs for the career's save file "data.json" in the data directory:
//   save default                 writes the first-run record (what a first run saves)
//   save set PATH VALUE          changes one field of the file on disk (progress a race would make)
//   expect save PATH VALUE       a field of the file on disk (also as `until save ...`)
//   print save PATH              prints "PATH = VALUE"
// PATH names a field below "gameData" ("levels.levels[1]", "spec[0].carColor.r", "Coins"); a path
// that names no field of the record is a syntax error. "Coins" reads and writes the balance as a
// plain number (the file holds it encrypted).

#include <optional>
#include <string>
#include <vector>

namespace engine::scenario {
class Driver;
}

namespace scenes::career {

/// One step of a save path: a field name, then the list indices after it.
struct SavePathStep {
  std::string field;
  std::vector<std::size_t> indices;
};

/// The steps of a path, or nothing when it is not of the form name[i].name...
std::optional<std::vector<SavePathStep>> parseSavePath(const std::string& path);

void addCareerVerbs(engine::scenario::Driver& driver);

}  // namespace scenes::career
