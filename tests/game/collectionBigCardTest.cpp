#include "engine/core/contentArea.h"
#include "src/screens/uiCollectionBigCard.h"
#include "uiFixture.h"

using CollectionBigCardTest = UiTest;

// Tall screens take the card's width from the width, squat ones from the height.
TEST_F(CollectionBigCardTest, CardWidthFollowsTheScreenShape) {
  struct Case {
    float w, h, cardW;
  };
  const Case cases[] = {
      {414, 896, 0.75f * 414},  // tall phone
      {600, 864, 0.38f * 864},  // exactly 1.44: squat
      {600, 870, 0.75f * 600},  // just above
      {768, 1024, 0.38f * 1024},
  };
  const engine::ContentArea saved = engine::contentArea();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    engine::contentArea().width = c.w;
    engine::contentArea().height = c.h;
    auto big = uiScreenBigCollectionCard::create({.parent = stage(), .x = c.w / 2, .y = c.h / 2});
    EXPECT_FALSE(big->isVisible);
    ASSERT_NE(big->card.get(), nullptr);
    EXPECT_NEAR(big->card->cardWidth(), c.cardW, 0.01);
    EXPECT_NEAR(big->infoBg->contentBounds().width(), big->card->cardWidth(), 0.5);
    EXPECT_NEAR(big->infoBg->contentBounds().height(), 0.18f * c.h, 0.5);
    big->removeSelf();
  }
  engine::contentArea() = saved;
}

TEST_F(CollectionBigCardTest, ShowPicksShopOrQuestHint) {
  auto big = uiScreenBigCollectionCard::create({.parent = stage(), .x = 207, .y = 448});
  EXPECT_EQ(big->card->wepId, "sword_eye_01");
  EXPECT_FALSE(big->card->enabled);
  for (auto [id, quest] : {std::pair{"quest_w_1", true}, {"sword_10", false}, {"quest_w_2", true},
                           {"quest_w_3", true}, {"axe_07", false}}) {
    SCOPED_TRACE(id);
    big->show(id);
    EXPECT_TRUE(big->isVisible);
    EXPECT_EQ(big->wepId, id);
    EXPECT_EQ(big->card->wepId, id);
    EXPECT_FALSE(big->card->enabled) << "keeps the not-owned look";
    EXPECT_EQ(big->infoBg->isVisible, quest);
    EXPECT_EQ(big->buttonToShop->isVisible, !quest);
    // Pops in from a tenth of its size.
    h.advance(16);
    EXPECT_LT(big->card->xScale, 1.0f);
    h.advance(uiWindowBase::kMinAppearMs);  // popped in, and now it takes touches
    EXPECT_FLOAT_EQ(big->card->xScale, 1.0f);
    // A tap on the card keeps it; a tap beside it, on the dim layer, hides it.
    EXPECT_TRUE(h.tap(207, big->card->y + 448));
    EXPECT_TRUE(big->isVisible);
    EXPECT_TRUE(h.tap(10, 10));
    EXPECT_FALSE(big->isVisible);
    EXPECT_FALSE(big->isGone()) << "hidden, never removed";
  }
}
