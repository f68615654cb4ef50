// What the script debugger shows: the memory bars, the statement, locals,
// globals and plot-string panes, and the list of instances.
#include <algorithm>
#include <string>
#include <vector>

#include "data/names.h"
#include "data/text_helpers.h"
#include "data/uicolors.h"
#include "gfx/draw.h"
#include "gfx/fonts.h"
#include "gfx/pages.h"
#include "script/script_commands.h"
#include "script/script_debugger.h"
#include "script/script_services.h"

namespace {

constexpr int ROW = 9;
// The top of the last text row on a screen 200 pixels high: 200 - 9. The panes count their rows
// upward from here.
constexpr int BOTTOM_ROW = 191;
constexpr int LIST_HEADER_Y = 146;
constexpr int PANE_ROWS = 20;
constexpr int LOCAL_ROWS = 3;
constexpr int CELLS_PER_ROW = 3;
constexpr int LOCAL_CELL_WIDTH = 96;
constexpr int GLOBAL_CELL_WIDTH = 106;
constexpr int STATEMENT_LINES = 5;
constexpr int STATEMENT_WIDTH = 40;
constexpr int PLOTSTRING_WRAP = 37;

void add(std::vector<DebuggerText>& out, int x, int y, int colour, const std::string& text, bool edged = false) {
  out.push_back({x, y, colour, text, edged});
}

void statement_pane(std::vector<DebuggerText>& out) {
  if (current_script_index < 0) {
    add(out, 0, BOTTOM_ROW, 15, "Extended script debug mode: no scripts", true);
    return;
  }
  std::string text = scriptstatement_text(debugger_state.selected);
  // The pane holds 5 * 40 = 200 characters, so longer text is cut to 197 to leave room for the
  // three dots.
  if (text.size() > STATEMENT_LINES * STATEMENT_WIDTH) text = text.substr(0, 197) + "...";
  // Text of 85 characters takes three lines, at y 155, 164 and 173; a fifth line would land on
  // 191, the bottom row.
  for (int line = 0; line < STATEMENT_LINES && line * STATEMENT_WIDTH < static_cast<int>(text.size()); ++line)
    add(out, 0, 155 + ROW * line, 15, text.substr(line * STATEMENT_WIDTH, STATEMENT_WIDTH), true);
}

void locals_pane(std::vector<DebuggerText>& out) {
  ScriptInstance& in = script_instances[debugger_state.selected];
  // The counts below are read through in.script, so the script has to be loaded before going on.
  if (!ensurescriptloaded(in, false) || current_script_index < 0) return;
  const int vars = in.script->variables, argc = in.script->arguments;
  const int first = debugger_state.scroll[1];
  // Rounds up to whole rows: 7 variables from slot 0 give (7 + 2) / 3 = 3 rows. Scrolling past the
  // last variable gives 0 rows, not a negative count.
  const int rows = std::clamp((vars - first + CELLS_PER_ROW - 1) / CELLS_PER_ROW, 0, LOCAL_ROWS);
  for (int r = 0; r < rows; ++r) {
    // Rows are set against the bottom of the screen, so two rows stand at y 182 and 191.
    const int y = BOTTOM_ROW - ROW * (rows - 1 - r);
    for (int c = 0; c < CELLS_PER_ROW; ++c) {
      const int slot = first + CELLS_PER_ROW * r + c;
      if (slot >= vars) break;
      const std::string name = local_var_name(slot, argc) + "=";
      add(out, LOCAL_CELL_WIDTH * c, y, 13, name, true);
      // The value starts right after its name, at 8 pixels a character.
      add(out, LOCAL_CELL_WIDTH * c + 8 * static_cast<int>(name.size()), y, 15,
          std::to_string(script_heap[in.heap_base + slot]), true);
    }
  }
  // With three rows the header stands at y 164 and the return value at 155, directly under the
  // instance list's header at 146.
  int y = BOTTOM_ROW - ROW * rows;
  std::string header;
  if (vars == 0)
    header = "Has no variables";
  else if (argc == ARGUMENTS_UNKNOWN)
    header = std::to_string(vars) + " local variables and arguments:";
  else
    header = std::to_string(argc) + " arguments and " + std::to_string(vars - argc) + " local variables:";
  add(out, 0, y, 13, header, true);
  add(out, 0, y - ROW, 13, "Return value = ", true);
  add(out, 120, y - ROW, 15, std::to_string(in.return_value), true);
}

// Rows from the bottom of the screen up, under a heading.
void listing(std::vector<DebuggerText>& out, const std::vector<std::string>& rows, const std::string& heading) {
  // The last row lands on the bottom line and the heading one line above the first. A full page of
  // 20 rows puts the heading at y 11, clear of the memory bars.
  const int n = static_cast<int>(rows.size());
  for (int r = 0; r < n; ++r) add(out, 0, BOTTOM_ROW - ROW * (n - 1 - r), 15, rows[r], true);
  add(out, 0, BOTTOM_ROW - ROW * n, 13, heading, true);
}

// Shows 60 globals a page, three to a row. Past the end of the table each remaining row stops at
// its first cell.
void globals_pane(std::vector<DebuggerText>& out) {
  const int first = debugger_state.scroll[2];
  for (int r = 0; r < PANE_ROWS; ++r) {
    const int y = BOTTOM_ROW - ROW * (PANE_ROWS - 1 - r);
    for (int c = 0; c < CELLS_PER_ROW; ++c) {
      const int id = first + CELLS_PER_ROW * r + c;
      if (id >= SCRIPT_GLOBALS) break;
      add(out, GLOBAL_CELL_WIDTH * c, y, 15, std::to_string(id) + "=" + std::to_string(script_globals[id]), true);
    }
  }
  add(out, 0, BOTTOM_ROW - ROW * PANE_ROWS, 13, "Global variables:", true);
}

}  // namespace

// Breaks the numbered text into pieces of 37 characters; later pieces are indented by three, which
// makes 40 characters, the full width of the screen. A text of 80 characters with its number gives
// pieces of 37, 37 and 6. An empty string still gets its numbered line.
std::vector<std::string> debugger_plotstring_lines() {
  std::vector<std::string> lines;
  for (int i = 0; i < static_cast<int>(std::size(plotstrings)); ++i) {
    const std::string text = std::to_string(i) + ": " + plotstrings[i].text;
    lines.push_back(text.substr(0, PLOTSTRING_WRAP));
    for (size_t at = PLOTSTRING_WRAP; at < text.size(); at += PLOTSTRING_WRAP)
      lines.push_back("   " + text.substr(at, PLOTSTRING_WRAP));
  }
  return lines;
}

namespace {

void plotstrings_pane(std::vector<DebuggerText>& out) {
  const std::vector<std::string> all = debugger_plotstring_lines();
  // The clamp keeps both iterators below inside the list; scrolled to the very end, only the
  // heading is shown.
  const int first = std::clamp(debugger_state.scroll[3], 0, static_cast<int>(all.size()));
  const int last = std::min(static_cast<int>(all.size()), first + PANE_ROWS);
  listing(out, std::vector<std::string>(all.begin() + first, all.begin() + last), "Plotstrings:");
}

// What an instance is doing, from x 184 of its row.
void instance_doing(std::vector<DebuggerText>& out, int i, int y, int colour) {
  const ScriptInstance& in = script_instances[i];
  // The tests run from the most specific state to the least: suspended, waiting, waiting on a
  // called script, and otherwise the raw numbers.
  if (in.state < 0) {
    add(out, 184, y, colour, "Suspended", true);
    return;
  }
  if (in.state == SCRIPT_WAIT) {
    std::string text = command_name(in.saved_id);
    const int w = in.saved_id;
    // Only for these ids is the wait's argument shown in brackets after the name.
    if (w == 1 || w == 3 || w == 4 || w == 9 || w == 244) text += "(" + std::to_string(in.wait_argument) + ")";
    add(out, 184, y, colour, text, true);
    return;
  }
  // Three ints of the node are read below, so the offset may be at most size - 3: a script of 100
  // ints allows 97. Without code, or with an offset outside it, there is no node to look at.
  const int* node = in.code && in.node_offset >= 0 && in.node_offset <= in.script->size - 3 ? in.code + in.node_offset
                                                                                             : nullptr;
  const bool by_id = node && node[0] == NODE_COMMAND && node[1] == COMMAND_RUNSCRIPTBYID;
  // An instance below the top that stands on a call with all its arguments worked out (the index
  // has reached the count in node[2]) is waiting for the instance directly above, hence i + 1.
  if (i < current_script_index && node && (node[0] == NODE_CALL || by_id) && in.argument_index >= node[2]) {
    add(out, 184, y, colour, "Called #" + std::to_string(i + 1) + (by_id ? " by ID" : ""), true);
    return;
  }
  // The three columns line up with State, CmdKn and CmdID in the list's header, at characters 23,
  // 29 and 35.
  add(out, 184, y, colour, std::to_string(in.state), true);
  add(out, 232, y, colour, std::to_string(in.saved_kind), true);
  add(out, 280, y, colour, std::to_string(in.saved_id), true);
}

void instance_list(std::vector<DebuggerText>& out) {
  add(out, 0, LIST_HEADER_Y, 13, "# Name           Depth State CmdKn CmdID", true);
  // (146 - 8) / 9 gives 15 rows, the highest of them at y 11, below the memory bars.
  const int rows = (LIST_HEADER_Y - 8) / ROW;
  DebuggerState& d = debugger_state;
  // Moves the list only as far as needed to keep the selected instance in view: with 20 selected,
  // the first row may be anything from 6 to 20.
  d.first_listed = std::clamp(d.first_listed, std::max(0, d.selected - rows + 1), std::max(0, d.selected));
  for (int k = 0; k < rows && d.first_listed + k <= current_script_index; ++k) {
    const int i = d.first_listed + k;
    const int y = LIST_HEADER_Y - ROW * (k + 1);
    const int colour = i == d.selected ? UI_SELECTED : UI_TEXT;
    add(out, 0, y, colour, std::to_string(i), true);
    // 17 characters from x 16 end at 152, short of the depth at 160.
    add(out, 16, y, colour, script_name(script_instances[i].id).substr(0, 17), true);
    add(out, 160, y, colour, std::to_string(script_instances[i].depth), true);
    instance_doing(out, i, y, colour);
  }
}

}  // namespace

std::vector<DebuggerText> debugger_pane_texts(int debug_mode) {
  std::vector<DebuggerText> out;
  if ((debug_mode & DEBUG_MODE_BITS) < 2) return out;
  DebuggerState& d = debugger_state;
  // Scripts may have ended since the selection was made, so it is brought back into range before
  // the panes index script_instances with it.
  d.selected = current_script_index < 0 ? -1 : std::clamp(d.selected, 0, current_script_index);
  switch (d.pane) {
    case 0: statement_pane(out); break;
    case 1:
      // locals_pane takes a reference to the selected instance before its own test, so it must not
      // be entered with a selection of -1.
      if (current_script_index >= 0) locals_pane(out);
      break;
    case 2: globals_pane(out); break;
    case 3: plotstrings_pane(out); break;
    default: break;
  }
  // The globals and plot-string panes use the height of the screen themselves, so the list goes
  // only with panes 0 and 1.
  if (d.pane <= 1 && current_script_index >= 0) instance_list(out);
  return out;
}

// The memory in use: the script cache (top bar) and the locals' heap.
void draw_memory_bars(int page) {
  Frame* f = page_frame(page, "scriptdebugger");
  if (!f) return;
  rectangle(0, 0, 320, 4, uicolors[0], f);
  rectangle(0, 0, script_words_cached * 320 / SCRIPT_MAX_WORDS, 2, uicolors[3], f);
  // The heap base of the entry just above the running instance marks where the heap in use ends.
  // Half the heap in use draws a bar 160 pixels wide.
  const int heap = current_script_index < 0 ? 0 : script_instances[current_script_index + 1].heap_base;
  rectangle(0, 2, heap * 320 / SCRIPT_HEAP_INTS, 2, uicolors[4], f);
}

// The texts carry an index into uicolors, turned into a real colour only here; an index out of
// range takes the nearest valid one.
void draw_debugger_texts(const std::vector<DebuggerText>& texts, int page) {
  for (const DebuggerText& t : texts) {
    const int colour = uicolors[std::clamp(t.ui_colour, 0, UI_COLOR_COUNT - 1)];
    if (t.edged)
      text_draw_edged(t.text, t.x, t.y, colour, page);
    else
      text_draw(t.text, t.x, t.y, colour, page);
  }
}
