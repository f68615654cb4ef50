// Tree documents: a tree of named nodes, each with at most one value (a 64-bit
// integer, a double or a text) and an ordered list of children, kept in memory
// and in binary "RELD" files; with name lookups, a console dump and path queries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct Node;

struct Document {
  int32_t Version = 1;
  Node* Root = nullptr;  // owned; null for an empty document
};

// Node value kinds.
enum NodeKind : uint8_t { NODE_NONE = 0, NODE_INT = 1, NODE_FLOAT = 2, NODE_TEXT = 3 };

// Only the value field that matches Kind is meaningful.
struct Node {
  std::string Name;
  int16_t NameIndex = 0;  // as read from a file, until the names are fixed up
  uint8_t Kind = NODE_NONE;
  std::string TextValue;
  int64_t IntValue = 0;
  double FloatValue = 0.0;
  int32_t ChildCount = 0;
  Node* FirstChild = nullptr;  // the children are owned
  Document* OwnerDoc = nullptr;
  Node* Parent = nullptr;
  Node* Next = nullptr;
  Node* Prev = nullptr;
};

// The distinct non-empty names of a tree; a file refers to entry n as n + 1, 0 is the empty name.
using StringTable = std::vector<std::string>;
// A name index is 16 bits wide in memory, so a file holds at most this many names.
constexpr int RELOAD_MAX_NAMES = 32767;
// Files nested deeper than this are refused, and trees this deep are not written.
constexpr int RELOAD_MAX_DEPTH = 1024;
// Files larger than this are refused unread.
constexpr long long RELOAD_MAX_FILE_BYTES = 16LL << 20;

// A compiled path: its parts, split at "/".
struct NodeQuery {
  std::vector<std::string> Parts;
};
// The nodes a query found, in the order found.
struct NodeSet {
  Document* Doc = nullptr;
  std::vector<Node*> Nodes;
};

// A new document: Version 1, no root; null (logged) when out of memory.
Document* CreateDocument();
// A new detached node of doc with the name, kind 0; null for a null document (or out of memory).
Node* CreateNode(Document* doc, const std::string& name);
// Detaches the node and frees it with its subtree; a null node is logged.
void FreeNode(Node* node);
// Frees the root tree and the document; nothing for null.
void FreeDocument(Document* doc);

// Set Kind and the value; nothing for a null node.
void SetContentStr(Node* node, const std::string& text);
void SetContentInt(Node* node, int64_t value);
void SetContentFloat(Node* node, double value);
void SetContentNull(Node* node);

// Detaches a node from its parent and siblings; nothing when it has no parent.
void UnlinkNode(Node* node);
// Appends node as parent's last child after detaching it; refused (node given
// back unchanged) for a null node or one that is parent or its ancestor. A null parent only detaches.
Node* AddChild(Node* parent, Node* node);
// Links a detached node just after (before) a sibling that has a parent;
// refused (logged, node given back unchanged) otherwise or when it would make a cycle.
Node* AddSiblingAfter(Node* sibling, Node* node);
Node* AddSiblingBefore(Node* sibling, Node* node);
// Makes node the root; the old root's tree is freed unless node lies in it or
// it in node (a node inside the old tree is detached first and the rest freed).
void SetRootNode(Document* doc, Node* node);
// -1 when a is not null and is neither p nor an ancestor of p; else 0.
int NotSelfOrAncestor(const Node* a, const Node* p);
// -1 when a is not null and is neither p nor in p's sibling chain; else 0.
int NotSelfOrSibling(const Node* a, const Node* p);

// The node after cur in pre-order within top's subtree (cur's own children
// skipped unless descend); null after the last. A walk without recursion.
const Node* reload_next_preorder(const Node* cur, const Node* top, bool descend);
Node* reload_next_preorder(Node* cur, const Node* top, bool descend);

// The value as text: "" for none and null, decimal for numbers, "Unknown value: k" for another kind.
std::string GetNodeString(const Node* node);
// The value as an integer: a double rounded to the nearest 32-bit integer (ties
// to even), a text's leading integer as a 32-bit value; 0 otherwise.
int64_t GetNodeInteger(const Node* node);
// The value as a double (a text's leading number); 0.0 otherwise.
double GetNodeFloat(const Node* node);
// The first direct child with exactly that name; null when none.
Node* GetChildByName(const Node* node, const std::string& name);
// The first node of the subtree in pre-order (node first) with exactly that name; null when none.
Node* FindNodeByName(Node* node, const std::string& name);

// 0 for the empty text, else its 1-based position in the table; -1 when absent.
int FindStringInTable(const std::string& text, const StringTable& table);
// The position as above, after adding an absent text (over an empty first entry, else at the end).
int AddStringToTable(const std::string& text, StringTable& table);
// The table of root's names in pre-order, starting from one empty entry.
void BuildStringTable(const Node* root, StringTable& table);

// Writes doc as a "RELD" file through a temporary file that then replaces the
// target; false (logged) when doc is null, too deep, has too many names or the file cannot be written.
bool SerializeBinFile(const std::string& filename, const Document* doc);
// Appends one node and its subtree as the file holds them; false (logged) for a
// null node, a name missing from the table or a subtree deeper than the limit.
bool serializeBin(const Node* node, std::vector<uint8_t>& out, const StringTable& table);

// Reads from a byte range: pos moves on; end bounds what the current node may
// take; the first problem met is kept in error.
struct ReloadReader {
  const uint8_t* data = nullptr;
  size_t end = 0;
  size_t pos = 0;
  int depth = 0;
  std::string error;
};
// Variable-length integers: the first byte holds a "more" flag (bit 7), the
// sign (bit 6) and the lowest 6 bits of the magnitude, each further byte a
// "more" flag and the next higher 7 bits; as few bytes as the magnitude needs.
void WriteVLI(std::vector<uint8_t>& out, int64_t value);
// Reads one; false (error set) when the bytes run out or it overflows 64 bits.
bool ReadVLI(ReloadReader& in, int64_t& value);

// A new document read from a "RELD" file; null (one debug line) when it cannot
// be read or is corrupt in any way.
Document* LoadDocument(const std::string& filename);
// One node and its subtree from the reader's position; null (error set) when corrupt.
Node* LoadNode(ReloadReader& in, Document* doc);
// A string table from the reader's position; false (error set) when corrupt.
bool LoadStringTable(ReloadReader& in, StringTable& table);
// Gives every node of the subtree the name its NameIndex names; a node whose
// index is out of range keeps its names and its subtree's; -1 when any was, else 0.
int FixupNodeNames(Node* node, const StringTable& table);

// Prints the document to standard output in an XML-like form.
void SerializeXML(const Document* doc);
void SerializeXMLNode(const Node* node, int depth);

// The parts of a path, trimmed of blanks and split at "/", each printed;
// null for a single empty part.
NodeQuery* CompileNodeQuery(const std::string& path);
// Appends to results every node of the subtree below and including node that
// ends a chain of parents named by the parts, each at most once, in pre-order;
// gives the number added.
int MatchNodeQuery(const NodeQuery* query, Node* node, std::vector<Node*>& results);
// The nodes the query matches from node (the count printed); null when none or no query.
NodeSet* RunNodeQuery(const NodeQuery* query, Node* node);
// CompileNodeQuery, RunNodeQuery and FreeNodeQuery in one.
NodeSet* FindNodesByPath(const std::string& path, Node* node);
void FreeNodeQuery(NodeQuery* query);
void FreeNodeSet(NodeSet* set);
