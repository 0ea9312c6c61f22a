#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/contentArea.h"
#include "gameFixture.h"
#include "libs/lang.h"
#include "libs/quenlith.h"
#include "src/model/mngLevel.h"
#include "src/model/mngPlayerData.h"
#include "src/model/saveDefaults.h"
#include "src/model/storeRead.h"
#include "src/ui/textFit.h"
#include "src/ui/uiBaseButton.h"
#include "src/ui/uiCollectionCard.h"
#include "src/ui/upperText.h"
#include "src/windows/uiWIndowOfflineRewards.h"
#include "src/windows/uiWindowAdReward.h"
#include "src/windows/uiWindowRebirth.h"
#include "src/windows/uiWindowReward.h"
#include "testOutput.h"

namespace {

// The game with the real reward windows behind the scene's screen registry; the other
// screens stay recorded.
class RewardWindowsTest : public GameTest {
 protected:
  void useRealWindows() {
    GameTest::useRealWindows({"reward", "offlineRewards", "adReward", "rebirth"});
  }
  void start() {
    startToGame();
    useRealWindows();
    waitForMonster();
  }
  template <class T>
  T* findWindow() {
    for (auto* layer : {static_cast<engine::Group*>(scene()), sceneParts(scene()).ui.get()})
      for (int i = layer->numChildren(); i >= 1; --i)
        if (auto* w = dynamic_cast<T*>(layer->child(i)); w && !w->isGone()) return w;
    return nullptr;
  }
  // Lets the window finish appearing, then taps.
  void tapObject(engine::DisplayObject* o) {
    ASSERT_NE(o, nullptr);
    h.advance(uiWindowBase::kMinAppearMs);
    const auto p = o->parent()->localToContent(o->x, o->y);
    h.tap(p.x, p.y);
  }
  double storedGems() {
    engine::store().flush();
    engine::store().clearCache();
    return storeRead::number(engine::store().get(saveFile::player, "gems"), -1);
  }
  void shot(const std::string& name) {
    h.advance(50);
    h.screenshot(testOutput::shot("rewards_" + name + "_" + lang.currentLang + ".png"));
  }
};

}  // namespace

// A daily gem reward: counted before the window shows, and the claim saves and
// leaves exactly one more backup file, however quickly it is tapped twice.
TEST_F(RewardWindowsTest, GemRewardIsGrantedOnceAndClaimSavesWithABackup) {
  start();
  const double gems = resources.get("gems");
  const size_t backups = mngPlayerData.getFilesList().size();
  scene()->rewardGems({.amount = 50, .title = "daily_reward", .info = "daily_reward_info"});
  EXPECT_EQ(resources.get("gems"), gems + 50) << "granted by the scene before the claim";

  auto* win = findWindow<uiWindowReward>();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->parent(), scene()) << "made in the scene's own group";
  ASSERT_NE(win->tileName.get(), nullptr);
  EXPECT_EQ(win->tileName->text(), upperText(lang.getString("gems")));
  EXPECT_EQ(win->tileAmount->text(), "50");
  EXPECT_EQ(win->title->text(), upperText(lang.getString("daily_reward")));
  EXPECT_EQ(win->card.get(), nullptr);

  // The dim layer keeps taps from the monster.
  const double hp = monster()->stats.hp;
  const auto m = monster()->parent()->localToContent(monster()->x, monster()->y);
  h.tap(m.x, m.y);
  EXPECT_EQ(monster()->stats.hp, hp);
  EXPECT_FALSE(win->isGone());
  EXPECT_LT(storedGems(), gems + 50) << "nothing saved before the claim";

  // The glow turns a fifth of a degree a frame.
  ASSERT_NE(win->glow.get(), nullptr);
  const float turned = win->glow->rotation;
  h.advance(1000);
  EXPECT_NEAR(win->glow->rotation - turned, 0.2f * engine::Events::kFrameRate, 0.5f);

  engine::Handle<uiWindowReward> weak(std::static_pointer_cast<uiWindowReward>(win->shared_from_this()));
  tapObject(win->buttonClose.get());
  if (auto* w = weak.get()) w->claim();  // a second claim in the same frame
  h.advance(50);
  engine::fileJobs().settle();  // the backup is written off the frame
  EXPECT_EQ(weak.get(), nullptr) << "the window removed itself";
  EXPECT_EQ(resources.get("gems"), gems + 50) << "the claim adds nothing";
  EXPECT_EQ(mngPlayerData.getFilesList().size(), backups + 1);
  EXPECT_EQ(storedGems(), gems + 50) << "the claim saved the game";
  EXPECT_EQ(findWindow<uiWindowReward>(), nullptr);
}

// An owned weapon comes back one level up, and the card shows the new level; the
// tutorial's own listener on the claim button still hears the tap.
TEST_F(RewardWindowsTest, WeaponRewardShowsTheRaisedLevelAndLetsTheTutorialListen) {
  start();
  playerStats.upgradeWeaponLevel("sword_05");
  ASSERT_EQ(playerStats.getWeaponLevel("sword_05"), 1);
  playerStats.statistic.tutorial_step = 5;
  opened.tutorialSteps.clear();
  scene()->rewardWeapon({.weaponId = "sword_05"});
  EXPECT_EQ(playerStats.getWeaponLevel("sword_05"), 2);
  auto* win = findWindow<uiWindowReward>();
  ASSERT_NE(win, nullptr);
  ASSERT_NE(win->card.get(), nullptr);
  EXPECT_EQ(win->card->wepId, "sword_05");
  EXPECT_EQ(win->card->level, 2);
  EXPECT_EQ(win->tile.get(), nullptr);
  shot("weapon");
  tapObject(win->buttonClose.get());
  h.advance(50);
  EXPECT_EQ(findWindow<uiWindowReward>(), nullptr);
  EXPECT_NE(std::find(opened.tutorialSteps.begin(), opened.tutorialSteps.end(), 5), opened.tutorialSteps.end());
}

// Thirty hours away count as twenty-four; the amount is fixed at opening and
// collected once; while it is open no second window opens.
TEST_F(RewardWindowsTest, OfflineWindowCapsTheTimeAndAddsItsAmountOnce) {
  start();
  mngLevel.changeLevel(20);
  const int64_t now = engine::clock().wallSeconds();
  playerStats.statistic.lastLogin = now - 30 * 3600;
  const OfflineRewards expected = playerStats.getOfflineRewards();
  ASSERT_EQ(expected.time, 86400);
  ASSERT_GT(expected.gold, 0);

  scene()->showOfflineRewards();
  auto* win = findWindow<uiWIndowOfflineRewards>();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->parent(), sceneParts(scene()).ui.get());
  EXPECT_EQ(win->rewards.time, 86400);
  EXPECT_EQ(win->rewards.gold, expected.gold);
  EXPECT_EQ(win->timeText->text(), "24:00:00");
  EXPECT_EQ(win->goldText->text(), convertNumber(expected.gold));
  EXPECT_EQ(win->badgeText->text(), lang.getString("gold") + " +50%");

  // A later change of zone does not change what this window gives.
  mngLevel.changeLevel(40);
  const double gold = resources.get("gold");
  tapObject(win->buttonClose.get());
  EXPECT_EQ(findWindow<uiWIndowOfflineRewards>(), nullptr);
  EXPECT_EQ(resources.get("gold"), gold + expected.gold);

  // A second resume while the first window is still open opens no other: one absence
  // pays once.
  mngLevel.changeLevel(20);
  playerStats.statistic.lastLogin = engine::clock().wallSeconds() - 2 * 3600;
  scene()->showOfflineRewards();
  auto* first = findWindow<uiWIndowOfflineRewards>();
  ASSERT_NE(first, nullptr);
  const double firstGold = first->rewards.gold;
  scene()->showOfflineRewards();
  EXPECT_EQ(findWindow<uiWIndowOfflineRewards>(), first);
  const double before = resources.get("gold");
  tapObject(first->buttonClose.get());
  EXPECT_EQ(findWindow<uiWIndowOfflineRewards>(), nullptr);
  EXPECT_EQ(resources.get("gold"), before + firstGold);
}

// Each offer grants its own reward and nothing else; the automatic tapping is
// always 3 minutes 33 seconds.
TEST_F(RewardWindowsTest, AdRewardOffersGrantTheirOwnReward) {
  start();
  mngLevel.changeLevel(12);
  for (const std::string offer : {"gold", "gems", "auto_tap"}) {
    SCOPED_TRACE(offer);
    resources.set("gold", 100);
    resources.set("gems", 7);
    playerStats.autoTap = 0;
    scene()->showAdReward();
    auto* win = findWindow<uiWindowAdReward>();
    ASSERT_NE(win, nullptr);
    const AdRewards r = win->rewards;
    EXPECT_GE(r.gold, playerStats.getBonusPerMonster(60));
    EXPECT_LE(r.gold, playerStats.getBonusPerMonster(120));
    EXPECT_GE(r.gems, 5);
    EXPECT_LE(r.gems, 15);
    EXPECT_EQ(r.gems, std::floor(r.gems));
    EXPECT_EQ(win->amounts[2]->text(), "00:03:33");
    // Only a choice closes it.
    h.tap(10, 10);
    EXPECT_EQ(findWindow<uiWindowAdReward>(), win);

    tapObject(h.find("adSelect_" + offer));
    EXPECT_EQ(findWindow<uiWindowAdReward>(), nullptr);
    EXPECT_EQ(resources.get("gold"), 100 + (offer == "gold" ? r.gold : 0));
    EXPECT_EQ(resources.get("gems"), 7 + (offer == "gems" ? r.gems : 0));
    EXPECT_EQ(playerStats.autoTap, offer == "auto_tap" ? 213 : 0);
  }
}

// "Later" changes nothing; "enter" starts the new world with the gems shown.
TEST_F(RewardWindowsTest, RebirthWindowShowsTheGemsTheRebirthGrants) {
  start();
  mngLevel.changeLevel(76);
  const double gems = resources.get("gems");
  scene()->showRebirthWindow();
  auto* win = findWindow<uiWindowRebirth>();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->rewards.gems, 720);
  EXPECT_EQ(win->gemsText->text(), "720");
  EXPECT_EQ(win->badgeText->text(), upperText(lang.getString("rewards") + " x2"));

  tapObject(h.find("rebirthLater"));
  EXPECT_EQ(findWindow<uiWindowRebirth>(), nullptr);
  h.advance(100);
  EXPECT_EQ(engine::composer().currentName(), "scene.game");
  EXPECT_EQ(resources.get("gems"), gems);
  EXPECT_EQ(mngLevel.currentLevel, 76);
  EXPECT_EQ(playerStats.statistic.rebirths, 0);

  scene()->showRebirthWindow();
  ASSERT_NE(findWindow<uiWindowRebirth>(), nullptr);
  const double shown = findWindow<uiWindowRebirth>()->rewards.gems;
  tapObject(h.find("rebirthEnter"));
  EXPECT_EQ(resources.get("gems"), gems + shown);
  h.advance(100);
  EXPECT_EQ(engine::composer().currentName(), "scene.rebirth");
  EXPECT_EQ(playerStats.statistic.rebirths, 1);
  h.advance(3000);
}

// The badges at the offline and rebirth windows' right edge cover no word of the info
// lines, which keep a readable size and stay clear of the window's frame, in every
// language.
TEST_F(RewardWindowsTest, InfoLinesStayClearOfTheBadges) {
  start();
  mngLevel.changeLevel(76);
  playerStats.statistic.lastLogin = engine::clock().wallSeconds() - 3 * 3600;
  for (const char* code : {"en", "ru", "ua"}) {
    lang.setLanguage(code);
    struct Case {
      const char* badge;
      std::function<engine::Group*()> open;
      std::function<engine::BitmapText*(engine::Group*)> info;
    };
    const Case cases[] = {
        {"offlineBadge",
         [&]() -> engine::Group* {
           scene()->showOfflineRewards();
           return findWindow<uiWIndowOfflineRewards>();
         },
         [](engine::Group* w) { return static_cast<uiWIndowOfflineRewards*>(w)->title_info.get(); }},
        {"rebirthBadge",
         [&]() -> engine::Group* {
           scene()->showRebirthWindow();
           return findWindow<uiWindowRebirth>();
         },
         [](engine::Group* w) { return static_cast<uiWindowRebirth*>(w)->title_info.get(); }},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(code) + " " + c.badge);
      engine::Group* win = c.open();
      ASSERT_NE(win, nullptr);
      const engine::BitmapText* info = c.info(win);
      ASSERT_NE(info, nullptr);
      const engine::DisplayObject* badge = h.find(c.badge);
      ASSERT_NE(badge, nullptr);
      const engine::Rect ink = inkInParent(info);
      const float left = badge->x - badge->width() / 2;
      EXPECT_LT(ink.xMax, left) << "under the badge";
      const float inner = 0.72f * engine::contentArea().width / 2;  // the window's centre piece
      EXPECT_GT(ink.xMin, -inner + 4) << "against the frame";
      EXPECT_GE(info->fontSize(), kMinTextSize);
      win->removeSelf();
      h.advance(50);
    }
  }
  lang.setLanguage("en");
}

// Every window over the scene of play, in English and Russian.
TEST_F(RewardWindowsTest, Screenshots) {
  start();
  mngLevel.changeLevel(30);
  for (const std::string code : {"en", "ru"}) {
    lang.setLanguage(code);
    scene()->rewardGems({.amount = 50, .title = "daily_reward", .info = "daily_reward_info"});
    shot("gems");
    tapObject(findWindow<uiWindowReward>()->buttonClose.get());
    h.advance(50);
    scene()->rewardWeapon({.weaponId = "sword_05"});
    shot("weapon");
    tapObject(findWindow<uiWindowReward>()->buttonClose.get());
    h.advance(50);

    playerStats.statistic.lastLogin = engine::clock().wallSeconds() - 5 * 3600 - 7 * 60 - 9;
    scene()->showOfflineRewards();
    shot("offline");
    tapObject(findWindow<uiWIndowOfflineRewards>()->buttonClose.get());

    scene()->showAdReward();
    shot("ad");
    tapObject(h.find("adSelect_gems"));

    scene()->showRebirthWindow();
    shot("rebirth");
    tapObject(h.find("rebirthLater"));
    EXPECT_EQ(findWindow<uiWindowReward>(), nullptr);
    EXPECT_EQ(findWindow<uiWIndowOfflineRewards>(), nullptr);
    EXPECT_EQ(findWindow<uiWindowAdReward>(), nullptr);
    EXPECT_EQ(findWindow<uiWindowRebirth>(), nullptr);
  }
  lang.setLanguage("en");
}

namespace {
// A 1080x1920 phone played in a 1080x2400 window, as the desktop build's --screen shows it.
class RewardWindowsOnTallWindowTest : public RewardWindowsTest {
 public:
  static void SetUpTestSuite() { nextScreen = {1080, 2400}; }
  static void TearDownTestSuite() { nextScreen = {414, 896}; }
  void SetUp() override {
    RewardWindowsTest::SetUp();
    auto& area = engine::contentArea();
    area = engine::ContentArea::fromScreen(1080, 1920);
    area.fitWindow(1080, 2400);
  }
};
}  // namespace

// The turning glow is wider than the window there; its first turned frames used to
// crash the software renderer. Every angle draws, and the glow is seen beside the frame.
TEST_F(RewardWindowsOnTallWindowTest, TurningGlowDrawsAtEveryAngle) {
  start();
  scene()->rewardGems({.amount = 50, .title = "daily_reward", .info = "daily_reward_info"});
  auto* win = findWindow<uiWindowReward>();
  ASSERT_NE(win, nullptr);
  auto* glow = win->glow.get();
  ASSERT_NE(glow, nullptr);
  h.advance(uiWindowBase::kMinAppearMs);
  // Strips left and right of the frame, inside the glow's reach: its rays cross them at any angle.
  const auto& area = engine::contentArea();
  const auto centre = glow->parent()->localToContent(glow->x, glow->y);
  auto besideLight = [&] {
    const engine::Frame f = h.render();
    float sum = 0;
    for (float dx : {-0.48f, -0.44f, 0.44f, 0.48f})
      for (int i = -35; i <= 35; ++i) {
        const auto p = area.contentToWindow(centre.x + dx * area.width, centre.y + 0.01f * float(i) * area.width);
        const auto c = f.at(int(p.x), int(p.y));
        sum += c.r + c.g + c.b;
      }
    return sum;
  };
  glow->isVisible = false;
  const float dimOnly = besideLight();
  glow->isVisible = true;
  for (float deg : {0.2f, 0.4f, 1.f, 45.f, 90.2f, 200.f}) {
    SCOPED_TRACE(testing::Message() << "turned " << deg);
    glow->rotation = deg;
    EXPECT_GT(besideLight(), dimOnly + 10) << "the glow lights the dim beside the frame";
  }
  glow->rotation = 30;
  h.screenshot(testOutput::shot("rewards_glow_1080x2400_en.png"));
}
