#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/bitmapText.h"
#include "engine/core/scrollView.h"
#include "src/ui/uiCollectionCard.h"
#include "src/windows/screenProtocol.h"

// The sort flag; `id` is the sort mode its next press applies: 1 owned, 2 damage,
// 3 level, 4 name, 5 quality, 0 hand weapon.
class uiSortFlag : public engine::Group {
 public:
  int id = 1;
};

// The "collection" panel: every weapon as a card in a three-column grid, the owned
// count and the collection bonus, a sort flag, and one tap to take a weapon in hand.
class uiScreenCollection : public uiScreenPanel {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // the scene's interface layer
    float x = 0, y = 0;
    float scale = 1;
  };
  static std::shared_ptr<uiScreenCollection> create(const Options& o);

  // Display order of the grid; sorting reorders it in place.
  std::vector<engine::Handle<uiCollectionCard>> cards;
  engine::Handle<engine::ScrollView> holderView;
  engine::Handle<uiCollectionCard> activeCard;
  engine::Handle<engine::DisplayObject> border;
  engine::Handle<engine::DisplayObject> titleBg;
  engine::Handle<uiSortFlag> buttonSort;
  engine::Handle<engine::BitmapText> powerTxtNum, collectionText;

  // --- the panel protocol
  void update() override;
  void updateSize(float top) override;
  void closeScreen() override;
  engine::ScrollView* holder() override { return holderView.get(); }

  void onCardTap(uiCollectionCard* card);
  void onSort();
  uiCollectionCard* cardOf(const std::string& weaponId) const;

  // The weapons in their first order, row by row.
  static const std::vector<std::string>& initialOrder();
  // Sorts cards by one mode; ties keep their order.
  static void sortCards(std::vector<engine::Handle<uiCollectionCard>>& cards, int mode);

  float cardW() const { return cardW_; }
  float cardH() const { return cardW_ * uiCollectionCard::kHeightRatio; }
  // Centre of the grid place k (0-based) in the list's content.
  engine::Point gridPlace(size_t k) const;

 private:
  void buildTitle();
  void buildGrid();
  void moveBorder(bool pop);
  float cardW_ = 100;
};
