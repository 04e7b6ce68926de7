/*
 * Checks how Settings picks one value from a definition's default, settings.ini, an environment
 * variable and an explicit set, in rising order of precedence. A Settings object takes in values
 * through loadFile, define and set, and get gives the winner; loading the file before or after the
 * definition must not change it, but get needs the definition to exist. The tests write a real
 * settings.ini into a temporary folder and capture warnings by making a local Log current while
 * the file loads. The environment variable belongs to the whole process, so the fixture and the
 * loops clear it between uses.
 */
#include "engine/settings.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/log.hpp"
#include "tests/engine/temp_dir.hpp"

namespace {

using engine::SettingDefinition;
using engine::Settings;
using testing_support::TempDir;

constexpr const char* kEnv = "TRIDRIVE_TEST_SETTING";

// Leaves the test variable unset before and after each test.
class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() { ::unsetenv(kEnv); }
  ~SettingsTest() override { ::unsetenv(kEnv); }

  // The temporary stream closes at the end of the statement, so the text is written out before a
  // test calls loadFile. Opening the file this way also replaces what an earlier case wrote.
  void writeFile(const std::string& text) { std::ofstream(dir / "settings.ini") << text; }

  TempDir dir;
};

TEST_F(SettingsTest, EnvironmentBeatsFileBeatsDefault) {
  struct Case {
    const char* name;
    const char* file;  // value in settings.ini, or none
    const char* env;   // value in the environment, or none
    std::string expected;
  };
  // nullptr leaves a source out, while an empty string sets the variable to nothing. The last two
  // cases show that such a variable gives way to the file or the default.
  const Case cases[] = {
      {"default only", nullptr, nullptr, "fallback"},
      {"file over default", "from-file", nullptr, "from-file"},
      {"environment over default", nullptr, "from-env", "from-env"},
      {"environment over file", "from-file", "from-env", "from-env"},
      {"an empty variable counts as unset", "from-file", "", "from-file"},
      {"an empty variable over the default", nullptr, "", "fallback"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(c.file ? std::string("test.value = ") + c.file + "\n" : "# nothing set\n");
    if (c.env) ::setenv(kEnv, c.env, 1);

    // Whether the file is read before or after the definition, the outcome is the same.
    Settings fileFirst;
    fileFirst.loadFile(dir.path());
    fileFirst.define({.name = "test.value", .defaultValue = "fallback", .environment = kEnv});
    Settings definitionFirst;
    definitionFirst.define({.name = "test.value", .defaultValue = "fallback", .environment = kEnv});
    definitionFirst.loadFile(dir.path());

    EXPECT_EQ(fileFirst.get("test.value"), c.expected);
    EXPECT_EQ(definitionFirst.get("test.value"), c.expected);
    ::unsetenv(kEnv);
  }
}

TEST_F(SettingsTest, AnExplicitSetOverridesEverythingAndSurvivesAFileLoad) {
  writeFile("test.value = from-file\n");
  ::setenv(kEnv, "from-env", 1);
  Settings settings;
  // The value has to be held for a name that is not defined yet; define must then not replace it
  // with the default or the environment's value.
  settings.set("test.value", "from-command-line");  // before the definition
  settings.define({.name = "test.value", .defaultValue = "fallback", .environment = kEnv});
  EXPECT_EQ(settings.get("test.value"), "from-command-line");
  // Loading after the set is the case where a plain overwrite by the latest source would lose the
  // command line's value.
  settings.loadFile(dir.path());
  EXPECT_EQ(settings.get("test.value"), "from-command-line");
  settings.set("test.value", "later");
  EXPECT_EQ(settings.get("test.value"), "later");
}

TEST_F(SettingsTest, TheFileFormatIsNameEqualsValueLinesWithComments) {
  writeFile(
      "# settings for a test run\n"
      "\n"
      "   spaced.name   =   value with spaces   \r\n"
      "this line has no equals sign\n"
      "career.coin_key = QUJDREVGR0g=\n"
      "empty.value =\n"
      "#commented.out = yes\n");
  engine::Log log;
  // The log is current only during the load, so its history holds what loadFile reported and
  // nothing from the definitions below.
  engine::setCurrentLog(&log);
  Settings settings;
  settings.loadFile(dir.path());
  engine::setCurrentLog(nullptr);
  for (const char* name : {"spaced.name", "career.coin_key", "empty.value", "commented.out"}) {
    settings.define({.name = name, .defaultValue = "default", .environment = ""});
  }
  EXPECT_EQ(settings.get("spaced.name"), "value with spaces");
  EXPECT_EQ(settings.get("career.coin_key"), "QUJDREVGR0g=");  // only the first '=' splits
  // An empty value in the file counts as set and beats the default, unlike an empty environment
  // variable.
  EXPECT_EQ(settings.get("empty.value"), "");
  EXPECT_EQ(settings.get("commented.out"), "default");
  ASSERT_EQ(log.history().size(), 1u);
  EXPECT_EQ(log.history()[0].level, engine::LogLevel::Warning);
  EXPECT_EQ(log.history()[0].text, "settings.ini line 4 is not \"name = value\" and is ignored");
}

// A byte-order mark before the first line must not hide the first setting (a coin key there was
// ignored for the built-in one); a line with no name is warned about, never quoted.
TEST_F(SettingsTest, AByteOrderMarkIsSkippedAndNamelessLinesAreWarnedAbout) {
  // The mark stands in its own literal because a hex escape takes in every hex digit that follows:
  // joined to career, the last escape would swallow the c and the a.
  writeFile(
      "\xEF\xBB\xBF"
      "career.coin_key = from-file\n= secret-without-a-name\nplain = \xEF\xBB\xBFkept\n");
  engine::Log log;
  engine::setCurrentLog(&log);
  Settings settings;
  settings.loadFile(dir.path());
  engine::setCurrentLog(nullptr);
  settings.define({.name = "career.coin_key", .defaultValue = "built-in", .environment = "", .secret = true});
  settings.define({.name = "plain", .defaultValue = "", .environment = ""});
  EXPECT_EQ(settings.get("career.coin_key"), "from-file");
  EXPECT_EQ(settings.get("plain"), "\xEF\xBB\xBFkept") << "only the file's first bytes are a mark";
  ASSERT_EQ(log.history().size(), 1u);
  // Comparing the whole text also shows that the value after the bare equals sign is not repeated
  // in the warning.
  EXPECT_EQ(log.history()[0].text, "settings.ini line 2 is not \"name = value\" and is ignored");
}

TEST_F(SettingsTest, AMissingFileLeavesDefaultsAndTheFirstDefinitionStands) {
  Settings settings;
  settings.loadFile(dir / "no-such-folder");
  settings.define({.name = "test.value", .defaultValue = "first", .environment = ""});
  settings.define({.name = "test.value", .defaultValue = "second", .environment = ""});
  EXPECT_TRUE(settings.has("test.value"));
  EXPECT_FALSE(settings.has("other.value"));
  EXPECT_EQ(settings.get("test.value"), "first");
}

// A FIFO or a directory named settings.ini is not read (a FIFO would block the start until
// something wrote to it): the error is logged and the settings keep their defaults.
TEST_F(SettingsTest, ASettingsFileThatIsNotARegularFileIsNotRead) {
  for (const bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "a FIFO" : "a directory");
    // Clears the FIFO left by the first pass; otherwise the directory could not be created under
    // the same name.
    std::filesystem::remove_all(dir / "settings.ini");
    if (fifo) {
      ASSERT_EQ(::mkfifo((dir / "settings.ini").c_str(), 0644), 0);
    } else {
      std::filesystem::create_directory(dir / "settings.ini");
    }
    engine::Log log;
    engine::setCurrentLog(&log);
    Settings settings;
    settings.loadFile(dir.path());
    engine::setCurrentLog(nullptr);
    settings.define({.name = "test.value", .defaultValue = "default", .environment = ""});
    EXPECT_EQ(settings.get("test.value"), "default");
    ASSERT_EQ(log.history().size(), 1u);
    EXPECT_EQ(log.history()[0].text.rfind("settings.ini is not read (it is a ", 0), 0u)
        << log.history()[0].text;
  }
}

TEST_F(SettingsTest, DescribeNeverShowsASecretWhereverItCameFrom) {
  const std::string secret = "s3cr3t-coin-key-value";
  struct Case {
    const char* name;
    bool inFile;
    bool inEnv;
    bool viaSet;
  };
  const Case cases[] = {
      {"default", false, false, false},
      {"file", true, false, false},
      {"environment", false, true, false},
      {"set", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(c.inFile ? "career.coin_key = " + secret + "\n" : "");
    if (c.inEnv) ::setenv(kEnv, secret.c_str(), 1);
    engine::Log log;
    engine::setCurrentLog(&log);
    Settings settings;
    settings.loadFile(dir.path());
    // The default holds the secret only in the case where no other source does, so each case tests
    // one source alone.
    settings.define({.name = "career.coin_key",
                     .defaultValue = c.inFile || c.inEnv || c.viaSet ? "" : secret,
                     .environment = kEnv,
                     .secret = true});
    if (c.viaSet) settings.set("career.coin_key", secret);
    // The log stays current through load, define and set, so a leak from any of them would show in
    // the check below.
    engine::setCurrentLog(nullptr);

    EXPECT_EQ(settings.get("career.coin_key"), secret);
    const std::string described = settings.describe("career.coin_key");
    EXPECT_EQ(described, "career.coin_key = (secret)");
    EXPECT_EQ(described.find("s3cr3t"), std::string::npos);
    EXPECT_FALSE(log.contains("s3cr3t", true));
    ::unsetenv(kEnv);
  }

  Settings plain;
  plain.define({.name = "ui.language", .defaultValue = "en", .environment = ""});
  EXPECT_EQ(plain.describe("ui.language"), "ui.language = en");
  // describe answers for an unknown name, where get treats it as a mistake.
  EXPECT_EQ(plain.describe("not.defined"), "not.defined = (undefined)");
}

TEST_F(SettingsTest, ReadingAnUndefinedSettingIsAProgrammersMistake) {
  Settings settings;
#ifndef TRIDRIVE_SHIPPING
  // EXPECT_DEATH runs the read in a child process, so its death does not end the test run.
  EXPECT_DEATH(settings.get("not.defined"), "read before it was defined");
#else
  // Without the engine's assertions (a shipping build) the read is reported and gives an empty value instead
  // of reading past the map.
  engine::Log log;
  engine::setCurrentLog(&log);
  EXPECT_EQ(settings.get("not.defined"), "");
  engine::setCurrentLog(nullptr);
  EXPECT_TRUE(log.contains("Setting \"not.defined\" read before it was defined"));
#endif
}

}  // namespace
