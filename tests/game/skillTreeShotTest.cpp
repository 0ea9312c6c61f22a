#include <cstdlib>
#include <filesystem>

#include "engine/core/contentArea.h"
#include "libs/lang.h"
#include "skillTreeFixture.h"

namespace {

// Pictures go to the folder named by TAPSMITH_SHOTS, when it is set.
void shot(engine::Headless& h, const std::string& name) {
  const char* dir = std::getenv("TAPSMITH_SHOTS");
  // Without a folder the frame is still rendered, so the drawing code runs in either case and only
  // the file is left out.
  if (!dir) {
    h.render();
    return;
  }
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(h.screenshot(std::string(dir) + "/" + name + ".png"));
}

// The class texts are copies held in mngPlayerSpec.data, so a change of language alone would leave
// them in the old one. The stems must keep the order of that array: index 1 is the duelist and
// reads "spec_name_duelist", "spec_info_duelist" and "spec_info_duelist_b".
void useLanguage(const std::string& code) {
  lang.setLanguage(code);
  static const char* stems[] = {"wizard", "duelist", "crusher"};
  for (int c = 0; c < SPEC_COUNT; ++c) {
    auto& d = mngPlayerSpec.data[c];
    d.name = lang.getString(std::string("spec_name_") + stems[c]);
    d.info = lang.getString(std::string("spec_info_") + stems[c]);
    d.info_b = lang.getString(std::string("spec_info_") + stems[c] + "_b");
  }
}

// Half a unit of slack on each side absorbs rounding: against an outer left edge of 10, an inner
// edge of 9.6 passes and 9.4 fails.
bool inside(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.xMin >= outer.xMin - 0.5f && inner.xMax <= outer.xMax + 0.5f && inner.yMin >= outer.yMin - 0.5f &&
         inner.yMax <= outer.yMax + 0.5f;
}

}  // namespace

// Every state of the panel, its window and the reset dialog in the three languages;
// each text stays inside its place.
TEST_F(SkillTreeTest, PicturesInThreeLanguages) {
  startToGame();
  for (const std::string code : {"en", "ru", "ua"}) {
    SCOPED_TRACE(code);
    useLanguage(code);
    again(2, SPEC_DUELIST);
    auto* p = open();
    h.advance(300);
    shot(h, "talents_locked_" + code);
    EXPECT_LE(p->lockInfo->width(), p->holder()->viewWidth());
    EXPECT_LE(p->lockTitle->width(), p->holder()->viewWidth());

    again(3, SPEC_DUELIST, [] {
      mngPlayerSpec.specsProgress = {SpecProgress{0, 4}, SpecProgress{320, 6}, SpecProgress{0, 2}};
      for (const char* id : {"x4y1", "x3y1", "x5y2", "x5y3", "x6y3"}) mngSkillTree.unlockNode(id);
      resources.set("skill_points", 2);
      setGems(150);
    });
    p = open();
    h.advance(300);
    shot(h, "talents_collapsed_" + code);
    EXPECT_TRUE(inside(p->spAmount->contentBounds(), p->spBox->contentBounds()));
    auto* resetLabel = dynamic_cast<engine::Group*>(p->buttonReset.get())->child(2);
    EXPECT_TRUE(inside(resetLabel->contentBounds(), p->buttonReset->contentBounds()));

    p = open(true);
    h.advance(300);
    shot(h, "talents_expanded_" + code);
    const auto band = p->classInfo->contentBounds();
    for (auto* t : {p->className.get(), p->classDesc.get(), p->classBonus.get(), p->levelBonus.get(),
                    p->classLevel.get()})
      EXPECT_TRUE(inside(t->contentBounds(), band)) << t->text();
    EXPECT_LE(p->classDesc->contentBounds().yMax, p->expBar->contentBounds().yMin + 1) << p->classDesc->text();
    EXPECT_LE(p->className->contentBounds().xMax, p->classDesc->contentBounds().xMin + p->classDesc->wrapWidth() + 1);
    EXPECT_LE(p->expBar->bmpText->width(), p->expBar->contentBounds().width());

    // The node windows: the start, a node with enough points and one with too few,
    // and a locked node; the longest descriptions of the tree too.
    for (const char* id : {"x5y1", "x7y3", "x5y4", "x3y3", "x6y19", "x1y19"}) {
      // The bottom row lies out of view: its window is opened as a tap would.
      if (std::string(id).find("y19") != std::string::npos) p->onNodeTap(node(id)), h.advance(30);
      else tapNode(id);
      auto* w = window();
      ASSERT_TRUE(shown(w)) << id;
      shot(h, std::string("talents_window_") + id + "_" + code);
      const auto paper = w->bg->contentBounds();
      EXPECT_TRUE(inside(w->info->contentBounds(), paper)) << id << " " << w->info->text();
      EXPECT_LE(w->info->contentBounds().yMax, w->buttonUnlock->contentBounds().yMin + 2) << id;
      EXPECT_TRUE(inside(w->title->contentBounds(), w->titleBg->contentBounds())) << id << " " << w->title->text();
      if (w->buttonUnlock->isVisible) {
        EXPECT_TRUE(inside(w->buttonUnlock->title->contentBounds(), w->buttonUnlock->contentBounds()));
      }
      tapObject(w->buttonClose.get());
    }

    tapObject(p->buttonReset.get());
    shot(h, "talents_reset_" + code);
    auto* d = resetDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(inside(d->info->contentBounds(), d->bg->contentBounds())) << d->info->text();
    EXPECT_LE(d->info->contentBounds().yMax, d->buttonApply->contentBounds().yMin);
    EXPECT_TRUE(inside(d->buttonApply->label->contentBounds(), d->buttonApply->contentBounds()));
    EXPECT_TRUE(inside(d->title->contentBounds(), d->titleBg->contentBounds()));
    h.tap("modalDecline");
    h.advance(50);
    setGems(99);
    tapObject(p->buttonReset.get());
    shot(h, "talents_reset_disabled_" + code);
    h.tap("modalDecline");
    h.advance(50);
  }
  useLanguage("en");
}
