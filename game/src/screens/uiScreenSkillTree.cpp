#include "src/screens/uiScreenSkillTree.h"

#include <algorithm>
#include <cmath>

#include "engine/core/display.h"
#include "engine/core/touch.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "libs/quenlithDisplay.h"
#include "skillNodes/kinds.h"
#include "src/model/gameGlobals.h"
#include "src/model/mngPlayerSpec.h"
#include "src/model/mngSkillTree.h"
#include "src/model/persist.h"
#include "src/model/playerStats.h"
#include "src/model/resources.h"
#include "src/screens/panelHeader.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/contentSize.h"
#include "src/ui/nineSlice.h"
#include "src/ui/plateFace.h"
#include "src/ui/sceneHost.h"
#include "src/ui/screenMetrics.h"
#include "src/ui/textFit.h"
#include "src/ui/uiMainButtons.h"
#include "src/ui/upperText.h"
#include "src/ui/weaponBonusLine.h"
#include "src/windows/uiWindowSkillUnlock.h"
#include "src/windows/windowRegistry.h"

namespace {


// Rounds to one decimal, halves upwards: 12.25 becomes 122.5, then 123, then 12.3.
double halfUp1(double v) { return std::floor(v * 10 + 0.5) / 10; }

}  // namespace

// Eight cells fill the content width, so a width of 320 gives cells of 40.
float uiScreenSkillTree::cell() const { return W() / 8; }

std::shared_ptr<uiScreenSkillTree> uiScreenSkillTree::create(const Options& o) {
  auto p = std::make_shared<uiScreenSkillTree>();
  p->locked = playerStats.statistic.rebirths < kUnlockRebirths;
  p->buildHeader();
  p->buildGrid();
  engine::Handle<uiScreenSkillTree> self = p;
  p->skill_window = uiWindowSkillUnlock::create({.parent = p.get(), .x = 0, .y = 0,
                                                 .onUnlocked = [self] {
                                                   if (auto* panel = self.get()) {
                                                     panel->updateNodes();
                                                     panel->updateSpAmount();
                                                     panel->update();
                                                   }
                                                 },
                                                 .onClosed = [self] {
                                                   if (auto* panel = self.get()) panel->updateNodes();
                                                 }});
  p->buildClassInfo();
  if (p->locked) p->buildLock();
  p->updateSize(std::floor(0.55f * H() + 0.5f));
  p->update();
  placeComponent(p, o.parent, o.x, o.y, 1);
  p->isVisible = false;
  return p;
}

void uiScreenSkillTree::buildHeader() {
  const float w = W();
  const PanelHeader header = addPanelHeader(this, "talents");
  stripH_ = header.stripHeight;
  const float sh = stripH_;
  scaleTextToWidth(header.title.get(), 0.36f * w);

  // Left end: the skill points on a dark box.
  const float boxW = 0.2f * w, boxH = 0.66f * sh;
  auto box = engine::newGroup(this);
  box->x = -w / 2 + 0.025f * w + boxW / 2;
  box->y = sh / 2;
  box->name = "talentSpBox";
  auto plate = engine::newRoundedRect(box.get(), 0, 0, boxW, boxH, 6);
  plate->setFillColor(0, 0, 0, 0.45f);
  const float iconSide = 0.9f * boxH;
  auto icon = engine::newImageRect(box.get(), imgPath("skill_point"), iconSide, iconSide);
  icon->x = -boxW / 2 + 3 + iconSide / 2;
  spAmount = newBitmapText({.parent = box.get(), .text = "0", .x = icon->x + iconSide / 2 + 4, .y = 0,
                            .size = 0.42f * sh, .font = std::string(FONT[2]), .align = "left"});
  spBox = box;

  // Right end: the reset button.
  const float bh = 0.16f * w / 1.942f;
  float bw = 0.16f * w;
  auto reset = engine::newGroup(this);
  reset->y = sh / 2;
  reset->name = "talentReset";
  auto label = newBitmapText({.parent = reset.get(), .text = upperText(lang.getString("reset")), .x = 0, .y = 0,
                              .size = 0.5f * bh, .font = std::string(FONT[2])});
  // On the plate between its wings, centred; a word too long for it even at the
  // smallest size widens the plate.
  const auto face = [&] {
    const engine::Rect f = plateFaceRect("ui_back_rare", bw, bh);
    return engine::Rect{f.xMin + 1, f.yMin + 1, f.xMax - 1, f.yMax - 1};
  };
  fitTextToFace(label.get(), face(), {.maxSize = 0.5f * bh});
  if (const float over = inkInParent(label.get()).width() - face().width(); over > 0) {
    bw += over / (face().width() / bw);
    fitTextToFace(label.get(), face(), {.maxSize = 0.5f * bh});
  }
  reset->x = w / 2 - 0.025f * w - bw / 2;
  auto plateImg = engine::newImageRect(nullptr, imgPath("ui_back_rare"), bw, bh);
  reset->insert(1, plateImg);
  reset->addTouchListener(engine::tapListener(this, &uiScreenSkillTree::openReset));
  buttonReset = reset;
}

void uiScreenSkillTree::buildGrid() {
  const float w = W(), c = cell();
  const auto grid = mngSkillTree.getSkillTree();
  columns_ = grid.empty() ? 0 : int(grid.front().size());
  rows_ = int(grid.size());

  const float lw = w - 12;
  auto list = engine::ScrollView::create(this, {.left = -lw / 2, .top = stripH_ + 1, .width = lw, .height = 100,
                                                .hideScrollBar = true, .backgroundColor = std::nullopt,
                                                .scrollWidth = std::max(contentWidth(), 1.f),
                                                .scrollHeight = std::max(contentHeight(), 1.f)});
  list->name = "talentList";
  holderView = list;
  // Only the backing lies behind the list: every other part of the panel covers it.
  list->toBack();
  if (auto* back = child(2); back && back != list.get()) back->toBack();

  auto area = engine::newRect(list.get(), contentWidth() / 2, contentHeight() / 2, contentWidth(), contentHeight());
  area->alpha = 0;

  const auto self = engine::handleOf(this);
  engine::Handle<engine::ScrollView> weakList = list;
  const auto& unlockedIds = mngSkillTree.getUnlockedNodes();
  for (int r = 1; r <= rows_; ++r) {
    const auto& row = grid[size_t(r - 1)];
    for (int col = 1; col <= columns_; ++col) {
      const std::string kind = col <= int(row.size()) ? row[size_t(col - 1)] : "empty";
      const std::string id = "x" + std::to_string(col) + "y" + std::to_string(r);
      auto node = newSkillNode(kind, {.parent = list.get(), .id = id, .x = col * c - c / 2, .y = r * c - c / 2});
      if (unlockedIds.count(id)) node->unlock();
      if (node->name_id == "start") start_node = node;
      node->update();
      engine::Handle<SkillNode> weakNode = node;
      node->addTouchListener([self, weakList, weakNode](engine::TouchEvent& e) {
        if (e.phase == engine::TouchPhase::Moved) {
          if (auto* l = weakList.get()) l->handOverIfMoved(e, 12);
        } else if (e.phase == engine::TouchPhase::Ended) {
          if (auto* p = self.get()) p->onNodeTap(weakNode.get());
        }
        return true;
      });
      skillNodes[id] = node;
    }
  }
}

// Builds the band under the header: icon and level at the left, name, description and experience
// bar in the middle, bonuses at the right. Texts start empty and are filled by update and
// showClass.
void uiScreenSkillTree::buildClassInfo() {
  const float w = W(), sh = stripH_;
  bandH_ = 0.28f * w;
  auto group = engine::newGroup(this);
  group->name = "talentClassInfo";
  classInfo = group;
  auto band = engine::newRect(group.get(), 0, sh + bandH_ / 2, w, bandH_);
  band->setFillColor(0, 0, 0, 0.55f);
  // Swallows touches so that they do not reach the nodes scrolled beneath the band.
  band->addTouchListener(rTrue);

  const float fs = 0.19f * w;
  const float left = -w / 2 + 0.03f * w;
  auto frame = engine::newImageRect(group.get(), imgPath("ui_bg_class"), fs, fs);
  frame->x = left + fs / 2;
  frame->y = sh + 5 + fs / 2;
  auto icon = engine::newImageRect(group.get(), imgPath("ui_icon_class_duelist"), 0.8f * fs, 0.8f * fs);
  icon->x = frame->x;
  icon->y = frame->y;
  classIcon = icon;
  classLevel = newBitmapText({.parent = group.get(), .text = "", .x = frame->x, .y = frame->y + fs / 2 + 0.055f * w,
                              .size = 0.045f * w, .font = std::string(FONT[2])});

  const float boxW = 0.3f * w, boxH = bandH_ - 12;
  const float boxX = w / 2 - 0.02f * w - boxW / 2;
  // The text column gets what the icon and the bonus box leave. At a width of 400 the icon ends at
  // -112 and the box starts at 72, so the text runs from -100 to 62 and is 162 wide.
  const float textLeft = left + fs + 0.03f * w, textRight = boxX - boxW / 2 - 0.025f * w;
  const float textW = textRight - textLeft;
  className = newBitmapText({.parent = group.get(), .text = "", .x = textLeft, .y = sh + 0.05f * w,
                             .size = 0.05f * w, .font = std::string(FONT[2]), .align = "left"});
  auto desc = newBitmapText({.parent = group.get(), .text = "", .x = textLeft, .y = sh + 0.085f * w,
                             .size = 0.03f * w, .font = std::string(FONT[1]), .align = "left", .width = textW});
  // Anchored at its top, so that longer text grows down towards the bar and its height can be
  // compared with the room there.
  desc->setAnchorY(0);
  classDesc = desc;
  // The full letter size is kept because showClass shrinks the text and must start from here for
  // each class.
  descSize_ = desc->fontSize();
  auto bar = uiProgressBar::create(
      {.parent = group.get(), .x = textLeft + textW / 2, .y = sh + bandH_ - 0.045f * w, .max = 1, .animated = false,
       .w = textW, .h = 14,
       .fill = uiProgressBar::Paint{.gradient = engine::Gradient{{0.45f, 0.2f, 0.75f, 1}, {0.75f, 0.4f, 1, 1}, 0}}});
  bar->name = "talentExpBar";
  expBar = bar;
  // Half the bar's height of 14 plus a gap of 3: the lowest point the description should reach.
  descBottom_ = bar->y - 7 - 3;

  auto box = engine::newRoundedRect(group.get(), boxX, sh + bandH_ / 2, boxW, boxH, 8);
  box->setFillColor(0, 0, 0, 0.5f);
  classBonus = newBitmapText({.parent = group.get(), .text = "", .x = boxX, .y = sh + bandH_ / 2 - 0.22f * boxH,
                              .size = 0.036f * w, .font = std::string(FONT[2]), .width = 0.92f * boxW});
  if (auto* t = classBonus.get()) recolorBitmapText(t, MY_COLORS.uncommon);
  levelBonus = newBitmapText({.parent = group.get(), .text = "", .x = boxX, .y = sh + bandH_ / 2 + 0.26f * boxH,
                              .size = 0.036f * w, .font = std::string(FONT[2]), .width = 0.92f * boxW});
  // Hidden until updateSize finds the panel expanded and enough rebirths made.
  group->isVisible = false;
  if (locked) {
    if (auto* b = spBox.get()) b->isVisible = false;
    if (auto* b = buttonReset.get()) b->isVisible = false;
  }
}

// Sizes and heights here are placeholders; updateSize fits the dim layer to the list and centres
// both texts. The layer swallows touches meant for the nodes.
void uiScreenSkillTree::buildLock() {
  auto dim = engine::newRect(this, 0, 0, W(), 100);
  dim->setFillColor(0, 0, 0);
  dim->alpha = 0.85f;
  dim->addTouchListener(rTrue);
  dim->name = "talentBlocker";
  blocker = dim;
  const float size = 0.07f * W();
  lockTitle = newBitmapText({.parent = this, .text = upperText(lang.getString("locked")), .x = 0, .y = 0,
                             .size = size, .font = std::string(FONT[2])});
  lockInfo = newBitmapText({.parent = this, .text = lang.getString("talent_lock_info"), .x = 0, .y = 0,
                            .size = 0.5f * size, .font = std::string(FONT[2]), .width = 0.86f * W()});
}

void uiScreenSkillTree::updateSize(float top) {
  auto* list = holderView.get();
  if (!list) return;
  expanded_ = top != std::floor(0.55f * H() + 0.5f);
  const bool classShown = expanded_ && playerStats.statistic.rebirths > 2;
  if (auto* g = classInfo.get()) g->isVisible = classShown;
  list->y = stripH_ + 1;
  // The list starts under the panel's strip and ends above the bottom buttons.
  const float h = uiMainButtons::top() - (top + list->y) - 2;
  list->setSize(W() - 12, std::max(h, 1.f));
  list->x = -list->viewWidth() / 2;
  // Tiles are a little larger than their cells: room for the top row's frames, and
  // under the class band the grid starts below it, so the top rows stay in view.
  const float edge = std::ceil((nodeSize() - cell()) / 2) + 1;
  list->setPadding(edge + (classShown ? bandH_ : 0), 0);
  if (auto* win = skill_window.get()) {
    win->hide();
    win->y = list->y + list->viewHeight() / 2 - 12;
  }
  list->scrollToPosition({.x = openingScrollX(), .y = list->limits().yMax, .time = 0});

  if (auto* b = blocker.get()) {
    b->setWidth(list->viewWidth());
    b->setHeight(list->viewHeight());
    b->x = 0;
    b->y = list->y + list->viewHeight() / 2;
    // Centred on what the main buttons leave of the list.
    const float mid = list->y + (H() - top - float(bottomPanelHeight) - list->y) / 2;
    if (auto* t = lockTitle.get()) t->y = mid - 0.25f * t->fontSize();
    if (auto* t = lockInfo.get()) t->y = mid + 1.25f * (lockTitle ? lockTitle->height() : 20);
  }
}

// Gives the offset that centres the start node, or the middle of the grid if there is none. A view
// 308 wide and a node at 180 give -26; limits of -12 to 0 would hold that at -12, so the grid
// never opens scrolled past its edge.
float uiScreenSkillTree::openingScrollX() const {
  const auto* list = holderView.get();
  if (!list) return 0;
  const auto* start = start_node.get();
  const float centre = start ? start->x : contentWidth() / 2;
  const auto l = list->limits();
  return std::clamp(list->viewWidth() / 2 - centre, l.xMin, l.xMax);
}

// Refills the panel from the current stats, points and class. It can be called repeatedly, and
// each part is skipped if its handle is empty.
void uiScreenSkillTree::update() {
  playerStats.updateStats();
  updateSpAmount();
  updateNodes();
  const int spec = mngPlayerSpec.currentSpec;
  if (auto* t = classLevel.get()) t->setText(upperText(lang.getString("lvl")) + " " + std::to_string(mngPlayerSpec.getLevel()));
  if (auto* bar = expBar.get()) {
    // At the top level there is no next goal, so the bar is shown full with a caption in place of
    // the numbers.
    if (mngPlayerSpec.getLevel() >= MAX_SPEC_LEVEL) {
      bar->setProgres(1, 1);
      if (auto* t = bar->bmpText.get()) t->setText(lang.getString("max_level"));
    } else {
      const double cur = mngPlayerSpec.getCurExp(), max = mngPlayerSpec.getMaxExp();
      bar->setProgres(cur, max);
      if (auto* t = bar->bmpText.get())
        t->setText(lang.getString("exp") + ": " + plainNumber(cur) + " / " + plainNumber(max));
    }
  }
  // The range check guards the lookup, as classes count from 1 and data from 0. A duelist bonus of
  // 0.1234 reads +12.3%; the other classes show their maximum power instead.
  if (auto* t = classBonus.get(); t && spec >= SPEC_WIZARD && spec <= SPEC_COUNT) {
    const std::string& caption = mngPlayerSpec.data[spec - 1].info_b;
    if (spec == SPEC_DUELIST) t->setText(caption + ": +" + plainNumber(halfUp1(mngPlayerSpec.getDmgBonus() * 100)) + "%");
    else t->setText(caption + ": " + plainNumber(halfUp1(mngPlayerSpec.maxPower)));
  }
  // The first three levels in the total add nothing, and each further one adds a quarter of a
  // percent: a total of 11 shows +2%.
  if (auto* t = levelBonus.get())
    t->setText(lang.getString("spec_bonus") + ": +" + plainNumber((mngPlayerSpec.getAllLevels() - 3) * 0.25) + "%");
  // Icon, name and description are redone only when the class changes, which spares the refitting
  // of the text on every update.
  if (spec != shownSpec_ && spec >= SPEC_WIZARD && spec <= SPEC_COUNT) showClass(spec);
}

// Expects a class number already checked by the caller, since it indexes data directly. The icon
// keeps its present width and height when its picture is swapped.
void uiScreenSkillTree::showClass(int spec) {
  const SpecInfo& info = mngPlayerSpec.data[spec - 1];
  if (auto* i = classIcon.get()) i->setImage(imgPath(info.icon), i->width(), i->height());
  if (auto* t = className.get()) {
    t->setText(info.name);
    scaleTextToWidth(t, classDesc ? classDesc->wrapWidth() : 150);
  }
  if (auto* t = classDesc.get()) {
    // Between the name and the bar; long descriptions take smaller letters.
    const float room = descBottom_ - t->y;
    // Back to full size first, or a short description would keep the small letters of a long one.
    // Each pass then takes off 6% until the text fits or the size is at or below 60%, which takes
    // nine passes at most.
    t->setFontSize(descSize_);
    t->setText(info.info);
    while (t->height() > room && t->fontSize() > 0.6f * descSize_) t->setFontSize(0.94f * t->fontSize());
  }
  shownSpec_ = spec;
}

// Checks each node against the whole map, so one unlock can open the way for others. The start
// node's icon is changed last, after all nodes have been refreshed.
void uiScreenSkillTree::updateNodes() {
  for (auto& [id, handle] : skillNodes) {
    auto* node = handle.get();
    if (!node) continue;
    // An empty cell is never bought, so it never opens the way to its neighbours.
    node->canBeUnlocked = node->isVisible && mngSkillTree.chekNodeIsUnlockable(*node, skillNodes);
    node->update();
  }
  if (auto* s = start_node.get()) s->changeIcon();
}

// Locks every node but the start and clears what could be unlocked. It does not work out the new
// choices; updateNodes has to follow for that.
void uiScreenSkillTree::resetNodes() {
  for (auto& [id, handle] : skillNodes) {
    auto* node = handle.get();
    if (!node) continue;
    node->canBeUnlocked = false;
    if (node == start_node.get()) node->unlock();
    else node->lock();
    node->update();
  }
}

void uiScreenSkillTree::updateSpAmount() {
  if (auto* t = spAmount.get()) t->setText(plainNumber(resources.get("skill_points")));
}

// The node is checked again at the tap, so the window opens with its present state and not that of
// the last update. A locked panel ignores taps.
void uiScreenSkillTree::onNodeTap(SkillNode* node) {
  if (!node || locked) return;
  node->canBeUnlocked = mngSkillTree.chekNodeIsUnlockable(*node, skillNodes);
  node->update();
  if (auto* win = skill_window.get()) {
    if (auto* list = holderView.get()) win->y = list->y + list->viewHeight() / 2 - 12;
    win->show(node);
  }
}

void uiScreenSkillTree::openReset() {
  if (locked) return;
  if (auto* win = skill_window.get()) win->hide();
  openWindow("resetTalents", {.parent = parent(), .price = kResetPrice, .onAccept = [self = engine::handleOf(this)] {
                                if (auto* p = self.get()) p->resetTalentTree();
                              }});
}

bool uiScreenSkillTree::resetTalentTree() {
  if (resources.get("gems") < kResetPrice) return false;
  // The talents, the points given back and the price are one save.
  persist::commit([] {
    mngSkillTree.reset();
    resources.set("skill_points", mngPlayerSpec.getAllLevels());
    resources.add("gems", -kResetPrice);
  });
  if (auto* scene = sceneHostOf(this)) scene->updateRes();
  resetNodes();
  updateNodes();
  updateSpAmount();
  update();
  return true;
}
