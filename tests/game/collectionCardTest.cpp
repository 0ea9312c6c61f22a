#include "libs/look.h"
#include "src/ui/uiCollectionCard.h"

#include <map>
#include <string>
#include <vector>

#include "engine/core/display.h"
#include "engine/core/touch.h"
#include "src/model/playerStats.h"
#include "src/ui/plateFace.h"
#include "src/ui/textFit.h"
#include "src/ui/upperText.h"
#include "src/ui/weaponBonusLine.h"
#include "testOutput.h"
#include "uiFixture.h"

namespace {

class CollectionCardTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    playerStats.playerInventory = {{"noviceSword", 1}};
    playerStats.currentWeapon = "noviceSword";
    root = engine::newGroup(stage());
  }

  // The default place is the middle of the 414 by 896 stage.
  std::shared_ptr<uiCollectionCard> makeCard(const std::string& id, float x = 207, float y = 448, bool shop = false) {
    return uiCollectionCard::create({.parent = root.get(), .id = id, .w = 180, .x = x, .y = y, .shop = shop});
  }
  // A text object that is gone gives a readable mismatch in the test output instead of a null
  // access.
  static std::string text(const engine::Handle<engine::BitmapText>& t) { return t.get() ? t->text() : "<gone>"; }
  static bool shown(const engine::DisplayObject* o) { return o && o->isVisible; }
  // Turns the object's place within its parent into content coordinates, so it also works for
  // parts inside a card.
  void tapAt(const engine::DisplayObject* o) {
    const auto p = o->parent()->localToContent(o->x, o->y);
    h.tap(p.x, p.y);
  }

  // Parent of the cards. The screenshot test swaps it for a new group to clear the stage.
  std::shared_ptr<engine::Group> root;
};

TEST_F(CollectionCardTest, StatusLineTellsWhereTheWeaponIs) {
  struct Case {
    const char* name;
    std::string weapon;
    std::string hand;
    // Slot number to weapon id. The card writes the number in Roman numerals: 3 is III and 5 is V.
    std::map<int, std::string> slots;
    bool owned;
    std::string status;
    bool check;
  };
  // The cases fix the order of precedence: the hand comes before any slot, the highest slot before
  // lower ones, and an owned weapon in neither place reads as free to use. A weapon not owned
  // tells where to get it, which differs for chest and quest weapons.
  const std::vector<Case> cases = {
      {"hand weapon also listed in a slot", "sword_05", "sword_05", {{2, "sword_05"}}, true, "IN USE", true},
      {"in slot 3", "sword_05", "noviceSword", {{3, "sword_05"}}, true, "IN SLOT III", false},
      {"in slots 1 and 3 takes the highest", "sword_05", "noviceSword", {{1, "sword_05"}, {3, "sword_05"}}, true,
       "IN SLOT III", false},
      {"in slot 5", "axe_01", "noviceSword", {{5, "axe_01"}}, true, "IN SLOT V", false},
      {"owned and free", "sword_05", "noviceSword", {{1, "axe_01"}}, true, "TAP TO USE", false},
      {"not owned chest weapon", "sword_15", "noviceSword", {}, false, "FIND IN CHESTS", false},
      {"not owned quest weapon 1", "quest_w_1", "noviceSword", {}, false, "COMPLETE QUESTS", false},
      {"not owned quest weapon 3", "quest_w_3", "noviceSword", {}, false, "COMPLETE QUESTS", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    playerStats.currentWeapon = c.hand;
    playerStats.weaponSlots = c.slots;
    playerStats.playerInventory = {{"noviceSword", 1}};
    // Ownership is an entry in the inventory. The hand weapon noviceSword is always there, so only
    // the tested weapon varies.
    if (c.owned) playerStats.playerInventory.push_back({c.weapon, 2});
    auto card = makeCard(c.weapon);
    if (c.owned)
      card->enable();
    else
      card->disable();
    // Called after enable or disable, since the status depends on which of the two was last.
    card->updateStatus();
    EXPECT_EQ(text(card->txtInfo), c.status);
    EXPECT_EQ(shown(card->useCheck.get()), c.check);
    if (c.check) {
      // The hand weapon's status ends just left of the check mark.
      EXPECT_LT(card->txtInfo->x, card->useCheck->x - card->useCheck->width() / 2);
    }
    card->removeSelf();
  }
}

// The slot is named in the player's language, its numeral Roman in every one.
TEST_F(CollectionCardTest, SlotStatusNamesTheSlotInThePlayersLanguage) {
  playerStats.playerInventory.push_back({"sword_05", 1});
  playerStats.weaponSlots = {{2, "sword_05"}};
  auto card = makeCard("sword_05");
  card->enable();
  EXPECT_EQ(text(card->txtInfo), "IN SLOT II");
  lang.setLanguage("ua");
  card->updateStatus();
  EXPECT_EQ(text(card->txtInfo), "У слоті II");
  playerStats.weaponSlots.clear();
  card->updateStatus();
  EXPECT_EQ(text(card->txtInfo), lang.getString("tap_to_use"));  // Cyrillic letters stay as they are
  EXPECT_NE(text(card->txtInfo), "TAP TO USE");
}

TEST_F(CollectionCardTest, EnabledCardShowsLevelAndFiguresOfThatLevel) {
  playerStats.playerInventory.push_back({"polearm_19", 4});
  auto card = makeCard("polearm_19");
  EXPECT_EQ(text(card->txtDmg), "");  // figures stay empty until the caller asks
  card->enable();
  // The expected figures come from the model at level 4, so a change in weapon balance does not
  // break this test.
  const WeaponStats at4 = playerStats.getWeaponStats("polearm_19", 4);
  EXPECT_EQ(card->level, 4);
  EXPECT_EQ(text(card->txtLvl), "Lvl 4");
  EXPECT_EQ(text(card->txtDmg), convertNumber(at4.baseDmg));
  EXPECT_EQ(text(card->txtBonus), "+" + plainNumber(at4.bonusDmg) + "%");
  EXPECT_DOUBLE_EQ(card->dmg, at4.baseDmg);
  // Levels 4 and 1 must differ, or a card that showed the figures of level 1 would pass the checks
  // above.
  EXPECT_NE(at4.baseDmg, playerStats.getWeaponStats("polearm_19", 1).baseDmg);
  EXPECT_TRUE(shown(card->lvlBg.get()));
  EXPECT_FALSE(shown(card->lvlLock.get()));
  EXPECT_TRUE(shown(card->flipButton.get()));

  // The level always comes from the player model.
  playerStats.playerInventory.back().lvl = 6;
  // Enabling a card that is already enabled reads the level again, here from 4 to 6.
  card->enable();
  EXPECT_EQ(text(card->txtLvl), "Lvl 6");
}

TEST_F(CollectionCardTest, DisabledCardHidesFiguresAndGreysOut) {
  playerStats.playerInventory.push_back({"sword_08", 3});
  auto card = makeCard("sword_08");
  card->enable();
  // The damage has to be above 0 first, so that the 0 below is known to come from disable.
  ASSERT_GT(card->dmg, 0);
  card->disable();
  card->updateStatus();
  EXPECT_FALSE(card->enabled);
  EXPECT_EQ(card->dmg, 0);
  EXPECT_EQ(text(card->txtDmg), "???");
  EXPECT_EQ(text(card->txtBonus), "???");
  EXPECT_TRUE(shown(card->lvlLock.get()));
  EXPECT_FALSE(shown(card->lvlBg.get()));
  EXPECT_FALSE(shown(card->txtLvl.get()));
  EXPECT_FALSE(shown(card->flipButton.get()));
  for (auto* o : {card->lvlBg.get(), card->dmgBg.get(), card->bonusBg.get(), card->titleBg.get(), card->bg.get(),
                  card->icon.get()})
    EXPECT_EQ(o->effect, engine::FillEffect::Desaturate);

  // Enabling undoes the whole grey look: the effect goes from all six parts, the lock hides and
  // the flip button returns.
  card->enable();
  for (auto* o : {card->lvlBg.get(), card->dmgBg.get(), card->bonusBg.get(), card->titleBg.get(), card->bg.get(),
                  card->icon.get()})
    EXPECT_EQ(o->effect, engine::FillEffect::None);
  EXPECT_FALSE(shown(card->lvlLock.get()));
  EXPECT_TRUE(shown(card->flipButton.get()));
}

TEST_F(CollectionCardTest, UpdateOnADisabledCardKeepsTheGreyLookAndTheSide) {
  auto card = makeCard("sword_05");
  card->disable();
  // Changes the weapon without touching the state: name and quality are those of the new weapon,
  // while the figures stay hidden and the level stays 0.
  card->update("sword_15");
  EXPECT_EQ(card->wepId, "sword_15");
  EXPECT_EQ(text(card->txtName), upperText(lang.getString("sword_15")));
  EXPECT_EQ(text(card->txtQuality), "LEGENDARY");
  EXPECT_EQ(card->icon->effect, engine::FillEffect::Desaturate);
  EXPECT_FALSE(shown(card->flipButton.get()));
  EXPECT_EQ(text(card->txtDmg), "???");
  EXPECT_EQ(card->level, 0);
  // One weapon image and one shadow: the old ones are gone.
  int images = 0;
  // The weapon image and its shadow are the children turned by 45 degrees. If update had left the
  // old pair in place, the count would be 4.
  for (const auto& child : card->children())
    if (!child->isGroup() && child->width() > 0 && child->rotation == 45) ++images;
  EXPECT_EQ(images, 2);

  // An enabled card on its back stays on its back across update.
  playerStats.playerInventory.push_back({"axe_01", 2});
  auto other = makeCard("sword_05", 100, 200);
  other->enable();
  // Turned over before the update, so the checks below see whether the new weapon keeps the side
  // and still gets its own bonus line and level.
  other->showWeapoBonus();
  other->update("axe_01");
  EXPECT_TRUE(other->bonusShown());
  EXPECT_TRUE(shown(other->bGr.get()));
  EXPECT_EQ(text(other->info), "Critical Damage: +9.25%");
  EXPECT_EQ(text(other->txtLvl), "Lvl 2");
}

TEST_F(CollectionCardTest, BackShowsTheBonusLineOrNoBonus) {
  playerStats.playerInventory.push_back({"polearm_19", 3});
  playerStats.playerInventory.push_back({"scythe_12", 2});
  auto gold = makeCard("polearm_19");
  gold->enable();
  EXPECT_EQ(text(gold->info), "Gold Hit Chance: +2.6%");
  // Makes sure that the line has drawn letters before its colour is compared.
  ASSERT_FALSE(gold->info->glyphs().empty());
  const auto& glyph = gold->info->fill;
  EXPECT_NEAR(glyph.r, MY_COLORS.uncommon.r, 1e-6);
  EXPECT_NEAR(glyph.g, MY_COLORS.uncommon.g, 1e-6);

  auto hp = makeCard("scythe_12", 100, 200);
  hp->enable();
  EXPECT_EQ(text(hp->info), "Monster HP: -1.5%");

  // Made and enabled without ever being disabled: keeps its flip button and reads "No bonus".
  auto plain = makeCard("noviceSword", 300, 200);
  plain->enable();
  EXPECT_TRUE(shown(plain->flipButton.get()));
  EXPECT_EQ(text(plain->info), "No bonus");
  // Full green sets this line apart from the bonus line above, which takes the uncommon colour.
  EXPECT_NEAR(plain->info->fill.g, 1.0, 1e-6);
  // Once disabled, enabling a weapon without a bonus does not bring the button back.
  plain->disable();
  plain->enable();
  EXPECT_FALSE(shown(plain->flipButton.get()));
}

TEST_F(CollectionCardTest, FlipTapTurnsTheCardAndNeverReachesTheCardsListener) {
  playerStats.playerInventory.push_back({"polearm_19", 1});
  playerStats.currentWeapon = "polearm_19";
  auto card = makeCard("polearm_19");
  card->enable();
  // Counts the touches that end on the card's own listener. It must stay 0 through both flips and
  // become 1 with the tap on the weapon image.
  int selects = 0;
  card->addTouchListener([&](engine::TouchEvent& e) {
    if (e.phase == engine::TouchPhase::Ended) ++selects;
    return true;
  });
  ASSERT_FALSE(card->bonusShown());

  tapAt(card->flipButton.get());
  EXPECT_TRUE(card->bonusShown());
  EXPECT_TRUE(shown(card->bGr.get()));
  for (auto* o : {card->dmgBg.get(), card->bonusBg.get()}) EXPECT_FALSE(shown(o));
  EXPECT_FALSE(shown(card->txtDmg.get()));
  EXPECT_FALSE(shown(card->txtBonusT.get()));
  EXPECT_EQ(selects, 0);

  // The same button turns the card back: the figures return and the back goes away.
  tapAt(card->flipButton.get());
  EXPECT_FALSE(card->bonusShown());
  EXPECT_FALSE(shown(card->bGr.get()));
  EXPECT_TRUE(shown(card->dmgBg.get()));
  EXPECT_TRUE(shown(card->txtBonus.get()));
  EXPECT_EQ(selects, 0);

  // The rest of the card still reaches the caller.
  tapAt(card->icon.get());
  EXPECT_EQ(selects, 1);
  EXPECT_EQ(playerStats.currentWeapon, "polearm_19");
}

TEST_F(CollectionCardTest, ShopCardNeverShowsItsStatusButShowsTheCheck) {
  auto card = makeCard("noviceSword", 207, 448, true);
  card->enable();
  card->updateStatus();
  // Only the line is hidden. Its text is still kept up to date, as the last check of this test
  // shows.
  EXPECT_FALSE(shown(card->txtInfo.get()));
  EXPECT_TRUE(shown(card->useCheck.get()));
  EXPECT_EQ(text(card->txtInfo), "IN USE");
}

TEST_F(CollectionCardTest, HeightFollowsWidthAndPlacement) {
  // The height of 999 is there to be ignored: the card takes 1.315 times its width, so 120 gives
  // 157.8.
  auto card = uiCollectionCard::create({.parent = root.get(), .id = "sword_05", .w = 120, .h = 999, .x = 50, .y = 70, .scale = 0.5f});
  EXPECT_FLOAT_EQ(card->bg->height(), 1.315f * 120);
  EXPECT_FLOAT_EQ(card->bg->width(), 120);
  EXPECT_FLOAT_EQ(card->x, 50);
  EXPECT_FLOAT_EQ(card->y, 70);
  EXPECT_FLOAT_EQ(card->xScale, 0.5f);
  EXPECT_EQ(card->parent(), root.get());
  // A new card counts as enabled, yet its level and damage stay 0 until enable is called.
  EXPECT_TRUE(card->enabled);
  EXPECT_EQ(card->level, 0);
  EXPECT_EQ(card->dmg, 0);
  // Weapon image: 0.7 of the card's height, at the weapon's proportions, turned.
  EXPECT_FLOAT_EQ(card->icon->height(), 0.7f * 1.315f * 120);
  // The picture's own proportions are 236 by 964, so a height of 110.46 gives a width of about 27.
  EXPECT_NEAR(card->icon->width() / card->icon->height(), 236.0 / 964.0, 1e-4);
  EXPECT_FLOAT_EQ(card->icon->rotation, 45);
  EXPECT_FLOAT_EQ(card->iconShadow->x, card->icon->x + 2);
  // The shadow comes before the image in the child order, which puts it behind.
  EXPECT_LT(card->childIndex(card->iconShadow.get()), card->childIndex(card->icon.get()));
}

// The status line stays in the card's bottom row between the flip icon and the corner
// gem, on a collection card and on the big card, in every language and every state.
TEST_F(CollectionCardTest, StatusStaysClearOfTheCornerGem) {
  for (const std::string code : {"en", "ru", "ua"}) {
    lang.setLanguage(code);
    for (const float w : {124.f, 310.f}) {
      for (const bool owned : {true, false}) {
        SCOPED_TRACE(code + " " + std::to_string(w) + (owned ? " owned" : " locked"));
        playerStats.playerInventory = {{"noviceSword", 1}};
        if (owned) playerStats.playerInventory.push_back({"sword_05", 2});
        auto card = uiCollectionCard::create({.parent = root.get(), .id = "sword_05", .w = w, .x = 207, .y = 448});
        if (owned) card->enable();
        else card->disable();
        card->updateStatus();
        const engine::BitmapText* t = card->txtInfo.get();
        ASSERT_NE(t, nullptr);
        const engine::Rect ink = inkInParent(t);
        const float h = card->bg->height();
        engine::Rect gems[4];
        ASSERT_EQ(plateCorners("ui_weapon_back_no_active", {-w / 2, -h / 2, w / 2, h / 2}, gems), 4);
        const engine::Rect& gem = gems[3];  // bottom right
        EXPECT_FALSE(ink.xMax > gem.xMin && ink.yMax > gem.yMin) << "into the gem";
        EXPECT_LE(ink.yMax, h / 2 - 21.f / 631 * h);  // above the frame
        EXPECT_GE(ink.xMin, card->flipButton->x + card->flipButton->width() / 2);
        card->removeSelf();
      }
    }
  }
}

// A card drawn too small for every text at a readable size leaves off the captions and
// the rarity word, and keeps the name, the level, the figures and the status at 9 points
// or more inside their plates, a long name or status broken into two lines; a card wide
// enough shows everything. The width on screen counts, its scale included.
TEST_F(CollectionCardTest, SmallCardKeepsFewerTextsAllReadable) {
  struct Case {
    float w, scale;
    bool small;
  };
  const Case cases[] = {{93, 1, true}, {120.6f, 1, true}, {134, 1, true}, {186, 0.5f, true}, {164, 1, false},
                        {180, 1, false}, {124, 2, false}};
  // Long names and statuses in Russian and Ukrainian; rare, epic, legendary plates.
  const char* weapons[] = {"polearm_19", "sword_eye_01", "quest_w_2", "sword_09", "axe_07", "noviceSword"};
  for (const std::string code : {"en", "ru", "ua"}) {
    lang.setLanguage(code);
    for (const Case& c : cases) {
      for (const char* id : weapons) {
        for (const bool owned : {true, false}) {
          SCOPED_TRACE(code + " " + id + " w " + std::to_string(c.w) + " scale " + std::to_string(c.scale) +
                       (owned ? " owned" : " locked"));
          playerStats.playerInventory = {{"noviceSword", 1}};
          if (owned && std::string(id) != "noviceSword") playerStats.playerInventory.push_back({id, 2});
          auto card = uiCollectionCard::create({.parent = root.get(), .id = id, .w = c.w, .x = 207, .y = 448,
                                                .scale = c.scale});
          card->update(id);
          if (owned) card->enable();
          else card->disable();
          EXPECT_EQ(card->small(), c.small);
          EXPECT_EQ(uiCollectionCard::fullCardFits(c.w * c.scale), !c.small);
          EXPECT_EQ(shown(card->txtDmgT.get()), !c.small);
          EXPECT_EQ(shown(card->txtBonusT.get()), !c.small);
          EXPECT_EQ(shown(card->txtQuality.get()), !c.small);
          const auto inside = [](const engine::BitmapText* t, const engine::Rect& face) {
            const engine::Rect ink = inkInParent(t);
            const float tol = 1.5f;  // as the screens' layout check allows
            return ink.xMin >= face.xMin - tol && ink.xMax <= face.xMax + tol && ink.yMin >= face.yMin - tol &&
                   ink.yMax <= face.yMax + tol;
          };
          const auto plateOf = [](const engine::DisplayObject* p) {
            return engine::Rect{p->x - p->width() / 2, p->y - p->height() / 2, p->x + p->width() / 2,
                                p->y + p->height() / 2};
          };
          struct Shown {
            const engine::BitmapText* t;
            const engine::DisplayObject* plate;
            const char* image;
          };
          std::vector<Shown> texts = {{card->txtName.get(), card->titleBg.get(), "ui_weapon_tittle"},
                                      {card->txtDmg.get(), card->dmgBg.get(), "ui_weapon_back_damage"},
                                      {card->txtBonus.get(), card->bonusBg.get(), "ui_weapon_back_bonus"},
                                      {card->txtInfo.get(), nullptr, nullptr}};
          if (owned) texts.push_back({card->txtLvl.get(), card->lvlBg.get(), "ui_weapon_lvl"});
          for (const auto& [t, plate, image] : texts) {
            ASSERT_NE(t, nullptr);
            SCOPED_TRACE(t->text());
            EXPECT_TRUE(shown(t));
            EXPECT_GE(t->fontSize() * c.scale, kMinTextSize - 0.01f);
            if (plate) {
              EXPECT_TRUE(inside(t, plateFaceRect(image, plateOf(plate))));
            }
          }
          // The status row lies below the bonus plate and above the card's frame.
          const engine::Rect status = inkInParent(card->txtInfo.get());
          EXPECT_GE(status.yMin, plateOf(card->bonusBg.get()).yMax - 0.5f);
          EXPECT_LE(status.yMax, card->bg->height() / 2 - 21.f / 631 * card->bg->height() + 0.5f);
          // The figure plates cover no plate that is shown above them.
          const float figuresTop = plateOf(card->dmgBg.get()).yMin;
          EXPECT_GE(figuresTop, plateOf(owned ? card->lvlBg.get() : card->lvlLock.get()).yMax);
          if (!c.small) {
            EXPECT_TRUE(shown(card->qualityBg.get()));
          }
          if (shown(card->qualityBg.get())) {
            EXPECT_GE(figuresTop, plateOf(card->qualityBg.get()).yMax);
          }
          // The back's bonus line: readable, on the plate that stands over both figure plates.
          if (owned) {
            card->showWeapoBonus();
            const engine::BitmapText* line = card->info.get();
            ASSERT_NE(line, nullptr);
            EXPECT_TRUE(shown(card->bGr.get()));
            EXPECT_GE(line->fontSize() * c.scale, c.small ? kMinTextSize - 0.01f : 0.06f * c.w - 0.01f);
            const engine::Rect back{-0.45f * c.w, plateOf(card->dmgBg.get()).yMin, 0.45f * c.w,
                                    plateOf(card->bonusBg.get()).yMax};
            EXPECT_TRUE(inside(line, back)) << line->text();
          }
          card->removeSelf();
        }
      }
    }
  }
}

// Owned and not-owned cards of every rarity and a flipped card, in English and Ukrainian.
TEST_F(CollectionCardTest, Screenshots) {
  for (const std::string code : {"en", "ua"}) {
    lang.setLanguage(code);
    // Clears what the round before left on the stage, so that the languages do not overlap in the
    // pictures.
    root->removeSelf();
    root = engine::newGroup(stage());
    auto backdrop = engine::newRect(root.get(), 207, 448, 414, 896);
    backdrop->setFillColor(0.16f, 0.13f, 0.12f);
    const std::vector<std::string> weapons = {"mace_01", "sword_05", "axe_07", "sword_eye_01", "sword_09"};
    playerStats.playerInventory = {{"noviceSword", 1}};
    for (const auto& id : weapons) playerStats.playerInventory.push_back({id, 3});
    // One weapon in hand, one in a slot and three free ones give three different status lines in
    // one picture.
    playerStats.currentWeapon = "sword_05";
    playerStats.weaponSlots = {{2, "axe_07"}};
    const float w = 124;
    for (size_t i = 0; i < weapons.size(); ++i) {
      // Three columns 137 apart and rows 172 apart: i = 4 is column 1 of row 1, at x = 207 and y =
      // 272. With a width of 124 there are 13 units between neighbours.
      const float x = 70 + 137 * (i % 3), y = 100 + 172 * (i / 3);
      auto owned = uiCollectionCard::create({.parent = root.get(), .id = weapons[i], .w = w, .x = x, .y = y});
      owned->enable();
    }
    // Fills the sixth place of the grid, column 2 of row 1: 70 + 274 = 344 and 100 + 172 = 272.
    auto flipped = uiCollectionCard::create({.parent = root.get(), .id = "sword_09", .w = w, .x = 344, .y = 272});
    flipped->enable();
    flipped->showWeapoBonus();
    const std::vector<std::string> locked = {"polearm_18", "sword_14", "quest_w_3", "scythe_12", "sword_15"};
    for (size_t i = 0; i < locked.size(); ++i) {
      const float x = 70 + 137 * (i % 3), y = 460 + 172 * (i / 3);
      auto card = uiCollectionCard::create({.parent = root.get(), .id = locked[i], .w = w, .x = x, .y = y});
      card->disable();
      // Puts the same weapon in again, so the picture also shows that a disabled card stays grey
      // through an update.
      card->update(locked[i]);
    }
    h.advance(20);
    EXPECT_TRUE(h.screenshot(testOutput::shot("cards_card_" + code + ".png")));
    // A closer look at the owned row and the first locked card.
    root->xScale = root->yScale = 2;
    // With the scale of 2 a card at (70, 100) lands at (120, 180), which brings the upper left of
    // the grid into view.
    root->x = -20;
    root->y = -20;
    h.advance(20);
    EXPECT_TRUE(h.screenshot(testOutput::shot("cards_card_zoom_" + code + ".png")));

    // Big cards, as the collection's enlarged card shows them: front and back.
    root->removeSelf();
    // The new group starts with a scale of 1 and no offset, so the zoom above does not carry over
    // to the big cards.
    root = engine::newGroup(stage());
    auto plain = engine::newRect(root.get(), 207, 448, 414, 896);
    plain->setFillColor(0.16f, 0.13f, 0.12f);
    auto front = uiCollectionCard::create({.parent = root.get(), .id = "sword_eye_01", .w = 190, .x = 105, .y = 200});
    front->enable();
    auto back = uiCollectionCard::create({.parent = root.get(), .id = "sword_eye_01", .w = 190, .x = 309, .y = 200});
    back->enable();
    back->showWeapoBonus();
    // This weapon is not in the inventory, so its card gets the disabled look and the quest hint.
    auto none = uiCollectionCard::create({.parent = root.get(), .id = "quest_w_1", .w = 190, .x = 105, .y = 470});
    none->disable();
    none->updateStatus();
    auto noBonus = uiCollectionCard::create({.parent = root.get(), .id = "noviceSword", .w = 190, .x = 309, .y = 470});
    noBonus->enable();
    // The back of a weapon without a bonus, to compare with the bonus line on the card above it.
    noBonus->showWeapoBonus();
    h.advance(20);
    EXPECT_TRUE(h.screenshot(testOutput::shot("cards_card_big_" + code + ".png")));
  }
}

}  // namespace
