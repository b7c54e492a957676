// The TN5250 log of a session on the display kernel: the module's own trace
// lines and byte labels, the error box when the file cannot be opened, and
// what typed into non-display fields stays out of the file in every reply.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "term5250/term5250keys.h"
#include "term5250session.h"

namespace ql::ibm5250::test {
namespace {

class Tn5250LogTest : public Term5250Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/log5250XXXXXX";
    directory_ = mkdtemp(pattern);
    logFile_ = directory_ + "/trace.log";
    UseFile(logFile_);
    Em().Settings5250().TN5250Log = true;
  }
  void TearDown() override {
    std::remove(logFile_.c_str());
    rmdir(directory_.c_str());
  }
  void UseFile(const std::string& path) { Em().Settings5250().cfgLogFile = std::u16string(path.begin(), path.end()); }
  std::string FileText() const {
    FILE* f = std::fopen(logFile_.c_str(), "rb");
    if (!f) return {};
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    std::fclose(f);
    return text;
  }
  // The byte line of `label`: its byte and the state it was met in.
  static bool HasByteLine(const std::string& text, const std::string& label, const char* byte, const char* state) {
    char line[128];
    std::snprintf(line, sizeof line, " %-25s%s | ", label.c_str(), byte);
    const size_t at = text.find(line);
    if (at == std::string::npos) return false;
    const size_t end = text.find("\r\n", at);
    return text.substr(at, end - at).find(state) != std::string::npos;
  }
  std::string directory_, logFile_;
};

TEST_F(Tn5250LogTest, CommandsOrdersAndTheModulesOwnLinesAreTraced) {
  // ESC, Write To Display, a WEA order, an SBA and an Erase To Address.
  Record("04 11 00 48 12 01 02 11 05 0A C1 11 05 01 03 05 0A 02 FF");
  // An SBA row beyond the screen, and an Insert Cursor out of it.
  Record("04 11 00 08 11 63 01");
  Record("04 11 00 08 13 63 01");
  Em().Notify(3);
  Record("04 11 00 08");
  const std::string text = FileText();
  EXPECT_TRUE(HasByteLine(text, "Escape", "04", "ST_LIMBO")) << text;
  EXPECT_TRUE(HasByteLine(text, "Write To Display", "11", "ST_COMMAND")) << text;
  EXPECT_TRUE(HasByteLine(text, "Write Extended Attribute", "12", "ST_LIMBO")) << text;
  EXPECT_TRUE(HasByteLine(text, "Erase To Address", "03", "ST_LIMBO")) << text;
  EXPECT_NE(text.find("\n< ProcessDisplayCC: (cc2 & 0x40) = 40, fSendLock = 0, inhibit_status = "), std::string::npos);
  EXPECT_NE(text.find("\n< ProcessDisplayCC: (cc2 & 0x40) = 00, fSendLock = 0, inhibit_status = "), std::string::npos);
  EXPECT_NE(text.find(" <<<--- unimplemented order WEA --->>>"), std::string::npos);
  EXPECT_NE(text.find(" <SBA row = 5, col = 10; index = 329>"), std::string::npos);
  EXPECT_NE(text.find("<EA: curs_row = "), std::string::npos);
  EXPECT_NE(text.find("row = 4, col = 9; ext-attr = ff>"), std::string::npos);
  EXPECT_NE(text.find("\n<Insert Cursor Out Of Bounds>\n"), std::string::npos);
  // Both rejections: the trace, then the negative response as a reply.
  size_t errors = 0;
  for (size_t at = text.find(" **********  SEND ERROR **********"); at != std::string::npos;
       at = text.find(" **********  SEND ERROR **********", at + 1)) {
    ++errors;
  }
  EXPECT_EQ(errors, 2u);
  EXPECT_EQ(SentRecords().size(), 2u);
  EXPECT_NE(text.find("\nQLNotify () entered with event NE_COMMDATASENT\n"), std::string::npos);
  EXPECT_TRUE(Em().Log().Lines().empty()) << "every packet's lines are written at its end";
}

TEST_F(Tn5250LogTest, PacketRoutinesCursorPlacementAndResetsAreTraced) {
  // An input field at row 2 and the Insert Cursor inside it, then a
  // cleared unit.
  Record("04 11 00 08 11 02 01 1D 40 00 24 00 05 11 05 01 20 13 02 03");
  Record("04 40 04 11 00 08 C1");
  // An unknown command, a header-only record.
  Record("04 99");
  Packet(HexBytes("00 06 12 A0 00 00"), 2);
  // A rejected order ends the record.
  Record("04 11 00 08 11 63 01 C1 C2");
  Em().SoftReset();
  Em().Reset(0, 0, 0);
  Record("04 11 00 08");
  const std::string text = FileText();
  EXPECT_NE(text.find(" < HomeCursor / ic_received: row = 1, col = 2 / effective posn: row = 1, col = 2>"),
            std::string::npos) << text;
  EXPECT_NE(text.find(" < HomeCursor / formatted; row = 0, col = 0 >"), std::string::npos);
  EXPECT_TRUE(HasByteLine(text, " ", "08", "ST_WTD_CC2"));
  EXPECT_NE(text.find("\n < DisplayPresSpace >\n"), std::string::npos);
  EXPECT_TRUE(HasByteLine(text, "Clear Unit", "40", "ST_COMMAND"));
  EXPECT_NE(text.find("\n\n < Unknown Command >"), std::string::npos);
  EXPECT_NE(text.find(" < Packet is header only >"), std::string::npos);
  EXPECT_NE(text.find("  < Abnormal Packet Abort >"), std::string::npos);
  // The two bytes after the rejected order are not read.
  EXPECT_EQ(text.find(" c2 | "), std::string::npos);
  EXPECT_NE(text.find("\n < SoftReset >\n"), std::string::npos);
  EXPECT_NE(text.find("\n\n < Reset Performed >\n"), std::string::npos);
}

TEST_F(Tn5250LogTest, AFileThatCannotBeOpenedShowsTheErrorAndKeepsTheLines) {
  // A directory cannot be opened for writing.
  UseFile(directory_);
  Record("04 11 00 08 11 02 01 C1 C2");
  const auto& questions = harness.Kernel().questions;
  ASSERT_FALSE(questions.empty());
  EXPECT_EQ(questions.back().text, u"Could not open a file during a logging or capture process");
  EXPECT_EQ(questions.back().caption, u"EMULATION FILE ERROR");
  EXPECT_EQ(questions.back().flags, 0x101u);
  EXPECT_FALSE(Em().Log().Lines().empty());
  // The session goes on, and the kept lines reach the file once it opens.
  EXPECT_EQ(Cells(1, 0, 2), u"AB");
  UseFile(logFile_);
  Record("04 11 00 08 11 03 01 C3");
  EXPECT_EQ(Cells(2, 0, 1), u"C");
  EXPECT_TRUE(Em().Log().Lines().empty());
  const std::string text = FileText();
  EXPECT_NE(text.find(" c1 |"), std::string::npos) << text;
  EXPECT_NE(text.find(" c3 |"), std::string::npos) << text;
}

TEST_F(Tn5250LogTest, ReadScreenAndSaveScreenRepliesHideNonDisplayFieldContents) {
  // A non-display input field at row 2 with the cursor in it, a normal one
  // at row 3.
  Record("04 11 00 08 11 02 01 1D 40 00 27 00 06 11 03 01 1D 40 00 20 00 06 11 04 01 20 13 02 02");
  Em().SetCursorFromPoint(2, 2);
  harness.Type(u"QZQZ");
  Em().SoftReset();
  ClearSent();
  Record("04 62");
  Record("04 02");
  const auto sent = SentRecords();
  ASSERT_EQ(sent.size(), 2u);
  for (const std::string& reply : sent) {
    EXPECT_NE(reply.find(HexBytes("D8 E9 D8 E9")), std::string::npos) << "the host gets what was typed";
  }
  const std::string text = FileText();
  EXPECT_NE(text.find("\n < Read Screen transmission: "), std::string::npos);
  EXPECT_NE(text.find("\n < Save Screen transmission: "), std::string::npos);
  EXPECT_NE(text.find("** | **"), std::string::npos);
  EXPECT_EQ(text.find("d8 | "), std::string::npos) << text;
  EXPECT_EQ(text.find("e9 | "), std::string::npos) << text;
}

}  // namespace
}  // namespace ql::ibm5250::test
