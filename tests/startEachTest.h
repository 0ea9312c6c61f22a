#pragma once
#include <gtest/gtest.h>

// Runs reset before every test of the program, ahead of its fixture, so the fixture's
// members (a headless engine) are made on the fresh state. Called once, from a
// namespace-scope initialiser.
inline bool startEachTestWith(void (*reset)()) {
  class Listener : public ::testing::EmptyTestEventListener {
   public:
    explicit Listener(void (*r)()) : reset_(r) {}
    void OnTestStart(const ::testing::TestInfo&) override { reset_(); }

   private:
    void (*reset_)();
  };
  ::testing::UnitTest::GetInstance()->listeners().Append(new Listener(reset));
  return true;
}
