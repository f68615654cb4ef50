// Tree documents in memory: nodes, their links and values, and string tables.
#include "data/reload.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <new>
#include <unordered_map>

#include "data/debug_log.h"
#include "data/util.h"

// Builds and edits a tree through links to the parent, first child and both neighbours, kept in
// step with the parent's child count. Nodes start detached; the insert routines test for cycles
// before they touch a link, and freeing detaches a node before deleting what hangs below it.
// Values are tagged by kind, and the getters convert from that kind on demand. Searches, the
// string table builder and the file reader's name pass share one pre-order step that climbs by
// parent links, so deep trees cost no call stack.
Document* CreateDocument() {
  Document* doc = new (std::nothrow) Document;
  if (!doc) debug("CreateDocument: out of memory");
  return doc;
}

Node* CreateNode(Document* doc, const std::string& name) {
  if (!doc) return nullptr;
  Node* node = new (std::nothrow) Node;
  if (!node) {
    debug("CreateNode: out of memory");
    return nullptr;
  }
  node->Name = name;
  node->OwnerDoc = doc;
  return node;
}

void FreeNode(Node* node) {
  if (!node) {
    debug("FreeNode ptr already null");
    return;
  }
  UnlinkNode(node);
  // Leaves first, without a stack: a leaf is always its parent's first child
  // here, so deleting it hands the parent its next child.
  Node* cur = node;
  // With root R holding leaves A and B, the walk goes down to A, deletes it, makes B the first
  // child, deletes B, then finds R without children and deletes it. Detaching beforehand left R's
  // Parent and Next null, which ends the loop there.
  while (cur) {
    if (cur->FirstChild) {
      cur = cur->FirstChild;
      continue;
    }
    Node* up = cur->Parent;
    Node* next = cur->Next;
    if (up) up->FirstChild = next;
    if (next) next->Prev = nullptr;
    delete cur;
    cur = next ? next : up;
  }
}

void FreeDocument(Document* doc) {
  if (!doc) return;
  // The tree under Root is all that is reached: a node still detached needs its own FreeNode.
  if (doc->Root) FreeNode(doc->Root);
  delete doc;
}

void SetContentStr(Node* node, const std::string& text) {
  if (!node) return;
  // The integer and double fields keep their old contents; the getters go by Kind, so stale values
  // are not seen.
  node->Kind = NODE_TEXT;
  node->TextValue = text;
}

void SetContentInt(Node* node, int64_t value) {
  if (!node) return;
  node->Kind = NODE_INT;
  node->IntValue = value;
}

void SetContentFloat(Node* node, double value) {
  if (!node) return;
  node->Kind = NODE_FLOAT;
  node->FloatValue = value;
}

void SetContentNull(Node* node) {
  if (node) node->Kind = NODE_NONE;
}

void UnlinkNode(Node* node) {
  if (!node || !node->Parent) return;
  Node* parent = node->Parent;
  if (parent->FirstChild == node) parent->FirstChild = node->Next;
  parent->ChildCount -= 1;
  if (node->Prev) node->Prev->Next = node->Next;
  if (node->Next) node->Next->Prev = node->Prev;
  node->Parent = nullptr;
  node->Next = nullptr;
  node->Prev = nullptr;
}

int NotSelfOrAncestor(const Node* a, const Node* p) {
  if (!a) return 0;
  for (const Node* n = p; n; n = n->Parent)
    if (n == a) return 0;
  return -1;
}

int NotSelfOrSibling(const Node* a, const Node* p) {
  if (!a) return 0;
  for (const Node* n = p; n; n = n->Prev)
    if (n == a) return 0;
  for (const Node* n = p; n; n = n->Next)
    if (n == a) return 0;
  return -1;
}

Node* AddChild(Node* parent, Node* node) {
  // A null parent passes this test, because the ancestor walk then has nothing to visit, and the
  // node is merely detached below.
  if (!node || !NotSelfOrAncestor(node, parent)) return node;
  UnlinkNode(node);
  if (!parent) return node;
  if (!parent->FirstChild) {
    parent->FirstChild = node;
  } else {
    Node* last = parent->FirstChild;
    while (last->Next) last = last->Next;
    last->Next = node;
    node->Prev = last;
  }
  node->Parent = parent;
  parent->ChildCount += 1;
  return node;
}

// The checks both sibling inserts share; true when node may go beside sibling.
static bool sibling_insert_ok(const Node* sibling, const Node* node, const char* routine) {
  if (!sibling || !node || !NotSelfOrSibling(node, sibling)) return false;
  // The last test catches a detached node that is the top of the tree holding sibling: linking it
  // there would make it its own descendant.
  if (node->Parent || !sibling->Parent || !NotSelfOrAncestor(node, sibling->Parent)) {
    debug(std::string(routine) + ": needs a detached node and a sibling with a parent");
    return false;
  }
  return true;
}

Node* AddSiblingAfter(Node* sibling, Node* node) {
  if (!sibling_insert_ok(sibling, node, "AddSiblingAfter")) return node;
  node->Parent = sibling->Parent;
  node->Prev = sibling;
  node->Next = sibling->Next;
  if (sibling->Next) sibling->Next->Prev = node;
  sibling->Next = node;
  node->Parent->ChildCount += 1;
  return node;
}

Node* AddSiblingBefore(Node* sibling, Node* node) {
  if (!sibling_insert_ok(sibling, node, "AddSiblingBefore")) return node;
  node->Parent = sibling->Parent;
  node->Next = sibling;
  node->Prev = sibling->Prev;
  // No previous neighbour means sibling was the first child, so the parent's list must now start
  // at node.
  if (sibling->Prev)
    sibling->Prev->Next = node;
  else
    node->Parent->FirstChild = node;
  sibling->Prev = node;
  node->Parent->ChildCount += 1;
  return node;
}

void SetRootNode(Document* doc, Node* node) {
  if (!doc) return;
  Node* old = doc->Root;
  doc->Root = node;
  // When node lies above the old root, the old tree is part of the new one and freeing it would
  // destroy live nodes.
  if (!old || old == node || !NotSelfOrAncestor(node, old)) return;
  // A new root taken from inside the old tree leaves it before the rest goes.
  if (!NotSelfOrAncestor(old, node)) UnlinkNode(node);
  FreeNode(old);
}

std::string GetNodeString(const Node* node) {
  if (!node) return "";
  switch (node->Kind) {
    case NODE_NONE: return "";
    case NODE_INT: return std::to_string(node->IntValue);
    case NODE_FLOAT: {
      char buf[64];
      // to_chars gives the shortest digits that read back as the same double, such as 0.1,
      // whatever the locale; it adds no terminator, so r.ptr marks the end.
      auto r = std::to_chars(buf, buf + sizeof buf, node->FloatValue);
      return std::string(buf, r.ptr);
    }
    case NODE_TEXT: return node->TextValue;
    default: return "Unknown value: " + std::to_string(node->Kind);
  }
}

int64_t GetNodeInteger(const Node* node) {
  if (!node) return 0;
  switch (node->Kind) {
    case NODE_INT: return node->IntValue;
    case NODE_FLOAT: {
      double v = node->FloatValue;
      // Converting NaN to an integer is undefined, so it leaves before the clamp; 3e9 goes on to
      // become 2147483647.
      if (std::isnan(v)) return 0;
      // Out-of-range doubles go to the nearest 32-bit end instead of an undefined conversion.
      return static_cast<int32_t>(std::nearbyint(clampdouble(v, INT32_MIN, INT32_MAX)));
    }
    case NODE_TEXT: return text_to_int(node->TextValue);
    default: return 0;
  }
}

double GetNodeFloat(const Node* node) {
  if (!node) return 0.0;
  switch (node->Kind) {
    case NODE_INT: return static_cast<double>(node->IntValue);
    case NODE_FLOAT: return node->FloatValue;
    case NODE_TEXT: {
      const std::string& t = node->TextValue;
      size_t i = t.find_first_not_of(' ');
      if (i == std::string::npos) return 0.0;
      // from_chars takes a minus sign but no plus, so a leading plus is stepped over. Text without
      // a number leaves v at 0.0, and "12abc" gives 12.
      if (t[i] == '+') ++i;
      double v = 0.0;
      std::from_chars(t.data() + i, t.data() + t.size(), v);
      return v;
    }
    default: return 0.0;
  }
}

Node* GetChildByName(const Node* node, const std::string& name) {
  if (!node) return nullptr;
  for (Node* c = node->FirstChild; c; c = c->Next)
    if (c->Name == name) return c;
  return nullptr;
}

Node* FindNodeByName(Node* node, const std::string& name) {
  for (Node* cur = node; cur; cur = reload_next_preorder(cur, node, true))
    if (cur->Name == name) return cur;
  return nullptr;
}

int FindStringInTable(const std::string& text, const StringTable& table) {
  if (text.empty()) return 0;
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i] == text) return static_cast<int>(i) + 1;
  return -1;
}

int AddStringToTable(const std::string& text, StringTable& table) {
  int found = FindStringInTable(text, table);
  if (found >= 0) return found;
  // From a table of one empty entry, "a" overwrites that entry and gets 1, then "b" is appended
  // and gets 2.
  if (!table.empty() && table[0].empty())
    table[0] = text;
  else
    table.push_back(text);
  return FindStringInTable(text, table);
}

void BuildStringTable(const Node* root, StringTable& table) {
  table.assign(1, "");
  // Known names are looked up by hash, so a tree of many names is not
  // quadratic; the entries and their order are those AddStringToTable gives.
  std::unordered_map<std::string, int> known;
  for (const Node* cur = root; cur; cur = reload_next_preorder(cur, root, true)) {
    if (cur->Name.empty() || known.count(cur->Name)) continue;
    if (table[0].empty())
      table[0] = cur->Name;
    else
      table.push_back(cur->Name);
    known[cur->Name] = static_cast<int>(table.size());
  }
}

const Node* reload_next_preorder(const Node* cur, const Node* top, bool descend) {
  if (!cur) return nullptr;
  if (descend && cur->FirstChild) return cur->FirstChild;
  while (cur && cur != top && !cur->Next) cur = cur->Parent;
  // From the last node under A the climb stops at A, whose Next is the answer. Reaching top ends
  // the walk before its Next is looked at, so top's own siblings stay outside.
  if (!cur || cur == top) return nullptr;
  return cur->Next;
}

Node* reload_next_preorder(Node* cur, const Node* top, bool descend) {
  return const_cast<Node*>(reload_next_preorder(static_cast<const Node*>(cur), top, descend));
}
