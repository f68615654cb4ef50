// Saving slice trees into tree documents and loading them back: every slice
// is a node whose named children hold its properties ("x", "y", ... "type",
// the type's own, then "children" with one unnamed node per child slice).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct Slice;
struct Node;

// Adds a last child of node with the name and value; a null node is logged.
void SaveProp(Node* node, const std::string& name, int64_t value);
void SaveProp(Node* node, const std::string& name, const std::string& text);
// The value of node's first direct child of that name (an integer taken as 32
// bits; a boolean -1 for non-zero, 0 for zero; a text), else the default; a null node is logged.
int LoadProp(const Node* node, const std::string& name, int default_value);
int LoadPropBool(const Node* node, const std::string& name, int default_value);
std::string LoadPropStr(const Node* node, const std::string& name, const std::string& default_value);

// Appends sl's properties and its subtree to node; nothing (logged) for a null
// slice or node. Slices deeper than SLICE_MAX_DEPTH are left out (logged).
void SliceSaveToNode(Slice* sl, Node* node);
// Gives sl the properties and type of node and appends slices for its
// "children"; nothing (logged) for a null slice or node. Deeper than SLICE_MAX_DEPTH is left out (logged).
void SliceLoadFromNode(Slice* sl, Node* node);
// The same through a tree-document file; a failure is logged and changes nothing.
void SliceSaveToFile(Slice* sl, const std::string& filename);
void SliceLoadFromFile(Slice* sl, const std::string& filename);

// The type code of an exact type name; 0 (Root, logged) for any other name.
int SliceTypeByName(const std::string& name);
// Gives sl the type, methods and data of the orphan newsl, then deletes newsl
// (the reference becomes null); a newsl with a parent is logged and changes nothing.
void ReplaceSliceType(Slice* sl, Slice*& newsl);

// One integer property of a record, for saving and loading a table of them:
// the node's name, the field, the value loading takes when the node is
// missing, and whether the value is kept as a boolean (-1/0) when saved and when loaded.
template <typename Record>
struct IntProp {
  const char* name;
  int32_t Record::*field;
  int default_value;
  bool save_bool;
  bool load_bool;
};
// Saves the fields in the table's order.
template <typename Record, size_t N>
void SaveProps(Node* node, const Record& r, const IntProp<Record> (&props)[N]) {
  for (const IntProp<Record>& p : props) {
    int32_t v = r.*p.field;
    SaveProp(node, p.name, p.save_bool ? (v ? -1 : 0) : v);
  }
}
template <typename Record, size_t N>
void LoadProps(const Node* node, Record& r, const IntProp<Record> (&props)[N]) {
  for (const IntProp<Record>& p : props)
    r.*p.field = p.load_bool ? LoadPropBool(node, p.name, p.default_value) : LoadProp(node, p.name, p.default_value);
}

// The Save and Load methods of the types: their own properties; a null slice
// or node is logged. Menu and MenuItem slices keep nothing (logged).
void SaveRectangleSlice(Slice* sl, Node* node);
void LoadRectangleSlice(Slice* sl, Node* node);
void SaveTextSlice(Slice* sl, Node* node);
void LoadTextSlice(Slice* sl, Node* node);
void SaveSpriteSlice(Slice* sl, Node* node);
void LoadSpriteSlice(Slice* sl, Node* node);
void SaveMapSlice(Slice* sl, Node* node);
void LoadMapSlice(Slice* sl, Node* node);
void SaveGridSlice(Slice* sl, Node* node);
void LoadGridSlice(Slice* sl, Node* node);
void SaveMenuSlice(Slice* sl, Node* node);
void LoadMenuSlice(Slice* sl, Node* node);
void SaveMenuItemSlice(Slice* sl, Node* node);
void LoadMenuItemSlice(Slice* sl, Node* node);
