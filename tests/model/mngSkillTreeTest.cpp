#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <queue>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/services/console.h"
#include "engine/services/files.h"
#include "src/model/mngSkillTree.h"
#include "src/model/talentKinds.h"
#include "storeFixture.h"

namespace {

// The example grid: start in the middle, gold_bonus_i left, crit_dmg_i right,
// tap_dmg_bonus_i above, crit_chance below.
constexpr const char* kSmall = "{{0,3,0},{6,2,11},{0,13,0}}";

TEST(TalentLayoutParser, AcceptsTheGrammar) {
  struct Case {
    const char* text;
    int width, height;
  };
  // Spaces, line breaks, one trailing comma per list and leading zeros are all allowed; 007 reads
  // as 7.
  const Case cases[] = {
      {kSmall, 3, 3},
      {"{{2}}", 1, 1},
      {" \t{\n { 1 , 2 ,36 } ,\r\n {0,0,0},\n}\n", 3, 2},  // spaces everywhere, trailing commas
      {"{{1,2,},{3,4,},}", 2, 2},
      {"{{007}}", 1, 1},
  };
  for (const auto& c : cases) {
    const TalentLayout l = parseTalentLayout(c.text);
    EXPECT_EQ(l.width(), c.width) << c.text;
    EXPECT_EQ(l.height(), c.height) << c.text;
  }
  const TalentLayout l = parseTalentLayout(kSmall);
  // kindAt takes x before y, both from 1, with y counting rows downwards: x1y2 is the first number
  // of the second row.
  EXPECT_EQ(l.kindAt(2, 2), 2);
  EXPECT_EQ(l.kindAt(1, 2), 6);
  EXPECT_EQ(l.kindAt(2, 3), 13);
  // Outside the grid the result is an empty optional. A cell holding 0 would still test true, so 0
  // and "no cell" stay distinct.
  EXPECT_FALSE(l.kindAt(0, 1));
  EXPECT_FALSE(l.kindAt(4, 1));
  EXPECT_FALSE(l.kindAt(1, 4));
  EXPECT_EQ(parseTalentLayout("{{1,2,},{3,4,},}").kindAt(2, 2), 4);
}

// Bad text must end in a TalentLayoutError with the fixed prefix. Another exception type, such as
// one from converting the 20-digit number, is not caught here and fails the test.
TEST(TalentLayoutParser, RefusesEverythingElse) {
  const char* cases[] = {
      "",
      "{}",
      "{{}}",
      "{{1,2},{3}}",           // rows of different lengths
      "{{1},{2,3}}",
      "{{37}}",                // outside 0 to 36
      "{{99999999999999999999}}",
      "{{-1}}",
      "{{1,,2}}",
      "{{1},,{2}}",
      "{{1}",
      "{{1}}}",
      "{{1}} x",
      "{{1.5}}",
      "{{a}}",
      "{1,2}",
      "{{1} {2}}",
      "[[1]]",
      "{{1}};os.exit()",
  };
  for (const char* text : cases) {
    try {
      parseTalentLayout(text);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const TalentLayoutError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("Error loading table string: ", 0), 0u) << e.what();
    }
  }
}

TEST(TalentNodeIds, FormAndParse) {
  EXPECT_EQ(talentNodeId(4, 12), "x4y12");
  EXPECT_EQ(parseTalentNodeId("x4y12"), (std::pair{4, 12}));
  // The whole string has to match, in lower case and with x first. The ten-digit number is refused
  // although 1234567890 fits a 32-bit int.
  for (const char* bad : {"", "x", "x4", "x4y", "y4x12", "X4y12", "x4y12z", "ax4y12", "x-1y2", "x4 y12", "x1234567890y1"})
    EXPECT_FALSE(parseTalentNodeId(bad)) << bad;
}

class SkillTreeTest : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    tree.setLayout(parseTalentLayout(kSmall));
  }
  MngSkillTree tree;
};

// The unlock rule accepts any node type that has these two members, so the tests can do without
// real panel tiles.
struct Node {
  std::string id;
  bool unlocked = false;
};

TEST_F(SkillTreeTest, UnlockRuleUsesOrthogonalUnlockedNeighbours) {
  // A 3 x 3 panel whose only unlocked node is the start at x2y2.
  std::map<std::string, Node> nodes;
  for (int y = 1; y <= 3; ++y)
    for (int x = 1; x <= 3; ++x) nodes[talentNodeId(x, y)] = {talentNodeId(x, y), x == 2 && y == 2};

  struct Case {
    const char* id;
    bool unlockable;
  };
  const Case cases[] = {
      {"x1y2", true}, {"x3y2", true}, {"x2y1", true}, {"x2y3", true},      // beside the start
      {"x1y1", false}, {"x3y3", false}, {"x1y3", false}, {"x3y1", false},  // corners only
      {"x2y2", false},                                                     // already unlocked
  };
  // A node qualifies when it is still locked and a neighbour to the left, right, above or below is
  // unlocked; diagonals do not count.
  for (const auto& c : cases) EXPECT_EQ(tree.chekNodeIsUnlockable(nodes.at(c.id), nodes), c.unlockable) << c.id;

  // Unlocking a corner neighbour's neighbour makes the corner reachable.
  nodes["x1y2"].unlocked = true;
  // x1y1 and x1y3 both touch x1y2. x3y1 touches only x2y1 and x3y2, which are still locked.
  EXPECT_TRUE(tree.chekNodeIsUnlockable(nodes.at("x1y1"), nodes));
  EXPECT_TRUE(tree.chekNodeIsUnlockable(nodes.at("x1y3"), nodes));
  EXPECT_FALSE(tree.chekNodeIsUnlockable(nodes.at("x3y1"), nodes));

  // A node whose neighbours are missing from the map, or an id of another form.
  EXPECT_FALSE(tree.chekNodeIsUnlockable(Node{"x9y9"}, nodes));
  // The id does not parse as a position, so there are no neighbours to look up and the answer is
  // no.
  EXPECT_FALSE(tree.chekNodeIsUnlockable(Node{"start"}, nodes));
}

TEST_F(SkillTreeTest, UnlockRuleReadsPointersAndWeakHandles) {
  auto start = std::make_shared<Node>(Node{"x2y2", true});
  auto left = std::make_shared<Node>(Node{"x1y2", false});
  std::map<std::string, std::shared_ptr<Node>> shared{{"x2y2", start}, {"x1y2", left}};
  EXPECT_TRUE(tree.chekNodeIsUnlockable(*left, shared));
  std::map<std::string, std::weak_ptr<Node>> weak{{"x2y2", start}, {"x1y2", left}};
  EXPECT_TRUE(tree.chekNodeIsUnlockable(*left, weak));
  // Both owners have to let go, this pointer and the entry in the first map; otherwise the weak
  // handle would still reach the unlocked start.
  start.reset();
  shared.erase("x2y2");
  EXPECT_FALSE(tree.chekNodeIsUnlockable(*left, weak));  // a removed tile reads as gone
}

TEST_F(SkillTreeTest, NewGameAndResetGiveNoBonus) {
  tree.init();
  EXPECT_TRUE(tree.getNodesToSave().empty());
  const TalentBonusTable none = tree.getBonuses();
  for (int i = 0; i < GL_BONUS_COUNT; ++i) EXPECT_EQ(none[i], 0) << GL_BONUSES[i];

  tree.unlockNode("x1y2");
  // A second unlock of the same node changes nothing: it is listed once and gives 0.01, not 0.02.
  tree.unlockNode("x1y2");
  EXPECT_EQ(tree.getNodesToSave(), (std::vector<std::string>{"x1y2"}));
  EXPECT_DOUBLE_EQ(tree.getBonuses().get("gold_bonus"), 0.01);
  tree.reset();
  EXPECT_TRUE(tree.getUnlockedNodes().empty());
  for (int i = 0; i < GL_BONUS_COUNT; ++i) EXPECT_EQ(tree.getBonuses()[i], 0) << GL_BONUSES[i];
}

TEST_F(SkillTreeTest, BonusesOfUnlockedNodes) {
  // Three gold_bonus_i, two u_marksman, a crit_dmg_i, and ids that name no kind.
  tree.setLayout(parseTalentLayout("{{6,6,6},{34,2,34},{11,0,1}}"));
  // The start, a cell of 0, a cell of kind 1, a position off the grid and a malformed id are
  // unlocked as well; none of them may add a bonus or cause a failure.
  for (const char* id : {"x1y1", "x2y1", "x3y1", "x1y2", "x3y2", "x1y3", "x2y2", "x2y3", "x3y3", "x9y9", "junk"})
    tree.unlockNode(id);
  const TalentBonusTable b = tree.getBonuses();
  EXPECT_DOUBLE_EQ(b.get("gold_bonus"), 0.03);
  // Two nodes at 0.35 each add up, whereas the flag on the next line stays 1 however many nodes
  // set it.
  EXPECT_DOUBLE_EQ(b.get("healthy_dmg"), 0.7);
  EXPECT_EQ(b.get("crit_to_healthy"), 1);  // set, not added
  EXPECT_DOUBLE_EQ(b.get("crit_dmg"), 0.02);
  EXPECT_EQ(b.get("tap_dmg"), 0);
  EXPECT_EQ(tree.getNodesToSave().size(), 11u);  // unknown ids are carried along
}

TEST(TalentKinds, EveryKindGivesItsBonus) {
  struct Case {
    int kind;
    const char* name;
    std::vector<std::pair<const char*, double>> bonus;
  };
  const Case cases[] = {
      {3, "tap_dmg_bonus_i", {{"tap_dmg", 1}}},
      {5, "tap_dmg_bonus_iii", {{"tap_dmg", 5}}},
      {10, "gold_offline", {{"gold_offline", 0.05}}},
      {19, "slot_dmg_bonus_iii", {{"wep_slot_dmg", 5}}},
      {20, "slot_speed", {{"wep_slot_speed", 0.05}}},
      {26, "boss_gems", {{"gem_chance_boss", 2}}},
      {29, "class_exp", {{"class_exp", 0.05}}},
      {30, "u_boss_slayer", {{"boss_dmg", 0.2}, {"boss_time", 0.1}, {"gem_chance_boss", 5}}},
      {31, "u_greedy", {{"gold_bonus", 0.25}, {"gold_hit", 5}}},
      {32, "u_keen_eye", {{"crit_chance", 8}, {"crit_dmg", 0.5}}},
      {33, "u_traveler", {{"rebirth_bonus", 0.25}, {"upgrade_price", 0.1}}},
      {35, "u_fast_learner", {{"class_exp", 0.25}}},
      {36, "u_all_jack", {{"class_exp", 0.1}, {"gold_bonus", 0.1}, {"rebirth_bonus", 0.1}}},
  };
  for (const auto& c : cases) {
    MngSkillTree t;
    t.setLayout(parseTalentLayout("{{2," + std::to_string(c.kind) + "}}"));
    t.unlockNode("x2y1");
    const TalentBonusTable b = t.getBonuses();
    double total = 0;
    for (double v : b.values) total += v;
    double expected = 0;
    for (const auto& [stat, amount] : c.bonus) {
      EXPECT_DOUBLE_EQ(b.get(stat), amount) << c.name << " " << stat;
      expected += amount;
    }
    EXPECT_DOUBLE_EQ(total, expected) << c.name;  // nothing else changes
    EXPECT_EQ(talentKind(c.kind).name, c.name);
  }
  // Every stat a kind names is a stat.
  for (int k = 0; k <= TALENT_KIND_MAX; ++k)
    for (const auto& b : talentKind(k).bonuses)
      if (!b.stat.empty()) { EXPECT_GE(bonusIndex(b.stat), 0) << k << " " << b.stat; }
}

TEST_F(SkillTreeTest, InitFollowsTheStoredList) {
  tree.unlockNode("x1y2");
  tree.unlockNode("x3y2");
  tree.unlockNode("x2y1");
  // The number 7 and the repeated x2y3 must be dropped while the stored order is kept.
  put("pldat_sp.json", "unlocked_talents", engine::Json::array({"x2y3", 7, "x2y3", "x1y2"}));
  tree.init();
  EXPECT_EQ(tree.getNodesToSave(), (std::vector<std::string>{"x2y3", "x1y2"}));
  EXPECT_EQ(tree.getUnlockedNodes(), (MngSkillTree::IdSet{"x1y2", "x2y3"}));
  EXPECT_DOUBLE_EQ(tree.getBonuses().get("crit_chance"), 1);
  EXPECT_DOUBLE_EQ(tree.getBonuses().get("gold_bonus"), 0.01);
  // x3y2 was unlocked before init but is not in the stored list, so its crit_dmg must be gone:
  // init replaces the nodes and does not merge them.
  EXPECT_EQ(tree.getBonuses().get("crit_dmg"), 0);

  // A value that is not a list reads as no unlocked talents.
  put("pldat_sp.json", "unlocked_talents", "not a list");
  tree.init();
  EXPECT_TRUE(tree.getNodesToSave().empty());
}

TEST_F(SkillTreeTest, SkillTreeNames) {
  const auto grid = tree.getSkillTree();
  // Rows run from top to bottom, and a cell of 0 is named "empty".
  const std::vector<std::vector<std::string>> expected = {
      {"empty", "tap_dmg_bonus_i", "empty"},
      {"gold_bonus_i", "start", "crit_dmg_i"},
      {"empty", "crit_chance", "empty"},
  };
  EXPECT_EQ(grid, expected);
}

TEST_F(SkillTreeTest, MissingLayoutFileGivesEmptyGrid) {
  std::vector<std::string> lines;
  // The sink holds a reference to the local vector, so it has to be removed before this test
  // returns.
  engine::setConsoleSink([&](const std::string& l) { lines.push_back(l); });
  const std::string oldRes = engine::files().resourceDir();
  engine::files().setResourceDir("/nonexistent/tapsmith");
  MngSkillTree t;
  t.init();
  // The folder and the sink are restored ahead of the checks, because a failing ASSERT leaves the
  // test at once.
  engine::files().setResourceDir(oldRes);
  engine::setConsoleSink({});
  EXPECT_EQ(t.layout().height(), 0);
  EXPECT_TRUE(t.getSkillTree().empty());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].rfind("File error: ", 0), 0u) << lines[0];
  // With an empty grid the id leads to no kind, so unlocking it gives nothing.
  t.unlockNode("x1y1");
  EXPECT_EQ(t.getBonuses().get("tap_dmg"), 0);
}

// --- the shipped layout
TalentLayout shippedLayout() {
  // Read straight from the source tree, not through the files service. If the file cannot be
  // opened the text is empty, which the parser refuses, so the test fails instead of passing on an
  // empty grid.
  std::ifstream in(std::string(TAPSMITH_SOURCE_DIR) + "/game/data/st_1.skt");
  std::stringstream text;
  text << in.rdbuf();
  return parseTalentLayout(text.str());
}

TEST(ShippedTalentLayout, OneStartEveryKindAllReachable) {
  const TalentLayout l = shippedLayout();
  EXPECT_GE(l.width(), 7);
  EXPECT_LE(l.width(), 10);

  int starts = 0, sx = 0, sy = 0, nodes = 0;
  std::set<int> kinds;
  for (int y = 1; y <= l.height(); ++y)
    for (int x = 1; x <= l.width(); ++x) {
      const int k = *l.kindAt(x, y);
      if (k == 2) starts++, sx = x, sy = y;
      if (k >= 2) nodes++, kinds.insert(k);
    }
  ASSERT_EQ(starts, 1);
  for (int k = 3; k <= TALENT_KIND_MAX; ++k) EXPECT_TRUE(kinds.count(k)) << "kind " << k << " missing";

  // Walk from the start through orthogonal neighbours.
  std::map<std::pair<int, int>, int> dist{{{sx, sy}, 0}};
  std::queue<std::pair<int, int>> q;
  q.push({sx, sy});
  while (!q.empty()) {
    const auto [x, y] = q.front();
    q.pop();
    for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const auto k = l.kindAt(x + dx, y + dy);
      if (k && *k >= 2 && !dist.count({x + dx, y + dy})) {
        dist[{x + dx, y + dy}] = dist[{x, y}] + 1;
        q.push({x + dx, y + dy});
      }
    }
  }
  EXPECT_EQ(static_cast<int>(dist.size()), nodes) << "some nodes cannot be reached from the start";

  // Stronger kinds lie farther out: the seven u_ kinds beyond every first-tier node and
  // in the outer quarter, and each third tier beyond its first tier.
  auto distances = [&](int kind) {
    std::vector<int> out;
    for (const auto& [pos, d] : dist)
      if (*l.kindAt(pos.first, pos.second) == kind) out.push_back(d);
    return out;
  };
  int maxDist = 0;
  for (const auto& [pos, d] : dist) maxDist = std::max(maxDist, d);
  int farthestFirstTier = 0;
  for (int k : {3, 6, 9, 11, 13, 14, 15, 16, 17, 20, 25, 27, 29})
    for (int d : distances(k)) farthestFirstTier = std::max(farthestFirstTier, d);
  for (int u = 30; u <= 36; ++u)
    for (int d : distances(u)) {
      EXPECT_GT(d, farthestFirstTier) << "u_ kind " << u;
      EXPECT_GE(d * 4, maxDist * 3) << "u_ kind " << u;
    }
  for (const auto& [low, high] : {std::pair{3, 5}, {6, 8}, {17, 19}}) {
    int lowMax = 0;
    for (int d : distances(low)) lowMax = std::max(lowMax, d);
    for (int d : distances(high)) EXPECT_GT(d, lowMax) << "kind " << high << " beside kind " << low;
  }
}

TEST(ShippedTalentLayout, LoadsThroughTheResourceFolder) {
  const std::string oldRes = engine::files().resourceDir();
  engine::files().setResourceDir(TAPSMITH_RES_DIR);
  MngSkillTree t;
  t.loadLayout();
  engine::files().setResourceDir(oldRes);
  // The copy in the resource folder has to match the one in the source tree, row for row.
  EXPECT_EQ(t.layout().rows, shippedLayout().rows);
}

}  // namespace
