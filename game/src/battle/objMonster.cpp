#include "src/battle/objMonster.h"

#include <cmath>
#include <map>

#include "engine/core/contentArea.h"
#include "engine/core/images.h"
#include "engine/core/transitions.h"
#include "engine/services/console.h"
#include "libs/look.h"
#include "libs/quenlith.h"
#include "src/battle/battleHost.h"
#include "src/model/gameGlobals.h"
#include "src/model/mngLevel.h"
#include "src/model/playerStats.h"
#include "src/model/tables.h"
#include "src/ui/imagePreload.h"
#include "src/ui/sfx.h"

namespace {

// The tag lets remove cancel a pending respawn without holding its timer.
constexpr const char* kSpawnTag = "monsterSpawn";

// One image per file, made once and only shown and hidden afterwards: a monster
// spawns after every kill.
std::map<std::string, engine::Handle<engine::DisplayObject>, std::less<>>& cache() {
  static std::map<std::string, engine::Handle<engine::DisplayObject>, std::less<>> c;
  return c;
}

// The zone whose pictures the cache was last trimmed for.
int& zoneOfCache() {
  static int z = -1;
  return z;
}

// A new zone asks for its roster's pictures (decoded in the background) and lets
// go of the ones no zone near it shows, so memory stays flat over a long climb.
void prepareZone(int zone) {
  // The zone is recorded at once, so the work below runs once per zone change and not at every
  // spawn.
  if (zoneOfCache() == zone) return;
  zoneOfCache() = zone;
  for (const auto& f : imagePreload::forZone(zone)) {
    auto& c = cache();
    if (auto it = c.find(f); it != c.end()) {
      // The skipped picture keeps its cache entry and is not released; a later zone's list or
      // clearCache can still drop it.
      if (auto o = it->second.get(); o && o->isVisible) continue;  // still on screen
      if (auto o = it->second.get()) o->removeSelf();
      c.erase(it);
    }
    engine::releaseImage(f);
  }
}

float contentWidth() { return engine::contentArea().width; }
float contentHeight() { return engine::contentArea().height; }

}  // namespace

std::shared_ptr<objMonster> objMonster::create(const Options& o) {
  auto m = std::make_shared<objMonster>();
  m->name = "monster";
  m->imgSize = {o.w, o.h};
  const float skull = 0.1f * contentWidth();
  auto s = engine::newImageRect(m.get(), "img/ui_icon_skull.png", skull, skull);
  s->isVisible = false;
  m->skullIcon = s;
  m->x = o.x;
  m->y = o.y;
  m->xScale = m->yScale = o.scale;
  if (o.parent) o.parent->insert(m);
  // Comes after the insert, because the spawn reports to the host through the parent.
  m->respawn();
  return m;
}

// Gives null for an unknown kind. Otherwise it returns this monster's cached picture or makes a
// hidden one and puts it in the cache under its file name.
std::shared_ptr<engine::DisplayObject> objMonster::imageFor(std::string_view kind) {
  const MonsterDef* def = getMonsterDef(kind);
  if (!def) return nullptr;
  const std::string file = std::string(IMGPATH) + "/" + std::string(def->img);
  auto& c = cache();
  if (auto it = c.find(file); it != c.end()) {
    // A cached image only serves the monster it was made in.
    if (auto shown = it->second.lock(); shown && shown->parent() == this) return shown;
  }
  auto image = engine::newImageRect(this, file, imgSize.width * float(def->sizeMod),
                                    imgSize.height * float(def->sizeMod));
  // Anchored at the bottom edge, so the squashing of spawn and hit leaves the feet on the ground.
  image->anchorY = 1;
  image->isVisible = false;
  c[file] = image;
  return image;
}

void objMonster::respawn(bool boss) {
  const int z = mngLevel.currentLevel;
  prepareZone(z);
  std::string kind;
  if (!mngLevel.monsterList.empty()) {
    const double pick = mRandom(1, double(mngLevel.monsterList.size()));
    kind = mngLevel.monsterList[size_t(pick) - 1];
  }
  stats.mimic = false;
  if (z == 1 && playerStats.statistic.tutorial_step <= 5) kind = "monster_0";
  if (!boss) {
    const double r = mRandom(1, 1000);
    if (z > 7 && r <= playerStats.getGoldMonsterChance() && mngLevel.mimicTimer < 1) {
      kind = "monster_gold";
      mngLevel.mimicTimer = GB_MIMC_DELAY;
      stats.mimic = true;
    }
  }
  if (boss) kind = mngLevel.boss;
  const MonsterDef* def = getMonsterDef(kind);
  const double hpMod = def ? def->hpMod : 1;
  const double goldBase = std::floor(GB_MONSTER_GOLD_BASE * std::pow(GB_MONSTER_GOLD_MULT, z) + z);
  if (boss) {
    stats.hpMax = std::floor(GB_BOSS_HP_BASE * std::pow(GB_BOSS_HP_MULT, z) * (hpMod - playerStats.stats.boss_hp));
    stats.coins = goldBase * GB_BOSS_GOLD_MULT;
    stats.boss = true;
  } else {
    stats.hpMax =
        std::floor(GB_MONSTER_HP_BASE * std::pow(GB_MONSTER_HP_MULT, z) * (hpMod - playerStats.stats.monster_hp));
    stats.coins = goldBase * (def ? def->goldMod : 1);
    stats.boss = false;
  }
  if (stats.hpMax <= 0) stats.hpMax = 10;
  stats.hp = stats.hpMax;

  // A respawn without a remove first must not leave the old creature standing.
  if (auto old = img.get()) {
    engine::transitions().cancel(old);
    old->xScale = old->yScale = 1;
    old->isVisible = false;
  }
  auto image = imageFor(kind);
  img = image;
  if (!image) return;
  if (auto s = skullIcon.lock()) s->toFront();
  image->x = 0;
  image->y = 0;
  image->isVisible = true;
  image->xScale = 0.01f;
  image->yScale = 0.1f;
  auto self = engine::handleOf(this);
  engine::transitions().to(image, {.xScale = 1, .yScale = 1, .time = 333, .delay = 50, .transition = "outBounce",
                                   .onComplete = [self](engine::DisplayObject*) {
                                     auto m = self.get();
                                     if (!m) return;
                                     if (auto s = m->skullIcon.get()) s->isVisible = false;
                                     m->isAlive = true;
                                     if (auto host = battleHostOf(m->parent())) host->onMonsterSpawn();
                                   }});
}

void objMonster::hit(const Hit& h) {
  if (!isAlive || stats.hp <= 0) return;
  auto image = img.lock();
  if (!image) return;
  engine::transitions().cancel(image.get());
  // The shake starts over from its first pose, so every hit restarts its 200 ms.
  image->xScale = 1.2f;
  image->yScale = 0.8f;
  image->x = float(mRandom(-15, 15));
  stats.hp -= h.dmg;
  auto self = engine::handleOf(this);
  engine::transitions().to(image, {.x = 0, .xScale = 1, .yScale = 1, .time = 200, .transition = "outBounce",
                                   .onComplete = [self](engine::DisplayObject*) {
                                     auto m = self.get();
                                     if (!m) return;
                                     m->x = contentWidth() / 2;
                                     if (m->stats.hp < 1) m->kill();
                                   }});
}

void objMonster::kill() {
  remove();
  if (auto host = battleHostOf(parent())) host->onMonsterDead();
  if (isGone()) return;  // the host may have taken the monster away

  if (auto s = skullIcon.lock()) {
    engine::transitions().cancel(s.get());
    const float startY = -0.16f * contentHeight();
    s->xScale = s->yScale = 0.75f;
    s->alpha = 1;
    s->x = 0;
    s->y = startY;
    s->isVisible = true;
    s->toFront();
    engine::transitions().to(s, {.y = startY + 12, .xScale = 3.25, .yScale = 3.25, .time = 50});
    engine::transitions().to(s, {.y = startY * 1.5, .xScale = 0.1, .yScale = 0.1, .time = 200, .delay = 100,
                                 .onComplete = [](engine::DisplayObject* o) { o->isVisible = false; }});
  }

  if (stats.boss) sfx::playSound("sBossDied_" + std::to_string(int(mRandom(1, 4))));
  else sfx::playSound("sMonsterDead_" + std::to_string(int(mRandom(1, 5))));

  auto self = engine::handleOf(this);
  spawnTimer = engine::timers().performWithDelay(
      int(GB_MONSTER_RESPAWN_TIMER),
      [self] {
        if (auto m = self.get()) m->respawn();
      },
      1, kSpawnTag);
}

// Also stops a pending respawn. The picture is put back to its resting pose and hidden for its
// next use; the reset drops only this monster's handle, not the cache entry.
void objMonster::remove() {
  engine::timers().cancelTag(kSpawnTag);
  isAlive = false;
  if (auto image = img.get()) {
    engine::transitions().cancel(image);
    image->xScale = image->yScale = 1;
    image->x = 0;
    image->isVisible = false;
  }
  img.reset();
}

// The two flags are given as 1 or as nothing, so asking an ordinary monster for "boss" logs the
// line and returns empty.
std::optional<double> objMonster::getStat(std::string_view name) const {
  std::optional<double> v;
  if (name == "hp") v = stats.hp;
  else if (name == "hpMax") v = stats.hpMax;
  else if (name == "coins") v = stats.coins;
  else if (name == "boss" && stats.boss) v = 1;
  else if (name == "mimic" && stats.mimic) v = 1;
  if (!v) engine::consoleLine("No Monster Stat: " + std::string(name));
  return v;
}

void objMonster::clearCache() {
  for (auto& [file, h] : cache())
    if (auto o = h.get()) o->removeSelf();
  cache().clear();
  // Forgetting the zone makes the next respawn prepare its pictures even if the zone is the same.
  zoneOfCache() = -1;
}

// Counts entries, including those whose picture is already gone.
int objMonster::cacheSize() { return int(cache().size()); }
