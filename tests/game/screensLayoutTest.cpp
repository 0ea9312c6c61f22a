// Every panel, overlay and window of the game, opened in the real scene over a
// mid-game save in English, Russian and Ukrainian: its texts fit their places (see
// layoutCheck.h), no font is missing, a Russian or Ukrainian screen shows no English
// word (latinWords.h), and a picture of each is written for a look.
// A new screen joins by adding a line to screens().
#include <cstdlib>
#include <functional>
#include <set>

#include <cerrno>

#include "engine/core/contentArea.h"
#include "engine/core/nativeAlert.h"
#include "engine/services/console.h"
#include "gameFixture.h"
#include "latinWords.h"
#include "layoutCheck.h"
#include "libs/lang.h"
#include "src/model/backupFiles.h"
#include "src/model/mngAchievements.h"
#include "src/model/mngLevel.h"
#include "src/model/mngPlayerData.h"
#include "src/model/mngPlayerSpec.h"
#include "src/model/mngQuests.h"
#include "src/model/playerStats.h"
#include "src/model/resources.h"
#include "src/model/tables.h"
#include "src/screens/uiScreenMenu.h"
#include "src/screens/uiScreenSkillTree.h"
#include "src/windows/uiWindowSkillUnlock.h"
#include "src/screens/uiWindowSoundTest.h"
#include "src/ui/tutorial.h"
#include "src/ui/uiBaseWindowModal.h"
#include "src/ui/uiWindowBase.h"
#include "src/windows/uiScreenClassSelect.h"
#include "src/windows/uiTabLoadGame.h"
#include "src/windows/uiWindowExportImport.h"
#include "src/windows/uiWindowLoadGame.h"
#include "src/windows/uiWindowOpenChest.h"
#include "src/windows/uiWindowPlayerStats.h"
#include "src/windows/uiWindowWeaponSlotSelection.h"
#include "testOutput.h"

namespace {

class ScreensLayoutTest : public GameTest {
 protected:
  std::vector<std::string> console;

  void SetUp() override {
    GameTest::SetUp();
    resetScreenRegistry();  // the real screens, not the recorders
    engine::setConsoleSink([this](const std::string& l) { console.push_back(l); });
  }
  void TearDown() override {
    engine::setConsoleSink(nullptr);
    ::unsetenv("LC_ALL");
    GameTest::TearDown();
  }

  // A player some hours in: zone 31, three rebirths, weapons in the slots, a class,
  // currencies with many digits, quests under way, two backups.
  void startMidGame(const std::string& locale) {
    ::setenv("LC_ALL", locale.c_str(), 1);
    mngPlayerSpec = MngPlayerSpec{};  // they read their texts once, in the language of that moment
    mngAchievements = MngAchievements{};
    startToGame();
    resetScreenRegistry();
    mngLevel.changeLevel(31);
    playerStats.statistic.rebirths = 3;
    playerStats.statistic.totalLogins = 5;
    playerStats.upgrades["dmgBase"] = 42;
    playerStats.upgrades["critChance"] = 12;
    playerStats.upgrades["weapSlot_1"] = 9;
    playerStats.upgrades["weapSlot_2"] = 3;
    int slot = 1;
    for (const auto& w : weaponTable()) {
      playerStats.upgradeWeaponLevel(w.id, 3);
      if (slot <= 2 && w.id != "noviceSword") playerStats.weaponSlots[slot++] = std::string(w.id);
    }
    mngPlayerSpec.currentSpec = SPEC_WIZARD;
    mngPlayerSpec.specsProgress[0] = {.exp = 120, .level = 3};
    resources.set("gold", 123456789);
    resources.set("gems", 12345);
    playerStats.statistic.tutorial_step = kTutorialDone;
    reenter();
    h.advance(500);
    for (const auto& n : backupFiles::list()) backupFiles::remove(n);
    mngPlayerData.saveToFile();
    ASSERT_TRUE(backupFiles::write("BACKUP 12.31.2025 (23-59-59).pdat", mngPlayerData.getString()));
  }

  static constexpr int kTutorialDone = 8;  // past its seven steps

  struct Screen {
    std::string name;
    // Opens the screen; returns its root, or nullptr when the roots are whatever it
    // added to the scene and its interface layer.
    std::function<engine::DisplayObject*(ScreensLayoutTest&)> open;
    layoutCheck::Options rules{};
  };

  GScene* s() { return scene(); }
  static engine::DisplayObject* none() { return nullptr; }

  static std::vector<Screen> screens() {
    const auto& area = engine::contentArea();
    const float cx = area.width / 2, cy = area.height / 2;
    auto menuPage = [](const char* page) {
      return [page](ScreensLayoutTest& t) -> engine::DisplayObject* {
        t.s()->showScreen("menu");
        auto* m = dynamic_cast<uiScreenMenu*>(t.s()->overlay("menu"));
        if (m) m->switchScreen(page);
        return m;
      };
    };
    // The hand points at the step's target, over its texts; the bubble's tail stops short of them.
    const layoutCheck::Options bubble{.pointers = {"tutorialHand"},
                                      .plateGroups = {"tutorialBubble"},
                                      .ownPlates = {"tutorialBubbleTail"}};
    // A tutorial step's bubble over the screen it explains; the step is put back after.
    auto tutorialStep = [](int n) {
      return [n](ScreensLayoutTest& t) -> engine::DisplayObject* {
        playerStats.statistic.tutorial_step = n;
        screenRegistry().tutorialStep(n);
        return tutorial.g.get();
      };
    };
    auto panel = [](const char* name, bool expand) {
      return [name, expand](ScreensLayoutTest& t) -> engine::DisplayObject* {
        t.s()->showScreen(name, expand, true);
        return t.s()->panel(name);
      };
    };
    auto overlay = [](const char* name) {
      return [name](ScreensLayoutTest& t) -> engine::DisplayObject* {
        t.s()->showScreen(name);
        if (auto* o = t.s()->overlay(name)) return o;
        // Opened by their heads-up buttons rather than through showScreen.
        auto o = screenRegistry().overlay(name, t.s());
        t.s()->screens[name] = o;
        return o.get();
      };
    };
    return {
        {"battle", [](ScreensLayoutTest& t) -> engine::DisplayObject* { return t.s()->ui.get(); }},
        {"upgrade", panel("upgrade", true)},
        {"collection", panel("collection", true)},
        {"shop", panel("shop", true)},
        {"talents", panel("talents", true)},
        {"talentNode", [](ScreensLayoutTest& t) -> engine::DisplayObject* {
           t.s()->showScreen("talents", true, true);
           auto* tree = dynamic_cast<uiScreenSkillTree*>(t.s()->panel("talents"));
           if (!tree) return nullptr;
           // A tile that can be bought, so its window offers the unlock; else any.
           SkillNode* pick = nullptr;
           for (auto& [id, node] : tree->skillNodes)
             if (auto* n = node.get(); n && n != tree->start_node.get() && (!pick || n->canBeUnlocked)) pick = n;
           if (pick) tree->onNodeTap(pick);
           return tree->skill_window.get();
         }},
        {"talentReset", [](ScreensLayoutTest& t) {
           t.s()->showScreen("talents", true, true);
           if (auto* tree = dynamic_cast<uiScreenSkillTree*>(t.s()->panel("talents"))) tree->openReset();
           return none();
         }},
        {"bigCard", [](ScreensLayoutTest& t) -> engine::DisplayObject* {
           t.s()->showBigCollectionCard("sword_05");
           return t.s()->screens["colCard"].get();
         }},
        {"quest", overlay("quest")},
        {"achievements", overlay("achievements")},
        {"dailyRewards", overlay("dailyRewards")},
        {"menu", menuPage("main")},
        {"menuHelp", menuPage("help")},
        {"menuCredits", menuPage("credits")},
        {"menuSettings", menuPage("settings")},
        {"menuSettingsSaved", [menuPage](ScreensLayoutTest& t) {
           auto* m = menuPage("settings")(t);
           t.h.advance(uiWindowBase::kMinAppearMs);
           EXPECT_TRUE(t.h.tap("settingsSave"));
           return m;
         }},
        {"menuSettingsBackupOnly", [menuPage](ScreensLayoutTest& t) {
           auto* m = menuPage("settings")(t);
           t.h.advance(uiWindowBase::kMinAppearMs);
           engine::Files::setFault([](engine::FileOp o, const std::string& p) {
             return o == engine::FileOp::Write && p.find("/backups") == std::string::npos ? EROFS : 0;
           });
           resources.add("gold", 1);
           EXPECT_TRUE(t.h.tap("settingsSave"));
           engine::Files::setFault({});
           engine::NativeAlert::clearHistory();
           return m;
         }},
        {"exportImport", [](ScreensLayoutTest& t) -> engine::DisplayObject* {
           return uiWindowExportImport::create({.parent = t.s()}).get();
         }},
        {"backups", [](ScreensLayoutTest& t) -> engine::DisplayObject* {
           auto w = uiWindowLoadGame::create({.parent = t.s()});
           if (w->data_cards.size() > 1) w->data_cards[1]->deleteFile();
           return w.get();
         }},
        {"soundTest", [cx, cy](ScreensLayoutTest& t) -> engine::DisplayObject* {
           return uiWindowSoundTest::create({.parent = t.s(), .x = cx, .y = cy}).get();
         }},
        {"reward", [](ScreensLayoutTest& t) {
           t.s()->rewardGems({.amount = 250, .title = "daily_reward", .info = "daily_reward_ty"});
           return none();
         }},
        {"rewardWeapon", [](ScreensLayoutTest& t) {
           t.s()->rewardWeapon({.weaponId = "sword_09", .title = "daily_reward", .info = "daily_reward_ty"});
           return none();
         }},
        // A boss's reward: the window's own title, the longest one in English.
        {"rewardBoss", [](ScreensLayoutTest& t) {
           t.s()->rewardGems({.amount = 25});
           return none();
         }},
        {"offline", [](ScreensLayoutTest& t) {
           playerStats.statistic.lastLogin = engine::clock().wallSeconds() - 3 * 3600;
           t.s()->showOfflineRewards();
           return none();
         },
         {.freeTexts = {"offlineBadgeText"}}},
        {"adReward", [](ScreensLayoutTest& t) { t.s()->showAdReward(); return none(); }},
        // The bonus badge hangs over the window's edge with its caption under it.
        {"rebirth", [](ScreensLayoutTest& t) { t.s()->showRebirthWindow(); return none(); },
         {.freeTexts = {"rebirthBadgeText"}}},
        {"chest", [](ScreensLayoutTest& t) -> engine::DisplayObject* {
           return uiWindowOpenChest::create({.parent = t.s()->ui.get(), .id = "chest_01", .price = 150}).get();
         }},
        {"classChoice", [cx, cy](ScreensLayoutTest& t) -> engine::DisplayObject* {
           return uiScreenClassSelect::create({.parent = t.s(), .x = cx, .y = cy}).get();
         }},
        {"weaponSlotChoice", [](ScreensLayoutTest& t) -> engine::DisplayObject* {
           return uiWindowWeaponSlotSelection::create({.parent = t.s()->ui.get(), .slotId = 1}).get();
         }},
        {"playerStats", [](ScreensLayoutTest& t) -> engine::DisplayObject* {
           return uiWindowPlayerStats::create({.parent = t.s()->ui.get()}).get();
         }},
        {"tutorial1", tutorialStep(1), bubble},
        {"tutorial2", tutorialStep(2), bubble},
        {"tutorial3", tutorialStep(3), bubble},
        {"tutorial4", tutorialStep(4), bubble},
        {"tutorial5", tutorialStep(5), bubble},
        {"tutorial6", tutorialStep(6), bubble},
        {"tutorial7", tutorialStep(7), bubble},
        {"dialog", [cx, cy](ScreensLayoutTest& t) -> engine::DisplayObject* {
           return uiBaseWindowModal::create({.parent = t.s(), .x = cx, .y = cy, .title = lang.getString("settings"),
                                             .info = lang.getString("game_backups_info")})
               .get();
         }},
    };
  }

  std::set<const engine::DisplayObject*> layers() {
    std::set<const engine::DisplayObject*> out;
    for (engine::Group* g : {static_cast<engine::Group*>(s()), s()->ui.get()})
      for (const auto& c : g->children()) out.insert(c.get());
    return out;
  }

  // Opens one screen, checks it, takes its picture and takes it away again.
  void checkScreen(const Screen& sc, const std::string& code) {
    SCOPED_TRACE(sc.name + " " + code);
    const auto before = layers();
    console.clear();
    engine::DisplayObject* root = sc.open(*this);
    h.advance(1500);  // slide-ins, the first countdown refresh
    std::vector<engine::DisplayObject*> roots;
    if (root) {
      roots.push_back(root);
    } else {
      for (engine::Group* g : {static_cast<engine::Group*>(s()), s()->ui.get()})
        for (const auto& c : g->children())
          if (!before.count(c.get()) && c->isVisible && !c->isGone()) roots.push_back(c.get());
    }
    ASSERT_FALSE(roots.empty()) << "nothing opened";
    for (auto* r : roots)
      for (const auto& f : layoutCheck::check(r, sc.rules)) ADD_FAILURE() << f;
    for (const auto& l : console) EXPECT_EQ(l.find("font: cannot read"), std::string::npos) << l;
    if (code != "en" && sc.name != "soundTest")  // the development window may stay English
      for (auto* r : roots)
        for (const auto& w : latinWords::find(r)) ADD_FAILURE() << "English in " << code << ": " << w;
    h.screenshot(testOutput::shot("layout_" + sc.name + "_" + code + ".png"));
    if (sc.name == "battle") return;
    if (root && root == tutorial.g.get()) {
      tutorial.hide();
      playerStats.statistic.tutorial_step = kTutorialDone;
      h.advance(50);
      return;
    }
    for (auto* r : roots) {
      if (auto* p = dynamic_cast<uiScreenPanel*>(r)) {
        p->isVisible = false;
        continue;
      }
      if (!r->isGone()) r->removeSelf();
    }
    h.advance(50);
  }

  void checkAll(const std::string& code, const std::string& locale) {
    startMidGame(locale);
    ASSERT_EQ(lang.currentLang, code);
    for (const auto& sc : screens()) checkScreen(sc, code);
  }
};

}  // namespace

TEST_F(ScreensLayoutTest, EveryScreenFitsInEnglish) { checkAll("en", "en_US.UTF-8"); }
TEST_F(ScreensLayoutTest, EveryScreenFitsInRussian) { checkAll("ru", "ru_RU.UTF-8"); }
TEST_F(ScreensLayoutTest, EveryScreenFitsInUkrainian) { checkAll("ua", "uk_UA.UTF-8"); }
