// Our own script assembler: a small s-expression text form turned into
// compiled script files ("N.hsz"), the script names ("plotscr.lst") and the
// trigger table ("lookup1.bin"), byte by byte from the file formats.
//
// The text form (";" starts a comment):
//   (script ID NAME OPTION... BODY)  one compiled script; BODY is its root node.
//       :vars N     local slots (default: the highest local used + 1, at least :args)
//       :args N     how many locals are arguments (default 0)
//       :version N  format version (default 2); 0 or less writes 16-bit words, as does a
//                   header too short to hold it
//       :header N   header length in bytes (default 12); only the fields that fit are written
//       :ext hsx    the file's extension (default hsz)
//   (trigger NUMBER NAME)  record NUMBER - 16384 of "lookup1.bin": the script called NAME, 0 when none is
// Nodes:
//   42, -7           a number
//   "text"           a number: the literal's offset in the script's string table
//   g5, l0           read global 5, local slot 0; as the variable of set, inc, dec and for
//                    they are the number the variable is named by (5, and -1 for l0)
//   (do ...) (then ...) (else ...) (if COND THEN [ELSE]) (for VAR START END STEP BODY)
//   (while COND BODY) (break N) (continue N) (return V) (exit) (exitreturn V) (switch V CASE BLOCK ... [BLOCK])
//   (random A B) (power A B) (mod A B) (div A B) (mul A B) (sub A B) (add A B) (xor A B) (or A B) (and A B)
//   (eq A B) (ne A B) (lt A B) (gt A B) (le A B) (ge A B) (set VAR V) (inc VAR V) (dec VAR V) (not A)
//   (land A B) (lor A B) (lxor A B)
//   (flow ID ARG...) (math ID ARG...) (cmd ID ARG...) (call NAME-OR-ID ARG...)
//   (node KIND ID ARG...)   any node as written, for damaged scripts
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct AssembledFile {
  std::string name;  // "5.hsz", "plotscr.lst", "lookup1.bin"
  std::vector<uint8_t> bytes;
};

// Assembles the source; false, with the line and the problem in error, when it is not well formed.
bool assemble_scripts(const std::string& source, std::vector<AssembledFile>& files, std::string& error);
// Writes each file into the folder; false with the file in error when one cannot be written.
bool write_assembled_files(const std::vector<AssembledFile>& files, const std::string& folder, std::string& error);
