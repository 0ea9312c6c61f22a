#include "src/ui/plateFace.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Measured in the pixels of each picture as tools/art draws it (w x h), so a figure can be
// checked against its generator and the rendered PNG.
struct Entry {
  std::string_view name;
  float w, h;
  float left, top, right, bottom;
  float cornerW = 0, cornerH = 0;
};

// The pieces of a nine-slice frame carry the frame's border on their outer sides only, so
// the pieces' faces joined are the frame's face.
constexpr std::array kFaces{
    // Push button: a 3 px ink rim round the face, and below it a 12 px lip.
    Entry{"ui_button_center", 16, 16, 0, 0, 0, 0},
    Entry{"ui_button_top_middle", 16, 16, 0, 3, 0, 0},
    Entry{"ui_button_bottom_middle", 16, 16, 0, 0, 0, 12},
    Entry{"ui_button_middle_left", 14, 16, 3, 0, 0, 0},
    Entry{"ui_button_middle_right", 14, 16, 0, 0, 3, 0},
    Entry{"ui_button_top_left", 14, 16, 3, 3, 0, 0},
    Entry{"ui_button_top_right", 14, 16, 0, 3, 3, 0},
    Entry{"ui_button_bottom_left", 14, 16, 3, 0, 0, 12},
    Entry{"ui_button_bottom_right", 14, 16, 0, 0, 3, 12},
    // Window frame: 35 of its 36 px are the gold and purple bevel with the corner gems.
    Entry{"ui_base_window_top_mid", 16, 36, 0, 35, 0, 0},
    Entry{"ui_base_window_bottom_mid", 16, 36, 0, 0, 0, 35},
    Entry{"ui_base_window_left_mid", 36, 16, 35, 0, 0, 0},
    Entry{"ui_base_window_right_mid", 36, 16, 0, 0, 35, 0},
    Entry{"ui_base_window_top_left", 36, 36, 35, 35, 0, 0},
    Entry{"ui_base_window_top_right", 36, 36, 0, 35, 35, 0},
    Entry{"ui_base_window_bottom_left", 36, 36, 35, 0, 0, 35},
    Entry{"ui_base_window_bottom_right", 36, 36, 0, 0, 35, 35},
    // Paper panel: the sheet inside its ruled line (12.5 px, 1.4 wide).
    Entry{"ui_paper_bg_center", 16, 16, 0, 0, 0, 0},
    Entry{"ui_paper_bg_top_mid", 16, 20, 0, 13.2f, 0, 0},
    Entry{"ui_paper_bg_bottom_mid", 16, 20, 0, 0, 0, 13.2f},
    Entry{"ui_paper_bg_left_mid", 20, 16, 13.2f, 0, 0, 0},
    Entry{"ui_paper_bg_right_mid", 20, 16, 0, 0, 13.2f, 0},
    Entry{"ui_paper_bg_top_left", 20, 20, 13.2f, 13.2f, 0, 0},
    Entry{"ui_paper_bg_top_right", 20, 20, 0, 13.2f, 13.2f, 0},
    Entry{"ui_paper_bg_bottom_left", 20, 20, 13.2f, 0, 0, 13.2f},
    Entry{"ui_paper_bg_bottom_right", 20, 20, 0, 0, 13.2f, 13.2f},
    // Bordered panel: the metal band and its inner ink line (to 19 px); the corner brackets
    // stay inside it.
    Entry{"ui_b_square_bg_center", 16, 16, 0, 0, 0, 0},
    Entry{"ui_b_square_bg_top_mid", 16, 32, 0, 19, 0, 0},
    Entry{"ui_b_square_bg_bottom_mid", 16, 32, 0, 0, 0, 19},
    Entry{"ui_b_square_bg_left_mid", 32, 16, 19, 0, 0, 0},
    Entry{"ui_b_square_bg_right_mid", 32, 16, 0, 0, 19, 0},
    Entry{"ui_b_square_bg_top_left", 32, 32, 19, 19, 0, 0},
    Entry{"ui_b_square_bg_top_right", 32, 32, 0, 19, 19, 0},
    Entry{"ui_b_square_bg_bottom_left", 32, 32, 19, 0, 0, 19},
    Entry{"ui_b_square_bg_bottom_right", 32, 32, 0, 0, 19, 19},
    // Title ribbon: the band between its two gold trims, and in the caps short of the rivet
    // (at 52 px, 5.4 px round) and the folded tails.
    Entry{"ui_base_window_title_left", 84, 84, 58, 18.3f, 0, 20.3f},
    Entry{"ui_base_window_title_mid", 32, 84, 0, 18.3f, 0, 20.3f},
    Entry{"ui_base_window_title_right", 84, 84, 0, 18.3f, 58, 20.3f},
    // Rarity plates: the inner body inside its coloured rim; rare and epic carry wings
    // (16 px) either side, legendary a crown of spikes (24 px) on top.
    Entry{"ui_back_common", 228, 69, 11.7f, 11.7f, 11.7f, 11.7f},
    Entry{"ui_back_uncommon", 228, 69, 11.7f, 11.7f, 11.7f, 11.7f},
    Entry{"ui_back_rare", 136, 70, 27.8f, 11.8f, 27.8f, 11.8f},
    Entry{"ui_back_epic", 136, 70, 27.8f, 11.8f, 27.8f, 11.8f},
    Entry{"ui_back_legendary", 264, 87, 11.1f, 35.1f, 11.1f, 11.1f},
    // Weapon card: inside the gold frame, with a gold diamond and gem in each corner.
    Entry{"ui_weapon_back_no_active", 480, 631, 21, 21, 21, 21, 48, 48},
    Entry{"ui_weapon_back_active", 260, 336, 14, 14, 14, 14, 24, 24},
    // The card's name plate (pointed ends: where the body is 0.7 of its height wide) and
    // its stat plates.
    Entry{"ui_weapon_tittle", 440, 80, 27, 13.8f, 27, 13.8f},
    Entry{"ui_weapon_back_damage", 480, 72, 13.4f, 13.4f, 13.4f, 13.4f},
    Entry{"ui_weapon_back_bonus", 480, 72, 13.4f, 13.4f, 13.4f, 13.4f},
    Entry{"ui_weapon_lvl", 200, 72, 13.4f, 13.4f, 13.4f, 13.4f},
    // Upgrade rows: the row inside its frame, clear of the four corner studs; the header
    // strip between its top rim and gold trim; the pointed title strip inside its gold line.
    Entry{"ui_back_open_upgrade", 712, 125, 10, 10, 10, 10, 20.5f, 20.5f},
    Entry{"ui_center_title", 828, 68, 0, 5, 0, 12},
    Entry{"ui_upgrade_title", 612, 47, 17, 8.8f, 17, 8.8f},
    Entry{"ui_upgrade_back_icon_level", 144, 44, 7.6f, 7.6f, 7.6f, 7.6f},
    // Heads-up strips: the zone flag between its trims, past the rivet and short of the
    // notch; the gift strip short of its round end; the shop's free chest strip inside its
    // gold line and the stars on its ends.
    // The weapon slot's ring: the disc inside the gold ring, where a text 0.4 of its height
    // tall stays off the ring.
    Entry{"ui_upgrade_gold_back_icon", 100, 100, 20.5f, 30, 20.5f, 30},
    Entry{"ui_zone_back_flag", 168, 53, 23, 10.2f, 23, 10.2f},
    Entry{"ui_gift_back", 150, 59, 0, 8.3f, 13.3f, 8.3f},
    Entry{"ui_free_chest_back", 798, 96, 20, 12, 20, 12},
    Entry{"ui_bg_res_panel", 288, 66, 14, 10, 14, 10},
    Entry{"ui_progress_back", 376, 47, 11, 7.8f, 11, 7.8f},
    Entry{"ui_hp_bar_bg", 400, 40, 13.8f, 7.8f, 11.8f, 7.8f},
    // Boss button: the slot between the red eyes, under the horns.
    Entry{"ui_boss_button", 446, 144, 69, 43, 69, 21},
    Entry{"ui_main_down", 828, 116, 0, 13, 0, 0},
    Entry{"ui_top_bar", 828, 132, 0, 0, 0, 40},
    // The corner buttons and the class tile: inside the frame (100 px drawing).
    Entry{"ach_button", 100, 100, 13, 13, 13, 13},
    Entry{"ui_icon_daily", 100, 100, 13, 13, 13, 13},
    Entry{"ui_bg_class", 100, 100, 12, 16, 12, 12, 16, 16},
    Entry{"ui_paper_bg_sq", 100, 100, 11.5f, 11.5f, 11.5f, 11.5f},
    // Tutorial bubble: the paper inside the ink line and above the shaded lower band; the
    // side piece is the left end (the right one is it mirrored).
    Entry{"ui_tutorial_bubble_center", 32, 144, 0, 5, 0, 16},
    Entry{"ui_tutorial_bubble_side", 54, 144, 8, 5, 0, 16},
};

std::string_view baseName(std::string_view image) {
  if (const auto slash = image.rfind('/'); slash != std::string_view::npos) image.remove_prefix(slash + 1);
  if (image.size() > 4 && image.substr(image.size() - 4) == ".png") image.remove_suffix(4);
  return image;
}

PlateFace shares(const Entry& e) {
  return {e.left / e.w, e.top / e.h, e.right / e.w, e.bottom / e.h, e.cornerW / e.w, e.cornerH / e.h, e.w / e.h};
}

const std::array<PlateFace, kFaces.size()>& table() {
  static const auto t = [] {
    std::array<PlateFace, kFaces.size()> out{};
    for (size_t i = 0; i < kFaces.size(); ++i) out[i] = shares(kFaces[i]);
    return out;
  }();
  return t;
}

}  // namespace

std::vector<std::string_view> plateFaceImages() {
  std::vector<std::string_view> out;
  for (const auto& e : kFaces) out.push_back(e.name);
  return out;
}

const PlateFace* plateFace(std::string_view image) {
  const auto name = baseName(image);
  for (size_t i = 0; i < kFaces.size(); ++i)
    if (kFaces[i].name == name) return &table()[i];
  return nullptr;
}

engine::Rect plateFaceRect(std::string_view image, const engine::Rect& box, bool mirrorX, bool mirrorY) {
  const PlateFace* f = plateFace(image);
  if (!f) return box;
  const float w = box.width(), h = box.height();
  const float l = mirrorX ? f->right : f->left, r = mirrorX ? f->left : f->right;
  const float t = mirrorY ? f->bottom : f->top, b = mirrorY ? f->top : f->bottom;
  return {box.xMin + l * w, box.yMin + t * h, box.xMax - r * w, box.yMax - b * h};
}

engine::Rect plateFaceRect(std::string_view image, float w, float h) {
  return plateFaceRect(image, engine::Rect{-w / 2, -h / 2, w / 2, h / 2});
}

int plateCorners(std::string_view image, const engine::Rect& box, engine::Rect out[4]) {
  const PlateFace* f = plateFace(image);
  if (!f || f->cornerW <= 0 || f->cornerH <= 0) return 0;
  const float cw = f->cornerW * box.width(), ch = f->cornerH * box.height();
  out[0] = {box.xMin, box.yMin, box.xMin + cw, box.yMin + ch};
  out[1] = {box.xMax - cw, box.yMin, box.xMax, box.yMin + ch};
  out[2] = {box.xMin, box.yMax - ch, box.xMin + cw, box.yMax};
  out[3] = {box.xMax - cw, box.yMax - ch, box.xMax, box.yMax};
  return 4;
}
