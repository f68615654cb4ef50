// The script debugger's step hook, its keys and its rounds of drawing.
#include "script/script_debugger.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "data/documents.h"
#include "data/text_helpers.h"
#include "data/uicolors.h"
#include "gfx/draw.h"
#include "gfx/fonts.h"
#include "gfx/input.h"
#include "gfx/pages.h"
#include "script/script_services.h"

int script_debug_mode = 0;
DebuggerState debugger_state;

namespace {

enum DebuggerKey {
  KEY_ESC = 1, KEY_MINUS = 12, KEY_EQUALS = 13, KEY_W = 17, KEY_U = 22, KEY_P = 25, KEY_S = 31, KEY_F = 33,
  KEY_V = 47, KEY_N = 49, KEY_F1 = 59, KEY_F10 = 68, KEY_PAGEUP = 73, KEY_KP_MINUS = 74, KEY_KP_PLUS = 78,
  KEY_PAGEDOWN = 81,
};

constexpr int HIGHEST_GLOBAL_SCROLL = 4036;
constexpr int PLOTSTRING_PANE_ROWS = 20;

void clear_step() {
  DebuggerState& d = debugger_state;
  d.step_kind = STEP_NONE;
  d.target_instance = -1;
  d.target_depth = DEBUG_NO_DEPTH;
}

void clear_target() {
  debugger_state.target_instance = -1;
  debugger_state.target_depth = DEBUG_NO_DEPTH;
}

// At a flow node a statement step stops once per pass: an if when its
// condition is known, a for at its test, a while after its condition.
bool flow_stop(const ScriptInstance& top) {
  // A node's kind, id and argument count take three words, so the last readable offset is size -
  // 3. Where no node can be read, the step stops rather than running on.
  if (!top.code || top.node_offset < 0 || top.node_offset > top.script->size - 3) return true;
  const int* node = top.code + top.node_offset;
  if (node[0] != NODE_FLOW) return true;
  switch (node[1]) {
    case FLOW_IF:
    case FLOW_WHILE: return top.argument_index == 1;
    case FLOW_FOR: return top.argument_index == 4;
    default: return true;
  }
}

// Decides whether a hook call breaks in. The target instance and depth hold the step back first;
// after that the kind of step has its say.
bool step_reached(int reason) {
  DebuggerState& d = debugger_state;
  if (d.step_kind == STEP_NONE) return true;
  // With no script left the step is dropped without a stop, and the next hook call, finding no
  // step in progress, breaks in at once. STEP_UNTIL_ANOTHER is let through because -1 also counts
  // as a different instance from the remembered one.
  if (current_script_index < 0 && d.step_kind != STEP_UNTIL_ANOTHER) {
    clear_step();
    return false;
  }
  // For target instance 2 at depth 3, a called script at index 3 and depth 4 in instance 2 both
  // run on; depth 3 or less, or a lower instance on top, meets the target.
  if (d.target_instance >= 0) {
    if (current_script_index > d.target_instance) return false;
    if (current_script_index == d.target_instance && d.target_depth != DEBUG_NO_DEPTH &&
        script_instances[current_script_index].depth > d.target_depth)
      return false;
    // Dropped once met, so that if flow_stop puts the stop off, later hook calls wait only for the
    // flow node and not for this depth again.
    clear_target();
  }
  switch (d.step_kind) {
    case STEP_UNTIL_ON_TOP: return true;
    case STEP_UNTIL_ANOTHER: return current_script_index != d.remembered_instance;
    case STEP_STATEMENT:
    case STEP_OVER:
    case STEP_OUT: return reason != 1 || flow_stop(script_instances[current_script_index]);
    default: return false;
  }
}

int variables_of(int instance) {
  const ScriptInstance& in = script_instances[instance];
  return instance >= 0 && in.script ? in.script->variables : 0;
}

void scroll(int by) {
  DebuggerState& d = debugger_state;
  int& s = d.scroll[d.pane];
  // The last position is 8 short of the number of locals: with 20 locals, steps of 3 run 0, 3, 6,
  // 9, 12 and stay there.
  if (d.pane == 1) s = std::clamp(s + 3 * by, 0, std::max(0, variables_of(d.selected) - 8));
  if (d.pane == 2) s = std::clamp(s + 21 * by, 0, HIGHEST_GLOBAL_SCROLL);
  if (d.pane == 3) s = std::clamp(s + by, 0, std::max(0, static_cast<int>(debugger_plotstring_lines().size()) - PLOTSTRING_PANE_ROWS));
}

void show_help() {
  std::vector<std::string> lines;
  splitstring(wordwrap(load_help_text("script_debugger"), 38, "\n"), lines, "\n");
  const int page = view_page;
  if (Frame* f = page_frame(page, "scriptdebugger")) rectangle(3, 3, 314, 192, uicolors[18], f);
  for (size_t i = 0; i < lines.size(); ++i)
    text_draw(lines[i], 8, 8 + 8 * static_cast<int>(i), uicolors[UI_TEXT], page);
  page_present(page);
  wait_key_or_button();
}

// Leaves the debugger with step requests set and what stops the step.
void start_step(int& mode, int bits, int kind, int target, int depth) {
  DebuggerState& d = debugger_state;
  mode |= bits;
  d.step_kind = kind;
  d.target_instance = target;
  d.target_depth = depth;
}

void debugger_key(int& mode, int key) {
  DebuggerState& d = debugger_state;
  const int top = current_script_index;
  switch (key) {
    case KEY_F10:
    case KEY_ESC:
      mode = 0;
      key_clear(key);
      break;
    case KEY_V: d.pane = (d.pane + 1) % 4; break;
    case KEY_PAGEUP:
    case KEY_PAGEDOWN:
      if (top >= 0) d.selected = std::clamp(d.selected + (key == KEY_PAGEUP ? 1 : -1), 0, top);
      // The locals' scroll position belonged to the instance shown before and could lie past the
      // end of the new one's list.
      d.scroll[1] = 0;
      break;
    case KEY_MINUS:
    case KEY_KP_MINUS: scroll(-1); break;
    case KEY_EQUALS:
    case KEY_KP_PLUS: scroll(1); break;
    case KEY_F1: show_help(); break;
    case KEY_P:
      // Swaps modes 2 and 3. Mode 1 is kept out because flipping its low bit would turn the
      // debugger off.
      if ((mode & DEBUG_MODE_BITS) >= 2) mode ^= 1;
      break;
    case KEY_N:
      start_step(mode, 8 | 16 | 32, STEP_UNTIL_ANOTHER, -1, DEBUG_NO_DEPTH);
      d.remembered_instance = top;
      break;
    case KEY_U:
      // From depth 3 this waits for depth 2 or less in the same instance, or for that instance to
      // leave the top with a lower one in its place.
      if (top >= 0) start_step(mode, 8, STEP_OUT, top, script_instances[top].depth - 1);
      else start_step(mode, 8, STEP_OUT, -1, DEBUG_NO_DEPTH);
      break;
    case KEY_W: start_step(mode, 8, STEP_UNTIL_ON_TOP, d.selected, DEBUG_NO_DEPTH); break;
    case KEY_S: start_step(mode, 4 | 8 | 64, STEP_STATEMENT, -1, DEBUG_NO_DEPTH); break;
    case KEY_F: {
      if (top < 0 || d.selected < 0) {
        start_step(mode, 8 | 64, STEP_OVER, -1, DEBUG_NO_DEPTH);
        break;
      }
      const int kind = current_script_node ? current_script_node[0] : 0;
      // Numbers, globals and locals have no arguments to run through, so the step aims one level
      // higher, at the node that encloses them.
      const bool value_node = kind == NODE_NUMBER || kind == NODE_GLOBAL || kind == NODE_LOCAL;
      start_step(mode, 8 | 64, STEP_OVER, top, script_instances[d.selected].depth - (value_node ? 1 : 0));
      break;
    }
    default: break;
  }
}

void draw_round(int mode, bool draw_only) {
  const int shown = mode & DEBUG_MODE_BITS;
  int page = view_page;
  if (draw_only && shown == 1) {
    page = draw_page;
  } else if (mode == 2) {
    page_clear(page, uicolors[0]);
  } else {
    page_copy(draw_page, page);
  }
  draw_memory_bars(page);
  draw_debugger_texts(debugger_pane_texts(mode), page);
  // The round was drawn on view_page here, so swapping the page numbers makes the finished picture
  // the frame being built.
  if (draw_only && shown > 1) std::swap(view_page, draw_page);
}

}  // namespace

void script_debugger_reset() {
  script_debug_mode = 0;
  debugger_state = DebuggerState{};
}

int debugger_step_hook(int& debug_mode, int reason) {
  if (!step_reached(reason)) return 0;
  // Step requests are removed before the debugger opens, so 78 becomes 2 again; left in, they
  // would end its key loop after the first key.
  debug_mode &= DEBUG_MODE_BITS;
  debugger_state.step_kind = STEP_NONE;
  scriptdebugger(debug_mode, 0);
  return 0;
}

void scriptdebugger(int& debug_mode, int arg) {
  const bool draw_only = arg == -1;
  if (!draw_only) debugger_state.selected = current_script_index;
  for (;;) {
    if (current_script_index >= 0) {
      ScriptInstance& top = script_instances[current_script_index];
      if (top.code && top.node_offset >= 0 && top.script && top.node_offset <= top.script->size - 3) {
        const int* node = top.code + top.node_offset;
        // The copies stay with the instance, so the node's three words outlast its code pointer
        // should eviction take the script.
        top.saved_kind = node[0];
        top.saved_id = node[1];
        top.saved_argc = node[2];
      }
    }
    // With only the memory bars shown there is no interactive debugger to return to, so a step in
    // progress is given up.
    if ((debug_mode & DEBUG_MODE_BITS) == 1) clear_step();
    draw_round(debug_mode, draw_only);
    if (draw_only) break;
    page_present(view_page);
    debugger_key(debug_mode, wait_key_or_button());
    // Keys that only change the view leave the mode at exactly 2 and get another round. Mode 3,
    // mode 0 or step bits return control to the caller.
    if (debug_mode != 2) break;
  }
  // The top script may have lost its code meanwhile, so it is restored before execution goes on;
  // touch is false so that looking at it does not count as a use.
  if (current_script_index >= 0) ensurescriptloaded(script_instances[current_script_index], false);
}
