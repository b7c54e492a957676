// The clipboard on the test's X server: what this process puts there is
// read by another program (xclip) in every format, and what another
// program offers is read here; and the rules of opening, emptying and
// putting. Pictures go both ways as image/png.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/mstream.h>

#include <sys/wait.h>

#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "hostwindowtesting.h"
#include "platform/errors.h"
#include "platform/globalmemory.h"
#include "platform/guiwindows.h"
#include "platform/markedtext.h"
#include "testing/childprocess.h"
#include "testing/inetdspawner.h"
#include "testing/gui/wxtestapp.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

using ql::testing::ChildProcess;
using ql::testing::RunUntil;

// A movable, zeroed block holding a copy of the bytes. The caller owns it until SetClipboardData
// accepts it; from then on it is the clipboard's to free.
HGLOBAL Block(const void* bytes, size_t size) {
  HGLOBAL block = GlobalAlloc(GHND, size);
  std::memcpy(GlobalLock(block), bytes, size);
  GlobalUnlock(block);
  return block;
}

// Copies the whole block by its size, null characters included, so a comparison also checks the
// terminator and the length.
std::string Bytes(HANDLE block) {
  const auto* bytes = static_cast<const char*>(GlobalLock(block));
  std::string copy(bytes, GlobalSize(block));
  GlobalUnlock(block);
  return copy;
}

// What `xclip -o` prints for the target of the selection (the clipboard,
// or what is marked: "primary"), while this process serves it; nothing
// when it does not end in time.
std::optional<std::string> XclipReads(const std::string& target, const std::string& selection = "clipboard") {
  ChildProcess xclip(ql::testing::FindProgram("xclip"), {"-o", "-selection", selection, "-t", target});
  std::optional<int> status;
  // WaitForExit(0) asks without waiting, and RunUntil asks again. A blocking wait would never end:
  // xclip waits for this process to hand over the selection, which needs its event loop to run.
  if (!RunUntil([&] { return (status = xclip.WaitForExit(0)).has_value(); })) return std::nullopt;
  // A failed xclip, for instance when the target is not offered, gives nullopt, which stays
  // distinct from an empty text.
  if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) return std::nullopt;
  return xclip.Unread();
}

class ClipboardTest : public HostWindowTest {};

TEST_F(ClipboardTest, WhatIsPutIsWhatOtherProgramsReadInEveryFormat) {
  const UINT sheet = RegisterClipboardFormatW(u"Biff4");
  const std::u16string text = u"K\u00e4se \u2713\r\nzwei";
  // The length is given because the data holds null bytes: taken as a C string it would end after
  // three of the six.
  const std::string worksheet("\x09\x04\x06\x00\x00\x00", 6);
  ASSERT_TRUE(OpenClipboard(Handle()));
  ASSERT_TRUE(EmptyClipboard());
  // Put next to the Unicode text to show that it is not used: both xclip and the later read of
  // CF_TEXT get the Unicode text's words.
  ASSERT_NE(SetClipboardData(CF_TEXT, Block("ignored\0", 8)), nullptr);
  // Two bytes a unit and one unit more for the terminator: 12 units make a block of 26 bytes.
  ASSERT_NE(SetClipboardData(CF_UNICODETEXT, Block(text.c_str(), (text.size() + 1) * 2)), nullptr);
  ASSERT_NE(SetClipboardData(sheet, Block(worksheet.data(), worksheet.size())), nullptr);
  ASSERT_TRUE(CloseClipboard());

  // Other programs get their own line ends: a paste into a terminal there
  // types one Return a line.
  EXPECT_EQ(XclipReads("UTF8_STRING"), "K\xc3\xa4se \xe2\x9c\x93\nzwei") << "the Unicode text, with LF line ends";
  EXPECT_EQ(XclipReads("Biff4"), worksheet);

  ASSERT_TRUE(IsClipboardFormatAvailable(sheet));
  ASSERT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  ASSERT_TRUE(OpenClipboard(Handle()));
  HANDLE narrow = GetClipboardData(CF_TEXT);
  ASSERT_NE(narrow, nullptr);
  // Made from the Unicode text, not from the "ignored" block. The 12 characters become one byte
  // each, with ? for the check mark, and the terminator makes 13.
  EXPECT_EQ(Bytes(narrow), std::string("K\xe4se ?\r\nzwei\0", 13)) << "Latin-1, ? where there is none";
  HANDLE wide = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(std::u16string(static_cast<const char16_t*>(GlobalLock(wide))), text);
  GlobalUnlock(wide);
  HANDLE read = GetClipboardData(sheet);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(Bytes(read), worksheet);
  // Registering the name gives a valid format number that nothing was put under, so the error is
  // "not found" and not a bad parameter.
  EXPECT_EQ(GetClipboardData(RegisterClipboardFormatW(u"NoSuchFormat")), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_FOUND));
  ASSERT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, TextAnotherProgramOffersIsReadHere) {
  const std::string offered = "line one\r\nline \xc3\xa4";
  // exec turns the shell into xclip, so the child held here is the program that owns the
  // selection. With -quiet xclip stays in the foreground and goes on serving it.
  ChildProcess xclip(ql::testing::FindProgram("sh"),
                     {"-c", "printf 'line one\\r\\nline \\303\\244' | exec xclip -quiet -i -selection clipboard"});
  std::u16string text;
  // xclip takes the selection over at some moment after its start, so the clipboard is opened,
  // read and closed again until the text is there.
  ASSERT_TRUE(RunUntil([&] {
    if (!OpenClipboard(Handle())) return false;
    HANDLE block = GetClipboardData(CF_UNICODETEXT);
    // Copied at once, since the block made for GetClipboardData is freed when the clipboard
    // closes.
    text = block ? std::u16string(static_cast<const char16_t*>(GlobalLock(block))) : std::u16string();
    if (block) GlobalUnlock(block);
    CloseClipboard();
    return text == ql::Utf8ToUtf16(offered);
  })) << ql::Utf16ToUtf8(text);
}

// Programs here end lines with LF; the clipboard's text, as its readers
// (the paste among them) expect, ends them with CR LF, in both forms.
TEST_F(ClipboardTest, LinesAnotherProgramEndsWithLineFeedsReadWithCrLf) {
  // Mixes both line ends on purpose: "two" already ends with CR LF and must not come out with a
  // second CR.
  ChildProcess xclip(ql::testing::FindProgram("sh"),
                     {"-c", "printf 'one\\ntwo\\r\\nthree\\n' | exec xclip -quiet -i -selection clipboard -t UTF8_STRING"});
  std::u16string text;
  std::string narrow;
  ASSERT_TRUE(RunUntil([&] {
    if (!OpenClipboard(Handle())) return false;
    HANDLE wide = GetClipboardData(CF_UNICODETEXT);
    text = wide ? std::u16string(static_cast<const char16_t*>(GlobalLock(wide))) : std::u16string();
    if (wide) GlobalUnlock(wide);
    // Read within the same opening as the wide text, so both forms come from the same round.
    HANDLE bytes = GetClipboardData(CF_TEXT);
    narrow = bytes ? std::string(static_cast<const char*>(GlobalLock(bytes))) : std::string();
    if (bytes) GlobalUnlock(bytes);
    CloseClipboard();
    return !text.empty();
  }));
  EXPECT_EQ(text, u"one\r\ntwo\r\nthree\r\n");
  EXPECT_EQ(narrow, "one\r\ntwo\r\nthree\r\n");
}

// The text other programs get ends its lines with LF alone, in the
// clipboard and as the marked text; this process reads its own copy back
// as it put it.
TEST_F(ClipboardTest, OtherProgramsGetTheirOwnLineEnds) {
  // A plain line end, empty lines with line ends at the close of the text, and a CR without an LF,
  // which is no line end here and goes out unchanged.
  const struct {
    std::u16string text;
    std::string offered;
  } cases[] = {
      {u"one\r\ntwo", "one\ntwo"},
      {u"one\r\n\r\ntwo\r\n\r\n", "one\n\ntwo\n\n"},
      {u"a lone\rCR", "a lone\rCR"},
  };
  for (const auto& c : cases) {
    const std::string name = ql::Utf16ToUtf8(c.text);
    ASSERT_TRUE(OpenClipboard(Handle()));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_NE(SetClipboardData(CF_UNICODETEXT, Block(c.text.c_str(), (c.text.size() + 1) * 2)), nullptr);
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(XclipReads("UTF8_STRING"), c.offered) << name;
    ASSERT_TRUE(OpenClipboard(Handle()));
    HANDLE block = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(block, nullptr) << name;
    // This process gets the CR LF it put, although xclip was given LF for the same text.
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(GlobalLock(block))), c.text) << name << " read back";
    GlobalUnlock(block);
    ASSERT_TRUE(CloseClipboard());
    // Offered after CloseClipboard, because marked text is refused while the clipboard is open, as
    // the end of this test shows.
    ASSERT_TRUE(OfferMarkedText(c.text)) << name;
    EXPECT_EQ(XclipReads("UTF8_STRING", "primary"), c.offered) << name;
  }
  EXPECT_EQ(XclipReads("UTF8_STRING"), "a lone\rCR") << "the marked text leaves the clipboard as it was";
  ASSERT_TRUE(OpenClipboard(Handle()));
  EXPECT_FALSE(OfferMarkedText(u"while open")) << "not while the clipboard is open";
  ASSERT_TRUE(CloseClipboard());
}

// The middle button's paste reads what another program has marked, and
// only while it runs; the clipboard keeps its own text.
TEST_F(ClipboardTest, APasteOfTheMarkedTextReadsWhatAnotherProgramMarked) {
  // Two owners with different texts, one for each selection, so a read from the wrong one cannot
  // pass unnoticed.
  ChildProcess clipboard(ql::testing::FindProgram("sh"),
                         {"-c", "printf 'on the clipboard' | exec xclip -quiet -i -selection clipboard"});
  ChildProcess marked(ql::testing::FindProgram("sh"),
                      {"-c", "printf 'marked\\nthere' | exec xclip -quiet -i -selection primary"});
  // Tells a clipboard that would not open from one without text, so a failed wait prints which of
  // the two it was.
  const auto read = [&] {
    if (!OpenClipboard(Handle())) return std::u16string(u"(busy)");
    HANDLE block = GetClipboardData(CF_UNICODETEXT);
    std::u16string text = block ? std::u16string(static_cast<const char16_t*>(GlobalLock(block))) : u"(none)";
    if (block) GlobalUnlock(block);
    CloseClipboard();
    return text;
  };
  ASSERT_TRUE(RunUntil([&] { return read() == u"on the clipboard"; })) << ql::Utf16ToUtf8(read());
  {
    // While this object lives, reads of text come from the marked text; the end of the block turns
    // them back to the clipboard.
    const MarkedTextPaste paste;
    ASSERT_TRUE(RunUntil([&] { return read() == u"marked\r\nthere"; })) << ql::Utf16ToUtf8(read());
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  }
  // Read once without waiting: the first loop has already seen the other program's text arrive.
  EXPECT_EQ(read(), u"on the clipboard");
}

TEST_F(ClipboardTest, TheRulesOfOpeningEmptyingAndPutting) {
  const std::string bytes = "x";
  EXPECT_FALSE(CloseClipboard());
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN));
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN));

  ASSERT_TRUE(OpenClipboard(Handle()));
  EXPECT_FALSE(OpenClipboard(nullptr)) << "one opener at a time";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  // Starts as true, so the check below passes only if the thread ran and its call was refused.
  bool openedOffThread = true;
  std::thread([&] { openedOffThread = OpenClipboard(nullptr) != FALSE; }).join();
  EXPECT_FALSE(openedOffThread);

  // The same block goes through the refused calls below. A refused put leaves it with the caller,
  // so it can still be put successfully later.
  HGLOBAL block = Block(bytes.data(), bytes.size());
  EXPECT_EQ(SetClipboardData(CF_TEXT, block), nullptr) << "not emptied";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN));
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_EQ(SetClipboardData(0, block), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  // A handle that was valid once. Its error differs from that of a null handle: the handle is
  // invalid, not the parameter.
  HGLOBAL freed = Block(bytes.data(), bytes.size());
  GlobalFree(freed);
  EXPECT_EQ(SetClipboardData(CF_TEXT, freed), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
  // The very handle that was put, not a copy of its content.
  EXPECT_EQ(GetClipboardData(CF_TEXT), block) << "what was put is read back while open";
  ASSERT_TRUE(CloseClipboard());
  // GlobalSize gives 0 for a handle that is no longer a block.
  EXPECT_EQ(GlobalSize(block), 0u) << "the clipboard freed its block";

  char16_t name[8] = {};
  // The buffer has room for seven characters and the terminator, so the 14 characters of the name
  // are cut to "Quillon" and the count leaves out the null.
  EXPECT_EQ(GetClipboardFormatNameW(RegisterClipboardFormatW(u"QuillonPrivate"), name, 8), 7);
  EXPECT_EQ(std::u16string(name), u"Quillon");
  // CF_TEXT is predefined and not registered, so it has no name to return.
  EXPECT_EQ(GetClipboardFormatNameW(CF_TEXT, name, 8), 0);
}

// A bitmap of two colours side by side, the left `split` columns red.
HBITMAP TwoColourBitmap(int width, int height, int split) {
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  // Made to match the screen and not the memory context: a new memory context holds a monochrome
  // bitmap, and a bitmap compatible with it would have no colours.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(nullptr, screen);
  const HGDIOBJ old = SelectObject(memory, bitmap);
  // The right edge of a RECT is not part of it. With a split of 10, columns 0 to 9 are red and
  // blue begins at column 10.
  const RECT left{0, 0, split, height};
  const RECT right{split, 0, width, height};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  FillRect(memory, &left, red);
  FillRect(memory, &right, blue);
  DeleteObject(red);
  DeleteObject(blue);
  // The bitmap has to leave the context before it is returned, since the clipboard refuses one
  // that is still selected.
  SelectObject(memory, old);
  DeleteDC(memory);
  return bitmap;
}

TEST_F(ClipboardTest, ABitmapPutIsAPictureOtherProgramsRead) {
  HBITMAP picture = TwoColourBitmap(30, 20, 10);
  ASSERT_NE(picture, nullptr);
  ASSERT_TRUE(OpenClipboard(Handle()));
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_EQ(SetClipboardData(CF_BITMAP, picture), picture);
  EXPECT_EQ(GetClipboardData(CF_BITMAP), picture) << "what was put is read back while open";
  ASSERT_TRUE(CloseClipboard());
  SetLastError(0);
  EXPECT_FALSE(DeleteObject(picture)) << "the clipboard took the bitmap over and deleted it";
  // The picture is still offered though its handle is gone; the clipboard does not depend on the
  // test's bitmap after closing.
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));

  const std::optional<std::string> png = XclipReads("image/png");
  ASSERT_TRUE(png.has_value());
  // The stream reads from the string's memory without a copy, so `png` has to outlive it.
  wxMemoryInputStream stream(png->data(), png->size());
  wxImage image(stream, wxBITMAP_TYPE_PNG);
  ASSERT_TRUE(image.IsOk());
  EXPECT_EQ(image.GetWidth(), 30);
  EXPECT_EQ(image.GetHeight(), 20);
  // Column 9 is the last red one and column 10 the first blue one. Taking one from the bottom row
  // and one from the top also covers the height.
  EXPECT_EQ(image.GetRed(9, 19), 255);
  EXPECT_EQ(image.GetBlue(9, 19), 0);
  EXPECT_EQ(image.GetBlue(10, 0), 255);
  EXPECT_EQ(image.GetRed(29, 0), 0);
}

TEST_F(ClipboardTest, APictureAnotherProgramOffersIsABitmapHere) {
  // Added just when there is none yet; wxImage then owns the handler.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxImage offered(12, 8);
  offered.SetRGB(wxRect(0, 0, 12, 8), 0, 255, 0);
  // Painted over the green, so columns 0 to 2 are red and columns 3 to 11 stay green.
  offered.SetRGB(wxRect(0, 0, 3, 8), 255, 0, 0);
  const std::string file = Home().Path("offered.png");
  ASSERT_TRUE(offered.SaveFile(file, wxBITMAP_TYPE_PNG));
  ChildProcess xclip(ql::testing::FindProgram("xclip"),
                     {"-quiet", "-i", "-selection", "clipboard", "-t", "image/png", file});
  // Until xclip has taken the clipboard over (an earlier picture may be
  // there still).
  HBITMAP bitmap = nullptr;
  // A round that finds the picture returns with the clipboard still open, because closing it
  // deletes the bitmap that was read. The other rounds close it so that the next can open it.
  ASSERT_TRUE(RunUntil([&] {
    if (!OpenClipboard(Handle())) return false;
    bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    BITMAP size{};
    // The size tells this picture from an earlier one, such as the 30 by 20 bitmap of another
    // test.
    if (bitmap && GetObjectW(bitmap, sizeof size, &size) == static_cast<int>(sizeof size) && size.bmWidth == 12 &&
        size.bmHeight == 8)
      return true;
    CloseClipboard();
    return false;
  }));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
  HDC memory = CreateCompatibleDC(nullptr);
  const HGDIOBJ old = SelectObject(memory, bitmap);
  // The two sides of the colour border: column 2 is the last red one, column 3 the first green
  // one.
  EXPECT_EQ(GetPixel(memory, 2, 7), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(memory, 3, 0), RGB(0, 255, 0));
  // Taken out of the context before the clipboard closes, since a bitmap cannot be deleted while
  // it is selected.
  SelectObject(memory, old);
  DeleteDC(memory);
  // Another program's picture brings no text with it.
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
  ASSERT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, OnlyAFreeBitmapIsPut) {
  HBITMAP picture = TwoColourBitmap(4, 4, 2);
  HDC memory = CreateCompatibleDC(nullptr);
  // The bitmap stays selected throughout the first put, which is what makes it unfit to be taken
  // over.
  const HGDIOBJ old = SelectObject(memory, picture);
  ASSERT_TRUE(OpenClipboard(Handle()));
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_EQ(SetClipboardData(CF_BITMAP, picture), nullptr) << "still selected into a context";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  // A number that names no object gives an invalid handle, while a real bitmap in use gives an
  // invalid parameter.
  EXPECT_EQ(SetClipboardData(CF_BITMAP, reinterpret_cast<HANDLE>(static_cast<uintptr_t>(0x7777))), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  ASSERT_TRUE(CloseClipboard());
  // Has to come before the DeleteObject below: as long as the context holds the bitmap, that call
  // could fail for this reason alone.
  SelectObject(memory, old);
  DeleteDC(memory);
  EXPECT_TRUE(DeleteObject(picture)) << "a bitmap refused stays the caller's";
}

}  // namespace
}  // namespace ql::gui::test
