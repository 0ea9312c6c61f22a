// The real game, headless, on a scripted tour: the first run from the intro through
// loading into play and the tutorial, every panel, overlay and window opened and
// closed, an hour of climbing with boss fights, claimed rewards and the gift's advert,
// a rebirth, the panels once more, and a second start a day later with the daily
// rewards and the achievements. Every frame's own work is timed: the frame itself, the taps that
// led to it, and the textures its drawing had to make (decoding, greyed copies,
// uploads); the rasterising by the software renderer is left out. Frames are drawn
// every time while screens change; while climbing, twice a second and every frame for
// two seconds after a boss call or a new zone. The starts run at the real frame rate,
// as on a device, so the threads decoding pictures and the video have their time.
// Prints the longest frames, the 99th percentile and how many took over 4 ms, and
// ends with "longest frame: X ms".
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "climber.h"
#include "dataDir.h"
#include "engine/core/contentArea.h"
#include "engine/core/runtime.h"
#include "engine/core/scenes.h"
#include "engine/core/touch.h"
#include "engine/headless/headless.h"
#include "engine/sdl/imageStore.h"
#include "engine/services/clock.h"
#include "engine/services/files.h"
#include "engine/store/kvStore.h"
#include "scene/gameEntry.h"
#include "scene/gameScene.h"
#include "src/battle/objMonster.h"
#include "src/model/mngLevel.h"
#include "src/model/persist.h"
#include "src/model/playerStats.h"
#include "src/screens/uiScreenCollection.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

double residentMb() {
  std::ifstream f("/proc/self/statm");
  long pages = 0, resident = 0;
  f >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double peakMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_maxrss) / 1024.0;
}

// Kept for every frame of the tour, so small: the step by its index among the names.
struct FrameTime {
  float ms;
  uint16_t where;
  float tapMs = 0, textureMs = 0;  // of ms
};

class Tour {
 public:
  explicit Tour(engine::Headless& h) : h_(&h) { frames_.reserve(1 << 18); }  // an hour's climb and more
  // A new start of the game (a new engine) goes on in the same tour.
  void use(engine::Headless& h) { h_ = &h; }

  // One frame (the clock steps 17, 17, 16 ms: exactly one frame each time).
  void frame() {
    static const int kSteps[3] = {17, 17, 16};
    const bool draw = burst_ > 0 || step_ % drawEvery_ == 0;
    if (burst_ > 0) --burst_;
    const auto t = Clock::now();
    h_->advance(kSteps[step_++ % 3]);
    double ms = msSince(t) + tapMs_;
    const double taps = tapMs_;
    tapMs_ = 0;
    double textures = 0;
    if (draw) {
      h_->drawFrame();
      textures = h_->takeTextureMs();
      ms += textures;
    }
    frames_.push_back({float(ms), where_, float(taps), float(textures)});
    if (paced_) std::this_thread::sleep_until(pacedFrom_ + ++pacedFrames_ * std::chrono::microseconds(16667));
  }
  void run(int ms) {
    for (int t = 0; t < ms; t += 17) frame();
  }
  // Draws every n-th frame from now on, and every frame for a while after something
  // changes on screen.
  void drawEvery(int n) { drawEvery_ = n; }
  void drawBurst(int frames) { burst_ = frames; }
  // Frames at the real rate, as on a device, so the threads that decode pictures and
  // the video have the time between frames they would have there.
  void realTime(bool on) {
    paced_ = on;
    pacedFrom_ = Clock::now();
    pacedFrames_ = 0;
  }
  // A tap by name (nothing when nothing of that name is shown); its handler's time
  // belongs to the next frame.
  bool tap(const std::string& name) {
    const auto t = Clock::now();
    bool hit = h_->tap(name);
    tapMs_ += msSince(t);
    return hit;
  }
  void tapAt(float x, float y) {
    const auto t = Clock::now();
    h_->tap(x, y);
    tapMs_ += msSince(t);
  }
  // The shown objects of that name (each with every parent visible).
  std::vector<engine::DisplayObject*> shown(const std::string& name) const {
    std::vector<engine::DisplayObject*> all, out;
    h_->stage()->findAllByName(name, all);
    for (engine::DisplayObject* o : all) {
      bool visible = true;
      for (const engine::DisplayObject* p = o; p; p = p->parent()) visible &= p->isVisible;
      if (visible) out.push_back(o);
    }
    return out;
  }
  // A point on screen where the named object gets a tap, nothing above it taking the
  // touch: a window's dim layer beside the window, a card clear of the buttons over
  // the list.
  std::optional<engine::Point> pointOn(const std::string& name) const {
    const engine::Rect screen = engine::contentArea().visible();
    for (engine::DisplayObject* o : shown(name)) {
      const engine::Rect b = o->contentBounds();
      for (float y = std::max(b.yMin, screen.yMin) + 4; y < std::min(b.yMax, screen.yMax); y += 8)
        for (float x = std::max(b.xMin, screen.xMin) + 4; x < std::min(b.xMax, screen.xMax); x += 8)
          for (const auto& hit : engine::touches().hitTest(x, y)) {
            if (!hit->hasTouchListeners()) continue;
            if (hit.get() != o) break;
            return engine::Point{x, y};
          }
    }
    return std::nullopt;
  }
  // Taps there, as a player would; false when the object is covered or not shown
  // (a tap by name would land on whatever covers it). Finding the point is the
  // tour's work, not the frame's: only the tap is timed.
  bool tapOn(const std::string& name) {
    const auto p = pointOn(name);
    if (p) tapAt(p->x, p->y);
    return p.has_value();
  }
  // Says so when a step did not open (or close) what it names.
  void expect(const std::string& name, bool isShown) {
    if (shown(name).empty() == isShown)
      std::printf("tour: after \"%s\", %s is %s\n", steps_[where_].c_str(), name.c_str(),
                  isShown ? "not shown" : "still shown");
  }
  void at(const std::string& where) {
    auto it = std::find(steps_.begin(), steps_.end(), where);
    where_ = uint16_t(it - steps_.begin());
    if (it == steps_.end()) steps_.push_back(where);
  }
  // Looking at the tour: TOUR_SHOTS=dir writes a picture at each named point.
  void shot(const std::string& name) {
    if (const char* d = std::getenv("TOUR_SHOTS")) h_->screenshot(std::string(d) + "/" + name + ".png");
  }
  // A picture of the current step, named for the pass through the panels and the step.
  void stepShot() {
    std::string name = pass_ + "_" + steps_[where_];
    std::replace(name.begin(), name.end(), ' ', '_');
    shot(name);
  }
  void pass(const std::string& name) { pass_ = name; }

  // Opens by a tap on `button`, looks for a while and checks that `shows` is on
  // screen. A window or overlay then closes by a tap on closeBy (the back key does
  // nothing in this game) and `shows` must be gone; a panel has no closeBy, it stays
  // until the next one takes its place. False when the button was not there to tap.
  bool visit(const std::string& button, const std::string& shows, const std::string& closeBy = "",
             int lookMs = 1200) {
    at("open " + button);
    if (!tapOn(button)) return false;
    run(lookMs);
    stepShot();
    expect(shows, true);
    if (closeBy.empty()) return true;
    at("close " + button);
    tapOn(closeBy);
    run(600);
    stepShot();
    expect(shows, false);
    return true;
  }

  void report() const {
    std::vector<FrameTime> sorted = frames_;
    std::sort(sorted.begin(), sorted.end(), [](const FrameTime& a, const FrameTime& b) { return a.ms > b.ms; });
    const size_t n = sorted.size();
    const double p99 = n ? sorted[std::min(n - 1, n / 100)].ms : 0;
    const auto over = std::count_if(sorted.begin(), sorted.end(), [](const FrameTime& f) { return f.ms > 4.0; });
    std::printf("frames: %zu\n", n);
    std::printf("longest frames:\n");
    for (size_t i = 0; i < std::min<size_t>(10, n); ++i)
      std::printf("  %7.2f ms  %s (taps %.2f, textures %.2f)\n", sorted[i].ms, steps_[sorted[i].where].c_str(), sorted[i].tapMs,
                  sorted[i].textureMs);
    // The worst frame of each step of the tour that opens something.
    std::map<std::string, double> worst;
    for (const auto& f : frames_)
      if (steps_[f.where].rfind("climbing", 0) != 0) worst[steps_[f.where]] = std::max(worst[steps_[f.where]], double(f.ms));
    std::printf("worst frame by step:\n");
    for (const auto& [where, ms] : worst) std::printf("  %7.2f ms  %s\n", ms, where.c_str());
    std::printf("99th percentile: %.2f ms\n", p99);
    std::printf("frames over 4 ms: %td\n", over);
    std::printf("longest frame: %.2f ms\n", n ? sorted[0].ms : 0.0);
  }

 private:
  engine::Headless* h_;
  std::vector<FrameTime> frames_;
  std::vector<std::string> steps_{"start"};
  std::string pass_;
  uint16_t where_ = 0;
  double tapMs_ = 0;
  int step_ = 0;
  int drawEvery_ = 1;
  int burst_ = 0;
  bool paced_ = false;
  Clock::time_point pacedFrom_;
  int64_t pacedFrames_ = 0;
};

fs::path freshDataDir() {
  fs::path d = fs::temp_directory_path() / ("tapsmith_bench_tour_" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  engine::files().setDocumentsDir(d.string());
  engine::files().setResourceDir(TAPSMITH_RES_DIR);
  engine::store().setDirectory(d.string());
  engine::store().setSecureMode(true);
  engine::store().clearCache();
  return d;
}

// The gift button's advert, watched until its close button shows, then the reward
// window's gems; false when no gift is on offer.
bool watchGift(Tour& t) {
  static bool shown = false;
  t.at("open gift_button");
  t.drawEvery(1);
  const bool hit = t.tap("gift_button");
  if (hit) {
    t.run(1200);
    if (!shown) t.shot("5_gift_advert");
    for (int i = 0; i < 60 && !t.tap("advertClose"); ++i) t.run(500);
    t.run(1200);
    if (!shown) t.shot("6_gift_reward");
    shown = true;
    t.tap("adSelect_gems");
    t.run(800);
    t.tap("rewardClaim");
    t.run(600);
  }
  t.drawEvery(30);
  return hit;
}

// Whatever a window offers is taken, as a player does.
void claimAll(Tour& t) {
  for (const char* n : {"tutorialTapZone", "rewardClaim", "chestClose", "modalApply"}) t.tap(n);
}

// The first card, in the collection's order, of a weapon the player does not own
// that can be tapped as the list lies; empty when there is none.
std::string cardNotOwned(const Tour& t) {
  for (const std::string& id : uiScreenCollection::initialOrder()) {
    const auto& inv = playerStats.playerInventory;
    if (std::any_of(inv.begin(), inv.end(), [&](const InventoryEntry& e) { return e.id == id; })) continue;
    if (t.pointOn("col_card_" + id)) return "col_card_" + id;
  }
  return {};
}

void panels(Tour& t, const std::string& pass) {
  t.pass(pass);
  t.visit("btn_collection", "col_list");
  t.visit("btn_talents", "talentList");
  t.visit("btn_shop", "shop_list");
  t.visit("btn_upgrade", "upg_list");
  t.visit("btn_menu", "menuWindow", "menuDim");
  t.visit("quest_button", "questWindow", "questDim");  // shown once the quests have begun
  // The menu's pages and the settings' windows.
  t.at("menu pages");
  if (t.tapOn("btn_menu")) {
    t.run(500);
    t.visit("menu_how_to_play", "helpNext", "menuBack", 800);
    t.visit("menu_credits", "credits_game_by", "menuBack", 800);
    if (t.visit("menu_settings", "settingsSave", "", 800)) {
      t.visit("settingsExportImport", "exportWindow", "exportClose", 800);
      t.visit("settingsLoad", "backupsList", "backupsClose", 800);
      t.at("close menu_settings");
      t.tapOn("menuBack");
      t.run(400);
      t.expect("settingsSave", false);
    }
    t.at("close menu pages");
    t.tapOn("menuDim");
    t.run(600);
    t.stepShot();
    t.expect("menuWindow", false);
  }
  // The player's stats from the upgrade panel.
  t.at("upgrade stats");
  t.tapOn("btn_upgrade");
  t.run(400);
  t.visit("upg_stats", "statsList", "statsDim", 800);
  // The collection, and the big card of a weapon not owned yet.
  t.at("open collection");
  if (t.tapOn("btn_collection")) {
    t.run(600);
    t.expect("col_list", true);
    t.at("open collection card");
    const std::string card = cardNotOwned(t);
    if (card.empty()) std::printf("tour: pass %s, no card of a weapon not owned in view\n", pass.c_str());
    if (!card.empty() && t.tapOn(card)) {
      t.run(800);
      t.stepShot();
      t.expect("bigCard", true);
      t.at("close collection card");
      t.tapOn("bigCardDim");
      t.run(400);
      t.stepShot();
      t.expect("bigCard", false);
    }
    t.at("close collection");
    t.tapOn("btn_upgrade");
    t.run(400);
    t.expect("col_list", false);
  }
}

}  // namespace

int main() {
  const auto wall = Clock::now();
  auto hp = std::make_unique<engine::Headless>(
      engine::Headless::Options{.width = 414, .height = 896, .resourceDir = TAPSMITH_RES_DIR});
  engine::Headless& h = *hp;
  const fs::path dir = freshDataDir();
  Tour t(h);

  // First run: the intro, skipped once its skip zone answers, then the loading screen.
  t.at("intro");
  t.realTime(true);
  startGame({.seed = 3});
  t.run(12500);
  t.at("skip intro");
  t.tap("skipZone");
  t.at("loading into play");
  t.run(4000);
  t.realTime(false);
  GScene* s = currentGameScene();
  if (!s) {
    std::printf("no scene of play\n");
    return 1;
  }

  // The tutorial's first steps at the monster.
  t.at("tutorial");
  for (int i = 0; i < 120; ++i) {
    claimAll(t);
    t.tapAt(207, 300);
    t.run(100);
  }

  t.shot("1_tutorial");
  t.at("panels");
  panels(t, "p1");
  if ((s = currentGameScene())) s->showScreen("upgrade", false);  // the battle in view again
  t.run(600);
  t.shot("2_after_panels");

  // An hour of climbing: ten taps a second, and between them a player's choices
  // (climber.h): rewards claimed, weapons placed, upgrades bought, the boss called
  // when it can be beaten. Drawn twice a second, and every frame for two seconds
  // after a boss call or a new zone.
  t.drawEvery(30);
  Climber climber(h,
                  {.tap = [&](const std::string& n) { return t.tap(n); },
                   .play = [&](int ms) { t.run(ms); },
                   .doing = [&](const char* what) {
                     t.at("climbing, zone " + std::to_string(mngLevel.currentLevel) + ", " + what);
                   }},
                  10);
  double atZone5 = 0, atZone30 = 0;
  int zone30At = 0;
  int lastZone = mngLevel.currentLevel;
  const int climbSeconds = std::getenv("TOUR_CLIMB_SECONDS") ? std::atoi(std::getenv("TOUR_CLIMB_SECONDS")) : 3600;
  for (int second = 0; second < climbSeconds; ++second) {
    if (second % 60 == 0) t.shot("3_climbing_" + std::to_string(second / 60));
    t.at("climbing, zone " + std::to_string(mngLevel.currentLevel));
    for (int i = 0; i < 10; ++i) {
      t.tapAt(207, 300);
      t.run(100);
    }
    climber.step();
    if (climber.calledBoss) t.drawBurst(120);
    if (mngLevel.currentLevel != lastZone) {
      lastZone = mngLevel.currentLevel;
      t.drawBurst(120);
    }
    // The gift flies in now and then: its advert watched to the end, its reward taken.
    if (second % 5 == 2) watchGift(t);
    if (!atZone5 && mngLevel.currentLevel >= 5) atZone5 = residentMb();
    if (!atZone30 && mngLevel.currentLevel >= 30) atZone30 = residentMb(), zone30At = second;
  }
  const int zone = mngLevel.currentLevel;

  // A rebirth, then the panels once more in the new run.
  t.drawEvery(1);
  t.at("rebirth window");
  if ((s = currentGameScene())) s->showRebirthWindow();
  t.run(800);
  t.at("rebirth");
  t.tap("rebirthEnter");
  t.run(6000);
  t.at("after rebirth");
  for (int i = 0; i < 30; ++i) {
    claimAll(t);
    t.tapAt(207, 300);
    t.run(100);
  }
  t.at("panels after rebirth");
  panels(t, "p2");
  t.shot("4_end");
  const double texturesAtEnd = h.textureBytes() / 1048576.0, decodedAtEnd = engine::imageStore().bytesHeld() / 1048576.0;

  // A day later the player comes back: a new start, the second login, with the daily
  // rewards and the achievements to open.
  t.at("come back a day later");
  persist::saveAndFlush();
  objMonster::clearCache();
  const int64_t dayLater = engine::clock().wallSeconds() + 26 * 3600;
  hp.reset();
  hp = std::make_unique<engine::Headless>(
      engine::Headless::Options{.width = 414, .height = 896, .resourceDir = TAPSMITH_RES_DIR});
  t.use(*hp);
  hp->setWallSeconds(dayLater);
  engine::store().setDirectory(dir.string());
  engine::store().setSecureMode(true);
  engine::store().clearCache();
  t.realTime(true);
  startGame({.seed = 4});
  t.run(4000);
  t.realTime(false);
  t.at("offline earnings");  // a day away: the gold earned meanwhile comes first
  t.tap("offlineCollect");
  t.run(1200);
  claimAll(t);
  t.run(600);
  t.at("open dailyButton");
  if (t.tap("dailyButton")) {
    t.run(1200);
    t.shot("7_daily");
    t.expect("dailyRewardsPage", true);
    for (int day = 1; day <= 7; ++day)
      if (t.tap("dailyClaim_" + std::to_string(day))) break;
    t.run(1200);
    claimAll(t);
    t.run(600);
    t.at("close dailyButton");
    t.tap("dailyRewardsClose");
    t.run(600);
    t.shot("7_daily_closed");
    t.expect("dailyRewardsPage", false);
  }
  t.at("open achievementButton");
  if (t.tap("achievementButton")) {
    t.run(1200);
    t.shot("8_achievements");
    t.expect("achievementsWindow", true);
    t.at("close achievementButton");
    t.tapOn("achievementsDim");
    t.run(600);
    t.expect("achievementsWindow", false);
  }
  t.shot("9_back");

  std::printf("zone reached: %d (zone 30 after %d s of play, %d boss fights, %d lost)\n", zone, zone30At,
              climber.bossCalls, climber.bossesLost);
  std::printf("resident at zone 5: %.1f MB, at zone 30: %.1f MB\n", atZone5, atZone30);
  std::printf("peak memory: %.1f MB\n", peakMb());
  std::printf("pictures held at the end: %.1f MB of textures, %.1f MB decoded\n", texturesAtEnd, decodedAtEnd);
  std::printf("wall time: %.1f s\n", msSince(wall) / 1000.0);
  t.report();
  objMonster::clearCache();
  engine::resetEngine();
  removeDataDir(dir);
  return 0;
}
