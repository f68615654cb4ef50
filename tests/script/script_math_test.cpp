// The 23 math operations on command_args, and script variables at their bounds.
#include <climits>
#include <string>

#include "data/util.h"
#include "script/script_errors.h"
#include "tests/support/script_fixture.h"

namespace {

struct MathCase {
  int id, a, b, result;
};

// The operation as the stepper performs it: the node's id, its arguments, a result register that holds 99.
int math(int id, int a, int b) {
  // The node's kind and id lead, the same order in which note_error_place reads them, and the 2
  // matches the two arguments below. One-operand operations such as MATH_NOT are handed two as
  // well.
  int node[3] = {NODE_MATH, id, 2};
  current_script_node = node;
  command_args[0] = a;
  command_args[1] = b;
  // 99 shows whether the operation wrote a result at all: a zero divisor or an unknown id leaves
  // it standing, whereas a starting 0 could pass for an ordinary answer.
  script_result = 99;
  script_math();
  // The node is a local array, so the global pointer must be dropped before this call returns.
  current_script_node = nullptr;
  return script_result;
}

// fixed_random takes no argument, so the test hands it the next random number through this global.
double fixed_unit = 0;
double fixed_random() { return fixed_unit; }

using ScriptMath = ScriptTest;

// Integer results wrap at 32 bits: 65536 * 65536 is 2^32 and gives 0, INT_MAX * 2 gives -2.
// Division cuts towards zero, so -7 / 2 is -3 and the remainder is -1, with the dividend's sign.
// The logical operations ask only whether a value is zero: 5 xor 5 is 0 because both count as
// true.
TEST_F(ScriptMath, Operations) {
  // Powers do not wrap. A result too large for an int, and 0 to the power -1, become INT_MIN; 10
  // to the power 100 is a multiple of 2^32 and would wrap to 0 instead. Fractions are cut, so 2 to
  // the power -1, 0.5, gives 0.
  const MathCase cases[] = {
      {MATH_POWER, 2, 10, 1024},          {MATH_POWER, 2, -1, 0},            {MATH_POWER, 2, -2, 0},
      {MATH_POWER, -2, 3, -8},            {MATH_POWER, 3, 0, 1},             {MATH_POWER, 2, 30, 1 << 30},
      {MATH_POWER, 2, 31, INT_MIN},       {MATH_POWER, -2, 31, INT_MIN},     {MATH_POWER, 10, 100, INT_MIN},
      {MATH_POWER, 0, -1, INT_MIN},       {MATH_POWER, 5, -1, 0},            {MATH_POWER, -1, INT_MIN, 1},
      {MATH_MODULO, -7, 2, -1},           {MATH_MODULO, 7, -2, 1},           {MATH_MODULO, INT_MIN, -1, 0},
      {MATH_DIVIDE, -7, 2, -3},           {MATH_DIVIDE, 7, 2, 3},            {MATH_DIVIDE, INT_MIN, -1, INT_MIN},
      {MATH_MULTIPLY, 6, -7, -42},        {MATH_MULTIPLY, 65536, 65536, 0},  {MATH_MULTIPLY, INT_MAX, 2, -2},
      {MATH_SUBTRACT, 5, 7, -2},          {MATH_SUBTRACT, INT_MIN, 1, INT_MAX},
      {MATH_ADD, 5, 7, 12},               {MATH_ADD, INT_MAX, 1, INT_MIN},
      {MATH_XOR, 12, 10, 6},              {MATH_OR, 12, 10, 14},             {MATH_AND, 12, 10, 8},
      {MATH_EQUAL, 3, 3, 1},              {MATH_EQUAL, 3, 4, 0},             {MATH_NOT_EQUAL, 3, 4, 1},
      {MATH_NOT_EQUAL, 3, 3, 0},          {MATH_LESS, -1, 0, 1},             {MATH_LESS, 0, 0, 0},
      {MATH_GREATER, 1, 0, 1},            {MATH_GREATER, 0, 0, 0},           {MATH_LESS_EQUAL, 0, 0, 1},
      {MATH_LESS_EQUAL, 1, 0, 0},         {MATH_GREATER_EQUAL, 0, 0, 1},     {MATH_GREATER_EQUAL, -1, 0, 0},
      {MATH_NOT, 0, 5, 1},                {MATH_NOT, -3, 0, 0},              {MATH_LOGICAL_AND, 1, 7, 1},
      {MATH_LOGICAL_AND, 1, 0, 0},        {MATH_LOGICAL_OR, 0, -7, 1},       {MATH_LOGICAL_OR, 0, 0, 0},
      {MATH_LOGICAL_XOR, 5, 0, 1},        {MATH_LOGICAL_XOR, 5, 5, 0},       {MATH_LOGICAL_XOR, 0, 0, 0},
  };
  for (const MathCase& c : cases)
    EXPECT_EQ(math(c.id, c.a, c.b), c.result) << "id " << c.id << " of " << c.a << ", " << c.b;
  EXPECT_TRUE(script_errors().empty());
}

TEST_F(ScriptMath, RandomIsAToB) {
  set_random_source(fixed_random);
  // The expected values follow a + floor(r * (b - a + 1)). For 1 to 6 and r = 0.5 that is 1 + 3 =
  // 4; for 5 to 2 and r = 0.3 it is 5 + floor(-0.6) = 4. From INT_MIN to INT_MAX the factor is
  // 2^32, which an int cannot hold.
  struct Case {
    double r;
    int a, b, result;
  } cases[] = {
      {0.0, 3, 3, 3},       {0.999, 3, 3, 3},      {0.0, 1, 6, 1},        {0.999, 1, 6, 6},
      {0.5, 1, 6, 4},       {0.0, 5, 2, 5},        {0.3, 5, 2, 4},        {0.9, 5, 2, 3},
      {0.0, INT_MIN, INT_MAX, INT_MIN},            {0.99999999999, INT_MIN, INT_MAX, INT_MAX},
      {0.5, INT_MAX, INT_MIN, 0},
  };
  for (const auto& c : cases) {
    fixed_unit = c.r;
    EXPECT_EQ(math(MATH_RANDOM, c.a, c.b), c.result) << c.r << " " << c.a << ".." << c.b;
  }
  // The random source is global, so it is put back before another test draws from it.
  set_random_source(nullptr);
}

TEST_F(ScriptMath, DivisionByZeroAndUnknownIdsSetNoResult) {
  EXPECT_EQ(math(MATH_DIVIDE, 5, 0), 99);
  EXPECT_EQ(math(MATH_MODULO, 5, 0), 99);
  EXPECT_EQ(math(23, 1, 2), 99);
  EXPECT_EQ(math(-1, 1, 2), 99);
  // The reports come in the order of the calls above. A zero divisor is reported at level 5, an
  // unknown id at level 6.
  EXPECT_EQ(script_errors(), (std::vector<std::string>{
                                 "Scripterr(5): division by zero", "Scripterr(5): division by zero",
                                 "Scripterr(6): unsupported math function id 23",
                                 "Scripterr(6): unsupported math function id -1"}));
}

TEST_F(ScriptMath, SetIncrementAndDecrement) {
  scripts(R"((script 1 t :vars 2 (do
      (set g1 (set g0 5))           ; set gives its value
      (set g2 (inc g0 3))           ; increment by a plain number leaves the node's value 0
      (set g3 (dec g0 (add 1 0)))   ; ... and by a node, that node's value
      (set l0 3) (set g7 l0)        ; l0 is variable -1: local slot 0
      (set l1 -4) (inc l1 10) (set g4 l1)
      (set g5 2147483647) (inc g5 1)
      (set g6 -2147483648) (dec g6 1))))");
  ASSERT_TRUE(run(1));
  // Global 0 goes 5, 8, 7: set, raised by 3, lowered by the value of (add 1 0). Global 4 is -4 +
  // 10, read back from local 1. Globals 5 and 6 wrap past either end of the int range.
  const int want[] = {7, 5, 0, 1, 6, INT_MIN, INT_MAX, 3};
  for (int g = 0; g < 8; ++g) EXPECT_EQ(script_globals[g], want[g]) << "global " << g;
  EXPECT_TRUE(script_errors().empty());
}

// Global and local ids at their bounds, through the stepper and through set.
TEST_F(ScriptMath, VariablesAtTheirBounds) {
  // One number names both sorts of variable: 0 to 4095 are globals, and a negative id n is local
  // slot -1 - n, so -4 is slot 3, one past the three declared. Node kinds 3 and 4 read a global or
  // a local by its plain number. An illegal read there ends the script, so the last set does not
  // run and global 0 stays 1; a refused set or inc lets the script go on.
  struct Case {
    const char* body;
    int g0;             // global 0 afterwards
    const char* error;  // "" none
  } cases[] = {
      {"(do (set g4095 7) (set g0 g4095))", 7, ""},
      {"(do (set g0 1) (set g0 (node 3 4096)) (set g0 2))", 1, "Scripterr(5): Illegal global variable id 4096"},
      {"(do (set g0 1) (set g0 (node 3 -1)) (set g0 2))", 1, "Scripterr(5): Illegal global variable id -1"},
      {"(do (set 4096 3) (set g0 2))", 2, "Scripterr(5): Cannot write global 4096. Out of range"},
      {"(do (set g0 (inc 4096 3)))", 0, "Scripterr(5): Cannot read global 4096. Out of range"},
      {"(do (set l2 9) (set g0 l2))", 9, ""},
      {"(do (set g0 1) (set g0 (node 4 3)) (set g0 2))", 1, "Scripterr(5): Illegal local variable id 3"},
      {"(do (set g0 1) (set g0 (node 4 -1)) (set g0 2))", 1, "Scripterr(5): Illegal local variable id -1"},
      {"(do (set -4 9) (set g0 2))", 2, "Scripterr(5): Cannot write local 3. Out of range"},
      {"(do (set g0 (inc -4 1)))", 0, "Scripterr(5): Cannot read local 3. Out of range"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    // Every case defines script 1 anew, so the instances and the cached script of the case before
    // must go first.
    killscripts_and_cache();
    log.clear();
    script_globals[0] = 0;
    scripts(std::string("(script 1 t :vars 3 ") + c.body + ")");
    ASSERT_TRUE(run(1));
    EXPECT_EQ(script_globals[0], c.g0);
    // Only the first report is compared, since a refused inc reports both its read and its write.
    // With no report, at(0) throws and fails the test instead of reading past the end.
    std::vector<std::string> errors = script_errors();
    if (std::string(c.error).empty())
      EXPECT_TRUE(errors.empty()) << errors[0];
    else
      EXPECT_EQ(errors.at(0), c.error);
  }
}

// Where a math node inside other math nodes fails, the error names that node:
// the running instance stands on it, at its depth, and the nodes around it
// take the values they would if each had been entered in turn.
struct ErrorPlace {
  int kind, id, depth;
};
std::vector<ErrorPlace> error_places;
int note_error_place(const ScripterrDialog&) {
  // The place is taken while the error is being reported, because the instance moves on
  // afterwards.
  const ScriptInstance& in = script_instances[current_script_index];
  error_places.push_back({in.code[in.node_offset], in.code[in.node_offset + 1], in.depth});
  return -1;
}

TEST_F(ScriptMath, AnErrorInsideNestedMathIsAtItsOwnNode) {
  // The outer do is at depth 0, so in the first case set is 1, add 2 and div 3. A failed division
  // or modulo counts as 0: the second case gives (9 - 0) * 2 + 1 = 19. A refused set still gives
  // its value, hence 3 + 4 = 7 in the fourth.
  struct Case {
    const char* body;  // g1 is 0
    ErrorPlace place;
    int g0, g2;  // afterwards
  } cases[] = {
      {"(set g0 (add 1 (div 5 g1)))", {NODE_MATH, MATH_DIVIDE, 3}, 1, 7},
      {"(set g0 (add (mul (sub 9 (mod 7 g1)) 2) 1))", {NODE_MATH, MATH_MODULO, 5}, 19, 7},
      {"(set g0 (mul 2 (inc 5000 g1)))", {NODE_MATH, MATH_INCREMENT, 3}, 0, 7},
      {"(set g0 (add 3 (set 4096 (add g1 4))))", {NODE_MATH, MATH_SET_VARIABLE, 3}, 7, 7},
      {"(inc g2 (div g2 g1))", {NODE_MATH, MATH_DIVIDE, 2}, 0, 7},
  };
  set_scripterr_dialog_hook(note_error_place);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    killscripts_and_cache();
    error_places.clear();
    script_globals[0] = script_globals[1] = 0;
    // 7 rather than 0 lets the last case show that inc added 0 and did not overwrite the global.
    script_globals[2] = 7;
    scripts(std::string("(script 1 t (do ") + c.body + "))");
    ASSERT_TRUE(run(1));
    // Without a report the loop below would check nothing and still pass.
    ASSERT_FALSE(error_places.empty());
    for (const ErrorPlace& p : error_places) {  // an increment reports its read and its write
      EXPECT_EQ(p.kind, c.place.kind);
      EXPECT_EQ(p.id, c.place.id);
      EXPECT_EQ(p.depth, c.place.depth);
    }
    EXPECT_EQ(script_globals[0], c.g0);
    EXPECT_EQ(script_globals[2], c.g2);
  }
  set_scripterr_dialog_hook(nullptr);
}

// A local id past the script's own never reaches another instance's locals.
TEST_F(ScriptMath, LocalsOfTheInstanceBelowAreOutOfReach) {
  // The two locals of the lower script take heap slots 0 and 1, and the upper script's single
  // local takes slot 2. Local id -1 counted from there would be slot 1, so an unchecked read would
  // return 12 to global 0. The id -2 in set means local 1, one past the upper script's own.
  scripts(R"((script 1 below :vars 2 (do (set l0 11) (set l1 12) (set g0 (call above)) (set g1 l1)))
             (script 2 above :vars 1 (do (set l0 21) (set -2 99) (return (node 4 -1)))))");
  ASSERT_TRUE(run(1));
  EXPECT_EQ(script_globals[0], 0);
  EXPECT_EQ(script_globals[1], 0) << "the error ended every script";
  EXPECT_EQ(script_heap[1], 12);
  EXPECT_EQ(script_heap[2], 21);
  EXPECT_EQ(script_errors(), (std::vector<std::string>{"Scripterr(5): Cannot write local 1. Out of range",
                                                      "Scripterr(5): Illegal local variable id -1"}));
}

}  // namespace
