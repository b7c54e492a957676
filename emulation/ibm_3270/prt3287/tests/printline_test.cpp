// The print line: SCS characters and 3270 buffer prints recorded as line
// links, with the recorder in place of the page output.
#include <gtest/gtest.h>

#include <string>

#include "printing/pagerecorder.h"
#include "prt3287session.h"
#include "text/utf16.h"

namespace ql::ibm3270::test {
namespace {

// The recorder is a member here and the printer belongs to the base, so the recorder is destroyed
// first. The destructor therefore takes it off the printer while both still exist; otherwise the
// printer would be left with a pointer to a dead object.
struct LineSession : PrinterSession {
  LineSession() { Printer().SetPageOutput(&pages); }
  ~LineSession() { Printer().SetPageOutput(nullptr); }
  // The links of the page output and those still in the list.
  std::vector<std::string> Texts() {
    // Pages already put out come first and the list of waiting links after them, which is the
    // order of printing. A test can so compare all lines without knowing whether a page has gone
    // out yet.
    std::vector<std::string> texts = pages.AllTexts();
    for (const printing::LineLink& link : Printer().Links()) texts.push_back(Utf16ToUtf8(link.text));
    return texts;
  }
  // The page format's characters a line, with the host's page format
  // ignored, so that SCS lines are cut or continued at that width.
  void ConfiguredWidth(int32_t characters) {
    Printer().PrinterSettings().hostFormatting = Em3287::kHostFormattingIgnore;
    Printer().CurrentFormat().charactersPerLine = characters;
  }
  // Each byte ends in a blank, so further hex can be appended directly; a count of 0 gives an
  // empty string.
  std::string Repeat(const char* hex, int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i) bytes += std::string(hex) + " ";
    return bytes;
  }
  printing::test::PageRecorder pages;
};

// The first 15 records "AB" and leaves the line empty, so the 0D after it has to reach back to the
// recorded link and mark that one. "C" is then a link of its own without the mark, and both still
// count as page lines.
TEST(PrintLine, ACarriageReturnAfterARecordedLineOverprintsIt) {
  LineSession s;
  s.Scs("C1 C2 15 0D C3 15");
  const printing::LineLinks& links = s.Printer().Links();
  ASSERT_EQ(links.size(), 2u) << "the CR adds no empty line";
  EXPECT_EQ(links.front().text, u"AB");
  EXPECT_TRUE(links.front().cr);
  EXPECT_FALSE(links.back().cr);
  EXPECT_EQ(s.Printer().PageLines(), 2);
}

// Width 3 turns the six characters after "X" into the links "ABC" and "DEF". The CR has to mark
// both, since they are one line of the host, and must stop before "X".
TEST(PrintLine, ACarriageReturnMarksOnlyTheSegmentsOfItsLine) {
  LineSession s;
  s.Printer().PrinterSettings().continueLines = true;
  s.ConfiguredWidth(3);
  // "X" then a line of two segments, then CR.
  s.Scs("E7 15 C1 C2 C3 C4 C5 C6 15 0D");
  const std::vector<printing::LineLink> links(s.Printer().Links().begin(), s.Printer().Links().end());
  ASSERT_EQ(links.size(), 3u);
  EXPECT_FALSE(links[0].cr) << "the line before keeps its line end";
  EXPECT_TRUE(links[1].cr);
  EXPECT_TRUE(links[2].cr);
}

// At width 10, 20 characters give two segments and no empty third one, 21 give a third with the
// single character left over, and an empty line still gives one empty link, so that it keeps its
// place on the page.
TEST(PrintLine, ContinueLinesCutsALineIntoSegmentsOfTheJobWidth) {
  struct Case {
    int characters;
    std::vector<std::string> segments;
  };
  const Case cases[] = {
      {20, {"AAAAAAAAAA", "AAAAAAAAAA"}},
      {21, {"AAAAAAAAAA", "AAAAAAAAAA", "A"}},
      {0, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.characters);
    LineSession s;
    s.Printer().PrinterSettings().continueLines = true;
    s.ConfiguredWidth(10);
    s.Scs(s.Repeat("C1", c.characters) + "15");
    EXPECT_EQ(s.Texts(), c.segments);
    const std::vector<printing::LineLink> links(s.Printer().Links().begin(), s.Printer().Links().end());
    for (size_t i = 0; i < links.size(); ++i) {
      // The index counts from 0 within the line, while each segment carries the same total and the
      // line-end mark.
      EXPECT_EQ(links[i].segmentIndex, static_cast<int32_t>(i));
      EXPECT_EQ(links[i].segmentCount, static_cast<int32_t>(c.segments.size()));
      EXPECT_TRUE(links[i].nl);
    }
  }
}

// Ten characters fill the width. A tail of "AB" is lost and leaves the marker as an eleventh
// character; a tail of two blanks (40 40) is dropped without a marker, because nothing visible is
// missing.
TEST(PrintLine, ACutLineEndsInTheMarkerOnlyWhenTextWasCut) {
  struct Case {
    std::string tail;
    std::string text;
  };
  const Case cases[] = {{"C1 C2", "AAAAAAAAAA+"}, {"40 40", "AAAAAAAAAA"}, {"", "AAAAAAAAAA"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    LineSession s;
    s.ConfiguredWidth(10);
    s.Scs(s.Repeat("C1", 10) + c.tail + " 15");
    ASSERT_EQ(s.Texts(), std::vector<std::string>{c.text});
    const printing::LineLink& link = s.Printer().Links().front();
    if (c.text.back() == '+') {
      EXPECT_EQ(link.attrs.back().flags, kTruncationMarkerFlag);
    }
  }
}

// Three unwritten positions ahead of the first character become three blanks. In the second line
// the unwritten positions follow "A", and there the recorded text stops: "B" is not in it.
TEST(PrintLine, LeadingGapsPrintAsBlanksAndTextAfterAGapDoesNot) {
  LineSession s;
  s.Printer().PutChar(0xC1, 3, printing::kDefaultPrintAttribute);
  s.Printer().NewLine();
  s.Printer().PutChar(0xC1, 0, printing::kDefaultPrintAttribute);
  s.Printer().PutChar(0xC2, 5, printing::kDefaultPrintAttribute);
  s.Printer().NewLine();
  EXPECT_EQ(s.Texts(), (std::vector<std::string>{"   A", "A"}));
}

// "C" has no line end of its own, so the form feed must record it before the page goes out.
// Afterwards the list is empty and the line count is back at 0 for the next page.
TEST(PrintLine, AFormFeedInScsRecordsTheHalfLineAndOutputsThePage) {
  LineSession s;
  s.Scs("C1 C2 15 C3 0C");
  ASSERT_EQ(s.pages.pages.size(), 1u);
  EXPECT_EQ(s.pages.Texts(0), (std::vector<std::string>{"AB", "C"}));
  EXPECT_TRUE(s.Printer().Links().empty());
  EXPECT_EQ(s.Printer().PageLines(), 0);
  EXPECT_EQ(s.pages.jobsStarted, 1);
}

// A line reaching the maximum print position continues on the next line;
// it is cut (with the marker) only at a narrower width the user chose
// over the host's format, without Continue Lines.
TEST(PrintLine, ALongScsLineContinuesAtTheMaximumPrintPositionAndLosesNothing) {
  const std::string a132(132, 'A');
  struct Case {
    const char* name;
    std::string format;
    int32_t hostFormatting;
    bool continueLines;
    int characters;
    std::vector<std::string> lines;
    // This width matters only in the cases that ignore the host's format; where it is applied,
    // lines run to 132 or to the host's maximum despite the 80 here.
    int32_t charactersPerLine = 80;
  };
  // The break at the maximum print position comes first, and the chosen width works on each piece.
  // With 150 characters the pieces are 132 and 18: at 80 columns the first is cut to 80 and a
  // marker, or continued as 80 and 52, and the 18 start a new line either way. Hex 64 is the
  // host's maximum of 100.
  const Case cases[] = {
      {"the default format", "", Em3287::kHostFormattingApply, false, 150, {a132, std::string(18, 'A')}},
      {"a line of exactly the width", "", Em3287::kHostFormattingApply, false, 132, {a132}},
      {"longer than the buffer", "", Em3287::kHostFormattingApply, false, 300, {a132, a132, std::string(36, 'A')}},
      {"the host's maximum of 100", "2B C1 02 64 ", Em3287::kHostFormattingApply, false, 150,
       {std::string(100, 'A'), std::string(50, 'A')}},
      {"80 columns chosen, cut", "", Em3287::kHostFormattingIgnore, false, 150,
       {std::string(80, 'A') + "+", std::string(18, 'A')}},
      {"80 columns chosen, continued", "", Em3287::kHostFormattingIgnore, true, 150,
       {std::string(80, 'A'), std::string(52, 'A'), std::string(18, 'A')}},
      {"132 columns chosen", "", Em3287::kHostFormattingIgnore, false, 150, {a132, std::string(18, 'A')}, 132},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineSession s;
    s.Printer().PrinterSettings().hostFormatting = c.hostFormatting;
    s.Printer().PrinterSettings().continueLines = c.continueLines;
    s.Printer().CurrentFormat().charactersPerLine = c.charactersPerLine;
    s.Scs(c.format + s.Repeat("C1", c.characters) + "15");
    EXPECT_EQ(s.Texts(), c.lines);
  }
}

// Both widths lie below 132, so the automatic continuation stays out of play: a line of exactly
// the width is untouched, and one character more brings the marker.
TEST(PrintLine, TheConfiguredCharactersPerLineAreTheSegmentWidth) {
  for (const int32_t width : {80, 100}) {
    SCOPED_TRACE(width);
    LineSession s;
    s.ConfiguredWidth(width);
    s.Scs(s.Repeat("C1", width) + "15 " + s.Repeat("C1", width + 1) + "15");
    EXPECT_EQ(s.Texts(), (std::vector<std::string>{std::string(width, 'A'), std::string(width, 'A') + "+"}));
  }
}

// Hex 0B is 11, so eleven characters fill the line and the twelfth, "B", opens the next one
// without an NL from the host.
TEST(PrintLine, AutomaticLineFeedPutsTheCharacterAtTheLeftMargin) {
  LineSession s;
  // Maximum print position 10.
  s.Scs("2B C1 02 0B " + s.Repeat("C1", 11) + "C2 15");
  EXPECT_EQ(s.Texts(), (std::vector<std::string>{std::string(11, 'A'), "B"}));
}

// The check is made when a character arrives, not when a line ends. With three lines recorded "D"
// still goes on the page; with four, the arrival of "E" sends the page out.
TEST(PrintLine, AFullPageFeedsTheFormBeforeTheNextCharacter) {
  LineSession s;
  s.Printer().CurrentFormat().charactersPerLine = 131;
  s.Printer().CurrentFormat().linesPerPage = 2;
  // Maximum print line 3: lines beyond lpp + 1 = 3 wait for the next page.
  s.Scs("2B C2 02 03 C1 15 C2 15 C3 15 C4 15 C5 15");
  ASSERT_GE(s.pages.pages.size(), 1u);
  EXPECT_EQ(s.pages.Texts(0), (std::vector<std::string>{"A", "B", "C", "D"}));
}

// A line ended on a full page is not dropped: the page goes out and the
// line starts the next one, in SCS data without a form feed from the host
// and in 3270 buffer prints formatted by new-line orders.
TEST(PrintLine, LinesBeyondAFullPageGoOnTheNextPage) {
  // The codes cycle through C1 to C9, the letters A to I, because the digit after "C" must stay a
  // single one; the tenth line is "A" again. The lambda for the expected texts uses the same
  // cycle.
  const auto lines = [](const char* end, int count) {
    std::string data;
    for (int i = 0; i < count; ++i) data += "C" + std::to_string(1 + i % 9) + " " + end + " ";
    return data;
  };
  const auto letters = [](int count) {
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) texts.push_back(std::string(1, static_cast<char>('A' + i % 9)));
    return texts;
  };
  {
    SCOPED_TRACE("SCS on pages of the configured lines");
    LineSession s;
    s.Printer().PrinterSettings().continuePages = false;
    s.Printer().CurrentFormat().linesPerPage = 5;
    // The closing form feed puts out the last lines, as the comparison reads only the pages and
    // not the waiting list. Where the pages break is left open; what counts is that all 12 lines
    // arrive in order.
    s.Scs(lines("15", 12) + "0C");
    EXPECT_EQ(s.pages.AllTexts(), letters(12));
    EXPECT_GE(s.pages.pages.size(), 2u);
  }
  {
    SCOPED_TRACE("a 3270 print longer than the host's page");
    LineSession s;
    // The bits 30 of the WCC 48 are clear, so no line length is set and the NL orders end the
    // lines.
    s.Write3270("F5 48 " + lines("15", 100));
    // The end of the job puts out the lines still waiting in the list.
    s.Packet("FF 08 00 00", 2);
    EXPECT_EQ(s.pages.AllTexts(), letters(100));
    EXPECT_GE(s.pages.pages.size(), 2u);
  }
}

// 3270 buffer prints: Erase/Write with a WCC that starts the printer.
TEST(PrintLine, AnEraseWriteWithStartPrintPrintsTheBufferAtTheRecordEnd) {
  LineSession s;
  s.Write3270("F5 28 C8 C5 D3 D3 D6");
  EXPECT_EQ(s.Texts(), std::vector<std::string>{"HELLO"});
  EXPECT_TRUE(s.Printer().JobOpen());
  s.Write3270("F5 00 C1");
  EXPECT_EQ(s.Texts().size(), 1u) << "a WCC without start-print prints nothing";
}

// Bit 08 starts the print and the bits 30 choose the line length. When they are 00 the NL orders
// end lines; with 18, 28 or 38 each NL merely takes up a position and prints as a blank, hence the
// trailing blank in "A B ".
TEST(PrintLine, FormatOrdersActOnlyWithoutALineLength) {
  struct Case {
    const char* wcc;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"08", {"A", "B"}},
      {"18", {"A B "}},
      {"28", {"A B "}},
      {"38", {"A B "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wcc);
    LineSession s;
    s.Write3270(std::string("F5 ") + c.wcc + " C1 15 C2 15");
    EXPECT_EQ(s.Texts(), c.lines);
  }
}

TEST(PrintLine, CarriageReturnsOfTheBufferPrint) {
  LineSession s;
  s.Write3270("F5 08 C1 C2 0D C3 15 C4 C5 0D 0D C6 15");
  const std::vector<printing::LineLink> links = [&] {
    std::vector<printing::LineLink> all(s.Printer().Links().begin(), s.Printer().Links().end());
    return all;
  }();
  ASSERT_EQ(links.size(), 3u);
  EXPECT_EQ(links[0].text, u"ABC") << "a single CR continues the line";
  EXPECT_TRUE(links[0].cr);
  EXPECT_EQ(links[1].text, u"DE") << "CR CR records the text before the second";
  EXPECT_TRUE(links[1].cr);
  EXPECT_EQ(links[2].text, u"F");
}

TEST(PrintLine, AFixedLineLengthSkipsNullRowsAndFeedsAFormAtALineStart) {
  {
    // The address C1 50 is 1 * 64 + 16 = 80, the first position of the second row at 80 characters
    // a line. The null row ahead of it yields no link, not even an empty one.
    LineSession s;
    // Row 0 null, row 1 one character.
    s.Write3270("F5 38 11 C1 50 C1");
    EXPECT_EQ(s.Texts(), std::vector<std::string>{"A"});
  }
  {
    // The page fed here holds no lines, and the FF leaves no blank ahead of "A".
    LineSession s;
    s.Write3270("F5 38 0C C1");
    ASSERT_EQ(s.pages.pages.size(), 1u) << "FF first in the line feeds a form";
    EXPECT_EQ(s.Texts(), std::vector<std::string>{"A"});
  }
  {
    // Once a character stands before it in the line, the FF feeds nothing and just fills its
    // position with a blank.
    LineSession s;
    s.Write3270("F5 38 C1 0C C2");
    EXPECT_TRUE(s.pages.pages.empty());
    EXPECT_EQ(s.Texts(), std::vector<std::string>{"A B"});
  }
}

// "B" has neither a line end nor a form feed behind it, so the end of the job must record it, put
// out the page and only then close the job.
TEST(PrintLine, TheJobEndOutputsWhatIsLeftAndClosesTheJob) {
  LineSession s;
  s.Scs("C1 15 C2");
  s.Packet("FF 08 00 00", 2);
  EXPECT_FALSE(s.Printer().JobOpen());
  EXPECT_EQ(s.pages.jobsEnded, 1);
  EXPECT_EQ(s.pages.AllTexts(), (std::vector<std::string>{"A", "B"}));
}

}  // namespace
}  // namespace ql::ibm3270::test
