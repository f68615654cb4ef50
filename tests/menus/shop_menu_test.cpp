// The inn's price against the party's money and its keys; the shop menu's
// options, and a shop offering only its inn.
#include "menus/shop_menu.h"

#include <gtest/gtest.h>

#include "game/world/inventory.h"
#include "game/world/money.h"
#include "game/world/party.h"
#include "gfx/input.h"
#include "gfx/pages.h"
#include "menus/inn_screen.h"
#include "tests/menus/shop_fixture.h"

namespace {

class ShopMenu : public ShopFixture {};

TEST_F(ShopMenu, TheInnTakesItsPriceOnlyWhenThePartyHasIt) {
  struct Case {
    const char* what;
    int gold;
    std::vector<std::vector<int>> polls;  // the keys newly pressed in each poll
    int paid, choice, gold_after;
  } cases[] = {
      {"just enough", 40, {{SC_SPACE}}, -1, 0, 0},
      {"one short: the dialog stays until cancelled", 39, {{SC_SPACE}, {SC_ESC}}, 0, 1, 39},
      {"cancel with Pay chosen", 500, {{SC_ESC}}, 0, 1, 500},
      {"two directions in one frame switch once", 500, {{SC_LEFT, SC_DOWN}, {SC_SPACE}}, 0, 1, 500},
      {"there and back", 500, {{SC_UP}, {SC_RIGHT}, {SC_SPACE}}, -1, 0, 460},
  };
  const int backdrop = page_new(320, 200);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gold = c.gold;
    test_backend.key_polls.push_back({});
    for (const auto& poll : c.polls) {
      test_backend_queue(poll);
      test_backend.key_polls.push_back({});
    }
    int choice = 0, fade = 0;
    EXPECT_EQ(inn_screen(choice, 40, fade, backdrop), c.paid);
    EXPECT_EQ(choice, c.choice);
    EXPECT_EQ(gold, c.gold_after);
  }
  page_free(backdrop);
}

TEST_F(ShopMenu, AShopOfferingOnlyItsInnOpensItAtOnce) {
  put_hero(0, 1, "Ann");
  hero_stats[0][STAT_CUR][STAT_HP] = 1;
  hero_stats[0][STAT_CUR][STAT_MP] = 0;
  gold = 30;
  write_shop(1 << SHOP_INN, {}, 25);
  keys({SC_R, SC_SPACE});  // the menu's first frame runs the inn whatever its key; Pay
  int fade = 0;
  shop_menu(SHOP, fade, 0);
  EXPECT_EQ(gold, 5);
  EXPECT_EQ(hero_stats[0][STAT_CUR][STAT_HP], 10);
  EXPECT_EQ(hero_stats[0][STAT_CUR][STAT_MP], 10);
  EXPECT_EQ(fade, 1) << "a stay without a script fades back in on the next tick";

  const size_t shown = test_backend.pages.size();
  write_shop(0, {});
  shop_menu(SHOP, fade, 0);
  EXPECT_EQ(test_backend.pages.size(), shown) << "a shop offering nothing shows nothing";
}

TEST_F(ShopMenu, TheMenuRunsTheChosenOption) {
  gold = 100;
  write_shop((1 << SHOP_BUY) | (1 << SHOP_SELL),
             {shop_thing("Potion", {{ShopThing::thing_id, POTION}, {ShopThing::buy_price, 10}, {ShopThing::start_stock, -1}})});
  // Up on the first row, then Buy: one potion, and back; down past Exit, then Exit.
  keys({SC_UP, SC_SPACE, SC_SPACE, SC_ESC, SC_DOWN, SC_DOWN, SC_DOWN, SC_SPACE});
  int fade = 0;
  shop_menu(SHOP, fade, 0);
  EXPECT_EQ(gold, 90);
  EXPECT_EQ(count_item(POTION + 1), 1);
}

}  // namespace
