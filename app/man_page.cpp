#include "app/man_page.hpp"

#include <CLI/CLI.hpp>
#include <cctype>
#include <sstream>
#include <vector>

#include "career/save/coin_cipher.hpp"

namespace app {

namespace {

// What --help cannot say: how the game is played, where it keeps its files, what it reads from
// the environment and what its exit status means.
constexpr const char* kDescriptionText[] = {
    "With a display, tridrive opens a window on the launcher, which lists each game: the space race "
    "with its hangar, the car career with its paint shop, and the driving missions. Arrows or WASD "
    "drive, Space brakes, Escape or Backspace goes back, F1 returns to the launcher, F3 shows frame "
    "times and F12 saves a screenshot. A game controller works too.",
    "Without a display (or with --headless) it plays the demo: a hover race flown by the autopilot, "
    "in a throwaway data directory unless one is given. A scenario script (--script) drives the game "
    "one command a line, headless unless --window asks for the window.",
};

constexpr const char* kFilesText =
    "The data directory holds the preferences (prefs.sqlite), the career save (data.json), the "
    "settings (settings.ini, one \"name = value\" a line) and screenshots/. It is --data-dir, else "
    "$TRIDRIVE_DATA_DIR, else $XDG_DATA_HOME/tridrive, else ~/.local/share/tridrive.";

// A name and what it means: an environment variable, an exit status.
struct Entry {
  std::string name;
  std::string text;
};

std::vector<Entry> environment() {
  return {
      {"TRIDRIVE_DATA_DIR", "The data directory, unless --data-dir names one."},
      {"XDG_DATA_HOME",
       "Holds the data directory (tridrive/) when neither --data-dir nor TRIDRIVE_DATA_DIR names "
       "one; unset, it is ~/.local/share."},
      {std::string(career::kCoinKeyEnvironment),
       "The 32-byte key the car career's coin balance is sealed with (also the setting " +
           std::string(career::kCoinKeySetting) + " in settings.ini)."},
      {"DISPLAY, WAYLAND_DISPLAY", "When either is set, the game opens its window by default."},
  };
}

std::vector<Entry> exitStatus() {
  return {
      {"0", "The run finished."},
      {"1",
       "A failed run: an unmet expectation of a script, an unfinished demo, a window that could "
       "not open, or preferences that could not be stored."},
      {"2", "Bad options, a script that does not parse, or an unusable data directory or setting."},
  };
}

// Each option shown by --help (a hidden one has no group), with the same words.
void writeOptions(std::ostringstream& out, const CLI::App& app) {
  const CLI::Formatter formatter;
  for (const CLI::Option* option : app.get_options()) {
    if (option->get_group().empty()) continue;
    out << ".TP\n\\fB" << roffEscape(formatter.make_option_name(option, false)) << "\\fR"
        << roffEscape(formatter.make_option_opts(option)) << "\n"
        << roffEscape(option->get_description()) << "\n";
  }
}

void writeEntries(std::ostringstream& out, const std::vector<Entry>& entries) {
  for (const Entry& entry : entries)
    out << ".TP\n\\fB" << roffEscape(entry.name) << "\\fR\n" << roffEscape(entry.text) << "\n";
}

// "Tridrive: three driving games." names the game before its summary; the NAME line wants the
// summary alone, without the full stop.
std::string summary(const std::string& description) {
  const auto colon = description.find(": ");
  std::string text = colon == std::string::npos ? description : description.substr(colon + 2);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

std::string roffEscape(std::string_view text) {
  std::string out;
  bool lineStart = true;
  for (const char c : text) {
    // A line starting with a dot or an apostrophe would be read as a request.
    if (lineStart && (c == '.' || c == '\'')) out += "\\&";
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
    lineStart = c == '\n';
  }
  return out;
}

std::string manPage(const CLI::App& app, std::string_view version) {
  const std::string& name = app.get_name();
  // Option groups are nameless subcommands to CLI11; only the named ones are commands.
  const std::vector<const CLI::App*> commands =
      app.get_subcommands([](const CLI::App* command) { return !command->get_name().empty(); });
  std::ostringstream out;
  std::string title = name;
  for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  out << ".TH " << roffEscape(title) << " 6 \"\" \"" << roffEscape(name) << " " << roffEscape(version)
      << "\" \"Games\"\n";
  out << ".SH NAME\n" << roffEscape(name) << " \\- " << roffEscape(summary(app.get_description())) << "\n";
  out << ".SH SYNOPSIS\n.B " << roffEscape(name) << "\n[\\fIOPTIONS\\fR]\n";
  for (const CLI::App* command : commands)
    out << ".br\n.B " << roffEscape(name) << " " << roffEscape(command->get_name())
        << "\n[\\fIOPTIONS\\fR]\n";
  out << ".SH DESCRIPTION\n";
  for (const char* paragraph : kDescriptionText) out << ".PP\n" << roffEscape(paragraph) << "\n";
  out << ".SH OPTIONS\n";
  writeOptions(out, app);
  if (!commands.empty()) out << ".SH COMMANDS\n";
  for (const CLI::App* command : commands) {
    out << ".SS " << roffEscape(command->get_name()) << "\n"
        << roffEscape(command->get_description()) << "\n";
    writeOptions(out, *command);
  }
  out << ".SH FILES\n" << roffEscape(kFilesText) << "\n";
  out << ".SH ENVIRONMENT\n";
  writeEntries(out, environment());
  out << ".SH EXIT STATUS\n";
  writeEntries(out, exitStatus());
  return out.str();
}

}  // namespace app
