#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/clipboard.h"
#include "engine/services/clock.h"
#include "engine/services/console.h"
#include "engine/services/openUrl.h"
#include "engine/services/serviceQueue.h"

using namespace engine;

namespace {

// Keeps the text in an optional that belongs to the fixture, so a test can fill or inspect it
// after the backend has been handed over. The optional must outlive the backend.
class FakeBackend : public ClipboardBackend {
 public:
  explicit FakeBackend(std::optional<std::string>* store) : store_(store) {}
  bool setText(const std::string& t) override {
    *store_ = t;
    return true;
  }
  std::optional<std::string> text() override { return *store_; }

 private:
  std::optional<std::string>* store_;
};

class ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::clock().setManual(true);
    serviceQueue().clear();
    setConsoleSink([this](const std::string& l) { lines.push_back(l); });
    clipboard().setBackend(std::make_unique<FakeBackend>(&store));
  }
  void TearDown() override {
    // The backend points to store and the sink captures this, so both must go before the fixture
    // is destroyed.
    clipboard().setBackend(nullptr);
    setConsoleSink({});
    serviceQueue().clear();
  }
  // One frame of the game: 16 ms pass, then the calls that are due run.
  void frame() {
    engine::clock().advance(16);
    serviceQueue().run(engine::clock().millis());
  }
  std::optional<std::string> store;
  std::vector<std::string> lines;
};

TEST_F(ClipboardTest, AnswerArrivesOnALaterFrameWithTheText) {
  ASSERT_TRUE(clipboard().setText("Привіт, code=ABC"));
  auto receiver = std::make_shared<int>(1);
  std::vector<std::optional<std::string>> answers;
  clipboard().getText(std::weak_ptr<const void>(receiver), [&](std::optional<std::string> t) { answers.push_back(t); });
  EXPECT_TRUE(answers.empty()) << "the answer must not come inside the call";
  frame();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], std::optional<std::string>("Привіт, code=ABC"));
  frame();
  EXPECT_EQ(answers.size(), 1u) << "one answer per request";
}

TEST_F(ClipboardTest, AnswerForAReceiverThatIsGoneDoesNothing) {
  store = "text";
  int calls = 0;
  {
    // The receiver dies at the end of this block, before the frame, so its weak_ptr has expired
    // when the answer is due.
    auto receiver = std::make_shared<int>(1);
    clipboard().getText(std::weak_ptr<const void>(receiver), [&](std::optional<std::string>) { ++calls; });
  }
  bool alive = true;
  // This form asks a function instead of a weak_ptr. It would say true at the request and false at
  // the answer, so the test passes only if it is asked at delivery.
  clipboard().getText([&] { return alive; }, [&](std::optional<std::string>) { ++calls; });
  alive = false;  // e.g. the window was closed before the answer came
  frame();
  EXPECT_EQ(calls, 0);
}

TEST_F(ClipboardTest, EmptyClipboardAndMissingBackendAnswerWithNothing) {
  std::vector<std::optional<std::string>> answers;
  // The store is empty, and the callback still comes once, with nullopt.
  clipboard().getText([&](std::optional<std::string> t) { answers.push_back(t); });
  frame();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(answers[0].has_value());

  clipboard().setBackend(nullptr);
  EXPECT_FALSE(clipboard().setText("x"));
  clipboard().getText([&](std::optional<std::string> t) { answers.push_back(t); });
  frame();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_FALSE(answers[1].has_value());
  // Both setText and getText met the missing backend, yet one line was printed between them.
  EXPECT_EQ(lines.size(), 1u) << "no clipboard is said once";
}

TEST(ServiceQueueTest, DelaysOrderAndCallsPostedWhileRunning) {
  engine::clock().setManual(true);
  serviceQueue().clear();
  std::vector<std::string> seen;
  int64_t t0 = engine::clock().millis();
  // Due at t0 + 50, so although posted first it stays out of the runs at t0 and t0 + 16 and comes
  // in the run at t0 + 56.
  serviceQueue().post([&] { seen.push_back("late"); }, 50);
  serviceQueue().post([&] { seen.push_back("a"); });
  serviceQueue().post([&] {
    seen.push_back("b");
    // Posted without a delay while run(t0) is under way, it still waits for the next run. A call
    // that keeps posting itself therefore cannot hold one run forever.
    serviceQueue().post([&] { seen.push_back("posted inside"); });
  });
  serviceQueue().run(t0);
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
  engine::clock().advance(16);
  serviceQueue().run(engine::clock().millis());
  EXPECT_EQ(seen.back(), "posted inside");
  engine::clock().advance(40);
  serviceQueue().run(engine::clock().millis());
  EXPECT_EQ(seen.back(), "late");
  EXPECT_EQ(serviceQueue().pending(), 0u);

  int ticks = 0;
  ServiceQueue::Id id = 0;
  // The lambda captures id by reference because addTicker returns the value after the lambda is
  // made. The ticker removes itself inside its own second call, and the last two of the four runs
  // no longer reach it.
  id = serviceQueue().addTicker([&](int64_t) {
    if (++ticks == 2) serviceQueue().removeTicker(id);
  });
  for (int i = 0; i < 4; ++i) serviceQueue().run(engine::clock().millis());
  EXPECT_EQ(ticks, 2);
  serviceQueue().clear();
}

TEST(OpenUrlTest, GoesToTheOpenerAndWithoutOneSaysSo) {
  std::vector<std::string> lines, opened;
  setConsoleSink([&](const std::string& l) { lines.push_back(l); });
  setUrlOpener({});
  EXPECT_FALSE(openURL("https://127.0.0.1/rate"));
  EXPECT_EQ(lines.size(), 1u);
  setUrlOpener([&](const std::string& u) {
    opened.push_back(u);
    return true;
  });
  EXPECT_TRUE(openURL("https://127.0.0.1/rate"));
  EXPECT_FALSE(openURL(""));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://127.0.0.1/rate"}));
  setUrlOpener({});
  setConsoleSink({});
}

}  // namespace
