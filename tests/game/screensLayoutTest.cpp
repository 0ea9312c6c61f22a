// Every panel, overlay and window of the game, opened in the real scene over a
// mid-game save in English, Russian and Ukrainian: its texts fit their places (see
// layoutCheck.h), no font is missing, a Russian or Ukrainian screen shows no English
// word (latinWords.h), and a picture of each is written for a look.
// A new screen joins by adding a line to screens().
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <set>

#include <cerrno>

#include "engine/core/contentArea.h"
#include "engine/core/nativeAlert.h"
#include "engine/core/touch.h"
#include "engine/services/console.h"
#include "gameFixture.h"
#include "latinWords.h"
#include "layoutCheck.h"
#include "libs/lang.h"
#include "scene/tutorial.h"
#include "src/model/backupFiles.h"
#include "src/model/mngAchievements.h"
#include "src/model/mngLevel.h"
#include "src/model/mngPlayerData.h"
#include "src/model/mngPlayerSpec.h"
#include "src/model/mngQuests.h"
#include "src/model/playerStats.h"
#include "src/model/resources.h"
#include "src/model/tables.h"
#include "src/screens/uiScreenClassSelect.h"
#include "src/screens/uiScreenMenu.h"
#include "src/screens/uiScreenSkillTree.h"
#include "src/ui/uiBaseWindowModal.h"
#include "src/ui/uiLoadingScreen.h"
#include "src/ui/uiVideoAdsButton.h"
#include "src/ui/uiWindowBase.h"
#include "src/ui/upperText.h"
#include "src/windows/uiTabLoadGame.h"
#include "src/windows/uiWindowExportImport.h"
#include "src/windows/uiWindowLoadGame.h"
#include "src/windows/uiWindowOpenChest.h"
#include "src/windows/uiWindowPlayerStats.h"
#include "src/windows/uiWindowSkillUnlock.h"
#include "src/windows/uiWindowSoundTest.h"
#include "src/windows/uiWindowWeaponSlotSelection.h"
#include "testOutput.h"

namespace {

// The places players reported, each with the case that shows it and a text that stands
// there (a key of the language tables, or the text itself): every case checks it holds
// the rules, and that its text is on screen, so the case keeps showing the place.
struct ReportedPlace {
  const char* what;
  const char* screen;
  const char* key;
  const char* text = nullptr;
};
const ReportedPlace kReportedPlaces[] = {
    {"the upgrade list's last row, the class row's experience bar", "upgrade", "specialization"},
    {"reward card titles over the card's borders and corner gems", "reward", "gems"},
    {"advert reward card titles and their countdown", "adReward", "auto_tap"},
    {"window ribbon titles over the trims and end rivets", "rewardBoss", "boss_defeated"},
    {"the offline window's ribbon title", "offline", "offline_rewards"},
    {"a collection card's \"find in chests\" and the corner gem", "collection", "find_in_chest"},
    {"the big card's \"find in chests\" and the corner gem", "bigCard", "find_in_chest"},
    {"the shop's chest name past the ribbon's ends", "shop", "iap_chest_1"},
    {"achievement titles against the ribbon's tip", "achievements", "achievements_titles_boss_hunter"},
    {"the daily \"Day 7\" wider than its plate", "dailyRewards", "day"},
    {"the slot rows' \"tap to select\" on the ring's border", "upgrade", "tap_to_select"},
    {"the gift strip's \"watch\" past its end", "giftStrip", "watch"},
    {"the talents' reset label on its plate", "talents", "reset"},
    {"\"lvl up\" touching the top of the buy button", "upgrade", "lvl_up"},
    {"the offline window's gold badge over the first line", "offline", "gold"},
    {"the rebirth window's badge over the description", "rebirth", "rewards"},
    {"every text on the weapon-slot choice window's cards", "weaponSlotChoice", "lvl"},
    {"the potions' \"lasts until rebirth\"", "shop", "buff_duration"},
    {"the boss-reward card's \"tap to use\"", "bossRewardWeapon", "tap_to_use"},
    {"the upgrades' summary label", "upgrade", "stats"},
    {"the menu's settings label beside its siblings", "menu", "settings"},
    {"a long weapon name on a collection card", "collection", "polearm_19"},
    {"a quest bar's figure on its yellow fill", "quest", nullptr, "66.67%"},
    {"the locked day-7 card", "dailyRewards", "legendary"},
};

// Faults the rules find that are still being fixed: a case, a language ("" for all),
// the text at fault ("" for a list's) and the kind of fault. An entry no longer seen
// fails, so the list only shrinks.
struct KnownFault {
  const char* screen;
  const char* language;
  const char* text;
  const char* kind;
};
const KnownFault kStillOpen[] = {
#include "screensLayoutOpen.inc"
};

class ScreensLayoutTest : public GameTest {
 protected:
  // Console lines since the last clear; checkScreen() empties the list before it opens a screen
  // and searches it for font complaints afterwards.
  std::vector<std::string> console;

  void SetUp() override {
    GameTest::SetUp();
    resetScreenRegistry();  // the real screens, not the recorders
    resetWindowRegistry();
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
    resetWindowRegistry();
    mngLevel.changeLevel(31);
    playerStats.statistic.rebirths = 3;
    playerStats.statistic.totalLogins = 5;
    playerStats.upgrades["dmgBase"] = 42;
    playerStats.upgrades["critChance"] = 12;
    playerStats.upgrades["weapSlot_1"] = 9;
    playerStats.upgrades["weapSlot_2"] = 3;
    int slot = 1;
    for (const auto& w : weaponTable()) {
      if (w.id == kNotFound) continue;  // one weapon still to find in the chests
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
  static constexpr std::string_view kNotFound = "polearm_19";

  // One row of the table. The name goes into the failure trace and the picture's file name, so it
  // must be unique or one picture overwrites another; "battle" is also treated specially by
  // checkScreen(). The rules loosen the check for texts that stand outside their places on
  // purpose.
  struct Screen {
    std::string name;
    // Opens the screen; returns its root, or nullptr when the roots are whatever it
    // added to the scene and its interface layer.
    std::function<engine::DisplayObject*(ScreensLayoutTest&)> open;
    layoutCheck::Options rules{};
  };

  GScene* s() { return scene(); }
  // For openers with no object to hand back; checkScreen() then finds the roots by comparing the
  // layers before and after.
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
        sceneParts(t.s()).screens[name] = o;
        return o.get();
      };
    };
    return {
        {"battle", [](ScreensLayoutTest& t) -> engine::DisplayObject* { return sceneParts(t.s()).ui.get(); }},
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
           return sceneParts(t.s()).screens["colCard"].get();
         }},
        // A quest two thirds done: the bar's figure stands half on its fill.
        {"quest", [overlay](ScreensLayoutTest& t) {
           auto& q = mngQuests.quests[0];
           q.progress_max = 3;
           q.progress = 2;
           return overlay("quest")(t);
         }},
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
        {"bossRewardWeapon", [](ScreensLayoutTest& t) {
           t.s()->rewardWeapon({.weaponId = "sword_09"});
           return none();
         }},
        {"giftStrip", [](ScreensLayoutTest& t) -> engine::DisplayObject* {
           auto* gift = sceneParts(t.s()).sd.uiVideoAdsBtn.get();
           if (gift) gift->show();
           return gift;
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
           return uiWindowOpenChest::create({.parent = sceneParts(t.s()).ui.get(), .id = "chest_01", .price = 150}).get();
         }},
        {"classChoice", [cx, cy](ScreensLayoutTest& t) -> engine::DisplayObject* {
           return uiScreenClassSelect::create({.parent = t.s(), .x = cx, .y = cy}).get();
         }},
        {"weaponSlotChoice", [](ScreensLayoutTest& t) -> engine::DisplayObject* {
           return uiWindowWeaponSlotSelection::create({.parent = sceneParts(t.s()).ui.get(), .slotId = 1}).get();
         }},
        {"playerStats", [](ScreensLayoutTest& t) -> engine::DisplayObject* {
           return uiWindowPlayerStats::create({.parent = sceneParts(t.s()).ui.get()}).get();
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

  // The screen as drawn, and drawn again with every text on stage hidden.
  layoutCheck::Pixels pixels() {
    layoutCheck::Pixels p;
    p.shown = h.render();
    std::vector<engine::DisplayObject*> hidden;
    std::function<void(engine::DisplayObject*)> hide = [&](engine::DisplayObject* o) {
      if (!o->isVisible) return;
      if (dynamic_cast<engine::BitmapText*>(o)) {
        o->isVisible = false;
        hidden.push_back(o);
        return;
      }
      if (o->isGroup())
        for (const auto& c : static_cast<engine::Group*>(o)->children()) hide(c.get());
    };
    hide(h.stage());
    p.behind = h.render();
    for (auto* o : hidden) o->isVisible = true;
    return p;
  }

  std::set<const engine::DisplayObject*> layers() {
    std::set<const engine::DisplayObject*> out;
    for (engine::Group* g : {static_cast<engine::Group*>(s()), sceneParts(s()).ui.get()})
      for (const auto& c : g->children()) out.insert(c.get());
    return out;
  }

  std::set<const KnownFault*> seen;

  void fault(const Screen& sc, const std::string& code, const std::string& f) {
    for (const auto& k : kStillOpen)
      if (sc.name == k.screen && (!*k.language || code == k.language) &&
          f.rfind(*k.text ? "\"" + std::string(k.text) + "\"" : std::string(), 0) == 0 &&
          f.find(k.kind) != std::string::npos) {
        seen.insert(&k);
        return;
      }
    ADD_FAILURE() << f;
  }

  // Every reported place of this case has its text on screen.
  void placesShown(const Screen& sc, const std::vector<engine::DisplayObject*>& roots) {
    std::vector<std::string> texts;
    std::function<void(const engine::DisplayObject*)> collect = [&](const engine::DisplayObject* o) {
      if (!o->isVisible || o->isGone()) return;
      if (auto* t = dynamic_cast<const engine::BitmapText*>(o)) texts.push_back(t->text());
      if (o->isGroup())
        for (const auto& c : static_cast<const engine::Group*>(o)->children()) collect(c.get());
    };
    for (auto* r : roots) collect(r);
    for (const auto& p : kReportedPlaces) {
      if (sc.name != p.screen) continue;
      const std::string want = p.text ? p.text : lang.getString(p.key);
      bool found = false;
      for (const auto& t : texts)
        found = found || t.find(want) != std::string::npos || t.find(upperText(want)) != std::string::npos;
      EXPECT_TRUE(found) << p.what << ": no text \"" << want << "\" on screen";
    }
  }

  // What a screen opened: its root, or the layers it added to the scene and its
  // interface layer since `before`.
  std::vector<engine::DisplayObject*> openedRoots(engine::DisplayObject* root,
                                                  const std::set<const engine::DisplayObject*>& before) {
    std::vector<engine::DisplayObject*> roots;
    if (root) {
      roots.push_back(root);
    } else {
      for (engine::Group* g : {static_cast<engine::Group*>(s()), sceneParts(s()).ui.get()})
        for (const auto& c : g->children())
          if (!before.count(c.get()) && c->isVisible && !c->isGone()) roots.push_back(c.get());
    }
    return roots;
  }

  // Opens one screen, checks it, takes its picture and takes it away again; with
  // listsOnly, only that its lists show their last rows.
  void checkScreen(const Screen& sc, const std::string& code, bool listsOnly = false) {
    SCOPED_TRACE(sc.name + " " + code);
    const auto before = layers();
    console.clear();
    engine::DisplayObject* root = sc.open(*this);
    h.advance(1500);  // slide-ins, the first countdown refresh
    const auto roots = openedRoots(root, before);
    ASSERT_FALSE(roots.empty()) << "nothing opened";
    if (listsOnly) {
      for (const auto& f : layoutCheck::lastRows(roots, h.stage(), h, sc.rules)) ADD_FAILURE() << f;
      close(sc, root, roots);
      return;
    }
    const auto px = pixels();
    for (const auto& f : layoutCheck::check({roots.begin(), roots.end()}, sc.rules, &px)) fault(sc, code, f);
    for (const auto& l : console) EXPECT_EQ(l.find("font: cannot read"), std::string::npos) << l;
    if (code != "en" && sc.name != "soundTest")  // the development window may stay English
      for (auto* r : roots)
        for (const auto& w : latinWords::find(r)) ADD_FAILURE() << "English in " << code << ": " << w;
    placesShown(sc, roots);
    h.screenshot(testOutput::shot("layout_" + sc.name + "_" + code + ".png"));
    const auto ends = layoutCheck::lastRows(roots, h.stage(), h, sc.rules);
    for (const auto& f : ends) fault(sc, code, f);
    if (sc.name == "upgrade" || sc.name == "collection" || sc.name == "shop" || sc.name == "achievements")
      h.screenshot(testOutput::shot("layout_" + sc.name + "_" + code + "_end.png"));  // scrolled to the end
    close(sc, root, roots);
  }

  void close(const Screen& sc, engine::DisplayObject* root, const std::vector<engine::DisplayObject*>& roots) {
    if (sc.name == "battle") return;
    if (root && root == tutorial.g.get()) {
      tutorial.hide();
      playerStats.statistic.tutorial_step = kTutorialDone;
      h.advance(50);
      return;
    }
    for (auto* r : roots) {
      if (auto* gift = dynamic_cast<uiVideoAdsButton*>(r)) {
        gift->hide();
        continue;
      }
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
    std::set<std::string> names;
    for (const auto& sc : screens()) {
      names.insert(sc.name);
      checkScreen(sc, code);
    }
    for (const auto& p : kReportedPlaces) EXPECT_TRUE(names.count(p.screen)) << p.what << ": no case " << p.screen;
    for (const auto& k : kStillOpen)
      if ((!*k.language || code == k.language) && !seen.count(&k))
        ADD_FAILURE() << "no longer seen, take it off the open list: {\"" << k.screen << "\", \"" << k.language
                      << "\", \"" << k.text << "\", \"" << k.kind << "\"}";
  }
};

}  // namespace

TEST_F(ScreensLayoutTest, EveryScreenFitsInEnglish) { checkAll("en", "en_US.UTF-8"); }
TEST_F(ScreensLayoutTest, EveryScreenFitsInRussian) { checkAll("ru", "ru_RU.UTF-8"); }
TEST_F(ScreensLayoutTest, EveryScreenFitsInUkrainian) { checkAll("ua", "uk_UA.UTF-8"); }

namespace {

// The lists again on other phones, with and without a notch and a home bar: each
// scrolls its last row whole into view above the bottom buttons.
template <int W, int H, int Top, int Bottom>
class ListsOn : public ScreensLayoutTest {
 public:
  static void SetUpTestSuite() { nextScreen = {W, H}; }
  static void TearDownTestSuite() { nextScreen = {414, 896}; }

  void checkLists() {
    engine::contentArea().safe = {float(Top), 0, float(Bottom), 0};
    startMidGame("en_US.UTF-8");
    for (const auto& sc : screens()) checkScreen(sc, "en", true);
  }
};

using ListsOn414x896WithInsets = ListsOn<414, 896, 44, 34>;
using ListsOn375x667 = ListsOn<375, 667, 0, 0>;
using ListsOn375x667WithInsets = ListsOn<375, 667, 20, 0>;
using ListsOn1080x1920 = ListsOn<1080, 1920, 0, 0>;
using ListsOn1080x1920WithInsets = ListsOn<1080, 1920, 44, 34>;

}  // namespace

TEST_F(ListsOn414x896WithInsets, LastRowsShow) { checkLists(); }
TEST_F(ListsOn375x667, LastRowsShow) { checkLists(); }
TEST_F(ListsOn375x667WithInsets, LastRowsShow) { checkLists(); }
TEST_F(ListsOn1080x1920, LastRowsShow) { checkLists(); }
TEST_F(ListsOn1080x1920WithInsets, LastRowsShow) { checkLists(); }

namespace {

// The windows and overlays laid over the game, by their case above: each one's dim
// spans the whole visible screen, letterbox bars included, and no touch anywhere on it
// reaches the game beneath.
const char* const kDimmed[] = {"talentReset", "bigCard",      "quest",       "achievements", "dailyRewards",
                               "menu",        "exportImport", "backups",     "soundTest",    "reward",
                               "offline",     "adReward",     "rebirth",     "chest",        "classChoice",
                               "weaponSlotChoice", "playerStats", "tutorial1", "dialog", "loading"};

// The layout test's phones played in a window wider or taller than they are, as the
// desktop build shows them: bars stand beside or above and below the content.
template <int W, int H, int WindowW, int WindowH>
class DimsOn : public ScreensLayoutTest {
 public:
  static void SetUpTestSuite() { nextScreen = {WindowW, WindowH}; }
  static void TearDownTestSuite() { nextScreen = {414, 896}; }

  void SetUp() override {
    ScreensLayoutTest::SetUp();
    auto& area = engine::contentArea();
    area = engine::ContentArea::fromScreen(W, H);
    area.fitWindow(WindowW, WindowH);
  }

  static bool within(const engine::DisplayObject* o, const std::vector<engine::DisplayObject*>& roots) {
    for (; o; o = o->parent())
      if (std::find(roots.begin(), roots.end(), o) != roots.end()) return true;
    return false;
  }

  void checkDims() {
    startMidGame("en_US.UTF-8");
    const engine::Rect vis = engine::contentArea().visible();
    const auto& area = engine::contentArea();
    ASSERT_GT(vis.width() * vis.height(), 1.01f * area.width * area.height) << "no bars to cover";
    auto cases = screens();
    cases.push_back({"loading", [](ScreensLayoutTest&) -> engine::DisplayObject* {
                       uiLoadingScreen::init();
                       return uiLoadingScreen::screen().get();
                     }});
    std::set<std::string> found;
    for (const auto& sc : cases) {
      if (std::find(std::begin(kDimmed), std::end(kDimmed), sc.name) == std::end(kDimmed)) continue;
      found.insert(sc.name);
      SCOPED_TRACE(sc.name);
      const auto before = layers();
      engine::DisplayObject* root = sc.open(*this);
      h.advance(1500);
      const auto roots = openedRoots(root, before);
      ASSERT_FALSE(roots.empty()) << "nothing opened";
      // The corners, the middles of the edges and points on the bars: the first object
      // that hears a touch there is the window's own.
      int missed = 0;
      for (float fx : {0.f, 0.5f, 1.f})
        for (float fy : {0.f, 0.5f, 1.f}) {
          const float x = std::clamp(vis.xMin + fx * vis.width(), vis.xMin + 0.5f, vis.xMax - 0.5f);
          const float y = std::clamp(vis.yMin + fy * vis.height(), vis.yMin + 0.5f, vis.yMax - 0.5f);
          const engine::DisplayObject* first = nullptr;
          for (const auto& o : engine::touches().hitTest(x, y))
            if (!o->isGone() && o->hasTouchListeners()) {
              first = o.get();
              break;
            }
          if (!within(first, roots)) {
            ++missed;
            ADD_FAILURE() << "a touch at " << x << ", " << y << " of the visible " << vis.xMin << ", " << vis.yMin
                          << " - " << vis.xMax << ", " << vis.yMax << " reaches "
                          << (first ? "\"" + first->name + "\"" : std::string("nothing")) << " under the window";
          }
        }
      if (missed)
        h.screenshot(testOutput::shot("dim_" + sc.name + "_" + std::to_string(W) + "x" + std::to_string(H) + "_in_" +
                                      std::to_string(WindowW) + "x" + std::to_string(WindowH) + ".png"));
      if (sc.name == "loading") uiLoadingScreen::destroy();
      else close(sc, root, roots);
    }
    for (const char* n : kDimmed) EXPECT_TRUE(found.count(n)) << "no case " << n;
  }
};

using DimsOn414x896Wider = DimsOn<414, 896, 560, 896>;
using DimsOn414x896Taller = DimsOn<414, 896, 414, 1100>;
using DimsOn375x667Wider = DimsOn<375, 667, 500, 667>;
using DimsOn375x667Taller = DimsOn<375, 667, 375, 900>;
using DimsOn1080x1920Wider = DimsOn<1080, 1920, 1440, 1920>;
using DimsOn1080x1920Taller = DimsOn<1080, 1920, 1080, 2400>;

}  // namespace

TEST_F(DimsOn414x896Wider, CoverTheVisibleScreen) { checkDims(); }
TEST_F(DimsOn414x896Taller, CoverTheVisibleScreen) { checkDims(); }
TEST_F(DimsOn375x667Wider, CoverTheVisibleScreen) { checkDims(); }
TEST_F(DimsOn375x667Taller, CoverTheVisibleScreen) { checkDims(); }
TEST_F(DimsOn1080x1920Wider, CoverTheVisibleScreen) { checkDims(); }
TEST_F(DimsOn1080x1920Taller, CoverTheVisibleScreen) { checkDims(); }
