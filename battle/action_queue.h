// The battle's action queue: every chosen action is appended to it, and the
// debug overlay lists it; nothing in the battle reads it back.
#pragma once

#include <span>
#include <string>

struct Combatant;

constexpr int QUEUE_TARGETS = 13;
constexpr int ACTION_QUEUE_START = 16;   // entries a battle starts with
constexpr int ACTION_QUEUE_GROWTH = 16;  // entries added when none is free
// A long battle appends an entry per action; past this the queue stops growing
// and further actions are not listed.
constexpr int ACTION_QUEUE_LIMIT = 1024;

struct QueuedAction {
  int used = 0;      // 0 free, -1 used
  int attack = -1;   // attack id, -1 none
  int attacker = -1; // slot, -1 none
  int targets[QUEUE_TARGETS] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  int flag = -1;
};

// Entries 0 .. action_queue_length - 1 are in use by the current battle.
extern QueuedAction action_queue[ACTION_QUEUE_LIMIT];
extern int action_queue_length;

// Start-up, each battle's start, tests: 16 cleared entries.
void action_queue_reset();
// Appends the slot's queued attack with its targets (flag -1).
void queue_action(std::span<const Combatant> c, int slot);
// Appends an entry into the first free one, growing by 16 when none is free;
// a queue at its limit takes nothing more (logged once per battle).
void queue_add(int attack, int slot, const int* targets, int flag);
// Writes entry index as used; an index outside the queue is logged and ignored.
void queue_fill(int index, int attack, int slot, const int* targets, int flag);
// Line i of the debug listing: "i attacker(slot) attack(id) B" for a used entry
// (Q when its flag is 0), i alone for a free one.
std::string action_queue_line(int index, std::span<const Combatant> c);
// The debug overlay's listing of the queue, a line per entry, on the draw page.
void show_action_queue(std::span<const Combatant> c);
// Clears every entry of the queue.
void queue_clear_all();
// Clears one entry; an index outside the queue is logged and ignored.
void queue_clear_entry(int index);
