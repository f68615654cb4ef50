// Tree documents in "RELD" files: variable-length integers, the writer and the
// reader. Every length, count and integer read is checked against the bytes
// that remain, so a corrupt file gives an error and never a huge allocation.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "data/debug_log.h"
#include "data/file_prims.h"
#include "data/reload.h"
#include "platform/platform.h"

namespace {

// Turns a tree into bytes and back. A file is a header, the root node, then the string table; a
// node is a 4-byte size, a name index, a typed value and a child count followed by the children in
// the same form. Writing collects the names first, because nodes refer to them by index, and
// builds the whole image in memory before touching the disk. Reading moves one ReloadReader over
// the bytes, narrows its end to the node at hand and fills in names last, as the table comes after
// the nodes.
constexpr uint8_t MAGIC[4] = {'R', 'E', 'L', 'D'};
// Four magic bytes, one version byte, four for the header size and four for the table offset.
constexpr int HEADER_SIZE = 13;
// The fewest bytes a node takes: size field, name index, type, child count.
constexpr size_t MIN_NODE_BYTES = 7;

// These numbers are stored in the file, so their order is fixed; the integer types also index
// INT_BYTES.
enum ValueType { TYPE_NONE = 0, TYPE_INT8, TYPE_INT16, TYPE_INT32, TYPE_INT64, TYPE_DOUBLE, TYPE_TEXT };
constexpr int INT_BYTES[] = {0, 1, 2, 4, 8};  // by integer type

void put_le(std::vector<uint8_t>& out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void patch_le32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

void put_text(std::vector<uint8_t>& out, const std::string& text) {
  WriteVLI(out, static_cast<int64_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

void put_value(std::vector<uint8_t>& out, const Node* node) {
  switch (node->Kind) {
    case NODE_INT: {
      // The smallest signed width that holds the value.
      int64_t v = node->IntValue;
      // 100 takes one byte, 200 needs two because a signed byte ends at 127, and -2 is the single
      // byte FE.
      int type = v >= INT8_MIN && v <= INT8_MAX     ? TYPE_INT8
                 : v >= INT16_MIN && v <= INT16_MAX ? TYPE_INT16
                 : v >= INT32_MIN && v <= INT32_MAX ? TYPE_INT32
                                                    : TYPE_INT64;
      out.push_back(static_cast<uint8_t>(type));
      put_le(out, static_cast<uint64_t>(v), INT_BYTES[type]);
      break;
    }
    case NODE_FLOAT: {
      uint64_t bits;
      std::memcpy(&bits, &node->FloatValue, sizeof bits);
      out.push_back(TYPE_DOUBLE);
      put_le(out, bits, 8);
      break;
    }
    case NODE_TEXT:
      out.push_back(TYPE_TEXT);
      put_text(out, node->TextValue);
      break;
    default: out.push_back(TYPE_NONE); break;
  }
}

using NameIndexes = std::unordered_map<std::string, int>;

NameIndexes index_names(const StringTable& table) {
  NameIndexes names;
  // emplace keeps the first entry for a name that occurs twice, giving the index FindStringInTable
  // would.
  for (size_t i = 0; i < table.size(); ++i) names.emplace(table[i], static_cast<int>(i) + 1);
  return names;
}

bool put_node(const Node* node, std::vector<uint8_t>& out, const NameIndexes& names, int depth) {
  if (depth > RELOAD_MAX_DEPTH) {
    debug("serializeBin: tree deeper than " + std::to_string(RELOAD_MAX_DEPTH) + " levels");
    return false;
  }
  int index = 0;
  if (!node->Name.empty()) {
    auto it = names.find(node->Name);
    if (it == names.end()) {
      debug("serializeBin: name \"" + node->Name + "\" is not in the string table");
      return false;
    }
    index = it->second;
  }
  // The size is unknown until the subtree is written, so four zero bytes hold its place. A node
  // with no name, value or children then takes three more bytes, and its size field says 3: the
  // field does not count itself.
  size_t size_at = out.size();
  put_le(out, 0, 4);
  WriteVLI(out, index);
  put_value(out, node);
  // The count comes from the links, so the file agrees with what follows it.
  int64_t count = 0;
  for (const Node* c = node->FirstChild; c; c = c->Next) ++count;
  WriteVLI(out, count);
  // A failing child leaves a partial node in out, so a caller that gets false must discard the
  // buffer, as SerializeBinFile does.
  for (const Node* c = node->FirstChild; c; c = c->Next)
    if (!put_node(c, out, names, depth + 1)) return false;
  size_t size = out.size() - size_at - 4;
  if (size > INT32_MAX) {
    debug("serializeBin: node larger than 2 GB");
    return false;
  }
  patch_le32(out, size_at, static_cast<uint32_t>(size));
  return true;
}

bool fail(ReloadReader& in, const std::string& problem) {
  // Later failures on the way out keep the first message, which is nearest the cause.
  if (in.error.empty()) in.error = problem + " at byte " + std::to_string(in.pos);
  return false;
}

bool need(ReloadReader& in, size_t n, const char* what) {
  // pos is compared with end first, since the unsigned difference would otherwise wrap to a huge
  // number; subtracting also avoids an overflow in pos + n.
  if (in.pos <= in.end && in.end - in.pos >= n) return true;
  return fail(in, std::string(what) + " runs past its end");
}

uint64_t get_le(ReloadReader& in, int bytes) {
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(in.data[in.pos++]) << (8 * i);
  return v;
}

// A VLI that must lie in 0..most, and when each counted item takes at least
// item_bytes, no more than the bytes left after it can hold.
bool get_count(ReloadReader& in, int64_t most, size_t item_bytes, const char* what, int64_t& value) {
  if (!ReadVLI(in, value)) return false;
  // With 20 bytes left and 7 per child, at most 2 children are accepted, so a false count fails
  // before a loop or allocation relies on it.
  if (item_bytes) most = std::min(most, static_cast<int64_t>((in.end - in.pos) / item_bytes));
  if (value < 0 || value > most) return fail(in, std::string(what) + " " + std::to_string(value) + " is out of range");
  return true;
}

bool get_text(ReloadReader& in, std::string& text) {
  int64_t len = 0;
  // The real limit is the bytes left, one per character, so the assign below cannot read past
  // in.end.
  if (!get_count(in, INT64_MAX, 1, "text length", len)) return false;
  text.assign(reinterpret_cast<const char*>(in.data + in.pos), static_cast<size_t>(len));
  in.pos += static_cast<size_t>(len);
  return true;
}

bool get_value(ReloadReader& in, Node* node) {
  if (!need(in, 1, "value type")) return false;
  int type = in.data[in.pos++];
  switch (type) {
    case TYPE_NONE: return true;
    case TYPE_INT8:
    case TYPE_INT16:
    case TYPE_INT32:
    case TYPE_INT64: {
      int bytes = INT_BYTES[type];
      if (!need(in, static_cast<size_t>(bytes), "integer value")) return false;
      uint64_t raw = get_le(in, bytes);
      // One byte FE is shifted left by 56 and back by 56 as a signed number, which gives -2.
      int shift = 64 - 8 * bytes;  // sign-extends from the value's top bit
      SetContentInt(node, static_cast<int64_t>(raw << shift) >> shift);
      return true;
    }
    case TYPE_DOUBLE: {
      if (!need(in, 8, "double value")) return false;
      uint64_t bits = get_le(in, 8);
      double v;
      std::memcpy(&v, &bits, sizeof v);
      SetContentFloat(node, v);
      return true;
    }
    case TYPE_TEXT: {
      std::string text;
      if (!get_text(in, text)) return false;
      SetContentStr(node, text);
      return true;
    }
    default: return fail(in, "unknown value type " + std::to_string(type));
  }
}

// The name index, value and children of a node whose bytes end at in.end.
bool get_node_body(ReloadReader& in, Document* doc, Node* node) {
  int64_t index = 0;
  if (!get_count(in, RELOAD_MAX_NAMES, 0, "name index", index)) return false;
  node->NameIndex = static_cast<int16_t>(index);
  if (!get_value(in, node)) return false;
  int64_t count = 0;
  if (!get_count(in, INT32_MAX, MIN_NODE_BYTES, "child count", count)) return false;
  // Children are linked here rather than by AddChild, which walks to the end each time.
  Node* last = nullptr;
  for (int64_t i = 0; i < count; ++i) {
    // A child that fails has freed itself; the siblings already linked go when LoadNode frees this
    // node, so the links must be complete after each round.
    Node* child = LoadNode(in, doc);
    if (!child) return false;
    child->Parent = node;
    child->Prev = last;
    if (last)
      last->Next = child;
    else
      node->FirstChild = child;
    last = child;
    node->ChildCount += 1;
  }
  return true;
}

}  // namespace

void WriteVLI(std::vector<uint8_t>& out, int64_t value) {
  bool negative = value < 0;
  // Negating as unsigned gives 2^63 for the lowest int64_t, whose signed negation would overflow.
  uint64_t mag = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  // 100 has 36 in its low six bits and 1 above them: its bytes are A4 01, and those of -100 are E4
  // 01.
  uint8_t b = static_cast<uint8_t>((mag & 0x3F) | (negative ? 0x40 : 0));
  mag >>= 6;
  while (true) {
    if (mag) b |= 0x80;
    out.push_back(b);
    if (!mag) break;
    b = static_cast<uint8_t>(mag & 0x7F);
    mag >>= 7;
  }
}

bool ReadVLI(ReloadReader& in, int64_t& value) {
  if (!need(in, 1, "variable-length integer")) return false;
  uint8_t b = in.data[in.pos++];
  bool negative = b & 0x40;
  uint64_t mag = b & 0x3F;
  int shift = 6;
  while (b & 0x80) {
    if (!need(in, 1, "variable-length integer")) return false;
    b = in.data[in.pos++];
    uint64_t group = b & 0x7F;
    // The shift test comes first because shifting by a negative count is undefined. At shift 62
    // just two bits of the group still fit.
    if (shift >= 64 || (group >> (64 - shift)) != 0) return fail(in, "variable-length integer overflows 64 bits");
    mag |= group << shift;
    shift += 7;
  }
  if (mag > (negative ? uint64_t{1} << 63 : uint64_t{INT64_MAX}))
    return fail(in, "variable-length integer overflows 64 bits");
  value = negative ? static_cast<int64_t>(0 - mag) : static_cast<int64_t>(mag);
  return true;
}

bool serializeBin(const Node* node, std::vector<uint8_t>& out, const StringTable& table) {
  if (!node) {
    debug("serializeBin null node ptr");
    return false;
  }
  return put_node(node, out, index_names(table), 0);
}

bool SerializeBinFile(const std::string& filename, const Document* doc) {
  if (!doc) return false;
  if (!doc->Root) {
    debug("serializeBin null node ptr");
    return false;
  }
  StringTable table;
  BuildStringTable(doc->Root, table);
  if (table.size() > static_cast<size_t>(RELOAD_MAX_NAMES)) {
    debug("SerializeBinFile: more than " + std::to_string(RELOAD_MAX_NAMES) + " names in " + filename);
    return false;
  }
  std::vector<uint8_t> out(MAGIC, MAGIC + 4);
  out.push_back(1);
  put_le(out, HEADER_SIZE, 4);
  put_le(out, 0, 4);  // the table's offset, known once the tree is written
  if (!serializeBin(doc->Root, out, table)) return false;
  // The offset field starts at byte 9, after magic, version and header size; the table begins
  // where the buffer now ends.
  patch_le32(out, 9, static_cast<uint32_t>(out.size()));
  WriteVLI(out, static_cast<int64_t>(table.size()));
  for (const std::string& name : table) put_text(out, name);

  // Written whole under a temporary name first, so a failure keeps the old file.
  std::string temp = filename + ".tmp";
  plat_remove_file(temp);
  bool written = false;
  {
    // The inner block ends the handle's life before the temporary file takes the target's place.
    FileHandle f(temp, FILE_WRITE);
    written = f.is_open() && f.write(out.data(), out.size());
  }
  if (!written || !plat_replace_file(temp, filename)) {
    plat_remove_file(temp);
    debug("SerializeBinFile: cannot write " + filename);
    return false;
  }
  return true;
}

Node* LoadNode(ReloadReader& in, Document* doc) {
  if (in.depth >= RELOAD_MAX_DEPTH) {
    fail(in, "nodes nested deeper than " + std::to_string(RELOAD_MAX_DEPTH) + " levels");
    return nullptr;
  }
  if (!need(in, 4, "node size")) return nullptr;
  // Going through int32_t turns a size with the top bit set negative, so the next test refuses it.
  int64_t size = static_cast<int32_t>(get_le(in, 4));
  if (size < 0 || static_cast<uint64_t>(size) > in.end - in.pos) {
    fail(in, "node size " + std::to_string(size) + " is out of range");
    return nullptr;
  }
  // The placeholder name stays if FixupNodeNames cannot resolve the index.
  Node* node = CreateNode(doc, "!");
  if (!node) {
    fail(in, "out of memory");
    return nullptr;
  }
  size_t outer_end = in.end;
  // What is read inside the node is now bounded by its own size, so a child cannot take bytes
  // beyond its parent. The old bound returns on success and failure alike.
  in.end = in.pos + static_cast<size_t>(size);
  in.depth += 1;
  bool ok = get_node_body(in, doc, node);
  in.depth -= 1;
  // A size larger than the contents is refused too: the next sibling would otherwise be read from
  // the wrong place.
  if (ok && in.pos != in.end) {
    int64_t used = size - static_cast<int64_t>(in.end - in.pos);
    ok = fail(in, "node of " + std::to_string(size) + " bytes ends after " + std::to_string(used));
  }
  in.end = outer_end;
  if (!ok) {
    FreeNode(node);
    return nullptr;
  }
  return node;
}

bool LoadStringTable(ReloadReader& in, StringTable& table) {
  int64_t count = 0;
  // No name index reaches past the most names.
  if (!get_count(in, RELOAD_MAX_NAMES, 1, "string table count", count)) return false;
  if (count == 0) return true;
  table.assign(static_cast<size_t>(count), "");
  for (std::string& entry : table)
    if (!get_text(in, entry)) return false;
  return true;
}

int FixupNodeNames(Node* node, const StringTable& table) {
  int result = 0;
  for (Node* cur = node; cur;) {
    int n = cur->NameIndex;
    // n may equal the table's size because indexes start at 1: with 3 names, 3 is the last and 4
    // is out of range.
    bool in_range = n >= 0 && static_cast<size_t>(n) <= table.size();
    if (in_range)
      cur->Name = n == 0 ? "" : table[static_cast<size_t>(n) - 1];
    else
      result = -1;
    cur = reload_next_preorder(cur, node, in_range);
  }
  return result;
}

Document* LoadDocument(const std::string& filename) {
  long long size = plat_file_size(filename);
  std::string text;
  if (size < 0 || size > RELOAD_MAX_FILE_BYTES || !plat_read_file(filename, text, RELOAD_MAX_FILE_BYTES)) {
    debug("LoadDocument: cannot read " + filename + (size > RELOAD_MAX_FILE_BYTES ? " (too large)" : ""));
    return nullptr;
  }
  // Exactly the file's bytes, with no terminator after them that a read one
  // past the end could take unseen.
  const std::vector<uint8_t> bytes(text.begin(), text.end());
  text.clear();
  ReloadReader in;
  in.data = bytes.data();
  in.end = bytes.size();
  // The length test comes first and covers the fixed header reads below, which do no checks of
  // their own.
  if (bytes.size() < HEADER_SIZE || std::memcmp(bytes.data(), MAGIC, 4) != 0) {
    debug("LoadDocument: " + filename + " is not a tree document");
    return nullptr;
  }
  in.pos = 4;
  int version = in.data[in.pos++];
  int64_t header = static_cast<int32_t>(get_le(in, 4));
  if (version != 1 || header != HEADER_SIZE) {
    debug("LoadDocument: " + filename + " has version " + std::to_string(version) + " and header size " +
          std::to_string(header));
    return nullptr;
  }
  // The table offset is not used: the table follows the root node.
  in.pos = HEADER_SIZE;
  Document* doc = CreateDocument();
  if (!doc) return nullptr;
  doc->Version = version;
  // Root is null after a failed load, and FreeDocument then deletes the document alone; after a
  // table failure it frees the tree too.
  doc->Root = LoadNode(in, doc);
  StringTable table;
  if (!doc->Root || !LoadStringTable(in, table)) {
    debug("LoadDocument: " + filename + ": " + in.error);
    FreeDocument(doc);
    return nullptr;
  }
  // A name index beyond the table does not reject the document: the problem is logged and the tree
  // is still returned.
  if (FixupNodeNames(doc->Root, table) != 0)
    debug("LoadDocument: " + filename + ": a name index is beyond the string table");
  return doc;
}
