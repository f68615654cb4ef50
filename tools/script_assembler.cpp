/*
 * Turns script source in nested parentheses into binary script files and two name tables.
 * assemble_scripts parses the text into Sx forms and makes two passes: read_script first collects
 * every script's options and id, then script_file has an Emitter flatten each body and puts a
 * header in front. The ids must be complete before the second pass, so that a body can call a
 * script defined after it. Scripts keep pointers into the parsed forms, which must stay alive and
 * unmoved until the last body is emitted. The first problem stops the work with false and a
 * message naming the line.
 */
#include "tools/script_assembler.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <map>

#include "tools/script_assembler_sx.h"

namespace {

constexpr int NAME_RECORD_BYTES = 40;
constexpr size_t SCRIPT_NAME_CHARS = 36;
// Trigger numbers start here, and the lookup table is indexed by the distance from it: trigger
// 16386 uses record 2.
constexpr int FIRST_TRIGGER = 16384;

const std::map<std::string, int> FLOW_IDS = {
    {"do", 0},     {"return", 3},    {"if", 4},          {"then", 5},        {"else", 6},    {"for", 7},
    {"while", 10}, {"break", 11},    {"continue", 12},   {"exit", 13},       {"exitreturn", 14}, {"switch", 15}};
const std::map<std::string, int> MATH_IDS = {
    {"random", 0}, {"power", 1}, {"mod", 2},  {"div", 3},  {"mul", 4},  {"sub", 5},  {"add", 6},   {"xor", 7},
    {"or", 8},     {"and", 9},   {"eq", 10},  {"ne", 11},  {"lt", 12},  {"gt", 13},  {"le", 14},   {"ge", 15},
    {"set", 16},   {"inc", 17},  {"dec", 18}, {"not", 19}, {"land", 20}, {"lor", 21}, {"lxor", 22}};

// These values are written as the first word of each node, so they are part of the output format.
enum NodeKind { NUMBER = 1, FLOW = 2, GLOBAL = 3, LOCAL = 4, MATH = 5, COMMAND = 6, CALL = 7 };

// One script form after reading. The body points into the parsed forms and is not owned, and vars
// at -1 means that script_file works the count out itself.
struct Script {
  int id = 0;
  std::string name;
  int vars = -1, args = 0, version = 2, header = 12;
  std::string ext = "hsz";
  const Sx* body = nullptr;
  int line = 0;
};

// One script's body: the nodes in preorder from word 0, then its string table.
struct Emitter {
  explicit Emitter(const std::map<std::string, int>& script_ids) : ids(script_ids) {}
  const std::map<std::string, int>& ids;
  std::vector<long long> nodes, table;
  // Highest local number met so far; starting at -1 makes max_local + 1 come to 0 for a body
  // without locals.
  int max_local = -1;
  std::string error;

  // Notes the first problem; -1 for the node that has it.
  int fail(const Sx& at, const std::string& what) {
    if (error.empty()) error = "line " + std::to_string(at.line) + ": " + what;
    return -1;
  }

  // Appends kind, id and argument count, then one zero slot per argument to be filled with the
  // child's offset. For (add 1 2) the parent takes words 0 to 4, the numbers start at 5 and 8, and
  // slots 3 and 4 end up holding 5 and 8.
  int node(int kind, int id, size_t argc) {
    int at = static_cast<int>(nodes.size());
    nodes.insert(nodes.end(), {kind, id, static_cast<long long>(argc)});
    nodes.resize(nodes.size() + argc, 0);
    return at;
  }

  // A variable atom "g5" or "l0": its kind and number.
  static bool variable(const Sx& x, int& kind, int& n) {
    if (x.kind != Sx::ATOM || x.text.size() < 2 || (x.text[0] != 'g' && x.text[0] != 'l')) return false;
    Sx rest = x;
    rest.text = x.text.substr(1);
    // Stopping at INT_MAX - 1 keeps max_local + 1 from overflowing when the variables are counted.
    if (!sx_integer(rest, 0, INT_MAX - 1, n)) return false;
    kind = x.text[0] == 'g' ? GLOBAL : LOCAL;
    return true;
  }

  // Appends a length word and then the characters, four to a word with the first in the lowest
  // byte. "Hello" takes three words: 5, "Hell" and "o". The offset returned counts words from the
  // start of the table, not of the body, and a repeated text is stored again.
  int literal(const std::string& text) {
    int at = static_cast<int>(table.size());
    table.push_back(static_cast<long long>(text.size()));
    for (size_t i = 0; i < text.size(); i += 4) {
      unsigned long long w = 0;
      for (size_t k = 0; k < 4 && i + k < text.size(); ++k)
        w |= static_cast<unsigned long long>(static_cast<uint8_t>(text[i + k])) << (8 * k);
      // Going through 32 bits makes a word with its top bit set negative, as it would read back
      // from a signed 32-bit word.
      table.push_back(static_cast<long long>(static_cast<int32_t>(static_cast<uint32_t>(w))));
    }
    return at;
  }

  // Emits x and returns its offset, -1 on an error. A variable position names
  // the variable by number instead of reading it.
  int emit(const Sx& x, bool variable_position = false) {
    int value = 0, kind = 0;
    if (x.kind == Sx::STRING) return node(NUMBER, literal(x.text), 0);
    if (x.kind == Sx::ATOM) {
      if (sx_integer(x, INT_MIN, INT_MAX, value)) return node(NUMBER, value, 0);
      if (!variable(x, kind, value)) return fail(x, "unknown word \"" + x.text + "\"");
      // Counted before the variable position is looked at, so a local that is only assigned to
      // still gets room.
      if (kind == LOCAL) max_local = std::max(max_local, value);
      // Globals keep their number and locals become negative, which lets one number tell them
      // apart: g5 gives 5, l0 gives -1 and l2 gives -3.
      if (variable_position) return node(NUMBER, kind == GLOBAL ? value : -value - 1, 0);
      return node(kind, value, 0);
    }
    if (x.items.empty() || x.items[0].kind != Sx::ATOM) return fail(x, "a node begins with its name");
    const std::string& head = x.items[0].text;
    size_t first = 1;  // the first argument
    int id = 0;
    if (FLOW_IDS.count(head)) {
      kind = FLOW;
      id = FLOW_IDS.at(head);
    } else if (MATH_IDS.count(head)) {
      kind = MATH;
      id = MATH_IDS.at(head);
    } else if (head == "flow" || head == "math" || head == "cmd" || head == "call" || head == "node") {
      kind = head == "flow" ? FLOW : head == "math" ? MATH : head == "cmd" ? COMMAND : CALL;
      // For "node" the kind is read from the source and replaces the CALL chosen by the line
      // above.
      if (head == "node" && (x.items.size() < 2 || !sx_integer(x.items[1], INT_MIN, INT_MAX, kind)))
        return fail(x, "(node KIND ID ...) needs a kind");
      // The raw forms carry their id before the arguments: (cmd ID ...) has arguments from item 2,
      // while (node KIND ID ...) has them from item 3.
      first = head == "node" ? 3 : 2;
      if (x.items.size() < first) return fail(x, "(" + head + ") needs an id");
      const Sx& idx = x.items[first - 1];
      if (!sx_integer(idx, INT_MIN, INT_MAX, id)) {
        // Only a call may give a name in place of a number, and it is looked up among the ids of
        // all the scripts in the source.
        if (head != "call" || !ids.count(idx.text)) return fail(idx, "no script or id \"" + idx.text + "\"");
        id = ids.at(idx.text);
      }
    } else {
      return fail(x, "unknown node \"" + head + "\"");
    }
    std::vector<const Sx*> args;
    for (size_t i = first; i < x.items.size(); ++i) args.push_back(&x.items[i]);
    static const Sx empty_else{Sx::LIST, "", {Sx{Sx::ATOM, "else", {}, 0}}, 0};
    // An "if" with just a condition and a "then" gains an empty "else", so it is written with
    // three arguments. The test is on kind and id, so (flow 4 ...) gets it too. The added form is
    // static because args holds only pointers.
    if (kind == FLOW && id == 4 && args.size() == 2) args.push_back(&empty_else);
    // Only the named forms take "g5" and "l0" as the variable they name.
    bool names_variable = first == 1 && ((kind == MATH && id >= 16 && id <= 18) || (kind == FLOW && id == 7));
    // The parent is laid down before its children, which gives the preorder layout and puts the
    // root at word 0.
    int at = node(kind, id, args.size());
    for (size_t i = 0; i < args.size(); ++i) {
      int child = emit(*args[i], names_variable && i == 0);
      if (child < 0) return -1;
      // The slot is found by index each time, because emitting a child can move the vector's
      // storage.
      nodes[static_cast<size_t>(at) + 3 + i] = child;
    }
    return at;
  }
};

// Writes the low byte first into bytes that must already exist; it does not grow the vector.
void put16(std::vector<uint8_t>& b, size_t at, long long v) {
  b[at] = static_cast<uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

// Like put16 but four bytes wide, with the same need for room made beforehand.
void put32(std::vector<uint8_t>& b, size_t at, long long v) {
  for (int k = 0; k < 4; ++k) b[at + k] = static_cast<uint8_t>((v >> (8 * k)) & 0xFF);
}

// Builds one file as header, nodes and string table, in that order, and hands it over through out
// only when every word fits.
bool script_file(const Script& s, const std::map<std::string, int>& ids, AssembledFile& out, std::string& error) {
  Emitter e{ids};
  if (e.emit(*s.body) < 0) {
    error = e.error;
    return false;
  }
  // A header too short for the version field means version 0.
  int version = s.header >= 8 ? s.version : 0;
  // Version 0 and below use 16-bit words, later ones 32-bit words.
  int word_size = version <= 0 ? 2 : 4;
  if (word_size == 2 && !e.table.empty()) {
    error = "line " + std::to_string(s.line) + ": texts need a 32-bit body (version 1 or above)";
    return false;
  }
  std::vector<long long> body = e.nodes;
  body.insert(body.end(), e.table.begin(), e.table.end());
  // Byte position of the string table from the start of the file, or 0 without texts. A 12-byte
  // header and 11 node words of 4 bytes give 12 + 44 = 56.
  long long table_bytes = e.table.empty() ? 0 : s.header + static_cast<long long>(e.nodes.size()) * word_size;
  // An explicit :vars wins. Otherwise there is room for the arguments and the highest local used:
  // with 2 arguments and l4 in the body the count is 5.
  int vars = s.vars >= 0 ? s.vars : std::max(s.args, e.max_local + 1);
  std::vector<uint8_t> bytes(static_cast<size_t>(s.header), 0);
  long long fields[] = {s.header, vars, s.args, version};
  // Writes only the fields that fit whole in the header, so a 6-byte header holds its length, the
  // variables and the arguments but no version.
  for (int f = 0; f < 4 && 2 * f + 2 <= s.header; ++f) put16(bytes, static_cast<size_t>(2 * f), fields[f]);
  // The table position takes 32 bits in a header of 12 bytes or more, and 16 bits in one of
  // exactly 10.
  if (s.header >= 12)
    put32(bytes, 8, table_bytes);
  else if (s.header == 10)
    put16(bytes, 8, table_bytes);
  for (long long w : body) {
    // Child offsets are words of the body too, so this also rejects a 16-bit script whose nodes
    // reach past word 32767.
    if (word_size == 2 && (w < INT16_MIN || w > INT16_MAX)) {
      error = "line " + std::to_string(s.line) + ": " + std::to_string(w) + " does not fit a 16-bit body";
      return false;
    }
    bytes.resize(bytes.size() + static_cast<size_t>(word_size));
    (word_size == 2 ? put16 : put32)(bytes, bytes.size() - static_cast<size_t>(word_size), w);
  }
  out = AssembledFile{std::to_string(s.id) + "." + s.ext, bytes};
  return true;
}

// One 40-byte record: an id, the name's length, then its characters.
void name_record(std::vector<uint8_t>& file, size_t record, int id, const std::string& name) {
  // Growing with zeros leaves skipped records blank, as happens when trigger numbers have gaps.
  // The name must already be limited to 36 characters, since 4 + 36 fills the record and more
  // would run into the next one.
  if (file.size() < (record + 1) * NAME_RECORD_BYTES) file.resize((record + 1) * NAME_RECORD_BYTES, 0);
  size_t at = record * NAME_RECORD_BYTES;
  put16(file, at, id);
  put16(file, at + 2, static_cast<long long>(name.size()));
  for (size_t i = 0; i < name.size(); ++i) file[at + 4 + i] = static_cast<uint8_t>(name[i]);
}

bool read_script(const Sx& f, Script& s, std::string& error) {
  auto fail = [&](const Sx& at, const std::string& what) {
    error = "line " + std::to_string(at.line) + ": " + what;
    return false;
  };
  // The four items required are the word "script", the id, the name and a body; options are extra.
  if (f.items.size() < 4 || !sx_integer(f.items[1], INT16_MIN, INT16_MAX, s.id) || f.items[2].kind == Sx::LIST)
    return fail(f, "(script ID NAME OPTION... BODY)");
  s.name = f.items[2].text;
  s.line = f.line;
  if (s.name.size() > SCRIPT_NAME_CHARS) return fail(f, "a name has at most 36 characters");
  size_t i = 3;
  // Takes option pairs while two items remain, so the last item is left for the body. With (script
  // 5 foo :vars 3 BODY) the index goes from 3 to 5 and stops there. A pair that does not start
  // with a colon ends the loop early, and the check below then rejects the surplus.
  for (; i + 1 < f.items.size(); i += 2) {
    const Sx& key = f.items[i];
    const Sx& value = f.items[i + 1];
    if (key.kind != Sx::ATOM || key.text.empty() || key.text[0] != ':') break;
    if (key.text == ":ext") {
      s.ext = value.text;
      continue;
    }
    int v = 0;
    if (!sx_integer(value, INT16_MIN, INT16_MAX, v)) return fail(value, key.text + " takes a number");
    if (key.text == ":vars") s.vars = v;
    else if (key.text == ":args") s.args = v;
    else if (key.text == ":version") s.version = v;
    else if (key.text == ":header") s.header = v;
    else return fail(key, "unknown option " + key.text);
  }
  if (i + 1 != f.items.size()) return fail(f, "a script has one root node, after its options");
  // The header's own length is its first field and needs two bytes.
  if (s.header < 2) return fail(f, ":header is at least 2");
  s.body = &f.items[i];
  return true;
}

}  // namespace

bool assemble_scripts(const std::string& source, std::vector<AssembledFile>& files, std::string& error) {
  std::vector<Sx> forms;
  if (!sx_parse(source, forms, error)) return false;
  std::vector<Script> scripts;
  std::map<std::string, int> ids;
  std::vector<std::pair<int, std::string>> triggers;
  for (const Sx& f : forms) {
    const std::string head = f.kind == Sx::LIST && !f.items.empty() ? f.items[0].text : "";
    int number = 0;
    if (head == "script") {
      scripts.emplace_back();
      if (!read_script(f, scripts.back(), error)) return false;
      // If two scripts share a name, the later id replaces the earlier one for calls and triggers,
      // though both files are still produced.
      ids[scripts.back().name] = scripts.back().id;
    } else if (head == "trigger" && f.items.size() == 3 && sx_integer(f.items[1], FIRST_TRIGGER, 65535, number) &&
               f.items[2].kind != Sx::LIST) {
      if (f.items[2].text.size() > SCRIPT_NAME_CHARS) {
        error = "line " + std::to_string(f.line) + ": a name has at most 36 characters";
        return false;
      }
      // Only remembered here, since the script a trigger names may come later in the source.
      triggers.emplace_back(number, f.items[2].text);
    } else {
      error = "line " + std::to_string(f.line) + ": expected (script ...) or (trigger NUMBER NAME)";
      return false;
    }
  }
  std::vector<uint8_t> names, lookup;
  // Second pass: the ids are complete, so scripts can call each other in any order. Records in the
  // name list follow source order.
  for (const Script& s : scripts) {
    files.emplace_back();
    if (!script_file(s, ids, files.back(), error)) return false;
    name_record(names, names.size() / NAME_RECORD_BYTES, s.id, s.name);
  }
  // A trigger whose name matches no script is still recorded, with id 0.
  for (const auto& [number, name] : triggers)
    name_record(lookup, static_cast<size_t>(number - FIRST_TRIGGER), ids.count(name) ? ids[name] : 0, name);
  files.push_back(AssembledFile{"plotscr.lst", names});
  files.push_back(AssembledFile{"lookup1.bin", lookup});
  return true;
}

bool write_assembled_files(const std::vector<AssembledFile>& files, const std::string& folder, std::string& error) {
  for (const AssembledFile& f : files) {
    std::string path = folder + "/" + f.name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(f.bytes.data()), static_cast<std::streamsize>(f.bytes.size()));
    // A stream that could not be opened stays failed through the write, so this test also reports
    // a missing folder. Files written before the failure remain.
    if (!out) {
      error = "cannot write " + path;
      return false;
    }
  }
  return true;
}
