// Inside the script assembler: the s-expressions its text form is read into.
#pragma once

#include <string>
#include <vector>

struct Sx {
  enum Kind { ATOM, STRING, LIST } kind = ATOM;
  std::string text;  // an atom's or a string's characters
  std::vector<Sx> items;
  int line = 0;
};

// Reads every top-level form; false with "line N: problem" in error.
bool sx_parse(const std::string& source, std::vector<Sx>& forms, std::string& error);
// An atom that is a whole number within lo..hi.
bool sx_integer(const Sx& x, long long lo, long long hi, int& value);
