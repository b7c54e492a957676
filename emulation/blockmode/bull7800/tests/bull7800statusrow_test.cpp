// The status row at the end of each piece of the host's data: the same
// cells whether a stream comes whole or a byte at a time, and, while the
// status text is on the row, the cursor position it shows is where the
// cursor stands after every piece.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bull7800/bull7800charsets.h"
#include "bull7800harness.h"
#include "emulbase/emulsession.h"

namespace ql::bull::test {
namespace {

struct Stream {
  const char* name;
  std::string bytes;
};

// Rows addressed at their first column with three fields of text each, the
// last row's text running past the row's end.
std::string AddressedFields() {
  static const char* const kLetters[] = {"\x1bsR", "\x1bsI", "\x1bs_"};
  std::string bytes = "\x1b`";
  char address[16];
  for (int32_t row = 1; row <= 4; ++row) {
    std::snprintf(address, sizeof address, "\x1b[%03d001f", row);
    bytes += address;
    for (int32_t field = 0; field < 3; ++field) {
      bytes += kLetters[field];
      bytes += std::string(static_cast<size_t>(row == 4 ? 30 : 5 + field), static_cast<char>('a' + row + field));
    }
  }
  return bytes;
}

const Stream kStreams[] = {
    {"TextAfterAnAddress", "\x1b[005010fabc"},
    {"FieldsOnRows", AddressedFields()},
    {"TextThenCursorMoves", "\x1b[003005fabcd\b\b\tef"},
    {"TextInTextMode", "\x1b[l\x1b`\x1b[007001fhello there\r\nnext"},
    {"InsertAndRoll", "\x1b[l\x1b[I\x1br\x1b[002002fxyz"},
    {"GraphicsText", "\x1b[004004f\x1bG2K1A\x1b" "FKab"},
    {"MessageLineThenBack", "\x1b[006006fab\x1bwABC\x1bvcd"},
    {"MessageLineHeld", "\x1b[006006fab\x1bwABC\x1bOcd\x1b[010010fef"},
    {"MessageLineReleased", "\x1bwABC\x1bOcd\x1bvgh\x1b[008003fij"},
    {"TextRefusedWhileInError", "\x1b[024001f\x1b[Lab\x1b" "ecd"},
    {"OverflowOnTheLastRow", "\x1b[024078fabcdef\x1b" "egh"},
    {"FormModeTextIntoAProtectedField", "\x1b`\x1b[003001f\x1bsUab\x1b[003005f\x1bsPcd\x1b[h\x1b[003001fxyzwvu"},
};

struct StatusCells {
  std::string text;
  std::vector<uint32_t> attributes;
};

StatusCells Status(const Bull7800Harness& t) {
  const int32_t row = t.Terminal().StatusLine().Row();
  StatusCells cells{t.Line(row), {}};
  for (int32_t column = 0; column < t.Columns(); ++column) {
    const CellAttr attribute = t.Attr(row, column);
    cells.attributes.push_back(attribute.flags);
    cells.attributes.push_back(static_cast<uint32_t>(attribute.colour1) << 8 | attribute.colour2);
  }
  return cells;
}

// The "row column" digits the status text shows for the memory's cursor.
std::string PositionOf(const Bull7800Harness& t) {
  const block::BlockWindow* window = t.Store().CurrentWindow();
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03d %03d", window->MemoryTop() + window->Cursor().row + 1,
                window->MemoryLeft() + window->Cursor().column + 1);
  return digits;
}

// The bytes fed whole and a byte at a time leave the same status row, message
// and cursor.
void ExpectTheSameWholeAndAByteAtATime(const std::string& bytes) {
  Bull7800Harness whole;
  whole.Feed(bytes);
  Bull7800Harness pieces;
  pieces.FeedByteByByte(bytes);
  EXPECT_EQ(Status(whole).text, Status(pieces).text);
  EXPECT_EQ(Status(whole).attributes, Status(pieces).attributes);
  EXPECT_EQ(whole.Terminal().Message(), pieces.Terminal().Message());
  EXPECT_EQ(PositionOf(whole), PositionOf(pieces));
}

TEST(StatusRow, AStreamFedAByteAtATimeLeavesTheRowItLeavesWhole) {
  for (const Stream& stream : kStreams) {
    SCOPED_TRACE(stream.name);
    Bull7800Harness whole;
    whole.Feed(stream.bytes);
    Bull7800Harness bytes;
    bytes.FeedByteByByte(stream.bytes);
    EXPECT_EQ(Status(whole).text, Status(bytes).text);
    EXPECT_EQ(Status(whole).attributes, Status(bytes).attributes);
  }
}

// Read after every byte, the row shows where the cursor stands whenever the
// status text is on it, and matches a session given the same bytes at once.
TEST(StatusRow, ReadBetweenPiecesTheRowShowsTheCursorWhereThePieceLeftIt) {
  for (const Stream& stream : kStreams) {
    SCOPED_TRACE(stream.name);
    Bull7800Harness pieces;
    for (size_t length = 1; length <= stream.bytes.size(); ++length) {
      SCOPED_TRACE(length);
      pieces.Feed(stream.bytes.substr(length - 1, 1));
      const StatusCells read = Status(pieces);
      if (!pieces.Terminal().StatusLine().HostOwnsRow())
        EXPECT_EQ(read.text.substr(72, 7), PositionOf(pieces)) << read.text;
      Bull7800Harness prefix;
      prefix.Feed(stream.bytes.substr(0, length));
      EXPECT_EQ(read.text, Status(prefix).text);
      EXPECT_EQ(read.attributes, Status(prefix).attributes);
    }
  }
}

// Text that goes through a map changing one of its codes is written a
// piece at a time: the row shows the same cells whole and a byte at a time,
// after runs longer than a piece and after one the last row stops (the
// settings applied turn insert mode on: ESC [ J turns it off).
TEST(StatusRow, MappedTextLeavesTheSameRowWholeAndAByteAtATime) {
  std::string bytes = "\x1b[J\x1b[003001fAK\xe9K~\x1b[020001f";
  for (int32_t i = 0; i < 150; ++i) bytes += static_cast<char>(i % 7 == 0 ? '\xe9' : 'a' + i % 26);
  bytes += "\x1b[024070fxyz\xe9\xe9uvwxyz\xe9st";
  TWideCharMap accented;
  const auto mapped = [&accented](Bull7800Harness& t) {
    t.Terminal().Configuration().Display8Bit = true;
    t.Terminal().Configuration().Strip8thBit = false;
    t.Terminal().ApplySettings();
    accented.Assign(*t.Terminal().CharMaps()[kStandardSet]);
    accented.SetValue(0xe9, u'\u00c9');
    t.Session().SelectCharMap(accented, 0, false);
  };
  Bull7800Harness whole;
  mapped(whole);
  Bull7800Harness pieces;
  mapped(pieces);
  const size_t overflow = bytes.rfind('\x1b');
  whole.Feed(bytes.substr(0, overflow));
  pieces.FeedByteByByte(bytes.substr(0, overflow));
  EXPECT_EQ(whole.Char(19, 0), u'\u00c9');
  EXPECT_EQ(Status(whole).text.substr(72, 7), PositionOf(whole));
  EXPECT_EQ(Status(whole).text, Status(pieces).text);
  whole.Feed(bytes.substr(overflow));
  pieces.FeedByteByByte(bytes.substr(overflow));
  EXPECT_EQ(whole.Terminal().Message(), kDataOverflow);
  EXPECT_EQ(Status(whole).text, Status(pieces).text);
  EXPECT_EQ(Status(whole).attributes, Status(pieces).attributes);
}

// The commands of the three tables and text, as pieces of streams made at
// random: text, addresses, field letters, moves, edits, modes, graphics,
// the message line, errors, clears, replies and segments.
const char* const kVocabulary[] = {
    "ab", "hello", "abcdefghijklmnopqrstuvwxy",
    "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234",
    "\x1b[005010f", "\x1b[024078f", "\x1b[001001f", "\x1b[099001f", "\x1bf!!", "\x1b[5;10H", "\x1b[;H",
    "\x1bsR", "\x1bsI", "\x1bs_", "\x1bsP", "\x1bsU", "\x1bsX", "\x1b{I", "\x1b{O",
    "\b", "\t", "\n", "\r", "\x1b" "A", "\x1b" "B", "\x1b" "C", "\x1b" "D", "\x1bH", "\x1b[H", "\x1b[Z",
    "\x1bJ", "\x1bK", "\x1b[L", "\x1b[M", "\x1b[P", "\x1b[Q",
    "\x1b[h", "\x1b[l", "\x1bk", "\x1b[I", "\x1b[J", "\x1br", "\x1bq", "\x1bm", "\x1bl", "\x1b[A", "\x1b[B",
    "\x1bG", "2K1A", "\x1b" "F", "\x1bw", "\x1bv", "\x1bO", "\x1b" "e", "\x1b`", "\x1b" "c", "\x1b[W", "\x1b[X",
    "\x05", "\x02", "\x03", "\x1bn", "\x1b[R", "\x1b[y", "\x1bi", "\x1bM", "\x1b[2s", "\x1b[3s", "\x1b[0s",
    "\x1bp", "\x1b[g", "\x1b[N",
};

// Streams of those pieces leave the status row, the message and the cursor
// as they leave them fed a byte at a time.
TEST(StatusRow, RandomStreamsLeaveTheSameRowWholeAndAByteAtATime) {
  std::mt19937 random(7800);
  std::uniform_int_distribution<size_t> piece(0, std::size(kVocabulary) - 1);
  for (int32_t round = 0; round < 100; ++round) {
    std::string bytes;
    for (int32_t i = 0; i < 24; ++i) bytes += kVocabulary[piece(random)];
    SCOPED_TRACE(::testing::PrintToString(bytes));
    ExpectTheSameWholeAndAByteAtATime(bytes);
  }
}

// Every piece after each command that notes the position as it leaves it
// (text, ESC s, the addresses; in graphics mode the addresses), from the
// middle of a row and from the pending column past its end: the row, the
// message and the cursor as they are fed a byte at a time.
TEST(StatusRow, EveryPieceAfterACommandThatNotesThePosition) {
  struct Context {
    const char* name;
    const char* start;
    std::vector<std::string> noting;
  };
  const Context kContexts[] = {
      {"main", "\x1b[J\x1b[003005f", {"ab", "\x1bsR", "\x1b[005010f", "\x1b" "f!("}},
      {"pending column", "\x1b[J\x1b[003061f", {"abcdefghijklmnopqrst"}},
      {"graphics", "\x1b[J\x1b[003005f\x1bG", {"\x1b[005010f", "\x1b" "f!("}},
  };
  for (const Context& context : kContexts) {
    for (const std::string& noting : context.noting) {
      for (const char* piece : kVocabulary) {
        const std::string bytes = context.start + noting + piece;
        SCOPED_TRACE(std::string(context.name) + " " + ::testing::PrintToString(bytes));
        ExpectTheSameWholeAndAByteAtATime(bytes);
      }
    }
  }
}

// After every piece the indicators in the status text are those a text
// blanked and written afresh from the terminal's state holds, and the
// message is the one the piece leaves: the pieces that turn each indicator
// on and off, the messages, the message line, the clears and the reset,
// then the whole vocabulary.
TEST(StatusRow, TheMessageAndIndicatorsAreThoseWrittenAfresh) {
  struct Piece {
    const char* bytes;
    const char* message;
  };
  const Piece kPieces[] = {
      {"\x1b[I", "READY"}, {"\x1b[J", "READY"}, {"\x1br", "READY"}, {"\x1bq", "READY"}, {"\x1bG", "READY"},
      {"\x1b" "F", "READY"}, {"\x1b[l", "READY"}, {"\x1b[B", "READY"}, {"\x1b[A", "READY"}, {"\x1b[h", "READY"},
      {"\x1bk", "READY"}, {"\x1bm", "READY"}, {"\x1bl", "READY"}, {"\x1bm", "READY"}, {"\x1b`", "READY"},
      {"\x1b[X", "KEYBOARD LOCKED"}, {"\x1b[X", "KEYBOARD LOCKED"}, {"\x1b[W", "READY"},
      {"\x1b[024001fab\x1b[L", "DATA OVERFLOW"}, {"\x1b" "e", "READY"}, {"\x1bw", "READY"}, {"ab", "READY"},
      {"\x1bv", "READY"}, {"\x05", ""}, {"\x1b" "c", "READY"}, {"\x1b[I\x1br\x1bG", "READY"}, {"\x1b`", "READY"},
  };
  Bull7800Harness t;
  std::string fed;
  const auto expectIndicatorsAfresh = [&] {
    Bull7800Harness afresh;
    afresh.Feed(fed);
    afresh.Terminal().StatusLine().Blank();
    afresh.Terminal().RefreshStatus(VipStatusLine::kWhole);
    EXPECT_EQ(t.Terminal().StatusLine().Text().substr(20, 45), afresh.Terminal().StatusLine().Text().substr(20, 45));
  };
  for (const Piece& piece : kPieces) {
    fed += piece.bytes;
    SCOPED_TRACE(::testing::PrintToString(fed));
    t.Feed(piece.bytes);
    std::u16string message(piece.message, piece.message + std::char_traits<char>::length(piece.message));
    message.resize(20, u' ');
    EXPECT_EQ(t.Terminal().StatusLine().Text().substr(0, 20), message);
    expectIndicatorsAfresh();
  }
  for (const char* piece : kVocabulary) {
    fed += piece;
    SCOPED_TRACE(::testing::PrintToString(fed));
    t.Feed(piece);
    expectIndicatorsAfresh();
  }
}

}  // namespace
}  // namespace ql::bull::test
