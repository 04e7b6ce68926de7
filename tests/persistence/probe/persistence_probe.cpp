// The career save as the fault tests drive it, one holder operation per run:
//   persistence_probe save DIR MARK   the menu reads the file (defaults when there is none), marks
//                                     its record with MARK and saves; exit 0 saved, 3 refused or
//                                     failed (the reason is logged on stderr), 4 when the holder's
//                                     copy did not keep the change after a failed save
//   persistence_probe read DIR        prints "mark N", "damaged" or "missing"
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "career/save/career_defaults.hpp"
#include "career/save/career_save.hpp"
#include "engine/files.hpp"
#include "engine/log.hpp"

namespace {

constexpr std::string_view kKey = "0123456789ABCDEF0123456789abcdef";

int save(const engine::Files& files, int mark) {
  const career::CareerSave menu(files, career::SaveHolder::CarGameManager);
  career::GameData data = career::defaultGameData({0.5f, 0.5f, 0.5f, 1.0f}, kKey, 1766472300);
  (void)menu.ReadJsonData(data);
  if (data.spec.empty()) data = career::defaultGameData({0.5f, 0.5f, 0.5f, 1.0f}, kKey, 1766472300);
  data.levels.LastPlayedMap = mark;
  // A record of a few hundred kilobytes, so a write takes several calls on a slow disk.
  data.spec[0].carName = "mark " + std::to_string(mark) + std::string(200000, '.');
  if (menu.SaveJsonData(data)) {
    std::puts("saved");
    return 0;
  }
  std::puts("not saved");
  return data.levels.LastPlayedMap == mark ? 3 : 4;
}

int read(const engine::Files& files) {
  const career::CareerSave sound(files, career::SaveHolder::CareerSoundManager);
  career::GameData data;
  switch (sound.ReadJsonData(data)) {
    case career::ReadOutcome::Loaded:
      std::printf("mark %d\n", data.levels.LastPlayedMap);
      break;
    case career::ReadOutcome::Missing:
      std::puts("missing");
      break;
    case career::ReadOutcome::Damaged:
      std::puts("damaged");
      break;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view command = argc > 2 ? argv[1] : "";
  if (command == "save" && argc == 4) return save(engine::Files(argv[2]), std::atoi(argv[3]));
  if (command == "read" && argc == 3) return read(engine::Files(argv[2]));
  std::fprintf(stderr, "usage: persistence_probe save DIR MARK | read DIR\n");
  return 2;
}
