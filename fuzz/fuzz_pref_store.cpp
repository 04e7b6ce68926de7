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

const fs::path& scratchDir() {
  static const fs::path dir = [] {
    std::string pattern = (fs::temp_directory_path() / "tridrive-fuzz-prefs-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return fs::path(pattern);
  }();
  return dir;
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
