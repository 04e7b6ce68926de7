/*
 * Keeps the latest failure reason for each file name, and separately the reasons for files held
 * read-only. The two maps are independent: holding a file read-only does not make failing() true
 * until its owner reports the refused save through failed().
 */
#include "engine/save_status.hpp"

namespace engine {

void SaveStatus::saved(std::string_view name) {
  if (const auto it = failures_.find(name); it != failures_.end()) failures_.erase(it);
}

void SaveStatus::failed(std::string_view name, std::string reason) {
  ++failedSaves_;
  // Built before `reason` is moved into the map on the next line.
  std::string line = std::string(name) + ": " + reason;
  failures_.insert_or_assign(std::string(name), std::move(reason));
  // A copy: a listener may remove itself.
  const auto listeners = listeners_;
  for (const auto& [id, listener] : listeners) listener(line);
}

std::string SaveStatus::failure() const {
  std::string text;
  for (const auto& [name, reason] : failures_) {
    if (!text.empty()) text += "; ";
    text.append(name).append(": ").append(reason);
  }
  return text;
}

const std::string* SaveStatus::failureOf(std::string_view name) const {
  const auto it = failures_.find(name);
  return it == failures_.end() ? nullptr : &it->second;
}

int SaveStatus::addFailureListener(std::function<void(const std::string&)> listener) {
  // Ids count up and are not reused, so removing an id twice cannot drop a later listener.
  listeners_.emplace_back(nextListenerId_, std::move(listener));
  return nextListenerId_++;
}

void SaveStatus::removeFailureListener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void SaveStatus::holdReadOnly(std::string_view name, std::string reason) {
  readOnly_.insert_or_assign(std::string(name), std::move(reason));
}

const std::string* SaveStatus::readOnlyReason(std::string_view name) const {
  const auto it = readOnly_.find(name);
  return it == readOnly_.end() ? nullptr : &it->second;
}

std::string unsavedFilesProblem(const SaveStatus& saves) {
  // An empty string means no problem; callers test for that rather than calling failing()
  // themselves.
  if (!saves.failing()) return {};
  return "the save files were not saved: " + saves.failure();
}

}  // namespace engine
