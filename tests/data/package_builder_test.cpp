/*
 * Checks the test helper that builds lump archives, folders and record files against bytes written
 * by hand, since other tests can only be as right as the packages it makes.
 */
#include "tests/support/package_builder.h"
#include "tests/support/test_support.h"

namespace {

TEST(PackageBuilder, MatchesHandWrittenBytes) {
  PackageBuilder pkg;
  pkg.add("AB", {1, 2, 3}).add_text("c", std::string(0x12345, 'x'));
  std::vector<uint8_t> bytes = pkg.archive_bytes();
  // A lump is its name, a zero byte, a 4-byte size and the data. The size has its high word first,
  // each word low byte first, so 0x12345 is 01 00 45 23.
  std::vector<uint8_t> head = {'A', 'B', 0, 0x00, 0x00, 0x03, 0x00, 1, 2, 3, 'c', 0, 0x01, 0x00, 0x45, 0x23};
  ASSERT_EQ(bytes.size(), head.size() + 0x12345);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + head.size()), head);

  std::vector<uint8_t> gen = gen_lump_bytes({-2, 0x1234});
  ASSERT_EQ(gen.size(), 1007u);
  std::vector<uint8_t> gen_head = {0xFD, 0x99, 0x99, 0x00, 0x00, 0xE8, 0x03, 0xFE, 0xFF, 0x34, 0x12, 0, 0};
  EXPECT_EQ(std::vector<uint8_t>(gen.begin(), gen.begin() + gen_head.size()), gen_head);

  // Rows are fitted to 2 words: the 7 is dropped and the short row is padded with zero.
  EXPECT_EQ(record_file_bytes({{1, -1, 7}, {0x0102}}, 2), (std::vector<uint8_t>{1, 0, 0xFF, 0xFF, 2, 1, 0, 0}));
}

TEST(PackageBuilder, WritesAFolderOfLumps) {
  TempDir dir;
  PackageBuilder pkg;
  pkg.add_text("game.gen", "g").add_text("archinym.lmp", "game\n");
  pkg.write_rpgdir(dir.file("game.rpgdir"));
  EXPECT_EQ(read_text_file(dir.file("game.rpgdir/game.gen")), "g");
  EXPECT_EQ(read_text_file(dir.file("game.rpgdir/archinym.lmp")), "game\n");

  PackageBuilder mixed;
  mixed.add_text("Game.Gen", "g").add_text("ARCHINYM.LMP", "GAME\n");
  // The case option changes file names only; the text "GAME\n" stays as it is in the lower-case
  // folder.
  mixed.write_rpgdir(dir.file("UPPER"), LumpNameCase::upper);
  mixed.write_rpgdir(dir.file("lower"), LumpNameCase::lower);
  EXPECT_EQ(read_text_file(dir.file("UPPER/GAME.GEN")), "g");
  EXPECT_EQ(read_text_file(dir.file("lower/game.gen")), "g");
  EXPECT_EQ(read_text_file(dir.file("lower/archinym.lmp")), "GAME\n");
}

TEST(PackageBuilder, ReadsTheLumpsOfAnArchive) {
  PackageBuilder pkg;
  pkg.add("AB", {1, 2, 3}).add_text("c", std::string(0x12345, 'x')).add("EMPTY", {});
  PackageBuilder back = PackageBuilder::from_archive(pkg.archive_bytes());
  EXPECT_EQ(back.lumps(), pkg.lumps());
  // A lump cut short ends the reading; the whole ones before it stay.
  std::vector<uint8_t> cut = pkg.archive_bytes();
  // This leaves 30 bytes: 10 for "AB", 6 for the header of "c" and 14 of its data.
  cut.resize(cut.size() - 6 - 0x12345 + 10);
  EXPECT_EQ(PackageBuilder::from_archive(cut).lumps().size(), 1u);
}

}  // namespace
