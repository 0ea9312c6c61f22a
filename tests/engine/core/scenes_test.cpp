/*
 * Follows scene changes through a journal that the scenes write themselves. The fixture registers
 * two Recorder factories, a test calls gotoScene, and each create, show, hide and destroy adds a
 * line such as "menu.show.will". Tests then compare the journal's order, the composer's current
 * scene and the children of its layer. Changes with an effect need step to run their time, while
 * those without one are complete when gotoScene returns.
 */
#include "engine/core/scenes.h"

#include "engine/core/timers.h"
#include "engine/core/transitions.h"
#include "engineFixture.h"

using namespace engine;

namespace {
// note writes through this without a check, so SetUp points it at the fixture's journal before a
// scene can be made.
std::vector<std::string>* g_journal = nullptr;

struct Recorder : Scene {
  explicit Recorder(std::string n) : label(std::move(n)) {}
  std::string label;
  void note(const std::string& what) { g_journal->push_back(label + "." + what); }
  void create(SceneEvent&) override {
    note("create");
    // The named rect lets a test find something inside the scene's view and see whether it
    // outlives the scene.
    auto r = newRect(view(), 10, 10, 5, 5);
    r->name = label + "Rect";
  }
  void show(SceneEvent& e) override { note("show." + e.phase); }
  void hide(SceneEvent& e) override { note("hide." + e.phase); }
  void destroy(SceneEvent&) override { note("destroy"); }
};
}  // namespace

class ScenesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_journal = &journal;
    // A factory is registered, not a scene, so that a destroyed scene can be made anew when it is
    // entered again.
    composer().registerScene("menu", [] { return std::make_unique<Recorder>("menu"); });
    composer().registerScene("game", [] { return std::make_unique<Recorder>("game"); });
  }
  std::vector<std::string> journal;
};

TEST_F(ScenesTest, PhasesInOrderAndViewsRecycled) {
  EXPECT_TRUE(composer().gotoScene("menu"));
  EXPECT_EQ(journal, (std::vector<std::string>{"menu.create", "menu.show.will", "menu.show.did"}));
  // The handle doesn't keep the rect alive, and the shared pointer from the lookup ends with this
  // statement, so the view alone holds it.
  Handle<DisplayObject> oldRect(stage()->findSharedByName("menuRect"));
  ASSERT_TRUE(oldRect);
  journal.clear();
  composer().gotoScene("game");
  // The new scene is created before the old one starts to hide, and the old one is destroyed
  // before the new one is told "did".
  EXPECT_EQ(journal, (std::vector<std::string>{"game.create", "menu.hide.will", "game.show.will", "menu.hide.did",
                                               "menu.destroy", "game.show.did"}));
  EXPECT_FALSE(oldRect);  // the left scene's view is gone
  EXPECT_EQ(composer().currentName(), "game");
  journal.clear();
  composer().gotoScene("menu");
  EXPECT_EQ(journal.front(), "menu.create");  // entered again: made anew
  EXPECT_EQ(composer().sceneLayer()->numChildren(), 1);
}

TEST_F(ScenesTest, StageLayerSurvivesChangesAndStaysOnTop) {
  composer().gotoScene("menu");
  auto banner = newRect(stage(), 0, 0, 10, 10);
  Handle<DisplayObject> keep(banner);
  // With the test's own reference dropped, keep stays valid only if the stage still holds the
  // banner.
  banner.reset();
  composer().gotoScene("game");
  composer().gotoScene("menu", {.effect = "crossFade", .time = 200});
  step(300);
  ASSERT_TRUE(keep);
  EXPECT_EQ(stage()->child(stage()->numChildren()), keep.get());
  EXPECT_EQ(stage()->child(1), composer().sceneLayer());
}

TEST_F(ScenesTest, EffectsRunForTheirTimeThenSettle) {
  for (const char* effect : {"fade", "crossFade", "zoomInOut"}) {
    // No effect here, so this change is over before the journal is emptied and the timed one
    // begins.
    composer().gotoScene("menu");
    journal.clear();
    composer().gotoScene("game", {.effect = effect, .time = 400});
    EXPECT_TRUE(composer().changing()) << effect;
    step(100);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "menu.destroy"), 0) << effect;
    // 100 + 350 = 450 ms, past the 400 ms of the effect.
    step(350);
    EXPECT_FALSE(composer().changing()) << effect;
    EXPECT_EQ(journal.back(), "game.show.did") << effect;
    Group* v = composer().current()->view();
    // An effect may have changed the view's alpha, scale or position on the way; each must end at
    // its resting value.
    EXPECT_EQ(v->alpha, 1);
    EXPECT_EQ(v->xScale, 1);
    EXPECT_EQ(v->x, 0);
    EXPECT_TRUE(v->isVisible);
    EXPECT_EQ(composer().sceneLayer()->numChildren(), 1) << effect;
  }
}

TEST_F(ScenesTest, ChangeDuringAnEffectFinishesTheRunningOneFirst) {
  composer().gotoScene("menu");
  composer().gotoScene("game", {.effect = "fade", .time = 500});
  step(100);
  // Only 100 of the 500 ms have passed. No step follows, so the running change must be finished
  // and the new one completed within this call.
  composer().gotoScene("menu");
  EXPECT_EQ(composer().currentName(), "menu");
  EXPECT_EQ(composer().sceneLayer()->numChildren(), 1);
  EXPECT_FALSE(composer().changing());
}

TEST_F(ScenesTest, UnknownSceneOrEffectSaysSoOnce) {
  composer().gotoScene("menu");
  journal.clear();
  // An unknown scene is refused before the current one hears anything; an unknown effect, further
  // down, is only logged and the change still happens.
  EXPECT_FALSE(composer().gotoScene("scene.nowhere"));
  EXPECT_EQ(logs.size(), 1u);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(composer().currentName(), "menu");
  composer().gotoScene("game", {.effect = "spiral"});
  EXPECT_EQ(logs.size(), 2u);
  EXPECT_EQ(composer().currentName(), "game");
}

TEST_F(ScenesTest, LeavingRemovesTheSceneObjectsSoTheirWorkStops) {
  composer().gotoScene("menu");
  auto r = composer().current()->view()->findSharedByName("menuRect");
  int fired = 0;
  transitions().to(r, {.x = 100, .time = 1000, .onComplete = [&](DisplayObject*) { ++fired; }});
  timers().start(100, [&](TimerEvent&) { ++fired; }, -1, "", r);
  // The test must let go of the rect, or it would outlive its scene and keep the transition and
  // timer going. The 2000 ms step is long enough for both to have fired.
  r.reset();
  composer().gotoScene("game");
  step(2000);
  EXPECT_EQ(fired, 0);
}
