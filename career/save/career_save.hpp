#pragma once
// The career save file "data.json" in the app's data directory, and the rules by which each of the
// record's three holders reads and writes it. Every holder owns its own `GameData` copy and reads
// the file itself; there is no merging, the last writer wins.
//
//   Holder               Read                                          Write
//   CarGameManager       missing file: logs "Unable to read the save   after every change in the menu
//   (career menu)        data, file does not exist", takes a new       or the paint shop
//                        empty record; damaged file: logs the reason,
//                        keeps the copy it had
//   RaceUI (race)        as CarGameManager                             at race completion, next level,
//                                                                      sound/music toggles; re-reads
//                                                                      the file after each save
//   CareerSoundManager   starts from a new empty record, then takes    never (asserts)
//   (persistent)         the file's record; missing file: no log;
//                        damaged file: logs the reason, stays empty
//
// A damaged file is left in place (the next save replaces it) and, the first time one is met, is
// copied to "data.json.bad" so that a later save cannot destroy the only evidence of what went
// wrong. An existing "data.json.bad" is never overwritten. Saves go through the engine's atomic
// write: a crash during a save leaves the previous file whole.

#include <filesystem>
#include <string_view>

#include "career/save/game_data.hpp"

namespace engine {
class Files;
}

namespace career {

enum class SaveHolder { CarGameManager, RaceUI, CareerSoundManager };

enum class ReadOutcome {
  Loaded,   // the holder's copy is the file's record
  Missing,  // no file: the copy is a new empty record
  Damaged,  // unreadable or not a career record: the copy is as the holder's rule says
};

class CareerSave {
 public:
  static constexpr std::string_view kFileName = "data.json";
  static constexpr std::string_view kDamagedCopyName = "data.json.bad";

  /// `files` is the world's data directory and outlives this object.
  CareerSave(const engine::Files& files, SaveHolder holder) : files_(files), holder_(holder) {}

  SaveHolder holder() const { return holder_; }
  /// Where the file lives (the menu logs it at start).
  std::filesystem::path path() const;
  bool exists() const;

  /// Replaces `data` with the file's record following the holder's rule above.
  ReadOutcome ReadJsonData(GameData& data) const;

  /// Writes `data` whole over the file. False, with the reason logged and the previous file
  /// untouched, when it cannot be written. For RaceUI a successful save is followed by a read.
  bool SaveJsonData(GameData& data) const;

  /// First-run step: deletes a stale file left from an earlier install, logging "Delete File".
  /// Returns false only when a file was there and could not be removed.
  bool deleteStaleFile() const;

 private:
  void keepDamagedCopy() const;

  const engine::Files& files_;
  SaveHolder holder_;
};

}  // namespace career
