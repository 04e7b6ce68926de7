#include "engine/files.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "engine/log.hpp"
#include "tests/engine/child_process.hpp"
#include "tests/engine/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Files;
using testing_support::ChildProcess;
using testing_support::TempDir;

// Routes the free log functions to `log` for the test's lifetime.
struct CurrentLog {
  engine::Log log;
  CurrentLog() { engine::setCurrentLog(&log); }
  // This body runs before the member log is destroyed, so the log functions never point at a dead
  // object.
  ~CurrentLog() { engine::setCurrentLog(nullptr); }
};

// Sets (or, with nullptr, unsets) an environment variable and restores it afterwards.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string, because the memory getenv points to may change with
    // the next setenv.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~EnvVar() {
    if (old_) {
      ::setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  // A copy would restore the variable a second time, possibly over a newer value.
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

TEST(Files, WriteReadReplaceAndDeleteRoundTrip) {
  TempDir dir;
  Files files(dir.path());
  EXPECT_FALSE(files.exists("data.json"));
  EXPECT_FALSE(files.readText("data.json").has_value());

  // The explicit length of 2 keeps the zero byte and the byte after it; without it the string
  // would end at the zero. This shows that contents are treated as plain bytes.
  const std::string text = "{\"coins\": 5}\n" + std::string("\0\xFF", 2) + std::string(100000, 'z');
  ASSERT_TRUE(files.writeText("data.json", text));
  EXPECT_TRUE(files.exists("data.json"));
  EXPECT_EQ(files.readText("data.json"), text);

  // A shorter text replaces the file whole, with no tail of the old one left.
  ASSERT_TRUE(files.writeText("data.json", "{}"));
  EXPECT_EQ(files.readText("data.json"), "{}");
  ASSERT_TRUE(files.writeText("empty.txt", ""));
  EXPECT_EQ(files.readText("empty.txt"), "");

  ASSERT_TRUE(files.copy("data.json", "data.json.bak"));
  EXPECT_EQ(files.readText("data.json.bak"), "{}");
  EXPECT_FALSE(files.copy("missing.json", "other.json"));
  // A failed copy must not leave an empty destination file.
  EXPECT_FALSE(files.exists("other.json"));

  EXPECT_TRUE(files.remove("data.json"));
  EXPECT_FALSE(files.exists("data.json"));
  EXPECT_FALSE(files.readText("data.json").has_value());
  EXPECT_TRUE(files.remove("data.json"));  // already gone counts as gone

  // Only the files written above are there: no temporaries are left behind.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path())) names.push_back(entry.path().filename());
  // A directory iterator gives its entries in no particular order.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"data.json.bak", "empty.txt"}));
}

TEST(Files, ADirectoryIsNotAReadableFile) {
  TempDir dir;
  fs::create_directory(dir / "data.json");
  Files files(dir.path());
  // The name is taken, but exists answers only for something that can be read as a file.
  EXPECT_FALSE(files.exists("data.json"));
  EXPECT_FALSE(files.readText("data.json").has_value());
  EXPECT_FALSE(files.writeText("data.json", "{}"));
}

// Only a regular file is read: a FIFO would block the reader until something wrote to it, a
// device may never end, a directory reads as nothing. Each is refused at once and says what it is.
TEST(Files, OnlyRegularFilesOfABoundedSizeAreRead) {
  TempDir dir;
  std::ofstream(dir / "plain") << "text";
  std::ofstream(dir / "large") << std::string(101, 'x');
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
  fs::create_directory(dir / "folder");
  struct Case {
    fs::path path;
    const char* says;  // empty: read
  };
  const Case cases[] = {
      {dir / "plain", ""},
      {dir / "fifo", "it is a FIFO, not a regular file"},
      {dir / "folder", "it is a directory, not a file"},
      {"/dev/zero", "it is not a regular file"},
      {dir / "large", "it is larger than 100 bytes"},
      {dir / "none", "no such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    std::string why;
    const auto text = engine::readRegularFile(c.path, 100, &why);
    EXPECT_EQ(text.has_value(), std::string(c.says).empty());
    EXPECT_EQ(why, c.says);
  }
  EXPECT_EQ(engine::readRegularFile(dir / "plain", 100), "text");
  // Through the data directory too.
  Files files(dir.path());
  EXPECT_FALSE(files.readText("fifo").has_value());
  EXPECT_EQ(files.readText("plain"), "text");
}

TEST(Files, NamesThatCouldLeaveTheDataDirectoryAreRefused) {
  TempDir outer;
  // The data directory is nested in another temporary one, so a write that did escape to the
  // parent would land where it can be seen and is cleaned up.
  fs::create_directory(outer / "data");
  Files files(outer / "data");
  // "sub/../x" would end up inside the data directory once resolved, but it is refused like any
  // name with a separator. The explicit length keeps the "x" behind the zero byte.
  const std::string names[] = {
      "", ".", "..", "../escape", "sub/file", "/tmp/abs", "a\\b", std::string("nul\0x", 5), "sub/../x"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // A new log for each name, so the message found must come from this one.
    CurrentLog capture;
    EXPECT_FALSE(files.writeText(name, "x"));
    EXPECT_FALSE(files.readText(name).has_value());
    EXPECT_FALSE(files.remove(name));
    EXPECT_FALSE(files.copy(name, "copy"));
    EXPECT_FALSE(files.exists(name));
    EXPECT_TRUE(capture.log.contains("Refused file name", true));
  }
  EXPECT_FALSE(fs::exists(outer / "escape"));
  EXPECT_FALSE(fs::exists(outer / "x"));
  EXPECT_TRUE(fs::is_empty(outer / "data"));
}

// Version n of a large file: a header naming n, a body that differs per version, a trailer.
std::string version(std::int64_t n) {
  std::string text = "version " + std::to_string(n) + "\n";
  // The 3 MiB body makes a write long enough for a kill to land in its middle. The letter changes
  // with each version, 0 giving 'a' and 1 giving 'b', so a mix of two neighbouring versions cannot
  // pass as whole.
  text.append(3u << 20, static_cast<char>('a' + n % 26));
  text += "\nend " + std::to_string(n) + "\n";
  return text;
}

TEST(Files, AWriterKilledWhileRewritingLeavesOneWholeVersion) {
  TempDir dir;
  Files files(dir.path());
  ASSERT_TRUE(files.writeText("data.json", version(0)));
  // The fixed seed repeats the same delays in every run, though the point the writer has reached
  // still depends on scheduling.
  std::minstd_rand random(7);
  std::int64_t start = 1;
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::int64_t lastReported = start - 1;
    {
      ChildProcess child([&](const auto& report) {
        for (std::int64_t n = start;; ++n) {
          if (!files.writeText("data.json", version(n))) return 2;
          // Reported only after the write has returned, so each number the parent receives stands
          // for a version already in place.
          report(n);
        }
      });
      ASSERT_TRUE(child.started());
      // Waiting for three finished writes makes sure that the kill hits a writer in full swing and
      // not one still starting.
      for (int i = 0; i < 3; ++i) {
        const auto n = child.next();
        ASSERT_TRUE(n.has_value()) << "the writer ended early";
        lastReported = *n;
      }
      // Waits from 0 to 19999 microseconds, so the rounds stop the writer at different points.
      std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
      // True only if the signal ended the child, so a writer that failed by itself is noticed.
      // Numbers it had already sent remain in the pipe and are read next, to learn the last
      // finished version.
      EXPECT_TRUE(child.kill());
      while (const auto n = child.next()) lastReported = *n;
    }
    const auto text = files.readText("data.json");
    ASSERT_TRUE(text.has_value());
    const auto header = text->substr(0, text->find('\n'));
    // Fatal, because stoll throws when it finds no number. The prefix has 8 characters, which is
    // where the digits begin.
    ASSERT_EQ(header.rfind("version ", 0), 0u) << header.substr(0, 40);
    const std::int64_t found = std::stoll(header.substr(8));
    // A plain comparison, since EXPECT_EQ would print both texts of 3 MiB on failure.
    EXPECT_TRUE(*text == version(found)) << "the file is not a whole version " << found;
    EXPECT_GE(found, lastReported);
    // The child may die between finishing a write and reporting it, so after a last report of 7
    // the file may hold 7 or 8.
    EXPECT_LE(found, lastReported + 1);
    // Continuing from the version found keeps the numbers rising, so the lower bound also holds in
    // the next round.
    start = found + 1;
  }
  // A temporary left by the kill does not stand in the way of the next write.
  ASSERT_TRUE(files.writeText("data.json", "{}"));
  EXPECT_EQ(files.readText("data.json"), "{}");
}

TEST(Files, TheDataDirectoryComesFromCommandLineThenEnvironmentThenUserFolder) {
  struct Case {
    const char* name;
    std::optional<fs::path> commandLine;
    const char* env;
    const char* xdg;
    const char* home;
    fs::path expected;
  };
  // Directories named outright are used as they are, while the XDG and home folders get a
  // subfolder for the program.
  const Case cases[] = {
      {"command line wins", fs::path("/cli/data"), "/env/data", "/xdg", "/home/u", "/cli/data"},
      {"environment next", std::nullopt, "/env/data", "/xdg", "/home/u", "/env/data"},
      // Given but empty is refused by prepareDataDir, never a fall-back to the player's folder.
      {"an empty command line stays empty", fs::path(), "/env/data", "/xdg", "/home/u", fs::path()},
      {"then the XDG data folder", std::nullopt, nullptr, "/xdg", "/home/u", "/xdg/tridrive"},
      {"an empty variable counts as unset", std::nullopt, "", "", "/home/u", "/home/u/.local/share/tridrive"},
      {"then the home folder", std::nullopt, nullptr, nullptr, "/home/u", "/home/u/.local/share/tridrive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The three variables last for one row and are then restored, so the rows do not affect each
    // other. A null pointer unsets the variable, which the table tells apart from an empty value.
    EnvVar env("TRIDRIVE_DATA_DIR", c.env);
    EnvVar xdg("XDG_DATA_HOME", c.xdg);
    EnvVar home("HOME", c.home);
    EXPECT_EQ(engine::resolveDataDir(c.commandLine), c.expected);
  }
}

TEST(Files, PrepareDataDirCreatesTheDirectoryOrSaysWhyNot) {
  TempDir dir;
  const fs::path nested = dir / "a" / "b" / "data";
  EXPECT_EQ(engine::prepareDataDir(nested), "");
  EXPECT_TRUE(fs::is_directory(nested));
  EXPECT_TRUE(fs::is_empty(nested));  // the write check cleans up after itself
  EXPECT_EQ(engine::prepareDataDir(nested), "");

  // The unnamed stream is closed at the end of the statement, so the file is complete before it is
  // used.
  std::ofstream(dir / "plain-file") << "x";
  // In the first path a plain file stands where a parent directory is needed; in the second the
  // file is the path itself.
  for (const fs::path& bad : {dir / "plain-file" / "data", dir / "plain-file"}) {
    SCOPED_TRACE(bad.string());
    const std::string why = engine::prepareDataDir(bad);
    EXPECT_FALSE(why.empty());
    EXPECT_NE(why.find(bad.string()), std::string::npos) << why;
  }
  EXPECT_EQ(engine::prepareDataDir(fs::path()), "the data directory is empty; name a directory");
}

// Links planted where a writer might put its temporary or probe file are never written through.
TEST(Files, PlantedLinksAreNotFollowedByTheWriteOrTheWriteCheck) {
  TempDir dir;
  TempDir elsewhere;
  const fs::path victim = elsewhere / "victim";
  std::ofstream(victim) << "precious";
  for (const char* name : {"data.json.tmp", ".write-check.tmp", ".write-check", ".write-check-XXXXXX"}) {
    fs::create_symlink(victim, dir / name);
  }
  EXPECT_EQ(engine::prepareDataDir(dir.path()), "");
  Files files(dir.path());
  ASSERT_TRUE(files.writeText("data.json", "new"));
  EXPECT_EQ(files.readText("data.json"), "new");
  std::ifstream in(victim);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
  // Nothing of the writes is left behind but the file itself.
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++entries;
  // The four planted links and data.json.
  EXPECT_EQ(entries, 5u);
}

// A linked file keeps its link; the target is replaced whole, beside itself. A link to nothing
// is refused rather than creating a file wherever it points.
TEST(Files, ALinkedFileHasItsTargetReplacedAndADanglingLinkIsRefused) {
  TempDir dir;
  TempDir elsewhere;
  fs::create_directory(elsewhere / "real");
  const fs::path target = elsewhere / "real" / "data.json";
  std::ofstream(target) << "old";
  // The link chain does not exist yet, which is allowed: a symbolic link only stores a path.
  fs::create_symlink(elsewhere / "chain", dir / "data.json");
  fs::create_symlink(target, elsewhere / "chain");  // a link to a link
  Files files(dir.path());
  std::string why;
  ASSERT_TRUE(files.writeText("data.json", "new", &why)) << why;
  // Replacing the file under its own name would have turned the link into a plain file. Both links
  // must survive, so the write has to follow the chain to its end first.
  EXPECT_TRUE(fs::is_symlink(dir / "data.json"));
  EXPECT_TRUE(fs::is_symlink(elsewhere / "chain"));
  EXPECT_EQ(files.readText("data.json"), "new");
  std::ifstream in(target);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new");
  std::size_t besideTarget = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(elsewhere / "real")) ++besideTarget;
  EXPECT_EQ(besideTarget, 1u) << "no temporary file is left beside the target";

  fs::remove(dir / "data.json");
  // Not even the folder it points into exists, and the last check makes sure that the refused
  // write did not create it.
  fs::create_symlink(elsewhere / "nowhere" / "data.json", dir / "data.json");
  EXPECT_FALSE(files.writeText("data.json", "lost?", &why));
  EXPECT_NE(why.find("link to nothing"), std::string::npos) << why;
  EXPECT_FALSE(fs::exists(elsewhere / "nowhere"));
}

}  // namespace
