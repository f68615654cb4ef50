// The plot string commands run by assembled scripts: filling, editing,
// comparing and showing the strings, the literals of the script's own string
// table, and the bound on how far a string grows.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "data/general_data.h"
#include "data/textbox.h"
#include "game/world/party.h"
#include "script/script_cache.h"
#include "tests/commands/world_command_fixture.h"

namespace {

// Turns a case's one expected message into the list that script_errors() gives. Empty text becomes
// an empty list, so a case without an error also checks that nothing was reported.
std::vector<std::string> errors_of(const std::string& error) {
  return error.empty() ? std::vector<std::string>{} : std::vector<std::string>{error};
}

using PlotStringCommands = WorldCommandTest;

// Commands on string 1 (text before, statement, text after, result in g1, error).
TEST_F(PlotStringCommands, EditingAndReadingOneString) {
  struct Case {
    std::string before, statement, after;
    int result;
    std::string error;
  };
  // Positions count from 1, so (cmd 217 1 2) takes the "b" out of "abc", while 0 and 4 lie outside
  // and change nothing. Character codes outside 0 to 255 are refused without a message, but 0 is a
  // real character, hence the expected text built with an explicit length of 3. For (cmd 239), a
  // start of -1 trims blanks and other starts below 1 act as 1; the length is cut to what is left,
  // so start 5 of "abcdef" gives "ef" even with the largest int.
  const Case cases[] = {
      {"abc", "(cmd 211 1)", "", 0, ""},
      {"ab", "(cmd 212 1 65)", "abA", 3, ""},
      {"ab", "(cmd 212 1 256)", "ab", 0, ""},
      {"ab", "(cmd 212 1 -1)", "ab", 0, ""},
      {"ab", "(cmd 212 1 0)", std::string("ab\0", 3), 3, ""},
      {"n=", "(cmd 213 1 -42)", "n=-42", 5, ""},
      {"n=", "(cmd 213 1 -2147483648)", "n=-2147483648", 13, ""},
      {"abc", "(cmd 216 1)", "abc", 3, ""},
      {"abc", "(cmd 217 1 2)", "ac", 0, ""},
      {"abc", "(cmd 217 1 0)", "abc", 0, ""},
      {"abc", "(cmd 217 1 4)", "abc", 0, ""},
      {"abc", "(cmd 218 1 3 90)", "abZ", 0, ""},
      {"abc", "(cmd 218 1 0 90)", "abc", 0, ""},
      {"abc", "(cmd 218 1 4 90)", "abc", 0, ""},
      {"abc", "(cmd 218 1 1 256)", "abc", 0, ""},
      {"a\xff", "(cmd 219 1 2)", "a\xff", 255, ""},
      {"abc", "(cmd 219 1 0)", "abc", 0, ""},
      {"abc", "(cmd 219 1 4)", "abc", 0, ""},
      {"  ab c  ", "(cmd 239 1 -1 0)", "ab c", 0, ""},
      {"abcdef", "(cmd 239 1 0 3)", "abc", 0, ""},
      {"abcdef", "(cmd 239 1 3 2)", "cd", 0, ""},
      {"abcdef", "(cmd 239 1 5 2147483647)", "ef", 0, ""},
      {"abcdef", "(cmd 239 1 7 1)", "", 0, ""},
      {"abcdef", "(cmd 239 1 2 0)", "", 0, ""},
      {"abcdef", "(cmd 239 1 -2147483648 2)", "ab", 0, ""},
      {"x", "(cmd 216 32)", "x", 0, "Scripterr(4): stringlength: invalid string ID 32"},
      {"x", "(cmd 212 -1 65)", "x", 0, "Scripterr(4): appendascii: invalid string ID -1"},
  };
  int id = 1;
  for (const Case& c : cases) {
    // Set again for each case, since the edits would otherwise pile up from one row to the next.
    plotstrings[1].text = c.before;
    run_statement(id++, "(set g1 " + c.statement + ")");
    EXPECT_EQ(plotstrings[1].text, c.after) << c.statement;
    EXPECT_EQ(script_globals[1], c.result) << c.statement;
    EXPECT_EQ(script_errors(), errors_of(c.error)) << c.statement;
  }
}

// The digits of a trimmed text; anything else, and a number past 32 bits, is the default.
TEST_F(PlotStringCommands, NumberFromStringNeverOverflows) {
  // A blank inside the number spoils it, so " - 4" gives the default, while leading zeros do not.
  // The limits are tested on both sides: 2147483647 is read and 2147483648 is not.
  const std::pair<std::string, int> cases[] = {
      {" 42 ", 42}, {"-17", -17}, {"4x", -5}, {"", -5}, {"-", -5}, {" - 4", -5},
      {"2147483647", 2147483647}, {"-2147483648", INT_MIN}, {"2147483648", -5},
      {"-2147483649", -5}, {"99999999999999999999999", -5}, {"0004", 4},
  };
  int id = 1;
  for (const auto& [text, value] : cases) {
    plotstrings[2].text = text;
    // The default is -5, which none of the texts spells, so a result of -5 can only mean the text
    // was refused.
    run_statement(id++, "(set g1 (cmd 358 2 -5))");
    EXPECT_EQ(script_globals[1], value) << text;
  }
}

TEST_F(PlotStringCommands, TwoStringsAreBothCheckedBeforeTheCommandActs) {
  struct Case {
    std::string a, b, statement, a_after;
    int result;
    std::vector<std::string> errors;
  };
  // (cmd 229) gives -1 for equal strings and 0 for different ones, and case counts. (cmd 238)
  // gives the position of the match counted from 1, or 0 for none: "bc" in "abcabc" is at 2 from
  // start 1 and at 5 from start 3. A start below 1 searches from the beginning, one past the end
  // finds nothing. The last row names two bad strings and expects both messages, so the check must
  // not stop at the first.
  const Case cases[] = {
      {"ab", "cd", "(cmd 214 3 4)", "cd", 0, {}},
      {"ab", "cd", "(cmd 215 3 4)", "abcd", 4, {}},
      {"", "", "(cmd 229 3 4)", "", -1, {}},
      {"ab", "ab", "(cmd 229 3 4)", "ab", -1, {}},
      {"ab", "aB", "(cmd 229 3 4)", "ab", 0, {}},
      {"abcabc", "bc", "(cmd 238 3 4 1)", "abcabc", 2, {}},
      {"abcabc", "bc", "(cmd 238 3 4 3)", "abcabc", 5, {}},
      {"abcabc", "bc", "(cmd 238 3 4 -9)", "abcabc", 2, {}},
      {"abcabc", "bc", "(cmd 238 3 4 2147483647)", "abcabc", 0, {}},
      {"abcabc", "xy", "(cmd 238 3 4 1)", "abcabc", 0, {}},
      {"ab", "cd", "(cmd 215 40 -3)", "ab", 0,
       {"Scripterr(4): concatenatestrings: invalid string ID 40",
        "Scripterr(4): concatenatestrings: invalid string ID -3"}},
  };
  int id = 1;
  for (const Case& c : cases) {
    plotstrings[3].text = c.a;
    plotstrings[4].text = c.b;
    run_statement(id++, "(set g1 " + c.statement + ")");
    EXPECT_EQ(plotstrings[3].text, c.a_after) << c.statement;
    EXPECT_EQ(script_globals[1], c.result) << c.statement;
    EXPECT_EQ(script_errors(), c.errors) << c.statement;
  }
}

TEST_F(PlotStringCommands, PositionColourAndFlags) {
  // Colours are clamped to 0 to 255, so 300 becomes 255 and -4 becomes 0, while the position takes
  // negative numbers as they are. A flag is set by a value other than 0, as the 7 for bit 0 shows,
  // and reads back as plain 1.
  run_statement(1, "(do (cmd 220 5 -20 300) (cmd 223 5 300 -4) (cmd 221 5 0 7) (cmd 221 5 15 1)"
                   " (cmd 221 5 16 1) (set g1 (cmd 224 5)) (set g2 (cmd 225 5)) (set g3 (cmd 222 5 15))"
                   " (set g4 (cmd 222 5 1)))");
  EXPECT_EQ(plotstrings[5].x, -20);
  EXPECT_EQ(plotstrings[5].y, 300);
  EXPECT_EQ(plotstrings[5].colour, 255);
  EXPECT_EQ(plotstrings[5].background, 0);
  EXPECT_EQ(plotstrings[5].flags, 1 | 1 << 15) << "bit 16 is not a string's";
  EXPECT_EQ(script_globals[1], -20);
  EXPECT_EQ(script_globals[2], 300);
  EXPECT_EQ(script_globals[3], 1);
  EXPECT_EQ(script_globals[4], 0);
  // Clearing bit 0 must leave bit 15 as it was.
  run_statement(2, "(cmd 221 5 0 0)");
  EXPECT_EQ(plotstrings[5].flags, 1 << 15);
}

TEST_F(PlotStringCommands, NamesIntoAndOutOfStrings) {
  hero_names[2] = "Ann";
  // With 0 as the last map, map 1 in the (cmd 207) call below is already past the end.
  gen[GEN_LAST_MAP] = 0;
  // The name goes from the hero to string 6, gets a 7 appended there, and goes back to the hero,
  // so "Ann7" proves both directions. Slot 41 is refused with a message.
  run_statement(1, "(do (set g1 (cmd 204 6 2)) (cmd 213 6 7) (set g2 (cmd 205 6 2)) (set g3 (cmd 204 6 41))"
                   " (set g4 (cmd 207 7 1)))");
  EXPECT_EQ(script_globals[1], 1);
  EXPECT_EQ(hero_names[2], "Ann7");
  EXPECT_EQ(script_globals[2], 1);
  EXPECT_EQ(script_globals[3], 0);
  EXPECT_EQ(script_globals[4], 0) << "a map past the last gives 0 without a message";
  EXPECT_EQ(script_errors(), std::vector<std::string>{"Scripterr(4): getheroname: invalid hero party slot 41"});
}

// Only raw -1 keeps the codes; the line is trimmed either way.
TEST_F(PlotStringCommands, StringFromTextBoxExpandsUnlessRaw) {
  gen[GEN_LAST_TEXTBOX] = 1;
  TextBox box;
  box.Lines[7] = "  is ${S9}  ";
  SaveTextBox(box, 1);
  plotstrings[9].text = "nine";
  run_statement(1, "(do (cmd 240 1 1 7 1) (cmd 240 2 1 7 -1) (cmd 240 3 5 99 0))");
  EXPECT_EQ(plotstrings[1].text, "is nine");
  EXPECT_EQ(plotstrings[2].text, "is ${S9}");
  EXPECT_EQ(plotstrings[3].text, "is nine") << "box and line clamped";
}

TEST_F(PlotStringCommands, LiteralsOfTheScriptsStringTable) {
  plotstrings[1].text = "old";
  // (cmd 251) replaces the string and (cmd 252) appends to it, so "old" must be gone. The two bad
  // string numbers are each reported, and the first does not end the script before the second is
  // tried.
  run_statement(1, "(do (cmd 251 1 \"Hello\") (cmd 252 1 \", you\") (cmd 251 32 \"x\") (cmd 252 -1 \"x\"))");
  EXPECT_EQ(plotstrings[1].text, "Hello, you");
  EXPECT_EQ(script_errors(), (std::vector<std::string>{"Scripterr(4): $# = \"...\": invalid string ID 32",
                                                      "Scripterr(4): $# + \"...\": invalid string ID -1"}));
}

// A length word that is negative, huge, or longer than the body is refused
// and the string left alone.
TEST_F(PlotStringCommands, ACorruptLiteralIsReportedAndNotRead) {
  int id = 1;
  // 2147483645 is here because adding as little as 3 to it overflows an int, which could slip past
  // a check that adds before it compares. 9 is a believable length that is still more than the
  // four characters stored.
  for (int length : {-1, INT_MIN, INT_MAX, 2147483645, 9}) {
    scripts("(script " + std::to_string(id) + " s (do (cmd 252 1 \"abcd\") (set g0 1)))");
    CachedScript* s = load_script(id);
    ASSERT_NE(s, nullptr);
    // The literal is the only one in the script, so the first word of the string table is its
    // length. The damage is done to the cached script, after loading and before the run that uses
    // it.
    s->code[static_cast<size_t>(s->string_table)] = length;
    plotstrings[1].text = "old";
    // Drops what assembling and loading may have logged, so the check below sees only messages
    // from the run.
    log.clear();
    ASSERT_TRUE(run(id++));
    EXPECT_EQ(plotstrings[1].text, "old") << length;
    EXPECT_EQ(script_errors(), std::vector<std::string>{"Scripterr(6): script corrupt: illegal string offset"})
        << length;
  }
}

// Doubling a string, or expanding it into itself, stops at 64 KiB, told once.
TEST_F(PlotStringCommands, GrowingStopsAt64KiBReportedOnce) {
  plotstrings[1].text = "ab";
  // Each pass appends the string to itself. Two bytes doubled 15 times make exactly 65536, so the
  // later passes of the 20 are the ones that must be cut.
  run_statement(1, "(for l0 1 20 1 (cmd 215 1 1))");
  EXPECT_EQ(plotstrings[1].text.size(), 65536u);
  EXPECT_TRUE(log.contains("plot string 1 cut to 65536 bytes"));
  run_statement(2, "(do (cmd 212 1 65) (set g1 (cmd 212 1 66)) (cmd 213 1 5))");
  EXPECT_EQ(plotstrings[1].text.size(), 65536u);
  EXPECT_EQ(script_globals[1], 0) << "nothing appended";
  // The string names itself twice, so expanding it makes it grow very quickly. The checks accept a
  // range of lengths here instead of the exact limit.
  plotstrings[2].text = "${S2}${S2}";
  run_statement(3, "(for l0 1 20 1 (cmd 241 2))");
  EXPECT_LE(plotstrings[2].text.size(), 65536u);
  EXPECT_GT(plotstrings[2].text.size(), 30000u);
  EXPECT_TRUE(log.lines().empty()) << "reported only the first time";
}

TEST_F(PlotStringCommands, TraceKeepsTheLogOneLine) {
  // The length 5 is given because the text holds a zero byte, at which a plain literal would end.
  // Both it and the line break must come out as visible escapes.
  plotstrings[1].text = std::string("a\nb\0c", 5);
  run_statement(1, "(cmd 232 1)");
  EXPECT_TRUE(log.contains("TRACE: a\\nb\\0c"));
}

}  // namespace
