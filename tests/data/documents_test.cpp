/*
 * Tests the choice of the documents folder and the help texts read from it, with USERPROFILE
 * pointed at a fresh temporary folder so the result depends on what each test creates.
 */
#include "data/documents.h"

#include <cstdlib>

#include "platform/platform.h"
#include "tests/support/test_support.h"

class DocumentsTest : public TempDirTest {
 protected:
  void SetUp() override {
    saved_ = plat_getenv("USERPROFILE");
    setenv("USERPROFILE", dir.path().c_str(), 1);
  }
  void TearDown() override {
    // An empty saved value is restored by unsetting, so a variable that was set but empty ends up
    // unset.
    if (saved_.empty())
      unsetenv("USERPROFILE");
    else
      setenv("USERPROFILE", saved_.c_str(), 1);
  }
  std::string saved_;
};

TEST_F(DocumentsTest, FolderPrefersMyDocumentsThenDocuments) {
  find_documents_folder();
  EXPECT_EQ(documents_folder, dir.path()) << "no Documents folder: the home folder itself";
  ASSERT_EQ(plat_makedir(dir.file("Documents")), 0);
  find_documents_folder();
  EXPECT_EQ(documents_folder, dir.file("Documents"));
  // "Documents" still exists here, so this checks precedence between the two.
  ASSERT_EQ(plat_makedir(dir.file("My Documents")), 0);
  find_documents_folder();
  EXPECT_EQ(documents_folder, dir.file("My Documents"));
}

TEST_F(DocumentsTest, HelpTextsFromTheDocumentsFolder) {
  ASSERT_EQ(plat_makedir(dir.file("Documents")), 0);
  find_documents_folder();
  EXPECT_EQ(load_help_text("browse_rpg"), "No help found for \"browse_rpg\"");
  ASSERT_EQ(plat_makedir(dir.file("Documents/velhelp")), 0);
  write_text_file(dir.file("Documents/velhelp/browse_rpg.txt"), "a\r\nb");
  EXPECT_EQ(help_folder(), dir.file("Documents/velhelp"));
  // CR LF becomes LF, and the unterminated last line gains one.
  EXPECT_EQ(load_help_text("browse_rpg"), "a\nb\n");
}
