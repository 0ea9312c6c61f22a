#include "src/ui/imagePreload.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/core/images.h"
#include "src/model/gameGlobals.h"
#include "src/model/mngLevel.h"
#include "src/model/tables.h"

namespace imagePreload {
namespace {

std::string file(std::string_view name) { return std::string(IMGPATH) + "/" + std::string(name); }

bool isMonster(const std::string& name) { return name.rfind("monster_", 0) == 0 || name.rfind("boss_", 0) == 0; }

std::set<std::string>& monstersAsked() {
  static std::set<std::string> s;
  return s;
}

}  // namespace

void forPlay() {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(engine::resourcePath(std::string(IMGPATH)), ec))
    if (e.path().extension() == ".png") names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  // The battle's background is drawn in the very first frame of play.
  std::stable_partition(names.begin(), names.end(), [](const std::string& n) { return n.rfind("back_", 0) == 0; });
  for (const auto& n : names) {
    if (isMonster(n)) continue;
    const bool card = n.rfind("weapon_", 0) == 0;
    engine::prefetchImage(file(n), card ? engine::greyedBit(engine::FillEffect::Desaturate) : 0);
  }
  monstersAsked().clear();
  forZone(mngLevel.currentLevel);
}

std::vector<std::string> forZone(int zone) {
  std::set<std::string> wanted;
  auto add = [&](std::string_view kind) {
    if (const MonsterDef* d = getMonsterDef(kind)) wanted.insert(file(d->img));
  };
  for (int z : {zone, zone + 1})
    for (auto kind : MngLevel::rosterFor(z)) add(kind);
  for (int b = 1; b <= 5; ++b) add("boss_" + std::to_string(b));
  add("monster_gold");
  if (zone <= 1) add("monster_0");
  for (const auto& f : wanted) engine::prefetchImage(f);
  std::vector<std::string> gone;
  for (const auto& f : monstersAsked())
    if (!wanted.count(f)) gone.push_back(f);
  monstersAsked() = wanted;
  return gone;
}

}  // namespace imagePreload
