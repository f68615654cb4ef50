// Tree documents on the console: the XML-like dump and path queries.
#include <cstdio>
#include <new>

#include "data/debug_log.h"
#include "data/reload.h"

static void put_console(const std::string& text) { std::fputs(text.c_str(), stdout); }

static std::string address_text(const void* p) { return std::to_string(reinterpret_cast<uintptr_t>(p)); }

// Deeper levels than a file may hold are left out, so the recursion is bounded.
static void xml_node(const Node* node, int depth, std::string& out) {
  if (depth > RELOAD_MAX_DEPTH) return;
  std::string tabs(static_cast<size_t>(depth), '\t');
  bool value = node->Kind != NODE_NONE;
  bool children = node->FirstChild != nullptr;
  out += tabs;
  if (!value && !children) {
    out += "<" + node->Name + " />\n";
    return;
  }
  if (!node->Name.empty()) out += "<" + node->Name + ">";
  if (value && children) out += "\n";
  if (value) out += GetNodeString(node);
  if (children) {
    out += "\n";
    for (const Node* c = node->FirstChild; c; c = c->Next) xml_node(c, depth + 1, out);
    out += tabs;
  }
  if (!node->Name.empty()) out += "</" + node->Name + ">";
  out += "\n";
}

void SerializeXMLNode(const Node* node, int depth) {
  if (!node) return;
  std::string out;
  xml_node(node, depth, out);
  put_console(out);
}

void SerializeXML(const Document* doc) {
  if (doc) SerializeXMLNode(doc->Root, 0);
}

NodeQuery* CompileNodeQuery(const std::string& path) {
  size_t first = path.find_first_not_of(" \t");
  size_t last = path.find_last_not_of(" \t");
  std::string trimmed = first == std::string::npos ? "" : path.substr(first, last - first + 1);
  if (trimmed.empty()) return nullptr;
  NodeQuery* query = new (std::nothrow) NodeQuery;
  if (!query) {
    debug("CompileNodeQuery: out of memory");
    return nullptr;
  }
  size_t start = 0;
  while (true) {
    size_t slash = trimmed.find('/', start);
    query->Parts.push_back(trimmed.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    put_console(query->Parts.back() + "\n");
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return query;
}

// True when node ends a chain of parents named by the query's parts whose top
// still lies within top's subtree.
static bool ends_match(const NodeQuery& query, const Node* node, const Node* top) {
  const Node* cur = node;
  for (size_t k = query.Parts.size(); k-- > 0;) {
    if (cur->Name != query.Parts[k]) return false;
    if (k == 0) return true;
    if (cur == top) return false;
    cur = cur->Parent;
  }
  return false;
}

int MatchNodeQuery(const NodeQuery* query, Node* node, std::vector<Node*>& results) {
  if (!query || !node) {
    put_console("from: " + address_text(node) + " query: " + address_text(query) + "\n");
    return 0;
  }
  if (query->Parts.empty()) return 0;
  // Each node is tested once as the end of a match, so no match counts twice
  // and the work grows with the tree, not with the matches nested in it.
  int found = 0;
  for (Node* cur = node; cur; cur = reload_next_preorder(cur, node, true)) {
    if (ends_match(*query, cur, node)) {
      results.push_back(cur);
      ++found;
    }
  }
  return found;
}

NodeSet* RunNodeQuery(const NodeQuery* query, Node* node) {
  if (!query) return nullptr;
  std::vector<Node*> results;
  int found = MatchNodeQuery(query, node, results);
  put_console("found: " + std::to_string(found) + "\n");
  if (found == 0) return nullptr;
  NodeSet* set = new (std::nothrow) NodeSet;
  if (!set) {
    debug("RunNodeQuery: out of memory");
    return nullptr;
  }
  set->Doc = node->OwnerDoc;
  set->Nodes = std::move(results);
  return set;
}

NodeSet* FindNodesByPath(const std::string& path, Node* node) {
  NodeQuery* query = CompileNodeQuery(path);
  NodeSet* set = RunNodeQuery(query, node);
  FreeNodeQuery(query);
  return set;
}

void FreeNodeQuery(NodeQuery* query) { delete query; }
void FreeNodeSet(NodeSet* set) { delete set; }
