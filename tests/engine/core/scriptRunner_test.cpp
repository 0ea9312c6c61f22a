#include "engine/headless/scriptRunner.h"

#include <filesystem>
#include <fstream>

#include "engine/core/events.h"
#include "engine/core/touch.h"
#include "engine/headless/headlessServices.h"
#include "engine/services/net.h"
#include "engineFixture.h"
#include "testOutput.h"

using namespace engine;

class ScriptRunnerTest : public EngineTest {};

TEST_F(ScriptRunnerTest, PlaysEveryCommand) {
  Headless h({.resetEngine = false});
  std::vector<std::string> seen;
  auto button = newRect(h.stage(), 100, 100, 40, 40);
  button->name = "okButton";
  button->addTouchListener([&](TouchEvent& e) {
    seen.push_back(std::string("ok:") + phaseName(e.phase));
    return true;
  });
  auto pad = newRect(h.stage(), 300, 500, 200, 200);
  int moves = 0;
  pad->addTouchListener([&](TouchEvent& e) {
    // Taking focus keeps the drag's later events coming to the pad.
    if (e.phase == TouchPhase::Began) touches().setFocus(e.target);
    if (e.phase == TouchPhase::Moved) ++moves;
    if (e.phase == TouchPhase::Ended) seen.push_back("pad:ended@" + std::to_string(int(e.x)));
    return true;
  });
  events().addKeyListener([&](const KeyEvent& k) {
    // Only the release is recorded, so one key command leaves one entry.
    if (k.phase == "up") seen.push_back("key:" + k.keyName);
    return true;
  });
  events().addSystemListener([&](const SystemEvent& s) { seen.push_back(s.type); });
  int64_t t0 = engine::clock().millis();
  std::string png = testOutput::shot("script_shot.png");
  // A picture left from an earlier run would make the exists check pass without a new shot.
  std::filesystem::remove(png);

  ScriptRunner r(h);
  auto res = r.runText("# a comment\n\nwait 250\ntap 100 100\ntap okButton\ndrag 250 500 350 500 100\n"
                       "key back\nsuspend\nresume\nshot " + png + "\nquit\ntap 100 100\n");
  EXPECT_TRUE(res.ok);
  EXPECT_TRUE(res.quit);
  EXPECT_EQ(res.shots, 1);
  EXPECT_TRUE(std::filesystem::exists(png));
  // The 250 ms wait and the 100 ms drag both have to pass on the engine's clock.
  EXPECT_GE(engine::clock().millis() - t0, 350);
  EXPECT_EQ(seen, (std::vector<std::string>{"ok:began", "ok:ended", "ok:began", "ok:ended", "pad:ended@350",
                                            "key:back", "applicationSuspend", "applicationResume",
                                            "applicationExit"}));  // nothing after quit
  // A 100 ms drag spans about six frames at 60 per second.
  EXPECT_GE(moves, 5);
}

TEST_F(ScriptRunnerTest, BadLinesAreReportedAndSkipped) {
  Headless h({.resetEngine = false});
  int taps = 0;
  auto r0 = newRect(h.stage(), 10, 10, 10, 10);
  // The comparison adds 1 only for the ended phase; the comma then makes the listener return true
  // for every phase.
  r0->addTouchListener([&](TouchEvent& e) { return taps += e.phase == TouchPhase::Ended, true; });
  ScriptRunner r(h);
  logs.clear();
  auto res = r.runText("wait soon\njump 1 2\ntap nobody\ndrag 1 2 3\nwait -5\ntap 10 10\nshot /no/such/dir/x.png\n");
  EXPECT_FALSE(res.ok);
  ASSERT_EQ(res.errors.size(), 6u);
  // rfind from position 0 can match only at the very start, so this is a "starts with" test.
  // Script lines count from 1.
  EXPECT_EQ(res.errors[0].rfind("line 1:", 0), 0u);
  EXPECT_EQ(res.errors[2].rfind("line 3:", 0), 0u);
  EXPECT_EQ(res.errors[5].rfind("line 7:", 0), 0u);
  EXPECT_EQ(taps, 1);  // the good line in between still ran
  EXPECT_FALSE(res.quit);
  auto missing = r.runFile("/no/such/script.txt");
  EXPECT_FALSE(missing.ok);
}

TEST_F(ScriptRunnerTest, TapIfTapsWhatIsThereAndPassesOverWhatIsNot) {
  Headless h({.resetEngine = false});
  int taps = 0;
  auto claim = newRect(h.stage(), 50, 50, 20, 20);
  claim->name = "claim";
  claim->addTouchListener([&](TouchEvent& e) { return taps += e.phase == TouchPhase::Ended, true; });
  ScriptRunner r(h);
  // Unlike tap, tapif takes a name that isn't found as no error.
  auto res = r.runText("tapif claim\ntapif nobody\ntapif\n");
  EXPECT_EQ(taps, 1);
  ASSERT_EQ(res.errors.size(), 1u);  // only the line without a name
  EXPECT_EQ(res.errors[0].rfind("line 3:", 0), 0u);
  // A hidden object counts as not there, so the count stays at 1.
  claim->isVisible = false;
  r.runText("tapif claim\n");
  EXPECT_EQ(taps, 1);
}

// The leading settings hold from the read on, before the first line plays; a later
// one when it is reached.
TEST_F(ScriptRunnerTest, NetworkSettingsAtTheHeadApplyAsTheScriptIsRead) {
  Headless h({.resetEngine = false});
  ScriptRunner r(h);
  int frames = 0;
  std::vector<bool> seen;
  events().addFrameListener([&](const FrameEvent&) {
    if (++frames == 1) seen.push_back(connectionAvailable("127.0.0.1", 80));
  });
  r.readText("# online\nnetwork on\nwait 20\nnetwork off\nnetwork maybe\nnetwork\n");
  EXPECT_TRUE(headlessConnection());
  EXPECT_EQ(frames, 0) << "reading plays nothing";
  const ScriptResult res = r.play();
  EXPECT_EQ(seen, std::vector<bool>{true});
  EXPECT_FALSE(headlessConnection());
  ASSERT_EQ(res.errors.size(), 2u);
  EXPECT_EQ(res.errors[0].rfind("line 5:", 0), 0u);
  EXPECT_EQ(res.errors[1].rfind("line 6:", 0), 0u);

  r.runText("wait 20\nnetwork on\n");
  EXPECT_TRUE(headlessConnection()) << "a setting further down is applied when reached";
  r.readText("tap 1 1\nnetwork off\n");
  EXPECT_TRUE(headlessConnection()) << "only the head is applied at the read";
}

TEST_F(ScriptRunnerTest, TimeStepsRunFramesAtSixtyPerSecond) {
  Headless h({.resetEngine = false});
  int frames = 0;
  events().addFrameListener([&](const FrameEvent&) { ++frames; });
  h.advance(1000);
  EXPECT_EQ(frames, 60);
  // Frame 61 is due at about 1016.7 ms. 1010 ms falls short and 1017 ms passes it, so time left
  // over from one advance must carry into the next.
  h.advance(10);
  h.advance(7);  // 17 ms: one more frame boundary crossed
  EXPECT_EQ(frames, 61);
}
