// Saving slice trees into tree documents and loading them back.
#include "slices/slice_save.h"

#include "data/debug_log.h"
#include "data/reload.h"
#include "slices/slice.h"

// A new last child of node with the name; none when node is null (logged).
static Node* add_prop(Node* node, const std::string& name) {
  if (!node) {
    debug("SaveProp null node ptr");
    return nullptr;
  }
  // The new node is created in the document that owns its parent.
  return AddChild(node, CreateNode(node->OwnerDoc, name));
}

void SaveProp(Node* node, const std::string& name, int64_t value) { SetContentInt(add_prop(node, name), value); }

void SaveProp(Node* node, const std::string& name, const std::string& text) {
  SetContentStr(add_prop(node, name), text);
}

int LoadProp(const Node* node, const std::string& name, int default_value) {
  if (!node) {
    debug("LoadProp null node ptr");
    return default_value;
  }
  const Node* prop = GetChildByName(node, name);
  // A property that is present wins even when it is 0; the default stands in only for a missing
  // one. The stored integer is narrowed to int.
  return prop ? static_cast<int>(GetNodeInteger(prop)) : default_value;
}

int LoadPropBool(const Node* node, const std::string& name, int default_value) {
  if (!node) {
    debug("LoadPropBool null node ptr");
    return default_value;
  }
  const Node* prop = GetChildByName(node, name);
  if (!prop) return default_value;
  // Any non-zero number becomes -1, the form in which slice flags such as Visible hold true.
  return GetNodeInteger(prop) != 0 ? -1 : 0;
}

std::string LoadPropStr(const Node* node, const std::string& name, const std::string& default_value) {
  if (!node) {
    debug("LoadPropStr null node ptr");
    return default_value;
  }
  const Node* prop = GetChildByName(node, name);
  return prop ? GetNodeString(prop) : default_value;
}

int SliceTypeByName(const std::string& name) {
  // The match is exact, including case, so "text" does not find "Text". A name outside the table
  // is logged and yields SL_ROOT, so callers cannot tell it from a real "Root" by the result.
  for (int code = SL_ROOT; code <= SL_GRID; ++code)
    if (SliceTypeNameByCode(code) == name) return code;
  debug("Unrecognized slice name \"" + name + "\"");
  return SL_ROOT;
}

void ReplaceSliceType(Slice* sl, Slice*& newsl) {
  if (!sl) {
    debug("ReplaceSliceType null ptr");
    return;
  }
  // Replacing a slice by itself would dispose the data it is about to keep, so that case leaves
  // early, as does a null replacement.
  if (!newsl || newsl == sl) return;
  // newsl is deleted at the end, so it must not be part of a tree.
  if (newsl->Parent) {
    debug("ReplaceSliceType: Only works with orphaned slices");
    return;
  }
  // The old data has to be released through the old Dispose, before both pointers are overwritten
  // below.
  if (sl->SliceData && sl->Dispose) sl->Dispose(sl);
  // Only the type, the methods and the data move over. sl keeps its place in the tree, its
  // children, position, size and lookup code, so pointers to it remain valid.
  sl->SliceType = newsl->SliceType;
  sl->Draw = newsl->Draw;
  sl->Dispose = newsl->Dispose;
  sl->Update = newsl->Update;
  sl->Save = newsl->Save;
  sl->Load = newsl->Load;
  sl->ChildRefresh = newsl->ChildRefresh;
  sl->ChildDraw = newsl->ChildDraw;
  sl->SliceData = newsl->SliceData;
  // Ownership has passed to sl. newsl still has the same Dispose, so without this line DeleteSlice
  // would let it release data that sl now uses.
  newsl->SliceData = nullptr;
  DeleteSlice(newsl, 0);
}

// Trees are walked recursively, so the depth is capped as drawing caps it; the
// cap is reported once per call from outside.
static void report_too_deep(const char* routine, bool& reported) {
  if (!reported)
    debug(std::string(routine) + ": slice tree deeper than " + std::to_string(SLICE_MAX_DEPTH) +
          "; the rest is left out");
  reported = true;
}

// The properties every slice has, in the order they are saved.
static const IntProp<Slice> common_props[] = {
    {"x", &Slice::X, 0, false, false},
    {"y", &Slice::Y, 0, false, false},
    {"w", &Slice::Width, 0, false, false},
    {"h", &Slice::Height, 0, false, false},
    {"vis", &Slice::Visible, 0, true, true},  // a node without it loads invisible
    {"clip", &Slice::Clip, 0, true, true},
    {"alignh", &Slice::AlignHoriz, 0, false, false},
    {"alignv", &Slice::AlignVert, 0, false, false},
    {"anchorh", &Slice::AnchorHoriz, 0, false, false},
    {"anchorv", &Slice::AnchorVert, 0, false, false},
    {"padt", &Slice::PaddingTop, 0, false, false},
    {"padl", &Slice::PaddingLeft, 0, false, false},
    {"padr", &Slice::PaddingRight, 0, false, false},
    {"padb", &Slice::PaddingBottom, 0, false, false},
    {"fill", &Slice::Fill, 0, true, true},
};

static void save_slice(Slice* sl, Node* node, int depth, bool& reported) {
  SaveProps(node, *sl, common_props);
  // The type is stored by name, not by number; load_slice turns it back through SliceTypeByName.
  SaveProp(node, "type", SliceTypeName(sl));
  if (sl->Save) sl->Save(sl, node);
  if (!sl->FirstChild) return;
  // The top slice has depth 0, so a slice at depth 256 is still saved with its own properties and
  // only its children are left out.
  if (depth >= SLICE_MAX_DEPTH) {
    report_too_deep("SliceSaveToNode", reported);
    return;
  }
  Node* children = AddChild(node, CreateNode(node->OwnerDoc, "children"));
  if (!children) return;
  for (Slice* c = sl->FirstChild; c; c = c->NextSibling) {
    // Child nodes have no name; their order under "children" is the sibling order, and loading
    // restores it from that.
    Node* child = AddChild(children, CreateNode(node->OwnerDoc, ""));
    if (!child) return;
    save_slice(c, child, depth + 1, reported);
  }
}

// Whether both are given; else "<routine> null slice ptr" (or "null node ptr") is logged.
static bool both_given(const Slice* sl, const Node* node, const char* routine) {
  if (sl && node) return true;
  debug(std::string(routine) + (sl ? " null node ptr" : " null slice ptr"));
  return false;
}

void SliceSaveToNode(Slice* sl, Node* node) {
  if (!both_given(sl, node, "SliceSaveToNode")) return;
  // Only a warning: saving goes on and appends to what the node already has.
  if (node->ChildCount > 0)
    debug("SliceSaveToNode non-empty node has " + std::to_string(node->ChildCount) + " children");
  bool reported = false;
  save_slice(sl, node, 0, reported);
}

// What one load has logged already: a tree may hold millions of slices.
struct LoadReports {
  bool too_deep = false, bad_type = false;
};

static void load_slice(Slice* sl, Node* node, int depth, LoadReports& reports) {
  // The common properties can be read before the type is known, because ReplaceSliceType leaves
  // those fields alone.
  LoadProps(node, *sl, common_props);
  std::string type = LoadPropStr(node, "type", "");
  if (!type.empty()) {
    // The replacement is made without a parent, since ReplaceSliceType refuses one that has a
    // parent. If none could be created, sl keeps its present type and methods.
    Slice* fresh = NewSliceByType(SliceTypeByName(type), nullptr, 0);
    ReplaceSliceType(sl, fresh);
    // Load must come after the replacement, because the method and the data record it fills belong
    // to the new type.
    if (sl->Load) sl->Load(sl, node);
  } else if (!reports.bad_type) {
    // A slice without a type name keeps the type it has and its Load is not called, but its
    // children are still read.
    debug("Bad type while loading slice from node");
    reports.bad_type = true;
  }
  Node* children = GetChildByName(node, "children");
  if (!children || !children->FirstChild) return;
  if (depth >= SLICE_MAX_DEPTH) {
    report_too_deep("SliceLoadFromNode", reports.too_deep);
    return;
  }
  // Looked up once and then carried along, so that each append takes constant time however many
  // children there are. It also puts loaded children after existing ones.
  Slice* last = LastChildSlice(sl);
  for (Node* c = children->FirstChild; c; c = c->Next) {
    Slice* child = NewSlice(nullptr);
    if (!child) return;
    // The child is linked before its own subtree is read, so if loading stops early, what was made
    // so far is reachable from sl and is deleted with it.
    AppendChildSlice(child, sl, last);
    last = child;
    load_slice(child, c, depth + 1, reports);
  }
}

void SliceLoadFromNode(Slice* sl, Node* node) {
  if (!both_given(sl, node, "SliceLoadFromNode")) return;
  if (sl->NumChildren > 0)
    debug("SliceLoadFromNode slice already has " + std::to_string(sl->NumChildren) + " children");
  LoadReports reports;
  load_slice(sl, node, 0, reports);
}

void SliceSaveToFile(Slice* sl, const std::string& filename) {
  Document* doc = CreateDocument();
  if (!doc) {
    debug("Reload.CreateDocument failed in SliceSaveToFile");
    return;
  }
  // SliceSaveToNode fills an existing node, so the new document needs a root first.
  SetRootNode(doc, CreateNode(doc, ""));
  SliceSaveToNode(sl, doc->Root);
  SerializeBinFile(filename, doc);
  FreeDocument(doc);
}

void SliceLoadFromFile(Slice* sl, const std::string& filename) {
  Document* doc = LoadDocument(filename);
  if (!doc || !doc->Root) {
    debug("Reload.LoadDocument failed in SliceLoadFromFile");
    FreeDocument(doc);
    return;
  }
  SliceLoadFromNode(sl, doc->Root);
  // The document goes as soon as loading ends, so a type's Load method must copy what it needs and
  // keep no pointer to a node.
  FreeDocument(doc);
}
