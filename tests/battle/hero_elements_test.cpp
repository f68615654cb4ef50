// A hero's battle bits with those of its equipment, and its element flags.
#include "battle/hero_elements.h"

#include <gtest/gtest.h>

#include "data/items.h"
#include "game/world/party.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/data/party_fixture.h"

namespace {

class HeroElements : public PartyTest {};

TEST_F(HeroElements, OwnBitsWithTheEquipmentsBattleBits) {
  ItemWords mail = item_words();
  mail[ITEM_BITS + 0] = 1 << 9;  // strong against element 1
  mail[ITEM_BITS + 1] = 1 << 0 | 1 << 15;  // absorbs element 0 (bit 16), enemy type 7 (bit 31)
  mail[73] = 1;    // its use rule
  mail[74] = 100;  // a tag: not battle bits
  write_items({item_words(), mail});
  hero_bits[7][0] = 1 << 2;  // weak to element 2
  hero_bits[7][3] = 1 << 4;
  hero_equipment[7][2] = 2;  // item 1 + 1
  int row[HERO_BIT_WORDS];
  hero_equipment_bits(row, 7);
  EXPECT_EQ(row[0], 1 << 2 | 1 << 9);
  EXPECT_EQ(row[1] & 0xFFFF, 1 << 0 | 1 << 15);
  EXPECT_EQ(row[3], 1 << 4);
  EXPECT_EQ(row[4], 0);
  Combatant who;
  who.weak[5] = -1;
  set_hero_elements(who, 7);
  for (int e = 0; e < ELEMENT_COUNT; ++e) {
    EXPECT_EQ(who.weak[e], e == 2 ? -1 : 0) << e;
    EXPECT_EQ(who.strong[e], e == 1 ? -1 : 0) << e;
    EXPECT_EQ(who.absorb[e], e == 0 ? -1 : 0) << e;
    EXPECT_EQ(who.enemy_type[e], e == 7 ? -1 : 0) << e;
  }
  LogCapture log;
  hero_equipment_bits(row, 41);
  EXPECT_EQ(row[0], 0);
  EXPECT_TRUE(log.contains("hero_equipment_bits: bad party slot 41"));
}

}  // namespace
