/*
 * Exercises the file lists against a real list control: column setup, reading a local folder,
 * filling remote rows, size texts and sort order. The fixture gives every test a fresh frame,
 * list, image list and entry vector. Listing tests fill entries_ through RelistLocalFolder or
 * FileListFiller and then read the control's cells back, since rows and entries have to agree by
 * position.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/log.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ftwindow/filelistfiller.h"
#include "testing/gui/guitest.h"
#include "testing/gui/wxtestapp.h"

namespace ql::xfer {
namespace {

namespace fs = std::filesystem;

// One report-mode list in a frame, with the lists' image list and columns.
class FileListTest : public ql::testing::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    frame_ = new wxFrame(nullptr, wxID_ANY, "file list");
    list_ = new wxListCtrl(frame_, wxID_ANY, wxDefaultPosition, wxSize(440, 300), wxLC_REPORT);
    // The 4 is the image list's initial capacity, not its count, which starts at 0 and grows as
    // AddFileListImages adds to it.
    images_ = std::make_unique<wxImageList>(16, 16, true, 4);
    indexes_ = AddFileListImages(*images_);
    SetupListColumns(*list_, *images_, {});
    frame_->Show();
    ql::testing::RunPending();
  }
  // The screen is kept before the frame goes. Destroy only schedules a top-level window for
  // deletion, so pending events are run to finish it while images_ still exists.
  void TearDown() override {
    KeepScreenOfFailure();
    frame_->Destroy();
    ql::testing::RunPending();
    GuiTest::TearDown();
  }

  std::string Folder(const std::string& name) const {
    const std::string path = Home().Path(name);
    fs::create_directories(path);
    return path;
  }
  // The stream is a temporary, so the file is closed and its size final when the call returns.
  static void WriteBytes(const std::string& path, std::size_t count) {
    std::ofstream(path, std::ios::binary) << std::string(count, 'x');
  }
  std::string Cell(long row, int column) const { return list_->GetItemText(row, column).ToStdString(); }
  // GetItem fills in the fields named by the mask, so the image has to be asked for.
  int Image(long row) const {
    wxListItem item;
    item.SetId(row);
    item.SetMask(wxLIST_MASK_IMAGE);
    list_->GetItem(item);
    return item.GetImage();
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (long row = 0; row < list_->GetItemCount(); ++row) names.push_back(Cell(row, 1));
    return names;
  }
  // Row i must show entry i, the order every command of the window relies on.
  void ExpectRowsShowEntries() const {
    ASSERT_EQ(static_cast<std::size_t>(list_->GetItemCount()), entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      EXPECT_EQ(list_->GetItemText(static_cast<long>(i), 1), ToWxText(entries_[i].name)) << i;
      EXPECT_EQ(Image(static_cast<long>(i)), RowImage(indexes_, entries_[i])) << i;
    }
  }

  wxFrame* frame_ = nullptr;
  wxListCtrl* list_ = nullptr;
  // Owned by the fixture: the list refers to this same object, as the first test checks, so it
  // must outlive the list.
  std::unique_ptr<wxImageList> images_;
  FileListImages indexes_;
  std::vector<FileListEntry> entries_;
};

TEST_F(FileListTest, ColumnsAndImagesAreSetUp) {
  ASSERT_EQ(list_->GetColumnCount(), 5);
  const char* headers[] = {"", "Name", "Size", "Date", "Perms."};
  const int widths[] = {20, 160, 60, 100, 80};
  for (int column = 0; column < 5; ++column) {
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT);
    list_->GetColumn(column, item);
    EXPECT_EQ(item.GetText(), headers[column]) << column;
    EXPECT_EQ(list_->GetColumnWidth(column), widths[column]) << column;
  }
  EXPECT_EQ(list_->GetImageList(wxIMAGE_LIST_SMALL), images_.get());
  EXPECT_EQ(images_->GetImageCount(), 4);
  EXPECT_EQ((std::vector<int>{indexes_.dot, indexes_.folder, indexes_.up, indexes_.file}),
            (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(FileListTest, LocalFolderSortsFoldersFirstIgnoringCaseAndHidesHiddenEntries) {
  const std::string folder = Folder("local");
  for (const char* name : {"b.txt", "A.txt", "a.txt", ".hidden"}) WriteBytes(folder + "/" + name, 3);
  fs::create_directories(folder + "/Sub");
  fs::create_directories(folder + "/.secret");
  fs::create_directories(folder + "/Sub/deeper");

  ASSERT_TRUE(RelistLocalFolder(folder, indexes_, *list_, entries_));

  const std::vector<std::string> names = Names();
  // Four files and two folders less .hidden and .secret leave four, and the parent row makes five.
  // Sub/deeper is absent because the listing does not descend.
  ASSERT_EQ(names.size(), 5u);
  EXPECT_EQ(names[0], "..");
  EXPECT_EQ(names[1], "Sub");
  // Both names fold to the same key, so either order is right.
  EXPECT_TRUE((names[2] == "a.txt" && names[3] == "A.txt") || (names[2] == "A.txt" && names[3] == "a.txt"));
  EXPECT_EQ(names[4], "b.txt");
  ExpectRowsShowEntries();
  EXPECT_EQ(Image(0), indexes_.up);
  EXPECT_EQ(Image(1), indexes_.folder);
  EXPECT_EQ(Image(4), indexes_.file);
  EXPECT_EQ(Cell(0, 4), "dr-xr-xr-x");
  EXPECT_EQ(Cell(1, 2), "");
  EXPECT_EQ(Cell(1, 3), "");
  EXPECT_EQ(Cell(1, 4), "drwxrwxrwx");
  EXPECT_EQ(Cell(4, 4), "-rw-rw-rw-");
  EXPECT_EQ(Cell(4, 2), "3 B");
  // "YYYY-MM-DD HH:MM:SS"
  const std::string date = Cell(4, 3);
  // Ten characters of date, a space and eight of time make 19.
  ASSERT_EQ(date.size(), 19u) << date;
  EXPECT_EQ(date[4], '-');
  EXPECT_EQ(date[10], ' ');
  EXPECT_EQ(date[13], ':');
}

TEST_F(FileListTest, EmptyFolderListsOnlyTheParent) {
  ASSERT_TRUE(RelistLocalFolder(Folder("empty"), indexes_, *list_, entries_));
  ASSERT_EQ(list_->GetItemCount(), 1);
  EXPECT_EQ(Cell(0, 1), "..");
  EXPECT_EQ(Image(0), indexes_.up);
  EXPECT_EQ(Cell(0, 0), "");
  EXPECT_EQ(Cell(0, 2), "");
  EXPECT_EQ(Cell(0, 3), "");
  EXPECT_EQ(Cell(0, 4), "dr-xr-xr-x");
}

TEST_F(FileListTest, SizesOfLocalFiles) {
  const std::string folder = Folder("sizes");
  struct Case {
    const char* name;
    std::size_t bytes;
    const char* shown;
  };
  // Units change at multiples of 1024: 1023 stays in bytes, 1536 / 1024 = 1.5 and 3670016 /
  // 1048576 = 3.5. An empty file shows the same text as an unknown size.
  const Case cases[] = {
      {"f0", 0, "Not available"}, {"f1", 1, "1 B"},          {"f1023", 1023, "1023 B"},
      {"f1024", 1024, "1.0 KB"},  {"f1536", 1536, "1.5 KB"}, {"f3m", 3 * 1024 * 1024 + 512 * 1024, "3.5 MB"},
  };
  for (const Case& c : cases) WriteBytes(folder + "/" + c.name, c.bytes);
  ASSERT_TRUE(RelistLocalFolder(folder, indexes_, *list_, entries_));
  for (const Case& c : cases) {
    bool found = false;
    for (long r = 0; r < list_->GetItemCount(); ++r)
      if (Cell(r, 1) == c.name) {
        EXPECT_EQ(Cell(r, 2), c.shown) << c.name;
        found = true;
      }
    EXPECT_TRUE(found) << c.name;
  }
  // The wxULongLong operand keeps the product, 5368709120, from overflowing 32 bits.
  EXPECT_EQ(LocalSizeText(wxULongLong(5) * 1024 * 1024 * 1024), "5.0 GB");
  EXPECT_EQ(LocalSizeText(wxInvalidSize), "Not available");
}

// The rows are added out of order to show that Fill sorts. _under comes before readme because
// names are folded to lower case, where '_' (0x5F) precedes 'r' (0x72); in upper case it would
// follow 'R' (0x52).
TEST_F(FileListTest, RemoteRowsShowDotAndParentFirstWithTheirImages) {
  FileListFiller filler(indexes_, *list_, entries_, false);
  filler.AddEntry(FileListEntry::kFile, u"readme", u"12", u"Jan 1", u"-rw-r--r--");
  filler.AddEntry(FileListEntry::kFolder, u"pub", u"", u"", u"drwxr-xr-x");
  filler.AddEntry(FileListEntry::kFolder, u"..", u"", u"", u"drwxr-xr-x");
  filler.AddEntry(FileListEntry::kFolder, u"0day", u"", u"", u"drwxr-xr-x");
  filler.AddEntry(FileListEntry::kFolder, u".", u"", u"", u"drwxr-xr-x");
  filler.AddEntry(FileListEntry::kFile, u"_under", u"1", u"", u"");
  filler.Fill();

  EXPECT_EQ(Names(), (std::vector<std::string>{".", "..", "0day", "pub", "_under", "readme"}));
  ExpectRowsShowEntries();
  EXPECT_EQ(Image(0), indexes_.dot);
  EXPECT_EQ(Image(1), indexes_.up);
  EXPECT_EQ(Image(3), indexes_.folder);
  EXPECT_EQ(Image(5), indexes_.file);
  EXPECT_EQ(Cell(5, 2), "12");
  EXPECT_EQ(Cell(5, 3), "Jan 1");
  EXPECT_EQ(Cell(5, 4), "-rw-r--r--");
}

TEST_F(FileListTest, FillerEmptiesEntriesAtOnceButTheControlKeepsItsRowsUntilFill) {
  {
    FileListFiller first(indexes_, *list_, entries_, false);
    first.AddEntry(FileListEntry::kFile, u"old", u"", u"", u"");
    first.Fill();
  }
  // Constructing the filler with true clears the entries and puts ".." in first, while the control
  // still shows "old". Between construction and Fill the rows and entries_ therefore disagree, and
  // a row number must not be used as an index.
  FileListFiller second(indexes_, *list_, entries_, true);
  EXPECT_EQ(entries_.size(), 1u);
  EXPECT_EQ(entries_[0].name, u"..");
  EXPECT_EQ(Names(), (std::vector<std::string>{"old"}));
  second.Fill();
  EXPECT_EQ(Names(), (std::vector<std::string>{".."}));

  // With false no parent row is added, so filling nothing leaves the list empty.
  FileListFiller none(indexes_, *list_, entries_, false);
  none.Fill();
  EXPECT_EQ(list_->GetItemCount(), 0);
}

TEST_F(FileListTest, AFolderThatDoesNotOpenLeavesTheListAsItWas) {
  const std::string folder = Folder("gone");
  WriteBytes(folder + "/kept.txt", 5);
  const std::string parent = Folder("parent");
  ASSERT_TRUE(RelistLocalFolder(folder, indexes_, *list_, entries_));
  const std::vector<std::string> before = Names();
  // The folder is removed after a successful listing, so the second call fails to open it and must
  // leave both rows and entries untouched.
  fs::remove_all(folder);

  // Silences the toolkit's error log about the missing folder until the end of the test.
  wxLogNull quiet;
  EXPECT_FALSE(RelistLocalFolder(folder, indexes_, *list_, entries_));
  EXPECT_EQ(Names(), before);
  ASSERT_EQ(entries_.size(), 2u);
  EXPECT_EQ(entries_[1].name, u"kept.txt");
  EXPECT_TRUE(RelistLocalFolder(parent, indexes_, *list_, entries_));
}

// Folding covers letters outside ASCII: Été and éa both begin with é once folded, so the second
// letters decide and a comes before t. Compared unfolded, É (0xC9) would put Été ahead of éa,
// which starts with 0xE9. Folders precede files whatever their names, so the folder Alpha and the
// file alpha stand apart.
TEST_F(FileListTest, SortKeyIsCaseFoldedWithFoldersFirst) {
  std::vector<FileListEntry> entries = {
      {FileListEntry::kFile, u"Zeta", u"", u"", u""},   {FileListEntry::kFolder, u"beta", u"", u"", u""},
      {FileListEntry::kFile, u"alpha", u"", u"", u""},  {FileListEntry::kFolder, u"Alpha", u"", u"", u""},
      {FileListEntry::kFolder, u"..", u"", u"", u""},   {FileListEntry::kFile, u"\u00c9t\u00e9", u"", u"", u""},
      {FileListEntry::kFile, u"\u00e9a", u"", u"", u""},
  };
  SortFileListEntries(entries);
  std::vector<std::u16string> names;
  for (const FileListEntry& entry : entries) names.push_back(entry.name);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"..", u"Alpha", u"beta", u"alpha", u"Zeta", u"\u00e9a",
                                                u"\u00c9t\u00e9"}));
}

}  // namespace
}  // namespace ql::xfer
