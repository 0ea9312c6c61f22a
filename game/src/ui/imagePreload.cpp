#include "src/ui/imagePreload.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/core/bitmapFont.h"
#include "engine/core/contentArea.h"
#include "engine/core/images.h"
#include "libs/look.h"
#include "src/model/gameGlobals.h"
#include "src/model/mngLevel.h"
#include "src/model/tables.h"

namespace imagePreload {
namespace {

std::string file(std::string_view name) { return std::string(IMGPATH) + "/" + std::string(name); }

// The pictures are drawn at two pixels per content point, the weapons at four: a screen
// with fewer pixels per point than that gets them at a half (a quarter, ...) of their
// size, never drawn larger than it can show. Small ones (frame pieces, icons) stay
// whole: they weigh little and are often stretched.
int shrinkFor(const std::string& path) {
  const float artPixelsPerPoint = path.rfind(file("weapon_"), 0) == 0 ? 4 : 2;
  constexpr int kSmallArea = 256 * 256;
  const float scale = engine::contentArea().scale;
  auto size = engine::imageSize(path);
  if (scale <= 0 || !size || size->w * size->h < kSmallArea) return 1;
  int n = 1;
  while (n * 2 <= artPixelsPerPoint / scale + 1e-3f && size->w / (n * 2) >= 64 && size->h / (n * 2) >= 64) n *= 2;
  return n;
}

void prefetch(const std::string& path, unsigned greyed = 0) { engine::prefetchImage(path, greyed, shrinkFor(path)); }

bool isMonster(const std::string& name) { return name.rfind("monster_", 0) == 0 || name.rfind("boss_", 0) == 0; }

bool startsWithAny(const std::string& name, std::initializer_list<const char*> stems) {
  for (const char* s : stems)
    if (name.rfind(s, 0) == 0) return true;
  return false;
}

// The greyed copies some screen may show of a picture (and masks, kept as pixels):
// desaturated on disabled buttons and their icons, upgrade rows and cards not unlocked;
// grayscale on talents not learnt and on the daily rewards not yet due.
unsigned greyedFor(const std::string& name) {
  using engine::FillEffect;
  const std::string_view stem = std::string_view(name).substr(0, name.rfind('.'));
  unsigned bits = stem.ends_with("_mask") ? engine::kKeepPixels : 0;  // read by the renderer itself
  if (startsWithAny(name, {"ui_button_", "ui_icon_", "ui_upgrade_", "ui_weapon_", "weapon_", "ui_equipment",
                           "ui_back_open_upgrade", "ui_boss_auto_button", "gold.", "gems."}))
    bits |= engine::greyedBit(FillEffect::Desaturate);
  if (startsWithAny(name, {"ui_talent_", "ui_icon_", "ui_weapon_lock", "ui_weapon_back_no_active", "ui_weapon_tittle",
                           "weapon_", "gems.", "fx_glow", "ui_upgrade_gold_back_icon", "ui_crown", "monster_gold",
                           "ui_paper_bg_"}))
    bits |= engine::greyedBit(FillEffect::Grayscale);
  return bits;
}

constexpr const char* kLoadingMonster = "monster_3.png";

constexpr const char* kRebirthPictures[] = {"ui_ribirth_sscreen_bg.png", "ui_cin_explosion_1.png",
                                            "ui_cin_explosion_2.png"};

bool isRebirthPicture(const std::string& name) {
  return std::find(std::begin(kRebirthPictures), std::end(kRebirthPictures), name) != std::end(kRebirthPictures);
}

// Listed once, at start: reading the folder again would cost the frame that opens the
// loading screen half a millisecond.
const std::vector<std::string>& pictureNames() {
  static std::vector<std::string> names;
  static std::string listed;  // the folder they come from; tests switch resource folders
  const std::string dir = engine::resourcePath(std::string(IMGPATH));
  if (listed == dir) return names;
  namespace fs = std::filesystem;
  names.clear();
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().extension() == ".png") names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  listed = dir;
  return names;
}

std::set<std::string>& monstersAsked() {
  static std::set<std::string> s;
  return s;
}

}  // namespace

void forStart() {
  for (std::string_view f : FONT)
    if (f.ends_with(".fnt"))
      if (const auto* font = engine::bitmapFont(std::string(f)))
        for (const auto& page : font->pagePaths) engine::prefetchImage(page);
  for (const char* n : {"ui_loading_bg.png", kLoadingMonster}) prefetch(file(n));
  // Every picture's size from its header, once, before any frame: the loading screen
  // asks for them all at once.
  for (const auto& n : pictureNames()) engine::imageSize(file(n));
}

void forPlay() {
  std::vector<std::string> names = pictureNames();
  // The battle's background is drawn in the very first frame of play.
  std::stable_partition(names.begin(), names.end(), [](const std::string& n) { return n.rfind("back_", 0) == 0; });
  for (const auto& n : names)
    if (!isMonster(n) && !isRebirthPicture(n)) prefetch(file(n), greyedFor(n));
  monstersAsked().clear();
  forZone(mngLevel.currentLevel);
}

void forRebirth() {
  for (const char* n : kRebirthPictures) prefetch(file(n));
}

void afterRebirth() {
  for (const char* n : kRebirthPictures) engine::releaseImage(file(n));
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
  wanted.insert(file(kLoadingMonster));  // the loading screen after a rebirth shows it, at any zone
  for (const auto& f : wanted) prefetch(f, greyedFor(std::filesystem::path(f).filename().string()));
  std::vector<std::string> gone;
  for (const auto& f : monstersAsked())
    if (!wanted.count(f)) gone.push_back(f);
  monstersAsked() = wanted;
  return gone;
}

}  // namespace imagePreload
