#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "freshModel.h"
#include "libs/signal.h"
#include "src/model/modelEvents.h"

namespace {

TEST(SignalTest, ListenersHearEachEmitInTheOrderTheyConnected) {
  Signal<int, const std::string&> s;
  std::vector<std::string> heard;
  const auto a = s.connect([&](int n, const std::string& t) { heard.push_back("a" + std::to_string(n) + t); });
  const auto b = s.connect([&](int n, const std::string& t) { heard.push_back("b" + std::to_string(n) + t); });
  s.emit(1, "x");
  s.emit(2, "y");
  EXPECT_EQ(heard, (std::vector<std::string>{"a1x", "b1x", "a2y", "b2y"}));
  EXPECT_EQ(s.listenerCount(), 2u);
}

TEST(SignalTest, AConnectionLetsGoWhenToldOrWhenItGoes) {
  Signal<> s;
  int a = 0, b = 0;
  auto ca = s.connect([&] { ++a; });
  {
    const auto cb = s.connect([&] { ++b; });
    s.emit();
  }
  s.emit();
  EXPECT_EQ(b, 1) << "a connection that went is not called";
  EXPECT_TRUE(ca.connected());
  ca.disconnect();
  EXPECT_FALSE(ca.connected());
  ca.disconnect();  // twice is harmless
  s.emit();
  EXPECT_EQ(a, 2);
  EXPECT_EQ(s.listenerCount(), 0u);
}

TEST(SignalTest, AMovedConnectionKeepsTheListenerAndAReplacedOneLetsGo) {
  Signal<> s;
  int a = 0, b = 0;
  SignalConnection held = s.connect([&] { ++a; });
  SignalConnection moved = std::move(held);
  EXPECT_FALSE(held.connected());
  s.emit();
  EXPECT_EQ(a, 1);
  moved = s.connect([&] { ++b; });  // the first listener goes with the assignment
  s.emit();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(s.listenerCount(), 1u);
}

TEST(SignalTest, ListenersChangingDuringAnEmit) {
  Signal<> s;
  std::vector<std::string> heard;
  SignalConnection second, late;
  const auto first = s.connect([&] {
    heard.push_back("first");
    second.disconnect();  // not called after this
    if (!late.connected()) late = s.connect([&] { heard.push_back("late"); });
  });
  second = s.connect([&] { heard.push_back("second"); });
  s.emit();
  EXPECT_EQ(heard, (std::vector<std::string>{"first"})) << "one connected meanwhile waits for the next emit";
  s.emit();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "first", "late"}));
}

TEST(SignalTest, AListenerMayLetGoOfItselfWhileCalled) {
  Signal<> s;
  int calls = 0;
  SignalConnection self;
  self = s.connect([&] {
    ++calls;
    self.disconnect();
  });
  s.emit();
  s.emit();
  EXPECT_EQ(calls, 1);
}

TEST(SignalTest, ASignalGoneFirstLeavesItsConnectionsInert) {
  SignalConnection c;
  int calls = 0;
  {
    auto s = std::make_unique<Signal<>>();
    c = s->connect([&] { ++calls; });
    s->emit();
  }
  EXPECT_FALSE(c.connected());
  c.disconnect();
  EXPECT_EQ(calls, 1);
}

TEST(SignalTest, DisconnectAllLetsEveryListenerGo) {
  Signal<> s;
  int calls = 0;
  const auto a = s.connect([&] { ++calls; });
  const auto b = s.connect([&] { ++calls; });
  s.disconnectAll();
  s.emit();
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(a.connected());
  EXPECT_FALSE(b.connected());
  EXPECT_EQ(s.listenerCount(), 0u);
}

// A listener a test leaves behind is not heard by the next one.
TEST(SignalTest, TheModelsResetLetsEveryModelListenerGo) {
  int calls = 0;
  const auto levels = modelEvents::classLevelUp.connect([&] { ++calls; });
  const auto banners = modelEvents::achievementLevelReached.connect([&](const AchievementPopupInfo&) { ++calls; });
  resetModelState();
  modelEvents::classLevelUp.emit();
  modelEvents::achievementLevelReached.emit({});
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(modelEvents::classLevelUp.listenerCount(), 0u);
  EXPECT_EQ(modelEvents::achievementLevelReached.listenerCount(), 0u);
}

}  // namespace
