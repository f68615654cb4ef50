/*
 * Logs a script error, then decides whether the player sees it. Scripterr compares the level with
 * the global threshold and the top script's position with the silenced sources; an error that
 * passes both is built into a dialog and handed to the installed hook. The index the hook returns
 * goes to act_on, which changes the same threshold and source list that later errors are tested
 * against.
 */
#include "script/script_errors.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/debug_log.h"
#include "data/names.h"
#include "data/text_helpers.h"
#include "script/script_services.h"

int error_suppression_level = 0;

namespace {

// "Don't display any more" silences every level there is.
constexpr int HIGHEST_ERROR_LEVEL = 7;
constexpr size_t CALL_CHAIN_LIMIT = 150;

// Where in a script an error came from.
struct ErrorSource {
  // All three must match, so the same node reached at another depth counts as a different source.
  int script_id, node_offset, depth;
  bool operator==(const ErrorSource&) const = default;
};

std::vector<ErrorSource> suppressed_sources;
// Dialogs open at once: 1 while the outermost is shown.
int dialog_nesting = 0;
ScripterrDialogHook dialog_hook = nullptr;
void (*exit_hook)() = nullptr;

ErrorSource current_source() {
  const ScriptInstance& top = script_instances[current_script_index];
  return {top.id, top.node_offset, top.depth};
}

bool source_suppressed() {
  if (current_script_index < 0) return false;
  return std::find(suppressed_sources.begin(), suppressed_sources.end(), current_source()) !=
         suppressed_sources.end();
}

// The running scripts that called each other, the current one last; a script
// suspended under a trigger's ends it.
std::string call_chain() {
  std::string chain = script_name(script_instances[current_script_index].id);
  for (int i = current_script_index - 1; i >= 0 && script_instances[i].state >= 0; i--)
    chain = script_name(script_instances[i].id) + " -> " + chain;
  // The tail is kept because the current script stands there: a chain of 160 characters loses its
  // first 10 and gains the dots.
  if (chain.size() > CALL_CHAIN_LIMIT) chain = " ..." + chain.substr(chain.size() - CALL_CHAIN_LIMIT);
  return chain;
}

void act_on(int choice, int level) {
  switch (choice) {
    case SCRIPTERR_STOP_ALL: error_suppression_level = HIGHEST_ERROR_LEVEL; break;
    // At level 4, errors up to 4 fall silent and 5 still shows.
    case SCRIPTERR_SET_LEVEL: error_suppression_level = level; break;
    case SCRIPTERR_SUPPRESS:
      if (current_script_index >= 0) suppressed_sources.push_back(current_source());
      break;
    case SCRIPTERR_EXIT_GAME:
      if (exit_hook) exit_hook();
      break;
    case SCRIPTERR_DEBUGGER:
      script_debug_mode = 2;
      scriptdebugger(script_debug_mode, 0);
      break;
    default: break;
  }
}

}  // namespace

std::string scripterr_title(int level) {
  if (level < 2) return "Script Diagnostic";
  if (level < 4) return "Script Warning";
  if (level < 7) return "Script Error!";
  return "Impossible error/engine bug!";
}

ScripterrDialog scripterr_dialog(const std::string& message, int level) {
  ScripterrDialog d;
  d.title = scripterr_title(level);
  std::string text = message;
  if (level == 6) text = "Script data may be corrupt or unsupported:\n" + text;
  if (level > 6) text = "PLEASE REPORT THIS POSSIBLE ENGINE BUG\n" + text;
  if (current_script_index < 0)
    text += "\n\nFunny... no scripts running!";
  else
    text += "\n\n  Call chain (current script last):\n" + call_chain();
  // Wrapped only now, so that the prefix and the call chain are broken into lines too.
  splitstring(wordwrap(text, 38, "\n"), d.lines, "\n");
  // The order must follow ScripterrChoice, since the chosen index is used as the choice.
  d.items = {"Ignore", "Don't display any more script errors",
             "Set error suppression level to " + std::to_string(level), "Suppress errors from this source",
             "Exit game (without saving)"};
  if (dialog_nesting <= 1) {
    d.items.push_back(script_debug_mode != 0 ? "Return to debugger" : "Enter debugger");
    if (script_debug_mode != 0) d.cursor = SCRIPTERR_DEBUGGER;
  }
  return d;
}

void Scripterr(const std::string& message, int level) {
  debug("Scripterr(" + std::to_string(level) + "): " + message);
  if (level <= error_suppression_level || source_suppressed()) return;
  dialog_nesting++;
  ScripterrDialog d = scripterr_dialog(message, level);
  int choice = dialog_hook ? dialog_hook(d) : -1;
  // In a nested dialog there are five items, so a 5 from the hook is dropped here and cannot enter
  // the debugger.
  if (choice >= 0 && choice < static_cast<int>(d.items.size())) act_on(choice, level);
  // Lowered only after the choice is carried out, so an error raised inside the debugger counts as
  // nested.
  dialog_nesting--;
}

void set_scripterr_dialog_hook(ScripterrDialogHook hook) { dialog_hook = hook; }
void set_scripterr_exit_hook(void (*hook)()) { exit_hook = hook; }

void script_errors_reset() {
  suppressed_sources.clear();
  dialog_nesting = 0;
}
