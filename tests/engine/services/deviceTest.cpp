#include "engine/services/device.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/services/appName.h"
#include "engine/services/console.h"

namespace {

using engine::CommandLine;
using engine::parseCommandLine;
using engine::PixelSize;
using engine::SafeAreaInsets;

// The first variable that is set and not empty decides, in the order LC_ALL, LC_MESSAGES, LANG.
// The language is the part before an underscore, dot or at sign, in lower case. C, POSIX, digits
// and no value at all fall back to en.
TEST(Device, LocaleLanguage) {
  struct Case {
    const char *all, *messages, *lang, *expected;
  } cases[] = {
      {nullptr, nullptr, "ru_RU.UTF-8", "ru"},
      {nullptr, nullptr, "uk_UA.UTF-8", "uk"},
      {nullptr, "uk_UA", "ru_RU.UTF-8", "uk"},      // LC_MESSAGES over LANG
      {"en_GB.UTF-8", "uk_UA", "ru_RU", "en"},      // LC_ALL over both
      {"", "", "ru_RU", "ru"},                      // empty counts as unset
      {nullptr, nullptr, "de_DE@euro", "de"},
      {nullptr, nullptr, "RU", "ru"},
      {nullptr, nullptr, "C", "en"},
      {nullptr, nullptr, "POSIX", "en"},
      {nullptr, nullptr, "C.UTF-8", "en"},
      {nullptr, nullptr, nullptr, "en"},
      {nullptr, nullptr, "1234", "en"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(engine::localeLanguage(c.all, c.messages, c.lang), c.expected)
        << (c.lang ? c.lang : "(null)");
}

TEST(Device, LanguageReadsTheEnvironment) {
  ::setenv("LC_ALL", "", 1);
  ::setenv("LC_MESSAGES", "uk_UA.UTF-8", 1);
  ::setenv("LANG", "ru_RU.UTF-8", 1);
  // LC_ALL is set but empty, so it is passed over and LC_MESSAGES decides.
  EXPECT_EQ(engine::Device().language(), "uk");
  ::unsetenv("LC_MESSAGES");
  // With LC_MESSAGES gone, LANG is next in line.
  EXPECT_EQ(engine::Device().language(), "ru");
  ::unsetenv("LC_ALL");
  ::unsetenv("LANG");
}

TEST(Device, DesktopDefaultsAndCommandLineFacts) {
  engine::Device d;
  EXPECT_FALSE(d.isIOS());
  EXPECT_FALSE(d.isAndroid());
  EXPECT_FALSE(d.isSimulator());
  EXPECT_EQ(d.safeArea(), SafeAreaInsets{});
  EXPECT_EQ(d.screenSize(), engine::Device::kDefaultScreen);
  // As long as no size is fixed by the command line, the window's report replaces the default.
  d.reportScreenSize({1080, 1920});
  EXPECT_EQ(d.screenSize(), (PixelSize{1080, 1920}));

  CommandLine cl;
  cl.simulator = true;
  cl.safeArea = SafeAreaInsets{44, 0, 34, 0};
  cl.screen = PixelSize{1170, 2532};
  d.configure(cl);
  EXPECT_TRUE(d.isSimulator());
  EXPECT_EQ(d.safeArea(), (SafeAreaInsets{44, 0, 34, 0}));
  EXPECT_EQ(d.screenSize(), (PixelSize{1170, 2532}));
  d.reportScreenSize({800, 600});  // the window does not override a fixed size
  EXPECT_EQ(d.screenSize(), (PixelSize{1170, 2532}));
}

TEST(Device, DocumentsFolder) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const std::string keepXdg = oldXdg ? oldXdg : "";
  const std::string keepHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  engine::setAppName("someGame");  // the folder is named after the application
  ::setenv("XDG_DATA_HOME", "/data/me", 1);
  EXPECT_EQ(engine::defaultDocumentsDir(), "/data/me/someGame");
  ::setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored
  ::setenv("HOME", "/home/me", 1);
  EXPECT_EQ(engine::defaultDocumentsDir(), "/home/me/.local/share/someGame");
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(engine::defaultDocumentsDir(), "/home/me/.local/share/someGame");
  engine::setAppName("");
  if (oldXdg) ::setenv("XDG_DATA_HOME", keepXdg.c_str(), 1);
  ::setenv("HOME", keepHome.c_str(), 1);
}

TEST(Device, ResourceFolderIsBesideTheExecutable) {
  const std::filesystem::path res = engine::defaultResourceDir();
  EXPECT_EQ(res.filename(), "res");
  // On Linux /proc/self/exe links to the running program, so the expected folder does not depend
  // on the current directory.
  EXPECT_EQ(res.parent_path(), std::filesystem::read_symlink("/proc/self/exe").parent_path());
}

// Collects the console lines, so a test can tell whether an option was reported or accepted
// silently.
class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setConsoleSink([this](const std::string& l) { lines.push_back(l); });
  }
  void TearDown() override { engine::setConsoleSink({}); }
  std::vector<std::string> lines;
};

TEST_F(CommandLineTest, EveryOption) {
  // A value may be the next argument or follow an equals sign; both forms appear here. This
  // overload takes the options alone, without a program name in front.
  CommandLine cl = parseCommandLine({"--data-dir", "/tmp/d", "--resources=/opt/res", "--simulator",
                                     "--safe-area", "44,0,34.5,0", "--screen", "1080x1920",
                                     "--headless", "--script", "run.txt"});
  EXPECT_EQ(cl.dataDir, "/tmp/d");
  EXPECT_EQ(cl.resourceDir, "/opt/res");
  EXPECT_TRUE(cl.simulator);
  EXPECT_TRUE(cl.headless);
  ASSERT_TRUE(cl.safeArea);
  // Insets may have a fraction, as 34.5 shows, while the screen size is given in whole pixels.
  EXPECT_EQ(*cl.safeArea, (SafeAreaInsets{44, 0, 34.5, 0}));
  ASSERT_TRUE(cl.screen);
  EXPECT_EQ(*cl.screen, (PixelSize{1080, 1920}));
  EXPECT_EQ(cl.script, "run.txt");
  EXPECT_TRUE(cl.ignored.empty());
  EXPECT_TRUE(lines.empty());
}

TEST_F(CommandLineTest, NothingGivenMeansDefaults) {
  // Not even a program name is given, and argv is null, so nothing may be read from it.
  CommandLine cl = parseCommandLine(0, nullptr);
  EXPECT_FALSE(cl.dataDir || cl.resourceDir || cl.safeArea || cl.screen || cl.script);
  EXPECT_FALSE(cl.simulator || cl.headless);
}

TEST_F(CommandLineTest, UnknownAndBadOptionsAreReportedOnceAndSkipped) {
  const char* argv[] = {"tapsmith", "--fullscreen", "--screen", "wide", "--safe-area", "1,2,3",
                        "stray", "--screen", "0x100", "--data-dir", "/ok", "--script"};
  // Here the first entry is the program name, which is skipped and not counted as a stray word.
  CommandLine cl = parseCommandLine(static_cast<int>(std::size(argv)), argv);
  EXPECT_EQ(cl.dataDir, "/ok");
  EXPECT_FALSE(cl.screen);
  EXPECT_FALSE(cl.safeArea);
  EXPECT_FALSE(cl.script);
  // The six are --fullscreen, --screen with wide, --safe-area with three numbers, stray, --screen
  // with 0x100, and --script with no value after it. 0x100 reads as width 0 and height 100, and a
  // zero side is refused. A bad value is skipped together with its option, so it is not counted
  // twice.
  EXPECT_EQ(cl.ignored.size(), 6u);
  EXPECT_EQ(lines.size(), 6u);
  EXPECT_NE(lines[0].find("--fullscreen"), std::string::npos);
}

TEST_F(CommandLineTest, BadValues) {
  // Exactly four finite numbers of zero or more are needed. An empty place between commas is not
  // taken as 0, and nan is refused although number parsers often accept it.
  const char* badInsets[] = {"1,2,3", "1,2,3,4,5", "a,b,c,d", "-1,0,0,0", "1,,2,3", "", "1,2,3,nan"};
  for (const char* v : badInsets) EXPECT_FALSE(parseCommandLine({"--safe-area", v}).safeArea) << v;
  // Both sides must be plain whole numbers: 1e3 is not read as 1000, and 99999999999 is beyond 32
  // bits.
  const char* badScreens[] = {"1080", "x1920", "1080x", "-5x10", "10x10x10", "1e3x100", "99999999999x1"};
  for (const char* v : badScreens) EXPECT_FALSE(parseCommandLine({"--screen", v}).screen) << v;
  // A bad value later on does not wipe a good one given earlier.
  EXPECT_EQ(parseCommandLine({"--screen", "10x20", "--screen", "bad"}).screen, (PixelSize{10, 20}));
  // A capital X separates the sides as well.
  EXPECT_EQ(parseCommandLine({"--screen=640X960"}).screen, (PixelSize{640, 960}));
  // Nothing after the equals sign leaves the folder unset, so the default applies instead of an
  // empty path.
  EXPECT_FALSE(parseCommandLine({"--data-dir="}).dataDir);
}

}  // namespace
