// The tests of items and spells used outside battle: attacks written word by
// word beside the party screens' heroes and items, heroes that attacks may
// take, and keys queued for the target picker's polls.
#pragma once

#include <string>
#include <vector>

#include "tests/menus/party_screen_fixture.h"

// One ".dt6" attack record (40 words) by hand.
struct AttackWords {
  std::vector<int> w = std::vector<int>(40, 0);
  AttackWords& name(const std::string& text);  // length word 24, characters from word 26
  AttackWords& target_class(int c) { return word(3, c); }
  AttackWords& target_setting(int s) { return word(4, s); }
  AttackWords& mp(int cost) { return word(8, cost); }
  AttackWords& target_stat(int k) { return word(18, k); }
  AttackWords& outside_battle();  // bit 59 of the bits from word 20
  AttackWords& word(int k, int value) {
    w[static_cast<size_t>(k)] = value;
    return *this;
  }
};

class OutsideUseTest : public PartyScreenTest {
 protected:
  OutsideUseTest();
  void write_attacks(const std::vector<AttackWords>& attacks);
  // Hero id + 1 into a party slot, alive, with its name; the stat that the
  // applied marks use (Def 6 of a maximum of 9).
  static void join(int slot, int hero, const std::string& name, int hp = 10);
  // True when an attack was applied to the slot outside battle: the applied
  // hit makes a lowered stat's maximum its current value for good.
  static bool hit_applied(int slot);
  // Queues the keys of the polls to come, each newly pressed in its own poll.
  static void queue_keys(const std::vector<int>& each);
  // One tick of a screen's keys read here: the key newly pressed, the controls read.
  static void read_key(int key);
};
