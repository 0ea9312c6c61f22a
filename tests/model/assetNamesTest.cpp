// Every image name the game can compose or spells out must exist in the built img/ folder:
// a missing file only shows up as an empty spot on screen, so it is caught here instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "src/model/tables.h"

namespace fs = std::filesystem;

namespace {

// The folder comes from a macro set by the build, so the test does not depend on the directory it
// is started from.
const fs::path kImgDir = fs::path(TAPSMITH_RES_DIR) / "img";

// Brings the spellings used by tables and code to one file name: "img/gold.png", "gold.png" and
// "gold" all become "gold.png".
std::string withPng(std::string_view name) {
  std::string n(name);
  if (n.rfind("img/", 0) == 0) n = n.substr(4);
  // The length is tested first because size() - 4 would wrap around for a shorter name and make
  // substr throw.
  if (n.size() < 4 || n.substr(n.size() - 4) != ".png") n += ".png";
  return n;
}

// Returns the file names that were not found, so an empty result means success and a failure
// message can name each absent picture.
std::vector<std::string> missing(const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const auto& n : names) {
    if (!fs::exists(kImgDir / withPng(n))) out.push_back(withPng(n));
  }
  return out;
}

std::string join(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += x + " ";
  return s;
}

TEST(AssetNames, TableDrivenImagesExist) {
  std::vector<std::string> names;
  for (const auto& w : weaponTable()) names.emplace_back(w.img);
  for (const auto& m : monsterTable()) names.emplace_back(m.img);
  // Empty tables would leave nothing to look for, and the check below would pass without having
  // tested anything.
  ASSERT_FALSE(names.empty());
  auto gone = missing(names);
  EXPECT_TRUE(gone.empty()) << join(gone);
}

TEST(AssetNames, ComposedImagesExist) {
  // The ranges are written out by hand, so a fifth background, for example, is covered only once
  // the loop reaches 5.
  std::vector<std::string> names;
  for (int i = 1; i <= 4; ++i) names.push_back("back_" + std::to_string(i));
  for (int i = 1; i <= 3; ++i) names.push_back("ach_icon_" + std::to_string(i));
  for (int i = 1; i <= 3; ++i) names.push_back("ui_icon_shop_gems_" + std::to_string(i));
  for (int i = 0; i <= 3; ++i) {
    names.push_back("ui_icon_chest_" + std::to_string(i));
    names.push_back("ui_icon_chest_" + std::to_string(i) + "_shadow");
  }
  for (int i = 0; i <= 5; ++i) names.push_back("ui_quest_throns_" + std::to_string(i));
  for (int i = 1; i <= 5; ++i) names.push_back("ui_tutorial_mini_s_" + std::to_string(i));
  for (const char* r : {"common", "uncommon", "rare", "epic", "legendary"}) names.push_back(std::string("ui_back_") + r);
  for (const char* p : {"dmg", "gold", "exp"}) names.push_back(std::string("ui_icon_potion_") + p);
  for (const char* c : {"wizard", "duelist", "barb"}) names.push_back(std::string("ui_icon_class_") + c);
  for (const char* s : {"ui_social_telegram", "ui_social_disc", "ui_button_on", "ui_button_off", "gold", "gems"})
    names.emplace_back(s);
  auto gone = missing(names);
  EXPECT_TRUE(gone.empty()) << join(gone);
}

// Literal image names anywhere in the game's sources ("ui_close.png", "img/back_1.png").
TEST(AssetNames, ImagesNamedInSourcesExist) {
  // The whole literal must be a file name. Names put together from pieces, where ".png" stands
  // alone, do not match, which is why they are listed in the test above. Group 1 leaves out the
  // optional "img/".
  const std::regex literal(R"re("(?:img/)?([A-Za-z0-9_]+\.png)")re");
  // A set, so a picture named in many sources is looked up and reported once.
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(TAPSMITH_SOURCE_DIR) / "game")) {
    const auto ext = entry.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    std::ifstream in(entry.path());
    std::stringstream ss;
    ss << in.rdbuf();
    // Needs a name of its own: the regex iterators point into this string, and a temporary would
    // be gone while they still read it.
    const std::string text = ss.str();
    for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator(); ++it)
      names.insert((*it)[1]);
  }
  auto gone = missing({names.begin(), names.end()});
  EXPECT_TRUE(gone.empty()) << join(gone);
}

}  // namespace
