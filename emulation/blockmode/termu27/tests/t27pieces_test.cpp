// The host's streams fed whole and a byte at a time to two sessions: a
// run of text written at once must leave everything as its characters
// written one after another do. The display's cells, attributes, cursor
// and fields, the store's memory, the kernel's messages and what went to
// the host or the printer are compared, and each session's display must
// show its store.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/displayfields.h"
#include "t27harness.h"
#include "testing/displaykernel.h"
#include "testing/emulationscript.h"

namespace ql::t27::test {
namespace {

using ql::testing::EmulationScript;

// Everything a session shows or told anyone, as text a failure prints.
std::string Everything(T27Harness& t) {
  std::string all;
  char line[96];
  for (int32_t row = 0; row < t.Rows(); ++row) {
    all += t.Line(row) + "\n";
    for (int32_t column = 0; column < t.Columns(); ++column) {
      const CellAttr a = t.Attr(row, column);
      std::snprintf(line, sizeof line, "%x/%x/%x ", a.flags, a.colour1, a.colour2);
      all += line;
    }
    std::snprintf(line, sizeof line, "line %u\n", t.LineAttr(row));
    all += line;
  }
  std::snprintf(line, sizeof line, "cursor %d %d\n", t.Cursor().first, t.Cursor().second);
  all += line;
  DisplayFields& fields = t.Kernel().Display().Fields();
  std::snprintf(line, sizeof line, "field list %d\n", fields.CurrentList());
  all += line;
  for (const DisplayField& field : fields.Fields()) {
    std::snprintf(line, sizeof line, "field %d %d %d %x %x\n", field.row, field.col, field.length, field.fldAttr,
                  field.visAttr);
    all += line;
  }
  if (const BlockMemory* memory = t.Store().Memory()) {
    for (int32_t row = 0; row < memory->Rows(); ++row) {
      std::snprintf(line, sizeof line, "memory row %d: ", row);
      all += line;
      for (int32_t column = 0; column < memory->Columns(); ++column) {
        const CellAttr a = memory->AttributeAt(row, column);
        std::snprintf(line, sizeof line, "%x:%x:%x/%x/%x ", memory->GetChar(row, column),
                      memory->GetFlags(row, column), a.flags, a.colour1, a.colour2);
        all += line;
      }
      all += "\n";
    }
  }
  for (const auto& [id, argument] : t.KernelMessages()) {
    std::snprintf(line, sizeof line, "message %u %llu\n", id, static_cast<unsigned long long>(argument));
    all += line;
  }
  all += "sent " + t.Sent() + "\nprinted " + t.Printed() + "\n";
  std::snprintf(line, sizeof line, "bells %d opens %zu closes %d\n", t.Bells(), t.Kernel().printOpens.size(),
                t.Kernel().printCloses);
  return all + line;
}

// The first line in which the two differ, with its number; empty when
// they are alike.
std::string FirstDifference(const std::string& whole, const std::string& bytes) {
  size_t at = 0;
  for (int line = 1;; ++line) {
    const size_t wholeEnd = whole.find('\n', at);
    const size_t bytesEnd = bytes.find('\n', at);
    const std::string_view a = std::string_view(whole).substr(at, wholeEnd - at);
    const std::string_view b = std::string_view(bytes).substr(at, bytesEnd - at);
    if (a != b)
      return "line " + std::to_string(line) + ":\n  whole: " + std::string(a) + "\n  bytes: " + std::string(b);
    if (wholeEnd == std::string::npos || bytesEnd == std::string::npos) return {};
    at = wholeEnd + 1;
  }
}

// Where the display shows a cell of the window otherwise than the store
// holds it; empty where it shows them all. Unlike Disagreement, a
// synchronised display's cells too.
std::string CellShownOtherwise(T27Harness& t) {
  const BlockMemory& memory = *t.Store().Memory();
  const BlockWindow& window = *t.Store().CurrentWindow();
  for (int32_t row = 0; row < window.Height(); ++row) {
    for (int32_t column = 0; column < window.Width(); ++column) {
      const int32_t memoryRow = window.MemoryTop() + row;
      const int32_t memoryColumn = window.MemoryLeft() + column;
      const int32_t shownRow = window.Top() + row;
      const int32_t shownColumn = window.Left() + column;
      if (t.Char(shownRow, shownColumn) != memory.GetChar(memoryRow, memoryColumn) ||
          !(t.Attr(shownRow, shownColumn) == memory.AttributeAt(memoryRow, memoryColumn)))
        return "row " + std::to_string(row) + " column " + std::to_string(column);
    }
  }
  return {};
}

struct Stream {
  std::string name;
  std::string bytes;
};

// The two sessions of each stream end alike and each shows its store.
void ExpectWholeAsBytes(const std::vector<Stream>& streams, const std::function<std::unique_ptr<T27Harness>()>& make) {
  for (const Stream& stream : streams) {
    SCOPED_TRACE(stream.name);
    const std::unique_ptr<T27Harness> whole = make();
    const std::unique_ptr<T27Harness> bytes = make();
    whole->Feed(stream.bytes);
    bytes->FeedByteByByte(stream.bytes);
    EXPECT_EQ(whole->Disagreement(), "");
    EXPECT_EQ(bytes->Disagreement(), "");
    EXPECT_EQ(FirstDifference(Everything(*whole), Everything(*bytes)), "");
  }
}

std::vector<Stream> ScriptStreams(const std::string& name) {
  const EmulationScript script =
      EmulationScript::FromFile(std::string(QL_SOURCE_DIR) + "/emulation/blockmode/termu27/tests/scripts/" + name);
  const std::vector<std::string> names = script.CaseNames();
  const std::vector<std::string> hosts = script.HostStreams();
  std::vector<Stream> streams;
  for (size_t i = 0; i < hosts.size() && i < names.size(); ++i) streams.push_back({name + ": " + names[i], hosts[i]});
  return streams;
}

std::unique_ptr<T27Harness> Telnet() { return std::make_unique<T27Harness>(); }

// Text over what a run may not write at once: attribute cells and field
// starts written over, the rows' last columns and the page's end, a form's
// guarded cells in block mode, the alternate set, a NUL inside a run, a
// host page other than the one shown.
const std::vector<Stream> kTextStreams = {
    {"a repaint: addresses, attribute cells before each piece, the record's end",
     "\x04\x1b\" !\x17" "ABCDEFGHIJ\x0eKLMNOPQRST\x0fUVWXYZ0123\x1b\" \"\x17" "abcdefghij\x0eklmnopqrst\xfe\x1e\x1f"},
    {"attribute cells and a field's start written over by text",
     "A\x18" "B\x19" "C\x17" "D\x1a\x1b\"  XYZWVUTSRQ\x1b\"  \x1fGHI\x1b\"  0123456789\xfe\x1e\x1f"},
    {"text past the rows' last columns and the page's end",
     "\x1b\"o \x31\x32\x33\x34\x35\x36\x37\x38\x39\x30\x41\x42\x1b\"o7ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnop"
     "qrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUV\xfe"
     "\x1e\x1f"},
    {"a form in forms mode: text over its protected and delimited cells",
     "\x1bW\x1b\"  \x1f" "NAME\x1e" "          \x1d" "AGE\x1c" "   \x1f" "TOWN\x1b\"  ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
     "\x1b\"(!ABCDEFGHIJKLMNOPQRSTUVWXYZ\xfe\x1e\x1f"},
    {"the alternate set and a NUL inside a run", "ABC\x1b\x0e" "DEF\0GHI\x1b\x0fJKL\x00MNO\xfe\x1e\x1f"},
    {"text to a host page not shown, then shown", "\x1b$!HOSTPAGE TEXT\x1b\" !MORE\x1b$ BACK\xfe\x1e\x1f"},
    {"attribute cells out of order along a row, over each other and over text",
     "\x04\x1b\"(!\x0e" "ABCDE\x1b\"2!\x0f" "FGHIJ\x1b\"# \x17" "KLM\x1b\"(!XY\x1b\"<!\x0e\x1b\"% \x0f" "NOP\x1b\"o!\x0e"
     "QR\x1b\"\x2a\x22\x0e" "STU\x1b\"\x2a!\x17" "VW\xfe\x1e\x1f"},
};

TEST(T27Pieces, TextWrittenAtOnceEndsAsItsCharactersOneByOne) { ExpectWholeAsBytes(kTextStreams, Telnet); }

TEST(T27Pieces, EveryScriptStreamEndsAlikeWholeAndByBytes) {
  for (const char* name : {"frame.script", "controls.script", "keyboard.script"})
    ExpectWholeAsBytes(ScriptStreams(name), Telnet);
}

// With the display kept in step (no synchronised update) every walk is
// shown, and so painted, at once.
TEST(T27Pieces, TextOnADisplayKeptInStepEndsAlikeWholeAndByBytes) {
  ExpectWholeAsBytes(kTextStreams, [] {
    auto t = std::make_unique<T27Harness>();
    t->Terminal().SyncedDisplayUpdate = false;
    t->Terminal().GroupAfterSet();
    return t;
  });
}

// A host's screen as a repaint sends it: the page cleared, each of 24 rows
// addressed column first and written in four pieces of 20 after an
// attribute cell (84 cells: each row runs 4 cells into the next, the last
// into the page's 25th row, below the 24-row window), then the record's
// end, which places the cursor there and so moves the band down.
std::string RepaintScreen(char salt) {
  std::string screen = "\x04";
  const char attributes[] = {'\x17', '\x0e', '\x0f'};
  for (int row = 0; row < 24; ++row) {
    screen += "\x1b\" ";
    screen += static_cast<char>(' ' + row);
    for (int piece = 0; piece < 4; ++piece) {
      screen += attributes[(row * 4 + piece) % 3];
      for (int i = 0; i < 20; ++i) screen += static_cast<char>('!' + (row * 7 + piece * 13 + i + salt) % 94);
    }
  }
  return screen + "\xfe\x1e\x1f";
}

// Empty while the display's window shows the memory's band, frozen or not.
std::string BandDisagreement(T27Harness& t) {
  const BlockWindow& window = *t.Store().CurrentWindow();
  const BlockMemory& memory = *t.Store().Memory();
  for (int32_t row = 0; row < window.Height(); ++row)
    for (int32_t column = 0; column < window.Width(); ++column) {
      const int32_t memoryRow = window.MemoryTop() + row;
      if (t.Char(window.Top() + row, window.Left() + column) != memory.GetChar(memoryRow, column) ||
          !(t.Attr(window.Top() + row, window.Left() + column) == memory.AttributeAt(memoryRow, column)))
        return "row " + std::to_string(row) + " column " + std::to_string(column);
    }
  return {};
}

// The record's end repaints the window whole after its cursor moved the
// band, and a clear of the page after it has moved it back: neither moves
// the display's rows first. Whole and byte by byte alike, the display
// shows the band after each record and after the clear, and the band lies
// where the cursor took it.
TEST(T27Pieces, ABandMovedBeforeAWholeRepaintShowsTheMemory) {
  const std::string first = RepaintScreen(0);
  const std::string second = RepaintScreen(5);
  struct Case {
    const char* name;
    std::string bytes;
    int32_t bandOffset;
  };
  const Case cases[] = {
      {"a screen whose last row runs below the window", first, 1},
      {"a second screen: the clear takes the band back, the end down again", first + second, 1},
      {"a clear after a moved band, no record's end after it", first + second + "\x04", 0},
      {"the clear and one row in a record of its own", first + "\x04\x1b\"  \x0e" "ABC\xfe\x1e\x1f", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    T27Harness whole;
    T27Harness bytes;
    whole.Feed(c.bytes);
    bytes.FeedByteByByte(c.bytes);
    for (T27Harness* t : {&whole, &bytes}) {
      EXPECT_EQ(t->Store().CurrentWindow()->ScrollOffset(), c.bandOffset);
      EXPECT_EQ(BandDisagreement(*t), "");
      EXPECT_EQ(t->Disagreement(), "");
    }
    EXPECT_EQ(FirstDifference(Everything(whole), Everything(bytes)), "");
  }
}

// The attribute cells' controls pass the filter and take its steps in
// their handlers. Beside each session runs one whose filter sees every
// character (its pass table taken away), which takes them at the filter as
// before: the two end alike, and the first whole as byte by byte.
TEST(T27Pieces, AttributeControlsPastTheFilterEndAsThroughIt) {
  std::vector<Stream> streams = kTextStreams;
  const std::vector<Stream> more = {
      {"attribute controls first in a record, then after its end",
       "\x0e" "AB\x0f" "CD\x17\xfe\x1e\x1f\x18" "EF\x19\x1a" "G\xfe\x1e\x1f"},
      {"after a host page chosen and back", "\x1b$!\x0e" "X\x18" "Y\x1b$ \x19" "Z\x1a\xfe\x1e\x1f"},
      {"inside sequences and a key's load",
       "\x1b\"\x0e\x0f" "A\x1b\x0e" "B\x1b\x0f\x1bRD95A\x0e" "C0x00\x17" "D\xfe\x1e\x1f"},
      {"a form: attribute cells over its fields", "\x1bW\x1b\"  \x1f" "NAME\x0e" "AB\x1e\x0f" "CD\x1bX\xfe\x1e\x1f"},
      {"two repaint screens", RepaintScreen(0) + RepaintScreen(3)},
  };
  streams.insert(streams.end(), more.begin(), more.end());
  for (bool alternateSet : {false, true}) {
    SCOPED_TRACE(alternateSet ? "SO and SI the alternate set" : "SO and SI attribute cells");
    const auto make = [alternateSet] {
      auto t = std::make_unique<T27Harness>();
      t->Terminal().SO_SI_ExtCharset = alternateSet;
      t->Terminal().GroupAfterSet();
      return t;
    };
    ExpectWholeAsBytes(streams, make);
    for (const Stream& stream : streams) {
      SCOPED_TRACE(stream.name);
      const std::unique_ptr<T27Harness> passing = make();
      const std::unique_ptr<T27Harness> filtered = make();
      filtered->Session().SetFilterPassTable(nullptr);
      passing->Feed(stream.bytes);
      filtered->Feed(stream.bytes);
      EXPECT_EQ(FirstDifference(Everything(*filtered), Everything(*passing)), "");
    }
  }
}

// Attribute cells where their walks end soon or run on: at a row's last
// column, at the page's last cell (its address held there), side by side,
// over a row written before, beside a field; on a synchronised display and
// on one kept in step. Whole and byte by byte alike, each display showing
// its store.
TEST(T27Pieces, AttributeCellsAtTheEdgesEndAlikeWholeAndByBytes) {
  const std::vector<Stream> streams = {
      {"at a row's last column, then the next row",
       "\x1b\"o\"\x0e" "A\x0f" "BC\x1b\"o#\x17\x18\xfe\x1e\x1f"},
      {"at the page's last cell", "\x1b\"\x7e\x7e\x0e\x1b\"n\x7e\x0f\x17\xfe\x1e\x1f"},
      {"side by side along a row", "\x1b\"  \x0e\x0f\x17\x18\x19\x1a\x0e" "ABC\x0f\x0e\xfe\x1e\x1f"},
      {"over a row written before",
       "\x1b\"  ABCDEFGHIJKLMNOPQRSTUVWXYZ\x1b\"% \x0e\x1b\"* \x0f\x1b\"2 \x17" "abc\xfe\x1e\x1f"},
      {"beside a delimited field", "\x1b\"  \x0e" "AB\x1f" "CD\x0f" "EF\x1e\x0e" "GH\xfe\x1e\x1f"},
      {"two repaint screens", RepaintScreen(1) + RepaintScreen(2)},
  };
  for (bool synchronised : {true, false}) {
    SCOPED_TRACE(synchronised ? "a synchronised display" : "a display kept in step");
    ExpectWholeAsBytes(streams, [synchronised] {
      auto t = std::make_unique<T27Harness>();
      t->Terminal().SyncedDisplayUpdate = synchronised;
      t->Terminal().GroupAfterSet();
      return t;
    });
  }
}

// The line state a host character's steps set, beside everything shown
// and sent.
std::string LineState(T27Harness& t) {
  T27EmEx& terminal = t.Terminal();
  char line[160];
  std::snprintf(line, sizeof line,
                "receiving %d keyboard %d host on display %d pages %d %d state %d window %d typed %d\n",
                terminal.receiving, terminal.keyboardUnlocked, terminal.hostOnDisplayPage, terminal.displayPage,
                terminal.hostPage, t.Session().CurrentSequenceTable(), terminal.screen.CurrentWindowIndex(),
                terminal.typeAhead.Count());
  return line + Everything(t);
}

// Over telnet the T27's pass table lets ESC by: each sequence's handler
// takes the filter's steps for the ESC, and a sequence the host data ends
// in takes them at that end, before a key may come. Beside each session
// runs one whose pass table holds ESC back (text and the attribute cells'
// controls alone), whose filter takes them at the ESC. In every
// personality and protocol, whole and byte by byte, and with a key typed
// after each ESC, the two end alike.
TEST(T27Pieces, EscapeSequencesPastTheFilterEndAsThroughIt) {
  std::vector<Stream> streams = kTextStreams;
  for (const char* name : {"frame.script", "controls.script", "keyboard.script"}) {
    const std::vector<Stream> script = ScriptStreams(name);
    streams.insert(streams.end(), script.begin(), script.end());
  }
  const std::vector<Stream> more = {
      {"a record that begins with an address", "\x1b\"$!AB\x1b\" \"CD\xfe\x1e\x1f"},
      {"after the clear, an address first", "\x04\x1b\"  AB\xfe\x1e\x1f\x04\x1b^!!CD"},
      {"sequences that match nothing, and ESC ESC", "\x1bPAB\x1b\x1b\x1b\x03\x1b\x04X\x1b\xfe\x1e\x1f"},
      {"a sequence that matches nothing, the record's end, then an address",
       "\x1bP\xfe\x1e\x1f\x1b\"! X\xfe\x1e\x1f"},
      {"ignored sequences first in records", "\x1bN\xfe\x1e\x1f\x1b'A\xfe\x1e\x1f\x1bRPB\xfe\x1e\x1f\x1b C"},
      {"pages, forms and the keyboard freed", "\x1b$!\x1b&AB\x1bW\x1b\"  \x1fNAME\x1e\x1bX\x1b=\x1b$ \x1b\x0c"},
      {"a key's load with ESC in its text, and a status-line load",
       "\x1bRD95A\x1b" "B0x00\x1bRS05HELLOX\x1b\"! C\xfe\x1e\x1f"},
      {"the shifted search character and the transmit mark",
       "\x1b" "E\x1b-\x1b\x0eQ\x1b\x0f\x1b-A\x1b F\x1b(\xfe\x1e\x1f"},
      {"a transmission asked for, then text", "\x1bRB0123456789AB\x1bRL\x1bRTabcdef\xfe\x1e\x1f"},
      {"a sequence the data ends in", "AB\x1b\"" "C"},
  };
  streams.insert(streams.end(), more.begin(), more.end());
  const struct {
    const char* name;
    int32_t personality;
    int32_t protocol;
  } setups[] = {
      {"T27 over telnet", T27Properties::kT27, T27Properties::kTelnetProtocol},
      {"TD830-ASCII over telnet", T27Properties::kTd830Ascii, T27Properties::kTelnetProtocol},
      {"TD830-NDL over telnet", T27Properties::kTd830Ndl, T27Properties::kTelnetProtocol},
      {"T27 on a poll/select line", T27Properties::kT27, T27Properties::kPollSelect},
  };
  for (const auto& setup : setups) {
    SCOPED_TRACE(setup.name);
    // Only the T27 over telnet holds a pass table.
    const bool passes = setup.personality == T27Properties::kT27 && setup.protocol == T27Properties::kTelnetProtocol;
    PrintableTable escapeHeld = PrintableRange(0x20, 0x7E);
    for (char16_t control : {u'\x0E', u'\x0F', u'\x17', u'\x18', u'\x19', u'\x1A'}) escapeHeld[control] = 1;
    const auto make = [&setup, &escapeHeld, passes](bool filtered) {
      auto t = std::make_unique<T27Harness>();
      t->Terminal().Personality = setup.personality;
      t->SetNumber(u"Telnet", setup.protocol);
      t->Terminal().GroupAfterSet();
      if (filtered && passes) t->Session().SetFilterPassTable(&escapeHeld);
      return t;
    };
    for (const Stream& stream : streams) {
      SCOPED_TRACE(stream.name);
      const std::unique_ptr<T27Harness> passing = make(false);
      const std::unique_ptr<T27Harness> filtered = make(true);
      const std::unique_ptr<T27Harness> passingBytes = make(false);
      const std::unique_ptr<T27Harness> filteredBytes = make(true);
      const std::unique_ptr<T27Harness> passingKeys = make(false);
      const std::unique_ptr<T27Harness> filteredKeys = make(true);
      passing->Feed(stream.bytes);
      filtered->Feed(stream.bytes);
      passingBytes->FeedByteByByte(stream.bytes);
      filteredBytes->FeedByteByByte(stream.bytes);
      for (T27Harness* t : {passingKeys.get(), filteredKeys.get()}) {
        for (char c : stream.bytes) {
          t->Feed(std::string(1, c));
          if (c == '\x1b') t->Type(u"k");
        }
      }
      EXPECT_EQ(FirstDifference(LineState(*filtered), LineState(*passing)), "");
      EXPECT_EQ(FirstDifference(LineState(*filteredBytes), LineState(*passingBytes)), "");
      EXPECT_EQ(FirstDifference(LineState(*filteredKeys), LineState(*passingKeys)), "");
      EXPECT_EQ(FirstDifference(LineState(*passing), LineState(*passingBytes)), "");
    }
  }
}
// The TD830 personalities keep every character on the filter: their LINC
// rules and the NDL's codes.
TEST(T27Pieces, TheLincPersonalitiesEndAlikeWholeAndByBytes) {
  for (int32_t personality : {T27Properties::kTd830Ascii, T27Properties::kTd830Ndl}) {
    SCOPED_TRACE(personality);
    ExpectWholeAsBytes(kTextStreams, [personality] {
      auto t = std::make_unique<T27Harness>();
      t->Terminal().Personality = personality;
      t->Terminal().GroupAfterSet();
      return t;
    });
  }
}

// On a synchronised display the host's text reaches the display at the
// block's end, and so does the drawing of its attribute cells: the block's
// repaint draws them whole. When the host's data ends inside a block, or a
// repaint covers only part of the cells drawn, the display shows them
// drawn as it did when each was drawn at once (a blank cell over what was
// shown), while the text beside them waits for the block's end. Whole and
// byte by byte alike.
TEST(T27Pieces, AttributeCellsHeldOnASynchronisedDisplayAreDrawnAsBefore) {
  const std::string shown = "\x1b\"  XYZW\xfe\x1e\x1f";
  struct Case {
    const char* name;
    std::string bytes;
    const char* row0;
    bool reverseFirst;
  };
  const Case cases[] = {
      {"the data ends inside the block", shown + "\x1b\"  \x0e" "AB", " YZW", false},
      {"a later row erased, so repainted alone", shown + "\x1b\"  \x0e" "AB\x1b\" \"CD\x1bK", " YZW", false},
      {"two cells, then the next row erased", shown + "\x1b\"  \x0e" "A\x0f" "B\x1b\" !\x1bK", " Y W", false},
      {"a row erased, a cell above it, the row erased again",
       shown + "\x1b\" !\x1bK\x1b\"  \x0e" "A\x1b\" !\x1bK", " YZW", false},
      {"the block's end shows the text", shown + "\x1b\"  \x0e" "AB\xfe\x1e\x1f", " ABW", true},
  };
  for (bool colouredCells : {false, true}) {
    SCOPED_TRACE(colouredCells ? "attribute cells in their colour" : "attribute cells plain");
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const auto make = [colouredCells] {
        auto t = std::make_unique<T27Harness>();
        t->Terminal().FieldRenderToEndMarker = colouredCells;
        t->Terminal().GroupAfterSet();
        return t;
      };
      const std::unique_ptr<T27Harness> whole = make();
      const std::unique_ptr<T27Harness> bytes = make();
      whole->Feed(c.bytes);
      bytes->FeedByteByByte(c.bytes);
      for (T27Harness* t : {whole.get(), bytes.get()}) {
        EXPECT_EQ(t->Shown(0), c.row0);
        EXPECT_EQ((t->Attr(0, 0).flags & 16) != 0, c.reverseFirst) << "the SO cell's reverse";
      }
      EXPECT_EQ(FirstDifference(Everything(*whole), Everything(*bytes)), "");
    }
  }
}

// On a display synchronised to blocks the window's repaints (a clear's, a
// block end's) are held to the end of the host's data, their cells copied
// when they were to be written (the rows a clear leaves blank noted, not
// copied, and written when the repaint is made): the data ending inside a
// block shows the cleared page, not the text written after the clear.
// Each stream whole against byte by byte (nothing held between pieces),
// every cell compared.
TEST(T27Pieces, RepaintsHeldOnASynchronisedDisplayShowWhatTheyWereToShow) {
  const std::string end = "\xfe\x1e\x1f";
  const std::string shown = "\x04\x1b\"  XYZW" + end;
  struct Case {
    const char* name;
    std::string bytes;
    const char* row0;
    const char* row1;
    const char* row5 = "";
    // The data ends just after a clear: the display shows the store.
    bool showsStore = false;
  };
  const Case cases[] = {
      {"a clear alone begins the block", "\x04", "", "", "", true},
      {"a clear, then text inside the block", "\x04\x1b\"  ABC", "", ""},
      {"a page shown, a clear, then text", shown + "\x04\x1b\"  ABC", "", ""},
      {"a page shown, then text over it", shown + "\x1b\" !AB", "XYZW", ""},
      {"two blocks, then a third's clear and text", shown + "\x04\x1b\"  AB" + end + "\x04\x1b\" !CD", "", ""},
      {"a clear, text, then another row erased", "\x04\x1b\"  ABC\x1b\" \"\x1bK", "", ""},
      {"a clear, cells and text, the block's end", "\x04\x1b\"  \x0e" "AB\x0f" "CD\x1b\" !EF" + end, " AB CD", "EF"},
      {"a block's end, then a key's echo position", shown + "\x04\x1b\" !GH" + end + "\x1b\"  ", "", "GH"},
      {"a clear, then text on a row it left blank", "\x04\x1b\" %ABC", "", ""},
      {"a clear, text on a row it left blank, the block's end", "\x04\x1b\" %ABC" + end, "", "", "ABC"},
      {"two blocks' clears, then a third's alone", shown + "\x04\x1b\" %AB" + end + "\x04", "", "", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    T27Harness whole;
    T27Harness bytes;
    whole.Feed(c.bytes);
    bytes.FeedByteByByte(c.bytes);
    for (T27Harness* t : {&whole, &bytes}) {
      EXPECT_EQ(t->Shown(0), c.row0);
      EXPECT_EQ(t->Shown(1), c.row1);
      EXPECT_EQ(t->Shown(5), c.row5);
      if (c.showsStore) {
        EXPECT_EQ(CellShownOtherwise(*t), "");
      }
    }
    EXPECT_EQ(FirstDifference(Everything(whole), Everything(bytes)), "");
  }
}

// Text and attribute cells that follow another such character from the
// host skip the filter's steps that one took; any other host character
// (whose function may change the pages, the windows, the block) and the
// end of the host's data take them again. Each stream whole against byte
// by byte (every piece takes the steps), everything compared, with what
// each stream changes between its passed characters checked.
TEST(T27Pieces, PassedCharactersTakeTheFiltersStepsAgainAfterAnyOther) {
  const std::string end = "\xfe\x1e\x1f";
  const auto memoryRow = [](T27Harness& t, int32_t row) {
    std::string text;
    for (int32_t column = 0; column < 8; ++column) {
      const char16_t c = t.Store().Memory()->GetChar(row, column);
      text += c >= u' ' && c < 0x7F ? static_cast<char>(c) : ' ';
    }
    return text;
  };
  struct Case {
    const char* name;
    std::string before;
    // Between the two pieces of the whole stream (and the same bytes).
    std::function<void(T27Harness&)> between;
    std::string after;
    std::function<void(T27Harness&)> check;
  };
  const Case cases[] = {
      {"the host page chosen between texts", "\x04\x1b\"  \x0e" "AB\x1b$!\x0f" "CD" + end, nullptr, "",
       [&](T27Harness& t) {
         EXPECT_EQ(memoryRow(t, 0), " AB     ");
         EXPECT_EQ(memoryRow(t, 32), " CD     ") << "page 2's first row (pages of 32 rows)";
       }},
      {"a block's end between texts", "\x04\x1b\"  AB" + end + "CD", nullptr, "",
       [](T27Harness& t) {
         EXPECT_TRUE(t.Terminal().receiving) << "the second block begun";
         EXPECT_FALSE(t.Terminal().KeyboardUnlocked());
       }},
      {"the display page changed between pieces", "\x1b\"  AB",
       [](T27Harness& t) { t.Terminal().SelectDisplayPage(2); }, "CD",
       [&](T27Harness& t) {
         EXPECT_EQ(memoryRow(t, 0), "ABCD    ") << "the host page's window takes the text";
         EXPECT_EQ(memoryRow(t, 32), "        ");
       }},
      {"the host page changed between pieces", "\x1b\"  AB",
       [](T27Harness& t) { t.Terminal().SelectHostPage(2); }, "\x0e" "CD",
       [&](T27Harness& t) {
         EXPECT_EQ(memoryRow(t, 0), "AB      ");
         EXPECT_EQ(memoryRow(t, 32), " CD     ") << "at page 2's own address";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    T27Harness whole;
    T27Harness bytes;
    whole.Feed(c.before);
    bytes.FeedByteByByte(c.before);
    if (c.between) {
      c.between(whole);
      c.between(bytes);
    }
    whole.Feed(c.after);
    bytes.FeedByteByByte(c.after);
    c.check(whole);
    c.check(bytes);
    EXPECT_EQ(FirstDifference(Everything(whole), Everything(bytes)), "");
  }
}

}  // namespace
}  // namespace ql::t27::test
