/*
 * Assembles document files byte by byte and trees in memory, and checks that loading, saving,
 * editing and searching them agree. le32, node and document build a file from the inside out, so
 * its sizes and offsets fit unless a case breaks them on purpose, and load_bytes passes it through
 * a temporary file to LoadDocument. Trees go the other way, from CreateDocument and CreateNode
 * through SetRootNode to SerializeBinFile. Doc frees a document at the end of its scope, after
 * which pointers to its nodes are dead. The query and dump tests capture standard output, because
 * those functions print.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "data/reload.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/test_support.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

Bytes le32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

// A node as a file holds it, its size field counted from the parts given.
Bytes node(const Bytes& name, const Bytes& value, const Bytes& count, const std::vector<Bytes>& children = {}) {
  Bytes body = cat({name, value, count});
  for (const Bytes& c : children) body.insert(body.end(), c.begin(), c.end());
  // The size leaves out its own four bytes: a node with no name, value or children is 3, 0, 0, 0
  // and then three zero bytes, 7 in all.
  return cat({le32(static_cast<uint32_t>(body.size())), body});
}

// The header is 13 bytes: four letters, a version byte, the header's size and the position of the
// string table. The root follows directly, so the table starts at 13 plus the root's length, which
// is 20 for a 7-byte root.
Bytes document(const Bytes& root, const Bytes& table) {
  return cat({{'R', 'E', 'L', 'D', 1}, le32(13), le32(13 + static_cast<uint32_t>(root.size())), root, table});
}

// Frees the document when the test ends.
struct Doc {
  Document* d;
  explicit Doc(Document* doc) : d(doc) {}
  // A failed load leaves d null, which FreeDocument accepts.
  ~Doc() { FreeDocument(d); }
};

Document* load_bytes(const TempDir& dir, const Bytes& bytes) {
  write_file(dir.file("t.reld"), bytes);
  return LoadDocument(dir.file("t.reld"));
}

std::vector<std::string> child_names(const Node* n) {
  std::vector<std::string> names;
  for (const Node* c = n->FirstChild; c; c = c->Next) names.push_back(c->Name);
  return names;
}

// Whether two trees hold the same names, values and shape.
void expect_same_tree(const Node* a, const Node* b) {
  // A failed ASSERT leaves only this call, so the comparison of the siblings goes on in the
  // caller.
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->Name, b->Name);
  EXPECT_EQ(a->Kind, b->Kind) << a->Name;
  // Only the field that belongs to the kind is compared; the others carry no meaning for the node.
  if (a->Kind == NODE_INT) {
    EXPECT_EQ(a->IntValue, b->IntValue) << a->Name;
  } else if (a->Kind == NODE_FLOAT) {
    EXPECT_EQ(a->FloatValue, b->FloatValue) << a->Name;
  } else if (a->Kind == NODE_TEXT) {
    EXPECT_EQ(a->TextValue, b->TextValue) << a->Name;
  }
  ASSERT_EQ(a->ChildCount, b->ChildCount) << a->Name;
  for (const Node *x = a->FirstChild, *y = b->FirstChild; x && y; x = x->Next, y = y->Next) {
    // The file holds no parent links, so loading has to rebuild them.
    EXPECT_EQ(y->Parent, b);
    expect_same_tree(x, y);
  }
}

constexpr int64_t I64_MIN = std::numeric_limits<int64_t>::min();
constexpr int64_t I64_MAX = std::numeric_limits<int64_t>::max();

// The first byte holds a continue bit (0x80), a sign bit (0x40) and the lowest 6 bits of the
// magnitude; each later byte adds 7 higher bits. So 127 is 63 + (1 << 6), written 0xBF, 0x01, and
// -64 is 0xC0, 0x01. With the sign kept apart, -63 fits in one byte just as 63 does.
TEST(ReloadVli, LowBitsFirstBothWays) {
  struct Case {
    int64_t value;
    Bytes bytes;
  } cases[] = {
      {0, {0x00}},
      {63, {0x3F}},
      {64, {0x80, 0x01}},
      {-63, {0x7F}},
      {-64, {0xC0, 0x01}},
      {127, {0xBF, 0x01}},
      {2147483647, {0xBF, 0xFF, 0xFF, 0xFF, 0x0F}},
      {2147483648, {0x80, 0x80, 0x80, 0x80, 0x10}},
      {I64_MAX, {0xBF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}},
      {I64_MIN, {0xC0, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x02}},
  };
  for (const Case& c : cases) {
    Bytes out;
    WriteVLI(out, c.value);
    EXPECT_EQ(out, c.bytes) << c.value;
    ReloadReader in;
    in.data = c.bytes.data();
    in.end = c.bytes.size();
    // Starts at 1 so that the case of 0 shows the value was really stored.
    int64_t back = 1;
    EXPECT_TRUE(ReadVLI(in, back)) << c.value;
    EXPECT_EQ(back, c.value);
    // The reader must stop right after the number, as the next field begins there.
    EXPECT_EQ(in.pos, c.bytes.size());
  }
}

// The tenth byte starts at bit 62, so 0x02 there means 2^63: that fits with the sign bit set, as
// the smallest int64, but not without it. 0x04 means 2^64 and must not wrap round to 0. The last
// two cases end where another byte is due and must fail instead of giving a short number.
TEST(ReloadVli, RefusesOverflowAndTruncation) {
  const Bytes cases[] = {
      {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x02},  // +2^63
      {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x04},  // 2^64
      {0xC0, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x03},  // -(2^63 + 2^62)
      {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01},
      {0x80},
      {},
  };
  for (const Bytes& b : cases) {
    ReloadReader in;
    in.data = b.data();
    in.end = b.size();
    int64_t v = 0;
    EXPECT_FALSE(ReadVLI(in, v)) << b.size();
    EXPECT_FALSE(in.error.empty());
  }
}

TEST(ReloadFile, EmptyRootIsHeaderThreeByteNodeAndOneEmptyName) {
  TempDir dir;
  Doc doc(CreateDocument());
  SetRootNode(doc.d, CreateNode(doc.d, ""));
  ASSERT_TRUE(SerializeBinFile(dir.file("a.reld"), doc.d));
  // The node's three bytes are name index 0, value type 0 and child count 0. The table at 20 has
  // one entry of length 0, so even a document without names gets a table with an entry.
  EXPECT_EQ(read_file(dir.file("a.reld")),
            (Bytes{'R', 'E', 'L', 'D', 1, 13, 0, 0, 0, 20, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 1, 0}));
  // No temporary file may stay behind beside the finished one.
  EXPECT_FALSE(file_present(dir.file("a.reld.tmp")));
}

TEST(ReloadFile, ReadsEveryValueTypeFromHandWrittenBytes) {
  TempDir dir;
  Bytes root = node({0x01}, {0}, {0x07},
                    {
                        node({0x02}, {1, 0x80}, {0}),                                    // int8 -128
                        node({0x02}, {2, 0xC8, 0x00}, {0}),                              // int16 200
                        node({0x03}, {3, 0x40, 0x9C, 0x00, 0x00}, {0}),                  // int32 40000
                        node({0x03}, {4, 0, 0, 0, 0, 0, 0, 0, 0x80}, {0}),               // int64 min
                        node({0x00}, {5, 0, 0, 0, 0, 0, 0, 0x04, 0x40}, {0}),            // double 2.5
                        node({0x04}, {6, 0x03, 'a', 'b', 'c'}, {0}),                     // text
                        node({0x04}, {0}, {0x01}, {node({0x01}, {1, 0xFF}, {0})}),       // none, a child
                    });
  // Four entries, each a length and its characters. Name indexes count from 1 and 0 means the
  // empty name, so 0x02 above is "i", and the innermost child with 0x01 shares the name "root".
  Bytes table = {0x04, 0x04, 'r', 'o', 'o', 't', 0x01, 'i', 0x01, 'j', 0x01, 't'};
  Doc doc(load_bytes(dir, document(root, table)));
  ASSERT_TRUE(doc.d);
  EXPECT_EQ(doc.d->Version, 1);
  const Node* r = doc.d->Root;
  EXPECT_EQ(r->Name, "root");
  EXPECT_EQ(child_names(r), (std::vector<std::string>{"i", "i", "j", "j", "", "t", "t"}));
  std::vector<const Node*> c;
  for (const Node* n = r->FirstChild; n; n = n->Next) c.push_back(n);
  // Stored integers are signed and widened on reading: the single byte 0x80 is -128, which is why
  // 200 takes an int16.
  EXPECT_EQ(c[0]->IntValue, -128);
  EXPECT_EQ(c[1]->IntValue, 200);
  EXPECT_EQ(c[2]->IntValue, 40000);
  EXPECT_EQ(c[3]->IntValue, I64_MIN);
  EXPECT_EQ(c[4]->Kind, NODE_FLOAT);
  EXPECT_EQ(c[4]->FloatValue, 2.5);
  EXPECT_EQ(c[5]->TextValue, "abc");
  EXPECT_EQ(c[6]->Kind, NODE_NONE);
  EXPECT_EQ(c[6]->FirstChild->Name, "root");
  EXPECT_EQ(c[6]->FirstChild->IntValue, -1);
  EXPECT_EQ(c[6]->FirstChild->Parent, c[6]);
}

// Every kind of variable-length integer at 64 and above: 70 names (name
// indexes up to 70 and the table count), a 100-byte text and 66 children.
// Read from hand-written bytes, and written back to the very same bytes.
TEST(ReloadFile, VariableLengthIntegersOf64AndMoreReadAndWriteAlike) {
  TempDir dir;
  Bytes table = {0x86, 0x01};  // 70 entries, n0..n69
  for (int i = 0; i < 70; ++i) {
    std::string name = "n" + std::to_string(i);
    table.push_back(static_cast<uint8_t>(name.size()));
    table.insert(table.end(), name.begin(), name.end());
  }
  // Names in the order the writer meets them: n0 the root, n1..n65 its first
  // children, n66 the text node and n67..n69 under it.
  std::vector<Bytes> kids;
  for (int i = 1; i <= 65; ++i) {
    // The root n0 has index 1, so ni has index i + 1. n63 is the first to reach 64 and to need two
    // bytes, 0x80 and 0x01.
    uint8_t n = static_cast<uint8_t>(i + 1);
    Bytes index = n < 64 ? Bytes{n} : Bytes{static_cast<uint8_t>(0x80 | (n - 64)), 0x01};
    kids.push_back(node(index, {0}, {0}));
  }
  // 0x80 | 4 followed by 0x01 is 4 + 64 = 68, the index of n67; the next two are 69 and 70.
  std::vector<Bytes> under_text = {node({0x80 | 4, 0x01}, {0}, {0}), node({0x80 | 5, 0x01}, {0}, {0}),
                                   node({0x80 | 6, 0x01}, {0}, {0})};
  // Index 3 + 64 = 67 is n66. The text length 0xA4, 0x01 is 36 + 64 = 100.
  kids.push_back(node({0x80 | 3, 0x01}, cat({{6, 0xA4, 0x01}, Bytes(100, 'x')}), {0x03}, under_text));
  // The child count 0x82, 0x01 is 2 + 64 = 66: the 65 plain children and the text node.
  Bytes file = document(node({0x01}, {0}, {0x82, 0x01}, kids), table);

  Doc doc(load_bytes(dir, file));
  ASSERT_TRUE(doc.d);
  const Node* r = doc.d->Root;
  EXPECT_EQ(r->Name, "n0");
  EXPECT_EQ(r->ChildCount, 66);
  EXPECT_EQ(r->FirstChild->Name, "n1");
  const Node* t = GetChildByName(r, "n66");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->TextValue, std::string(100, 'x'));
  EXPECT_EQ(child_names(t), (std::vector<std::string>{"n67", "n68", "n69"}));

  // Equal bytes ask for more than an equal tree: the writer must also list the names in the same
  // order and give each integer its shortest form.
  ASSERT_TRUE(SerializeBinFile(dir.file("b.reld"), doc.d));
  EXPECT_EQ(read_file(dir.file("b.reld")), file);
}

TEST(ReloadFile, IntegersTakeTheSmallestTypeAndReadBackTheSame) {
  struct Case {
    int64_t value;
    int type;
  } cases[] = {{0, 1},          {127, 1},         {-128, 1},       {128, 2},
               {200, 2},        {-129, 2},        {32767, 2},      {40000, 3},
               {-32769, 3},     {2147483647, 3},  {2147483648, 4}, {-2147483649LL, 4},
               {I64_MIN, 4},    {I64_MAX, 4}};
  // Indexed by value type: how many bytes an integer of types 1 to 4 adds to the file.
  const int bytes_of[] = {0, 1, 2, 4, 8};
  TempDir dir;
  for (const Case& c : cases) {
    Doc doc(CreateDocument());
    SetRootNode(doc.d, CreateNode(doc.d, ""));
    SetContentInt(doc.d->Root, c.value);
    ASSERT_TRUE(SerializeBinFile(dir.file("i.reld"), doc.d));
    Bytes b = read_file(dir.file("i.reld"));
    // Stops before b[18] is read from a file that is too short.
    ASSERT_GT(b.size(), 18u);
    // The type byte follows 13 bytes of header, 4 of node size and 1 of name index. Without a
    // value the file would be 22 bytes, so the rest of its size is the integer itself: 200 gives
    // type 2 and 24 bytes.
    EXPECT_EQ(b[18], c.type) << c.value;
    EXPECT_EQ(b.size(), 22u + bytes_of[c.type]) << c.value;
    Doc back(LoadDocument(dir.file("i.reld")));
    ASSERT_TRUE(back.d);
    EXPECT_EQ(back.d->Root->IntValue, c.value);
  }
}

TEST(ReloadFile, RoundTripKeepsNamesValuesAndShape) {
  TempDir dir;
  Doc doc(CreateDocument());
  Node* root = CreateNode(doc.d, "slice");
  SetRootNode(doc.d, root);
  SetContentFloat(AddChild(root, CreateNode(doc.d, "f")), -0.125);
  // The explicit length keeps the zero byte inside the text, which has to survive because the file
  // stores a length and no terminator.
  SetContentStr(AddChild(root, CreateNode(doc.d, "s")), std::string("a\0b", 3));
  Node* kids = AddChild(root, CreateNode(doc.d, "children"));
  for (int i = 0; i < 3; ++i) {
    Node* k = AddChild(kids, CreateNode(doc.d, ""));
    SetContentInt(AddChild(k, CreateNode(doc.d, "x")), i * 1000000007LL);
    // Repeats the root's name deeper down, so both nodes must resolve to one shared table entry.
    AddChild(k, CreateNode(doc.d, "slice"));
  }
  ASSERT_TRUE(SerializeBinFile(dir.file("r.reld"), doc.d));
  Doc back(LoadDocument(dir.file("r.reld")));
  ASSERT_TRUE(back.d);
  expect_same_tree(root, back.d->Root);
  EXPECT_EQ(back.d->Root->OwnerDoc, back.d);
}

TEST(ReloadFile, CorruptDocumentsAreRefusedWithALogLine) {
  // This leaf and the table with one empty name make the smallest valid document. The cases start
  // from it and damage one place, so that a refusal can be traced to that place.
  Bytes leaf = node({0}, {0}, {0});
  Bytes one_name = {0x01, 0x00};
  Bytes deep = leaf;
  // Each round wraps the tree in a parent with one child. The sizes stay correct, so nothing but
  // the depth is wrong.
  for (int i = 0; i < 2000; ++i) deep = node({0}, {0}, {0x01}, {deep});
  // Ten bytes already cover 64 bits; the continue bit in the tenth asks for an eleventh, which
  // must be refused and not shifted out of range.
  Bytes long_count(11, 0xFF);
  long_count.back() = 0x01;
  // A node's size must match its content exactly: a size of 4 leaves one byte over, and 2 ends
  // before the child count. The large counts must be refused on their value, before they are cut
  // to a narrower type or used to reserve memory.
  struct Case {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"magic", cat({{'R', 'E', 'L', 'X', 1}, le32(13), le32(20), leaf, one_name})},
      {"version", cat({{'R', 'E', 'L', 'D', 2}, le32(13), le32(20), leaf, one_name})},
      {"header size 12", cat({{'R', 'E', 'L', 'D', 1}, le32(12), le32(20), leaf, one_name})},
      {"short header", {'R', 'E', 'L', 'D', 1, 13}},
      {"no root", cat({{'R', 'E', 'L', 'D', 1}, le32(13), le32(13)})},
      {"size past the end", document(cat({le32(1000), {0, 0, 0}}), one_name)},
      {"negative size", document(cat({le32(0xFFFFFFFF), {0, 0, 0}}), one_name)},
      {"size beyond the content", document(cat({le32(4), {0, 0, 0, 0}}), one_name)},
      {"size short of the content", document(cat({le32(2), {0, 0, 0}}), one_name)},
      {"unknown value type", document(node({0}, {7}, {0}), one_name)},
      {"int32 cut short", document(node({0}, {3, 1, 2}, {0}), one_name)},
      {"text past its node", document(node({0}, {6, 0x80, 0x01, 'a'}, {0}), one_name)},
      {"negative text length", document(node({0}, {6, 0x41}, {0}), one_name)},
      {"child count 2^31", document(node({0}, {0}, {0x80, 0x80, 0x80, 0x80, 0x10}), one_name)},
      {"child count 2^63-1",
       document(node({0}, {0}, {0xBF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}), one_name)},
      {"child count overflowing 64 bits", document(node({0}, {0}, long_count), one_name)},
      {"child missing", document(node({0}, {0}, {0x01}), one_name)},
      {"name index 40000", document(node({0x80, 0xF1, 0x04}, {0}, {0}), one_name)},
      {"nested 2000 deep", document(deep, one_name)},
      {"no string table", document(leaf, {})},
      {"table count 2^31", document(leaf, {0x80, 0x80, 0x80, 0x80, 0x10})},
      {"table entry past the end", document(leaf, {0x01, 0x05, 'a'})},
      {"table entry one byte short", document(leaf, {0x01, 0x02, 'a'})},
  };
  TempDir dir;
  for (const Case& c : cases) {
    // A new capture for each case, so that the line of an earlier refusal cannot stand in for a
    // missing one.
    LogCapture log;
    Document* doc = load_bytes(dir, c.bytes);
    EXPECT_EQ(doc, nullptr) << c.what;
    // Matters only if a bad document was accepted after all; it then keeps the test from leaking
    // it.
    FreeDocument(doc);
    EXPECT_TRUE(log.contains("LoadDocument: ")) << c.what;
  }
  LogCapture log;
  EXPECT_EQ(LoadDocument(dir.file("missing.reld")), nullptr);
  EXPECT_TRUE(log.contains("LoadDocument: cannot read"));
}

TEST(ReloadFile, NameIndexBeyondTheTableKeepsThePlaceholderNames) {
  TempDir dir;
  // The middle node asks for entry 5 of a table that has one. The nodes themselves are sound, so
  // the document still loads and only names are lost.
  Bytes root = node({0x01}, {0}, {0x01}, {node({0x05}, {0}, {0x01}, {node({0x01}, {0}, {0})})});
  LogCapture log;
  Doc doc(load_bytes(dir, document(root, {0x01, 0x01, 'a'})));
  ASSERT_TRUE(doc.d);
  EXPECT_EQ(doc.d->Root->Name, "a");
  EXPECT_EQ(doc.d->Root->FirstChild->Name, "!");
  // Its index 1 is valid, but names are not resolved below the node with the bad index, so it
  // keeps "!" too.
  EXPECT_EQ(doc.d->Root->FirstChild->FirstChild->Name, "!");
  EXPECT_TRUE(log.contains("a name index is beyond the string table"));
}

TEST(ReloadTree, LinksRefuseCyclesAndKeepCounts) {
  Doc doc(CreateDocument());
  Node* a = CreateNode(doc.d, "a");
  SetRootNode(doc.d, a);
  Node* b = AddChild(a, CreateNode(doc.d, "b"));
  Node* c = AddChild(b, CreateNode(doc.d, "c"));
  // AddChild returns the child even when it refuses to link it, so only the links and counts show
  // whether it worked.
  EXPECT_EQ(AddChild(c, a), a);  // onto its own descendant: unchanged
  EXPECT_EQ(a->Parent, nullptr);
  EXPECT_EQ(c->ChildCount, 0);
  EXPECT_EQ(AddChild(b, b), b);
  EXPECT_EQ(b->Parent, a);

  Node* d = CreateNode(doc.d, "d");
  // b is the first child, so placing d before it also has to move a's FirstChild.
  AddSiblingBefore(b, d);
  Node* e = CreateNode(doc.d, "e");
  AddSiblingAfter(b, e);
  EXPECT_EQ(child_names(a), (std::vector<std::string>{"d", "b", "e"}));
  EXPECT_EQ(a->ChildCount, 3);
  LogCapture log;
  AddSiblingAfter(c, a);  // the root under its own descendant
  AddSiblingAfter(b, d);  // already placed
  EXPECT_EQ(child_names(a), (std::vector<std::string>{"d", "b", "e"}));
  EXPECT_EQ(child_names(b), (std::vector<std::string>{"c"}));

  // c goes with its parent, so neither b nor c may be used from here on. The siblings d and e must
  // be joined across the gap.
  FreeNode(b);
  EXPECT_EQ(child_names(a), (std::vector<std::string>{"d", "e"}));
  EXPECT_EQ(a->ChildCount, 2);
  EXPECT_EQ(d->Next, e);
  EXPECT_EQ(e->Prev, d);
  FreeNode(nullptr);
  EXPECT_TRUE(log.contains("FreeNode ptr already null"));

  // A new root from inside the old tree leaves it; the rest is freed.
  SetRootNode(doc.d, e);
  EXPECT_EQ(doc.d->Root, e);
  EXPECT_EQ(e->Parent, nullptr);
}

TEST(ReloadTree, DeepTreesAreFreedAndSearchedWithoutRecursionButNotWritten) {
  TempDir dir;
  Doc doc(CreateDocument());
  Node* cur = CreateNode(doc.d, "top");
  SetRootNode(doc.d, cur);
  // Linked by hand: AddChild's cycle check climbs the whole chain every time.
  for (int i = 0; i < 200000; ++i) {
    Node* child = CreateNode(doc.d, i == 199999 ? "end" : "n");
    // Sets the links and the count AddChild would set; Prev and Next can stay empty, as each node
    // is an only child.
    child->Parent = cur;
    cur->FirstChild = child;
    cur->ChildCount = 1;
    cur = child;
  }
  EXPECT_EQ(FindNodeByName(doc.d->Root, "end"), cur);
  StringTable table;
  BuildStringTable(doc.d->Root, table);
  // Names are listed in the order they are first met, and the 199999 nodes called "n" share one
  // entry.
  EXPECT_EQ(table, (StringTable{"top", "n", "end"}));
  LogCapture log;
  // LoadDocument refuses deep nesting as well, so a file written from this tree could not be read
  // back. The refusal must leave no partial file.
  EXPECT_FALSE(SerializeBinFile(dir.file("deep.reld"), doc.d));
  EXPECT_TRUE(log.contains("deeper than"));
  EXPECT_FALSE(file_present(dir.file("deep.reld")));
}

TEST(ReloadTree, ValuesAsTextIntegerAndFloat) {
  Doc doc(CreateDocument());
  Node* n = CreateNode(doc.d, "v");
  SetRootNode(doc.d, n);
  struct Case {
    int kind;
    int64_t i;
    double f;
    const char* text;
    std::string want_text;
    int64_t want_int;
    double want_float;
  } cases[] = {
      {NODE_NONE, 0, 0, "", "", 0, 0.0},
      {NODE_INT, -5, 0, "", "-5", -5, -5.0},
      {NODE_FLOAT, 0, 2.5, "", "2.5", 2, 2.5},
      {NODE_FLOAT, 0, 3.5, "", "3.5", 4, 3.5},
      {NODE_FLOAT, 0, -2.5, "", "-2.5", -2, -2.5},
      {NODE_FLOAT, 0, 1e20, "", "1e+20", 2147483647, 1e20},
      {NODE_TEXT, 0, 0, "12abc", "12abc", 12, 12.0},
      {NODE_TEXT, 0, 0, " -7.5x", " -7.5x", -7, -7.5},
      {NODE_TEXT, 0, 0, "abc", "abc", 0, 0.0},
      {9, 0, 0, "", "Unknown value: 9", 0, 0.0},
  };
  for (const Case& c : cases) {
    // The fields are set directly so that one node serves all the cases, including kind 9, which
    // has no setter here.
    n->Kind = static_cast<uint8_t>(c.kind);
    n->IntValue = c.i;
    n->FloatValue = c.f;
    n->TextValue = c.text;
    EXPECT_EQ(GetNodeString(n), c.want_text);
    EXPECT_EQ(GetNodeInteger(n), c.want_int) << c.want_text;
    EXPECT_EQ(GetNodeFloat(n), c.want_float) << c.want_text;
  }
  EXPECT_EQ(GetNodeString(nullptr), "");
  EXPECT_EQ(GetNodeInteger(nullptr), 0);
}

TEST(ReloadTree, StringTableSharesNamesAndLeavesOutTheEmptyOne) {
  Doc doc(CreateDocument());
  Node* r = CreateNode(doc.d, "");
  SetRootNode(doc.d, r);
  StringTable table;
  BuildStringTable(r, table);
  // A tree with no names at all still gives one entry, the empty string, which disappears as soon
  // as there is a real name.
  EXPECT_EQ(table, StringTable{""});
  AddChild(r, CreateNode(doc.d, "x"));
  Node* y = AddChild(r, CreateNode(doc.d, "y"));
  AddChild(y, CreateNode(doc.d, "x"));
  AddChild(y, CreateNode(doc.d, ""));
  BuildStringTable(r, table);
  EXPECT_EQ(table, (StringTable{"x", "y"}));
  // Positions count from 1, as name indexes in the file do, which leaves 0 for the empty name and
  // -1 for a name not found.
  EXPECT_EQ(FindStringInTable("", table), 0);
  EXPECT_EQ(FindStringInTable("y", table), 2);
  EXPECT_EQ(FindStringInTable("z", table), -1);
  EXPECT_EQ(AddStringToTable("z", table), 3);
  StringTable fresh{""};
  // The lone empty entry is only a placeholder, so "w" replaces it and takes position 1 instead of
  // 2.
  EXPECT_EQ(AddStringToTable("w", fresh), 1);
  EXPECT_EQ(fresh, StringTable{"w"});
}

TEST(ReloadQuery, NestedMatchesCountOnceAndDeepChainsStayFast) {
  Doc doc(CreateDocument());
  // a(b(a(b)), c): "a/b" ends at both b nodes, each once.
  Node* a1 = CreateNode(doc.d, "a");
  SetRootNode(doc.d, a1);
  Node* b1 = AddChild(a1, CreateNode(doc.d, "b"));
  Node* a2 = AddChild(b1, CreateNode(doc.d, "a"));
  Node* b2 = AddChild(a2, CreateNode(doc.d, "b"));
  AddChild(a1, CreateNode(doc.d, "c"));
  // Compiling a query prints its parts and the search prints a count, so the output is captured
  // both to check it and to keep the test log clear. Each capture must be ended before the next
  // one starts.
  testing::internal::CaptureStdout();
  NodeSet* set = FindNodesByPath(" a/b ", a1);
  std::string printed = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(set);
  EXPECT_EQ(set->Nodes, (std::vector<Node*>{b1, b2}));
  EXPECT_EQ(set->Doc, doc.d);
  EXPECT_EQ(printed, "a\nb\nfound: 2\n");
  // The set only points at the nodes; the tree stays whole and is searched again below.
  FreeNodeSet(set);

  // A match must start inside the subtree searched.
  std::vector<Node*> results;
  testing::internal::CaptureStdout();
  NodeQuery* q = CompileNodeQuery("b/a/b");
  // Below a2 there is only b2, and the b the query starts with would have to be b1 above it, so
  // nothing matches. Searched from b1, the starting node itself may match: b1, a2, b2.
  EXPECT_EQ(MatchNodeQuery(q, a2, results), 0);
  EXPECT_EQ(MatchNodeQuery(q, b1, results), 1);
  testing::internal::GetCapturedStdout();
  FreeNodeQuery(q);

  // Sixty "a" nodes more in a line below a1: restarting at every child on
  // every visit would take about 2^60 steps.
  Node* cur = a1;
  for (int i = 0; i < 60; ++i) cur = AddChild(cur, CreateNode(doc.d, "a"));
  auto start = std::chrono::steady_clock::now();
  testing::internal::CaptureStdout();
  set = FindNodesByPath("a/a/a", a1);
  testing::internal::GetCapturedStdout();
  ASSERT_TRUE(set);
  // a1 and the 60 nodes below it make 61 in a row, and a match can end at the third or any later
  // one: 61 - 2 = 59. a2 hangs under b1, so it adds none.
  EXPECT_EQ(set->Nodes.size(), 59u);
  EXPECT_EQ(set->Nodes.back(), cur);
  FreeNodeSet(set);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  testing::internal::CaptureStdout();
  // A path of blanks alone has no part to match, so there is no query and nothing to free.
  EXPECT_EQ(CompileNodeQuery("  "), nullptr);
  testing::internal::GetCapturedStdout();
}

TEST(ReloadXml, DumpsNodesWithValuesAndChildren) {
  Doc doc(CreateDocument());
  Node* r = CreateNode(doc.d, "r");
  SetRootNode(doc.d, r);
  SetContentInt(AddChild(r, CreateNode(doc.d, "x")), 5);
  AddChild(r, CreateNode(doc.d, "e"));
  Node* both = AddChild(r, CreateNode(doc.d, "b"));
  // This node has both a value and children, so its value gets a line of its own, without
  // indentation. A value alone stays between the tags, and a node with neither becomes a single
  // closed tag.
  SetContentStr(both, "t");
  // A node without a name gets no tags: just its value, indented by its depth of two.
  SetContentFloat(AddChild(both, CreateNode(doc.d, "")), 0.5);
  testing::internal::CaptureStdout();
  SerializeXML(doc.d);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "<r>\n"
            "\t<x>5</x>\n"
            "\t<e />\n"
            "\t<b>\n"
            "t\n"
            "\t\t0.5\n"
            "\t</b>\n"
            "</r>\n");
}

}  // namespace
