// Record sizes per data kind ("binsize.bin") and the one-time upgrade repairs
// already applied ("fixbits.bin"), both in the working folder.
#pragma once

#include <span>

#include "data/file_prims.h"

// The data kinds whose record size "binsize.bin" records (word k = kind k).
enum BinsizeKind {
  BINSIZE_ATTACK = 0,    // "attack.bin"
  BINSIZE_STF = 1,       // ".stf" shop stock
  BINSIZE_SONGDATA = 2,  // "songdata.bin"
  BINSIZE_SFXDATA = 3,   // "sfxdata.bin"
  BINSIZE_MAP = 4,       // ".map" map properties
  BINSIZE_MENUS = 5,     // "menus.bin"
  BINSIZE_MENUITEM = 6,  // "menuitem.bin"
  BINSIZE_UICOLORS = 7,  // "uicolors.bin"
  BINSIZE_SAY = 8,       // ".say" text boxes
};
constexpr int BINSIZE_KINDS = 9;

// The record size in bytes this player writes for kind k; 0 for other kinds.
int curbinsize(int k);
// The size assumed when the package does not record kind k (older packages).
int binsize_default(int k);
// The package's record size of kind k; the default when "binsize.bin" is
// missing, too short, or records 0 or a negative size. Never negative.
int getbinsize(int k);
// While on, the file's sizes are read once per file and kept, and the writes
// below keep them up to date: for a step that changes the file only through
// them (the package upgrade). Turning it on or off forgets them.
void binsize_keep(bool on);
// Records every kind's getbinsize in the file, in one write: what
// setbinsize(k, getbinsize(k)) for each kind in turn does.
void binsize_record_all();
// Words of a buffer that holds a record of kind k at either size:
// max(curbinsize, getbinsize) / 2, halves rounded to even.
int binsize_words(int k);
// Records the low 16 bits of size for kind k (the file is created or extended).
// A negative k, or a file that cannot be written, changes nothing (logged).
void setbinsize(int k, int size);

// The fixes recorded as applied, bit n for fix n (0-15); 0 when the file is missing.
int fixbits_read();
// Records the fixes of the word's bits 0-15 (the file is created when missing).
void fixbits_write(int word);
// The same through a handle, which the first write opens and later ones reuse,
// for fixes recorded one after another.
void fixbits_write(int word, FileHandle& file);
// 1 when upgrade fix n is recorded as applied, else 0.
int getfixbit(int n);
// Records fix n as applied (v non-zero) or not. Only fixes 0-15 persist.
void setfixbit(int n, int v);

// Sets elements 0..last of the array to value; last = -1 means the whole
// array (below -1: nothing). A last past the array stops at its end.
void fill_int_array(std::span<int> array, int last, int value);
