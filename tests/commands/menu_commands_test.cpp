// The menu commands through the interpreter, on the real menu stack with the
// game's hooks installed: each row is one command in a script of its own, run
// against two open menus (a record of the package, an empty one filled here),
// with its result, its effect on the stack and its report.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/general_data.h"
#include "data/tags.h"
#include "game/layer_hooks.h"
#include "menus/menu_defs.h"
#include "menus/menu_stack.h"
#include "tests/support/script_fixture.h"

namespace {

// A length word, then the characters two to a word, low byte first.
void put_text(std::vector<int>& record, size_t at, const std::string& text) {
  record[at] = static_cast<int>(text.size());
  for (size_t i = 0; i < text.size(); ++i)
    record[at + 1 + i / 2] |= static_cast<unsigned char>(text[i]) << (8 * (i % 2));
}

// Item record of "menuitem.bin": 32 words, word 0 its menu + 1.
std::vector<int> item_record(int menu, const std::string& caption, int position, int tag1 = 0, int flags = 0) {
  std::vector<int> r(32, 0);
  r[0] = menu + 1;
  put_text(r, 1, caption);
  r[21] = position;
  r[24] = tag1;
  r[28] = flags;
  return r;
}

// The handles of the open menus and items a row runs against.
struct Open {
  int shop, buy, sell, secret;  // record 1 at the bottom: "Buy", "Sell" and "Secret" (hidden)
  int made, one, two;           // an empty menu on top, given two items
};

class MenuCommands : public ScriptTest {
 protected:
  MenuCommands() {
    layer_hooks_install();
    error_suppression_level = 999;
    // Record 0 is unnamed and empty; record 1 has the no-box and cancel-disabled
    // flags and three items, the last needing tag 5 and hidden without it.
    std::vector<int> menus(48, 0);
    put_text(menus, 24, "Shop");
    menus[24 + 14] = 0x30;
    write_words_file(dir.file("menus.bin"), menus);
    std::vector<int> items;
    for (const std::vector<int>& r :
         {item_record(1, "Buy", 0), item_record(1, "Sell", 1), item_record(1, "Secret", 2, 5, 1)})
      items.insert(items.end(), r.begin(), r.end());
    write_words_file(dir.file("menuitem.bin"), items);
    gen[GEN_LAST_MENU] = 1;
    gen[GEN_LAST_MENUITEM] = 2;
  }
  ~MenuCommands() override {
    error_suppression_level = 0;
  }

  // Every menu closed, then the two menus of a row opened afresh.
  Open open_menus() {
    menus_reset();
    Open o;
    o.shop = add_menu(1, false);
    o.made = add_menu(-1, false);
    MenuDef& made = menu_stack[1];
    for (const char* caption : {"One", "Two"}) append_menu_item(made, caption, MI_CAPTION, 0);
    init_menu_state(menu_states[1], made);  // as the main loop's rebuild would
    o.one = new_menu_item_handle(*made.Items[0]);
    o.two = new_menu_item_handle(*made.Items[1]);
    o.buy = menu_item_handle_by_slot(0, 0, false);
    o.sell = menu_item_handle_by_slot(0, 1, false);
    o.secret = menu_item_handle_by_slot(0, 2, false);
    return o;
  }

  // The text with $shop, $buy ... replaced by the handles.
  static std::string with_handles(std::string text, const Open& o) {
    const std::pair<const char*, int> names[] = {{"$shop", o.shop}, {"$buy", o.buy},   {"$sell", o.sell},
                                                 {"$secret", o.secret}, {"$made", o.made}, {"$one", o.one},
                                                 {"$two", o.two}};
    for (const auto& [name, value] : names)
      for (size_t at; (at = text.find(name)) != std::string::npos;)
        text.replace(at, std::string(name).size(), std::to_string(value));
    return text;
  }

  // Runs one command as script `id` and gives its value (global 0).
  int perform(int id, const std::string& command) {
    scripts("(script " + std::to_string(id) + " row (do (set g0 " + command + ")))");
    script_globals[0] = -12345;
    log.clear();
    EXPECT_TRUE(run(id)) << command;
    return script_globals[0];
  }

  std::vector<std::string> errors_of(const std::string& error) const {
    if (error.empty()) return {};
    return {"Scripterr(4): " + error};
  }
};

int slot_of(int handle) { return find_menu_by_handle(handle); }
MenuDef& menu_of(int handle) { return menu_stack[static_cast<size_t>(slot_of(handle))]; }
MenuState& state_of(int handle) { return menu_states[static_cast<size_t>(slot_of(handle))]; }
std::vector<std::string> captions(int handle) {
  std::vector<std::string> out;
  for (const MenuDefItem* item : menu_of(handle).Items) out.push_back(item->Caption);
  return out;
}

// Commands that only answer: the value for the two open menus, and the report.
TEST_F(MenuCommands, QueriesAnswerFromTheOpenMenus) {
  struct Row {
    const char* command;
    const char* value;  // with the handles' names
    const char* error;
  };
  const Row rows[] = {
      {"(cmd 281)", "$made", ""},                      // topmenu
      {"(cmd 289)", "$shop", ""},                      // bottommenu
      {"(cmd 290 $made)", "$shop", ""},                // previousmenu
      {"(cmd 290 $shop)", "0", ""},                    //   of the bottom one
      {"(cmd 291 $shop)", "$made", ""},                // nextmenu
      {"(cmd 291 $made)", "0", ""},                    //   of the top one
      {"(cmd 291 999)", "0", "nextmenu: invalid menu handle -1"},
      {"(cmd 298 $shop)", "1", ""},                    // getmenuid
      {"(cmd 298 $made)", "-1", ""},                   //   of an empty menu
      {"(cmd 275 $shop 15)", "48", ""},                // readmenuint: the flags
      {"(cmd 275 999 15)", "0", "readmenuint: invalid menu handle -1"},
      {"(cmd 302 $made)", "1", ""},                    // menuisopen
      {"(cmd 302 999)", "0", ""},                      //   never reports
      {"(cmd 292 $shop 1 0)", "$sell", ""},            // menuitembyslot
      {"(cmd 292 $shop 2 0)", "$secret", ""},          //   a hidden item
      {"(cmd 292 $shop 2 1)", "0", ""},                //   not when visible only
      {"(cmd 292 $shop 3 0)", "0", ""},                //   past the end
      {"(cmd 292 999 0 0)", "0", "menuitembyslot: invalid menu handle -1"},
      {"(cmd 293 $buy 0)", "0", ""},                   // previousmenuitem of the first
      {"(cmd 293 $two 0)", "$one", ""},
      {"(cmd 294 $buy 0)", "$sell", ""},               // nextmenuitem
      {"(cmd 294 $sell 1)", "0", ""},                  //   the next is hidden
      {"(cmd 294 $sell 0)", "$secret", ""},
      {"(cmd 294 999 0)", "0", "nextmenuitem: invalid menu handle -1"},
      {"(cmd 295 -1)", "$one", ""},                    // selectedmenuitem of the top menu
      {"(cmd 295 $shop)", "$buy", ""},
      {"(cmd 295 999)", "0", "selectedmenuitem: invalid menu handle -1"},
      {"(cmd 297 $sell)", "$shop", ""},                // parentmenu
      {"(cmd 297 $two)", "$made", ""},
      {"(cmd 303 $sell)", "1", ""},                    // menuitemslot
      {"(cmd 303 999)", "0", "menuitemslot: invalid menu handle -1"},
      {"(cmd 277 $secret 24)", "5", ""},               // readmenuitemint: tag condition 1
      {"(cmd 277 $secret 28)", "1", ""},               //   the flags
      {"(cmd 277 999 24)", "0", "readmenuitemint: invalid menu handle -1"},
      {"(cmd 301 1)", "$shop", ""},                    // findmenuid
      {"(cmd 301 0)", "0", ""},                        //   not open
      {"(cmd 301 2)", "0", "findmenuid: invalid menu ID 2"},
      {"(cmd 301 -1)", "0", "findmenuid: invalid menu ID -1"},
      // findmenuitemcaption: plot string 0 is "Sell", 1 "Secret".
      {"(cmd 300 $shop 0 0 0)", "$sell", ""},
      {"(cmd 300 $shop 0 0 $buy)", "$sell", ""},       // after an earlier item
      {"(cmd 300 $shop 0 0 $sell)", "0", ""},          // after the match itself
      {"(cmd 300 $shop 0 0 $two)", "$sell", ""},       // an item of another menu: from the first
      {"(cmd 300 $shop 1 0 0)", "$secret", ""},
      {"(cmd 300 $shop 1 1 0)", "0", ""},              //   hidden, visible only
      {"(cmd 300 $shop 0 0 $secret)", "0", "findmenuitemcaption: invalid menu item handle 3"},
      {"(cmd 300 $shop 32 0 0)", "0", "findmenuitemcaption: invalid string ID 32"},
      {"(cmd 300 999 0 0 0)", "0", "findmenuitemcaption: invalid menu handle -1"},
  };
  int id = 1;
  for (const Row& row : rows) {
    const Open o = open_menus();
    plotstrings[0].text = "Sell";
    plotstrings[1].text = "Secret";
    const std::string command = with_handles(row.command, o);
    EXPECT_EQ(perform(id++, command), std::stoi(with_handles(row.value, o))) << row.command;
    EXPECT_EQ(script_errors(), errors_of(row.error)) << row.command;
    EXPECT_EQ(topmenu, 1) << row.command << ": the stack is unchanged";
  }
}

TEST_F(MenuCommands, QueriesWithNoMenuOpen) {
  menus_reset();
  int id = 1;
  for (const char* command : {"(cmd 281)", "(cmd 289)", "(cmd 295 -1)", "(cmd 302 1)"}) {
    EXPECT_EQ(perform(id++, command), 0) << command;
    EXPECT_TRUE(script_errors().empty()) << command;
  }
}

// Commands that change the stack: what they leave in it, their value and their report.
TEST_F(MenuCommands, ChangesReachTheMenuStack) {
  struct Row {
    const char* command;
    std::function<void(const Open&, int value)> check;
    const char* error;
  };
  const Row rows[] = {
      {"(cmd 276 $shop 12 3)", [](const Open& o, int) { EXPECT_EQ(menu_of(o.shop).BoxStyle, 3); }, ""},
      {"(cmd 276 $shop 15 4)",
       [](const Open& o, int) {
         EXPECT_EQ(menu_of(o.shop).AllowGameplay, -1);
         EXPECT_EQ(menu_of(o.shop).NoBox, 0);
       },
       ""},
      {"(cmd 278 $sell 29 7)", [](const Open& o, int) { EXPECT_EQ(menu_of(o.shop).Items[1]->Extra[0], 7); }, ""},
      {"(cmd 278 999 29 7)",
       [](const Open& o, int) { EXPECT_EQ(menu_of(o.shop).Items[1]->Extra[0], 0); },
       "writemenuitemint: invalid menu handle -1"},
      {"(cmd 283 $shop)",  // addmenuitem: placed before the hidden item, last in the list
       [](const Open& o, int value) {
         EXPECT_EQ(captions(o.shop), (std::vector<std::string>{"Buy", "Sell", "", "Secret"}));
         EXPECT_EQ(menu_of(o.shop).Items[2]->Handle, value);
         EXPECT_GT(value, o.two) << "a new handle";
         EXPECT_EQ(state_of(o.shop).need_update, -1);
       },
       ""},
      {"(cmd 284 $buy)",
       [](const Open& o, int) {
         EXPECT_EQ(captions(o.shop), (std::vector<std::string>{"Sell", "Secret"}));
         EXPECT_EQ(state_of(o.shop).need_update, -1);
       },
       ""},
      {"(cmd 284 999)", [](const Open& o, int) { EXPECT_EQ(captions(o.shop).size(), 3u); },
       "deletemenuitem: invalid menu handle -1"},
      {"(cmd 286 $two 2)",  // setmenuitemcaption
       [](const Open& o, int) { EXPECT_EQ(captions(o.made), (std::vector<std::string>{"One", "Purchase"})); }, ""},
      {"(cmd 286 $two 32)", [](const Open& o, int) { EXPECT_EQ(captions(o.made)[1], "Two"); },
       "setmenuitemcaption: invalid string ID 32"},
      {"(cmd 285 $sell 3)", [](const Open&, int) { EXPECT_EQ(plotstrings[3].text, "Sell"); }, ""},
      {"(cmd 285 $sell -1)", [](const Open&, int) {}, "getmenuitemcaption: invalid string ID -1"},
      {"(cmd 296 $sell)",  // selectmenuitem
       [](const Open& o, int) {
         EXPECT_EQ(state_of(o.shop).cursor, 1);
         EXPECT_EQ(state_of(o.shop).need_update, -1);
       },
       ""},
      {"(cmd 299 $buy $two)",  // swapmenuitems across two menus
       [](const Open& o, int) {
         EXPECT_EQ(captions(o.shop), (std::vector<std::string>{"Two", "Sell", "Secret"}));
         EXPECT_EQ(captions(o.made), (std::vector<std::string>{"One", "Buy"}));
         EXPECT_EQ(state_of(o.shop).need_update, -1);
         EXPECT_EQ(state_of(o.made).need_update, -1);
       },
       ""},
      {"(cmd 299 $buy 999)", [](const Open& o, int) { EXPECT_EQ(captions(o.shop)[0], "Buy"); },
       "swapmenuitems: invalid menu handle -1"},
      {"(cmd 282 $shop)",  // bringmenuforward
       [](const Open& o, int) {
         EXPECT_EQ(slot_of(o.shop), 1);
         EXPECT_EQ(menu_states[1].active, -1);
         EXPECT_EQ(menu_states[0].active, 0);
       },
       ""},
      {"(cmd 280 $shop)",  // closemenu
       [](const Open& o, int) {
         EXPECT_EQ(topmenu, 0);
         EXPECT_EQ(slot_of(o.made), 0);
       },
       ""},
      {"(cmd 280 999)", [](const Open&, int) { EXPECT_EQ(topmenu, 1); }, "closemenu: invalid menu handle -1"},
      {"(cmd 274 1 0)",  // openmenu of an open record: that one, brought forward
       [](const Open& o, int value) {
         EXPECT_EQ(value, o.shop);
         EXPECT_EQ(topmenu, 1);
         EXPECT_EQ(slot_of(o.shop), 1);
       },
       ""},
      {"(cmd 274 1 1)",  // a duplicate
       [](const Open& o, int value) {
         EXPECT_EQ(topmenu, 2);
         EXPECT_EQ(slot_of(value), 2);
         EXPECT_EQ(menu_of(value).Record, 1);
         EXPECT_NE(value, o.shop);
       },
       ""},
      {"(cmd 274 2 0)", [](const Open&, int) { EXPECT_EQ(topmenu, 1); }, "openmenu: invalid menu ID 2"},
      {"(cmd 267)",  // mainmenu: record 0, no value
       [](const Open&, int value) {
         EXPECT_EQ(value, 0);
         EXPECT_EQ(topmenu, 2);
         EXPECT_EQ(menu_stack[2].Record, 0);
       },
       ""},
      {"(cmd 279)",  // createmenu: empty, and the game runs on under it
       [](const Open&, int value) {
         EXPECT_EQ(slot_of(value), 2);
         EXPECT_EQ(menu_of(value).Record, -1);
         EXPECT_TRUE(menu_of(value).Items.empty());
         EXPECT_TRUE(menus_allow_gameplay());
       },
       ""},
  };
  int id = 1;
  for (const Row& row : rows) {
    const Open o = open_menus();
    plotstrings[2].text = "Purchase";
    menu_states[0].need_update = menu_states[1].need_update = 0;
    const int value = perform(id++, with_handles(row.command, o));
    SCOPED_TRACE(row.command);
    row.check(o, value);
    EXPECT_EQ(script_errors(), errors_of(row.error));
  }
}

// A type's default caption is what getmenuitemcaption gives; setmenuitemcaption
// makes it the item's own.
TEST_F(MenuCommands, CaptionsGoThroughPlotStrings) {
  scripts(R"(
    (script 1 captions (do
      (set g1 (cmd 279))        ; createmenu
      (set g2 (cmd 283 g1))     ; addmenuitem
      (cmd 278 g2 22 1)         ; type: special screen 0
      (cmd 285 g2 4)            ; plot string 4 := "Items"
      (set g3 (cmd 283 g1))
      (cmd 286 g3 4)            ; the second item's own caption
      (set g4 (cmd 300 g1 4 0 g2))))
  )");
  ASSERT_TRUE(run(1));
  EXPECT_TRUE(script_errors().empty());
  EXPECT_EQ(plotstrings[4].text, "Items");
  EXPECT_EQ(captions(script_globals[1]), (std::vector<std::string>{"", "Items"}));
  EXPECT_EQ(script_globals[4], script_globals[3]) << "found from after the first item";
}

// usemenuitem starts an item's script as a call: the caller is not suspended,
// so the same-script rule of triggers does not refuse it, and the caller goes
// on once it ends. In a menu that lets the game run it gets the item's handle.
TEST_F(MenuCommands, UseMenuItemStartsTheScriptWithoutSuspendingTheCaller) {
  scripts(R"(
    (script 1 caller :args 1 (do
      (if (eq l0 0) (then
        (set g1 (cmd 279))
        (set g2 (cmd 283 g1))
        (cmd 278 g2 22 4)       ; a script item
        (cmd 278 g2 23 1)       ; of this very script
        (cmd 432 g2)))
      (set g3 l0)
      (inc g4 1)))
  )");
  ASSERT_TRUE(run(1));
  EXPECT_TRUE(script_errors().empty());
  EXPECT_EQ(script_globals[4], 2) << "the item's run and then the caller's";
  EXPECT_EQ(script_globals[3], 0) << "the caller's own argument, set last";
  EXPECT_EQ(current_script_index, -1);

  scripts("(script 2 item :args 1 (do (set g5 l0)))");
  const Open o = open_menus();
  menu_stack[1].AllowGameplay = -1;
  menu_stack[1].Items[1]->Type = MI_SCRIPT;
  menu_stack[1].Items[1]->Subtype = 2;
  scripts("(script 3 user (do (cmd 432 " + std::to_string(o.two) + ") (set g6 1)))");
  ASSERT_TRUE(run(3));
  EXPECT_EQ(script_globals[5], o.two) << "the item's handle";
  EXPECT_EQ(script_globals[6], 1);
  EXPECT_EQ(topmenu, 1) << "the menu stays open";

  EXPECT_EQ(perform(4, "(cmd 432 999)"), 0);
  EXPECT_EQ(script_errors(), errors_of("usemenuitem: invalid menu handle -1"));
}

}  // namespace

// A script that opens menus or adds items in a loop stops at the bounds: the
// stack and the menu hold no more, and each refusal is reported.
TEST_F(MenuCommands, EndlessMenusAndItemsStopAtTheirBounds) {
  menus_reset();
  scripts("(script 1 menus (for l0 1 300 1 (set g0 (cmd 279))))");
  ASSERT_TRUE(run(1));
  EXPECT_EQ(topmenu + 1, 256);
  EXPECT_EQ(script_globals[0], 0) << "a refused createmenu gives 0";
  ASSERT_FALSE(script_errors().empty());
  EXPECT_EQ(script_errors().front(), "Scripterr(4): createmenu: no more menus can be open (256)");

  const int last = menu_stack[static_cast<size_t>(topmenu)].Handle;
  scripts("(script 2 items (for l0 1 5000 1 (set g0 (cmd 283 " + std::to_string(last) + "))))");
  log.clear();
  ASSERT_TRUE(run(2));
  EXPECT_EQ(menu_stack[static_cast<size_t>(topmenu)].Items.size(), 4096u);
  EXPECT_EQ(script_globals[0], 0);
  ASSERT_FALSE(script_errors().empty());
  EXPECT_EQ(script_errors().front(), "Scripterr(4): addmenuitem: no more items in one menu (4096)");

  // openmenu of a record already open brings it forward even at the bound.
  scripts("(script 3 again (do (set g0 (cmd 274 1 0))))");
  const int shop = add_menu(1, true);  // past the bound by the game itself
  log.clear();
  ASSERT_TRUE(run(3));
  EXPECT_EQ(script_globals[0], shop);
  EXPECT_TRUE(script_errors().empty());
}
