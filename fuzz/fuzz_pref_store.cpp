// The PrefStore opener on an arbitrary file: whatever the bytes, opening must not crash, must give
// a usable store (persistent or in memory), and a write then a commit must read back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log.hpp"
#include "engine/pref_store.hpp"

namespace fs = std::filesystem;

namespace {

// In memory where the system has a tmpfs: every input commits, and a disk's sync would make the
// fuzzer a hundred times slower.
struct ScratchDir {
  fs::path path;
  ScratchDir() {
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "tridrive-fuzz-prefs-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    path = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

const fs::path& scratchDir() {
  static const ScratchDir dir;
  return dir.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& dir = scratchDir();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
  const fs::path file = dir / "prefs.sqlite";
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  engine::Log log;
  {
    engine::PrefStore store(file, log);
    // Reads of every type on whatever the file held.
    (void)store.getInt("Coins");
    (void)store.getFloat("Coins");
    (void)store.getString("PlayerName");
    store.setInt("Fuzz", 7);
    store.setString("FuzzText", "seven");
    store.commit();
    if (store.getInt("Fuzz") != 7 || store.getString("FuzzText") != "seven") __builtin_trap();
  }
  // What was committed is there on the next open.
  engine::PrefStore reopened(file, log);
  if (reopened.persistent() && reopened.getInt("Fuzz") != 7) __builtin_trap();
  return 0;
}
