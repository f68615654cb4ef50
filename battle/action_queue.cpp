/*
 * Records the battle's chosen actions in a fixed array whose first action_queue_length entries are
 * live. An action passes from queue_action to queue_add, which finds a free entry or lengthens the
 * live part, and on to queue_fill, which writes it. A reset puts the length back to its start and
 * lets a full queue be reported again.
 */
#include "battle/action_queue.h"

#include <string>

#include "data/debug_log.h"
#include "game/world/combatant.h"

static_assert(QUEUE_TARGETS == TARGET_ENTRIES, "a queued action keeps the attacker's whole target list");

QueuedAction action_queue[ACTION_QUEUE_LIMIT];
int action_queue_length = ACTION_QUEUE_START;

namespace {

bool full_reported = false;

bool queue_index_ok(const char* routine, int index) {
  if (index >= 0 && index < action_queue_length) return true;
  debug(std::string(routine) + ": bad queue entry " + std::to_string(index));
  return false;
}

}  // namespace

void action_queue_reset() {
  action_queue_length = ACTION_QUEUE_START;
  full_reported = false;
  for (QueuedAction& e : action_queue) e = QueuedAction{};
}

void queue_clear_entry(int index) {
  if (queue_index_ok("queue_clear_entry", index)) action_queue[index] = QueuedAction{};
}

void queue_clear_all() {
  for (int i = 0; i < action_queue_length; ++i) action_queue[i] = QueuedAction{};
}

void queue_fill(int index, int attack, int slot, const int* targets, int flag) {
  if (!queue_index_ok("queue_fill", index)) return;
  QueuedAction& e = action_queue[index];
  e.used = -1;
  e.attack = attack;
  e.attacker = slot;
  for (int t = 0; t < QUEUE_TARGETS; ++t) e.targets[t] = targets[t];
  e.flag = flag;
}

void queue_add(int attack, int slot, const int* targets, int flag) {
  int index = 0;
  while (index < action_queue_length && action_queue[index].used != 0) ++index;
  if (index == action_queue_length) {
    // The length goes 16, 32, ... 1024; at 1024 another 16 would pass the limit, so the action is
    // dropped.
    if (action_queue_length + ACTION_QUEUE_GROWTH > ACTION_QUEUE_LIMIT) {
      if (!full_reported) debug("queue_add: action queue full at " + std::to_string(action_queue_length));
      full_reported = true;
      return;
    }
    action_queue_length += ACTION_QUEUE_GROWTH;
    for (int i = index; i < action_queue_length; ++i) action_queue[i] = QueuedAction{};
  }
  queue_fill(index, attack, slot, targets, flag);
}

void queue_action(std::span<const Combatant> c, int slot) {
  // queued_attack is the attack id plus one, hence the subtraction.
  queue_add(c[slot].queued_attack - 1, slot, c[slot].targets, -1);
}
