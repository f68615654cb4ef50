// Repairs of record sizes and record counts in the unpacked package: lumps
// whose records have grown are rewritten at the new size, and lumps that do
// not hold the number of records the general data claim are padded to whole
// records and their count corrected.
#pragma once

#include <string>

// The name itself when a file of that name is in the current folder, else the
// program's folder + "/" + name when that exists, else "".
std::string find_program_file(const std::string& name);
// Rewrites the file's records of kind k ("binsize.bin") at this program's size
// when the package stores them smaller, and records the size.
void resize_lump_records(const std::string& file, int kind);
// Pads the file (after header_bytes) to whole records of record_bytes and sets
// count to the number of its last record (count + count_offset + 1 records
// expected). A missing file or a record size below 1 changes nothing.
void fix_record_count(int& count, int record_bytes, const std::string& file, const std::string& label,
                      int header_bytes, int count_offset);
// fix_record_count for the ".pt" lump of sprite kind 0..8.
void fix_sprite_record_count(int kind);
// Every record-count check of the upgrade, in its order.
void fix_all_record_counts();
