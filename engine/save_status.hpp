#pragma once
// Whether the app's save files (the career's "data.json" and any other whole-file record kept
// through Files) are being stored. Their owners report the outcome of every save; a run whose
// last save of a file failed has lost that state, so scripts and the demo fail at their end, as
// they do for preference writes that never reached the store.
//
// It also holds the files that are read-only for the run: a save of one is refused (and counts
// as a failed save) rather than written, for a record whose owner could not tell whether the file
// on disk is still the player's (see the career menu's first-run check).

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class SaveStatus {
 public:
  /// A save of the file `name` reached the disk: any failure of it is over.
  void saved(std::string_view name);
  /// A save of `name` failed or was refused; `reason` says why (the owner logs it).
  void failed(std::string_view name, std::string reason);

  /// True while the latest save of some file failed.
  bool failing() const { return !failures_.empty(); }
  /// "data.json: <reason>" for each file whose latest save failed, "; "-separated.
  std::string failure() const;
  /// Why the latest save of `name` failed, or nullptr while its saves work.
  const std::string* failureOf(std::string_view name) const;
  /// Saves that failed since the run started (a later save that works does not undo the count).
  int failedSaves() const { return failedSaves_; }

  /// Called with "<name>: <reason>" at every failed save. Returns an id for removeListener.
  int addFailureListener(std::function<void(const std::string&)> listener);
  void removeFailureListener(int id);

  /// Makes `name` read-only for the rest of the run; `reason` is what a refused save says.
  void holdReadOnly(std::string_view name, std::string reason);
  /// Why `name` is read-only, or nullptr when it may be written.
  const std::string* readOnlyReason(std::string_view name) const;

 private:
  std::map<std::string, std::string, std::less<>> failures_;
  std::map<std::string, std::string, std::less<>> readOnly_;
  int failedSaves_ = 0;
  std::vector<std::pair<int, std::function<void(const std::string&)>>> listeners_;
  int nextListenerId_ = 1;
};

/// Empty when no save file's latest save failed, else a sentence for the player ("the save
/// files were not saved: ..."); apps print it and exit non-zero.
std::string unsavedFilesProblem(const SaveStatus& saves);

}  // namespace engine
