// Tree documents: LoadDocument of any bytes, then the document written back
// and read again must give the same tree; the lookups and queries run over it.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "data/reload.h"
#include "fuzz/fuzz_support.h"

namespace {

bool same_tree(const Node* a, const Node* b) {
  for (; a && b; a = a->Next, b = b->Next) {
    if (a->Name != b->Name || a->Kind != b->Kind || a->ChildCount != b->ChildCount) return false;
    if (a->Kind == NODE_INT && a->IntValue != b->IntValue) return false;
    if (a->Kind == NODE_FLOAT && std::memcmp(&a->FloatValue, &b->FloatValue, sizeof(double)) != 0) return false;
    if (a->Kind == NODE_TEXT && a->TextValue != b->TextValue) return false;
    if (!same_tree(a->FirstChild, b->FirstChild)) return false;
  }
  return a == b;
}

}  // namespace

// The queries print to standard output; the fuzzer reports on standard error.
void fuzz_init() { std::freopen("/dev/null", "w", stdout); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string file = fuzz_working() + "/doc.reld";
  fuzz_write(file, data, size);
  Document* doc = LoadDocument(file);
  if (doc) {
    for (Node* n = doc->Root; n; n = reload_next_preorder(n, doc->Root, true)) {
      GetNodeString(n);
      GetNodeInteger(n);
      GetNodeFloat(n);
    }
    FindNodeByName(doc->Root, "x");
    FreeNodeSet(FindNodesByPath("children/x", doc->Root));
    std::string again = fuzz_working() + "/again.reld";
    if (!SerializeBinFile(again, doc)) std::abort();
    Document* back = LoadDocument(again);
    if (!back || !same_tree(doc->Root, back->Root)) std::abort();
    FreeDocument(back);
    FreeDocument(doc);
  }
  fuzz_end_input();
  return 0;
}
