// WDSF orders and minor structures: their byte layout, size checks and
// trace lines.
#include "term5250/wdsf.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "term5250/term5250em.h"

namespace ql::ibm5250 {

namespace {

void Log(Term5250Em& em, const std::string& line) { em.LogAppend(line); }

// Pads the name to 28 columns so the colons of a dump line up, then prints the value with at least
// the given number of hex digits. A value of 0x10 with the default of two digits ends the line
// with 0x10; snprintf cuts whatever does not fit into the buffer.
void Field(Term5250Em& em, const char* name, uint32_t value, int digits = 2) {
  char line[96];
  std::snprintf(line, sizeof line, "%-28s: 0x%0*x\n", name, digits, value);
  em.LogAppend(line);
}

void TextField(Term5250Em& em, const char* name, const std::vector<uint8_t>& text) {
  char head[64];
  std::snprintf(head, sizeof head, "%-28s: \"", name);
  std::string line = head;
  // Host bytes are translated first, and whatever falls outside 0x20 to 0x7E becomes a dot, so a
  // null or a non-ASCII character cannot garble the trace line.
  for (uint8_t b : text) {
    const char16_t c = em.HostByteToDisplay(b);
    line += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '.';
  }
  line += "\"\n";
  em.LogAppend(line);
}

// The bytes are widened before the shift, since shifting a promoted int by 24 could run into its
// sign bit. The caller must supply four readable bytes; 2C 01 00 00 gives 0x12C, which is 300.
uint32_t LittleEndian32(const uint8_t* b) {
  return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
         static_cast<uint32_t>(b[3]) << 24;
}

// Bytes from..to-1 of the order, those beyond its length left 0.
template <size_t N>
void CopyBytes(std::array<uint8_t, N>& out, const uint8_t* data, int32_t length, int32_t from, int32_t to) {
  // Bounded by the array and by the order at once: copying 20 to 28 of an order that is 22 bytes
  // long takes two bytes from the data and sets six to 0.
  for (int32_t i = from; i < to && i < static_cast<int32_t>(N); ++i) out[i] = i < length ? data[i] : 0;
}

const char* OrderName(uint8_t type) {
  switch (type) {
    case 0x50: return "Define Selection Field - type 0x50";
    case 0x51: return "Create Window - type 0x51";
    case 0x55: return "Programmable Mouse Buttons - type 0x55";
    case 0x58: return "Remove GUI Selection Field - type 0x58";
    case 0x59: return "Remove Window - type 0x59";
    // Covers 0x5F. ProcessWdsf turns away unknown types before it creates an order, so other
    // values do not arrive here from there.
    default: return "Remove All GUI Constructs - type 0x5f";
  }
}

void Opening(Term5250Em& em, uint8_t type) { Log(em, std::string(" < ") + OrderName(type) + " >\n"); }
void Closing(Term5250Em& em, uint8_t type) { Log(em, std::string(" < end ") + OrderName(type) + " >\n"); }

void TooSmall(Term5250Em& em, uint8_t type) {
  char line[80];
  std::snprintf(line, sizeof line, " < error: WDSF order too small for type 0x%02x >\n", type);
  Log(em, line);
}

}  // namespace

// ---- minor structures ------------------------------------------------------------------

bool WsdfChoiceTextMinor::Parse(Term5250Em&, const uint8_t* data, int32_t length) {
  // Reads past the end yield 0, so a short structure still parses, with its missing flags taken as
  // unset. This is why the method has no failure case and needs no trace line.
  const auto at = [&](int32_t i) -> uint8_t { return i < length ? data[i] : 0; };
  type = at(1);
  flag1 = at(2);
  flag2 = at(3);
  flag3 = at(4);
  // The optional bytes have no fixed place: each one present pushes the next along, so the tests
  // must stay in this order. With flag1 = 0x0E the mnemonic offset is byte 5, the AID byte 6, the
  // two numeric characters bytes 7 and 8, and the text starts at byte 9. With flag1 = 0 the text
  // starts at byte 5.
  int32_t next = 5;
  if (flag1 & 0x08) mnemonicOffset = at(next++);
  if (flag1 & 0x04) aid = at(next++);
  if (flag1 & 0x03) numeric1 = at(next++);
  if ((flag1 & 0x03) == 2) numeric2 = at(next++);
  text.clear();
  for (int32_t i = next; i < length; ++i) text.push_back(data[i]);
  return true;
}

void WsdfChoiceTextMinor::Dump(Term5250Em& em) const {
  Log(em, "  < Choice Text Minor Structure >\n");
  Field(em, "    Type", type);
  Field(em, "    Flag Byte 1", flag1);
  Field(em, "    Flag Byte 2", flag2);
  Field(em, "    Flag Byte 3", flag3);
  Field(em, "    Mnemonic offset", mnemonicOffset);
  Field(em, "    AID", aid);
  Field(em, "    Numeric seln char 1", numeric1);
  Field(em, "    Numeric seln char 2", numeric2);
  TextField(em, "    Text", text);
  Log(em, "  < end Choice Text Minor Structure >\n");
}

bool WsdfChoicePresDispAttrsMinor::Parse(Term5250Em& em, const uint8_t* data, int32_t length) {
  bytes.fill(0);
  // A longer structure still has its first 19 bytes copied, but the exact size test below makes
  // the result false, and ScanMinors then drops the object.
  if (length >= 19) std::copy_n(data, 19, bytes.begin());
  if (length == 19) return true;
  Log(em, " < error: minor structure 0x01 unexpected size >\n");
  return false;
}

void WsdfChoicePresDispAttrsMinor::Dump(Term5250Em& em) const {
  static constexpr const char* kNames[] = {
      "monSelCursAvailEmphasis",    "colSelCursAvailEmphasis",   "monSelCursSelectedEmphasis",
      "colSelCursSelectedEmphasis", "monSelCursUnavailEmphasis", "colSelCursUnavailEmphasis",
      "monAvailEmphasis",           "colAvailEmphasis",          "monSelectedEmphasis",
      "colSelectedEmphasis",        "monUnavailEmphasis",        "colUnavailEmphasis",
      "monIndicatorEmphasis",       "colIndicatorEmphasis",      "monUnavailIndicatorEmphasis",
      "colUnavailIndicatorEmphasis"};
  Log(em, "  < Choice Presentation Display Attributes Minor Structure >\n");
  Field(em, "    Type", bytes[1]);
  Field(em, "    Flags", bytes[2]);
  // The numbers count bytes from 1, so entry n sits in bytes[n - 1] and its name in kNames[n - 4].
  // Number 11, for instance, prints bytes[10] as colAvailEmphasis. The two formats differ by one
  // blank, to keep one-digit and two-digit numbers aligned.
  for (int number = 4; number <= 19; ++number) {
    char name[64];
    std::snprintf(name, sizeof name, number < 10 ? "    %d:  %s" : "    %d: %s", number, kNames[number - 4]);
    Field(em, name, bytes[static_cast<size_t>(number - 1)]);
  }
  Log(em, "  < end Choice Presentation Display Attributes Minor Structure >\n");
}

bool WsdfBorderPresentationMinor::Parse(Term5250Em& em, const uint8_t* data, int32_t length) {
  bytes.fill(0);
  // Same rule as for the display attributes: exactly 13 bytes count as valid, and a shorter block
  // leaves the array at zero.
  if (length >= 13) std::copy_n(data, 13, bytes.begin());
  if (length == 13) return true;
  Log(em, " < error: Border Presentation minor structure : unexpected size >\n");
  return false;
}

void WsdfBorderPresentationMinor::Dump(Term5250Em& em) const {
  static constexpr const char* kNames[] = {"    monochromeBorderAttr", "    colourBorderAttr", "    charUpperLeft",
                                           "    charTop",              "    charUpperRight",   "    charLeft",
                                           "    charRight",            "    charLowerLeft",    "    charBottom",
                                           "    charLowerRight"};
  Log(em, "  < Border presentation definition >\n");
  Field(em, "    flags", bytes[2]);
  // The names follow the byte order from bytes[3] on: two attributes, then eight border characters
  // in bytes[5] to bytes[12]. WdsfOrder51::Apply relies on the same layout.
  for (size_t i = 0; i < 10; ++i) Field(em, kNames[i], bytes[i + 3]);
  Log(em, "  < end Border presentation definition >\n");
}

bool WsdfWindowTitleFooterMinor::Parse(Term5250Em& em, const uint8_t* data, int32_t length) {
  bytes.fill(0);
  text.clear();
  // Six bytes are the fixed part, so a structure of exactly six is accepted with an empty text,
  // and one of ten bytes carries four characters of text.
  if (length <= 5) {
    Log(em, " < error: Window Title Footer minor structure : unexpected size >\n");
    return false;
  }
  std::copy_n(data, 6, bytes.begin());
  text.assign(data + 6, data + length);
  return true;
}

void WsdfWindowTitleFooterMinor::Dump(Term5250Em& em) const {
  Log(em, "  < Header Footer definition >\n");
  Field(em, "    flags", bytes[2]);
  Field(em, "    monochromeAttr", bytes[3]);
  Field(em, "    colourAttr", bytes[4]);
  TextField(em, "    text", text);
  Log(em, "  < end Header Footer definition >\n");
}

// Copies what is there before judging the size, so the copy is bounded by both the four-byte
// layout and the given length.
bool WsdfProgMouseBtn::Parse(Term5250Em& em, const uint8_t* data, int32_t length) {
  bytes.fill(0);
  for (int32_t i = 0; i < 4 && i < length; ++i) bytes[static_cast<size_t>(i)] = data[i];
  if (length == 4) return true;
  Log(em, " < error: Programmable mouse button definition, unexpected size >\n");
  return false;
}

void WsdfProgMouseBtn::Dump(Term5250Em& em) const {
  Log(em, "  < Programmable mouse button definition >\n");
  Field(em, "    flagByte", bytes[0]);
  Field(em, "    firstMouseEvent", bytes[1]);
  Field(em, "    secondMouseEvent", bytes[2]);
  Field(em, "    aid", bytes[3]);
  Log(em, "  < end Programmable mouse button definition >\n");
}

// ---- orders ------------------------------------------------------------------------------

bool WdsfOrder::CheckHeader(Term5250Em& em, const uint8_t* data, int32_t length) {
  // The four header bytes must be present before they are copied and before the class byte at
  // index 2 is read. The order classes call this first and give up on false, so their own size
  // checks can assume a header.
  if (length < 4) {
    Log(em, " < error: WDSF order size too small >\n");
    return false;
  }
  std::copy_n(data, 4, header.begin());
  if (data[2] != 0xD9) {
    Log(em, " < error: class byte in WDSF order != 0xD9 >\n");
    return false;
  }
  return true;
}

// Walks the minor structures from start to the end of the order. The make callback maps a type to
// an empty object, or to null when the order does not know the type; this is how one scan serves
// orders that give the same type number different meanings.
template <typename Make>
void WdsfOrder::ScanMinors(Term5250Em& em, const uint8_t* data, int32_t length, int32_t start,
                           const char* unknownText, Make make) {
  int32_t p = start;
  while (p < length) {
    const int32_t n = data[p];
    // A length of 0 would never move on, and a minor structure that runs
    // past the order is cut: either ends the scan.
    if (n == 0 || p + n > length) {
      Log(em, "   < error: minor structure overflows data block >\n");
      return;
    }
    // A structure of length 1 has no type byte. Reading on would take the length byte of its
    // neighbour, so the type counts as 0.
    const uint8_t type = n > 1 ? data[p + 1] : 0;
    std::unique_ptr<WdsfMinorStructure> minor = make(type);
    if (minor) {
      // Parse sees just the n bytes of its own structure. One that fails is dropped while the scan
      // goes on, because the step below depends on the stated length and not on the result.
      if (minor->Parse(em, data + p, n)) minors.push_back(std::move(minor));
    } else {
      char line[160];
      std::snprintf(line, sizeof line, "%s%02x >\n", unknownText, type);
      Log(em, line);
    }
    // With start 9, an order of 20 bytes and lengths 6 and 5, p goes from 9 to 15 to 20 and the
    // loop ends exactly at the end.
    p += n;
  }
}

// The fixed part is 20 bytes, or 28 when a flag announces the scroll bar values; the minor
// structures follow directly after it.
bool WdsfOrder50::Parse(Term5250Em& em, const uint8_t* data, int32_t length) {
  if (!CheckHeader(em, data, length)) return false;
  if (length < 20) {
    TooSmall(em, 0x50);
    return false;
  }
  CopyBytes(bytes, data, length, 0, 20);
  int32_t start = 20;
  // The eight extra bytes hold the total rows and the slider position that Dump prints. If the
  // flag is set but the order ends early, say at 24 bytes, the missing ones read as 0, and the
  // scan from 28 finds nothing to do.
  if (bytes[5] & 0x80) {
    CopyBytes(bytes, data, length, 20, 28);
    start = 28;
  }
  ScanMinors(em, data, length, start,
             " < error: unimplemented WDSF minor structure in Define Selection Field: minor-type = 0x",
             [](uint8_t type) -> std::unique_ptr<WdsfMinorStructure> {
               if (type == 0x01) return std::make_unique<WsdfChoicePresDispAttrsMinor>();
               if (type == 0x10) return std::make_unique<WsdfChoiceTextMinor>();
               return nullptr;
             });
  return true;
}

void WdsfOrder50::Dump(Term5250Em& em) const {
  Opening(em, 0x50);
  static constexpr struct {
    const char* name;
    size_t byte;
  } kFields[] = {{"  Flag Byte 1", 4},
                 {"  Flag Byte 2", 5},
                 {"  Flag Byte 3", 6},
                 {"  Seln field type", 7},
                 {"  GUI dev characteristics", 8},
                 {"  NWS with Mnemonics", 9},
                 {"  NWS without Mnemonics", 10},
                 {"  Text size", 13},
                 {"  Rows", 14},
                 {"  Cols or choices", 15},
                 {"  Padding", 16},
                 {"  Numeric separator", 17},
                 {"  Selection character", 18},
                 {"  Mouse pull-down cancel AID", 19}};
  for (const auto& f : kFields) Field(em, f.name, bytes[f.byte]);
  Field(em, "  Total rows", LittleEndian32(&bytes[20]), 8);
  Field(em, "  Slider pos", LittleEndian32(&bytes[24]), 8);
  for (const auto& minor : minors) minor->Dump(em);
  Closing(em, 0x50);
}

// Nine fixed bytes, then the minor structures. Apply takes depth and width from bytes 7 and 8, so
// the size check has to cover both.
bool WdsfOrder51::Parse(Term5250Em& em, const uint8_t* data, int32_t length) {
  if (!CheckHeader(em, data, length)) return false;
  if (length < 9) {
    TooSmall(em, 0x51);
    return false;
  }
  CopyBytes(bytes, data, length, 0, 9);
  ScanMinors(em, data, length, 9, " < error: unimplemented WDSF minor structure in Create Window: minor-type = 0x",
             [](uint8_t type) -> std::unique_ptr<WdsfMinorStructure> {
               // Types 0x01 and 0x10 mean border and title or footer here, but display attributes
               // and choice text in Define Selection Field.
               if (type == 0x01) return std::make_unique<WsdfBorderPresentationMinor>();
               if (type == 0x10) return std::make_unique<WsdfWindowTitleFooterMinor>();
               return nullptr;
             });
  return true;
}

void WdsfOrder51::Dump(Term5250Em& em) const {
  Opening(em, 0x51);
  Field(em, "  Flag Byte 1", bytes[4]);
  Field(em, "  Flag Byte 2", bytes[5]);
  Field(em, "  Window depth", bytes[7]);
  Field(em, "  Window width", bytes[8]);
  for (const auto& minor : minors) minor->Dump(em);
  Closing(em, 0x51);
}

bool WdsfOrder55::Parse(Term5250Em& em, const uint8_t* data, int32_t length) {
  if (!CheckHeader(em, data, length)) return false;
  if (length < 7) {
    TooSmall(em, 0x55);
    return false;
  }
  CopyBytes(bytes, data, length, 0, 7);
  // Buttons come in groups of four bytes with no length of their own, so ScanMinors cannot read
  // them. An order of 17 bytes gives groups at 7, 11 and 15, the last filled up with two zeros.
  for (int32_t p = 7; p < length; p += 4) {
    std::array<uint8_t, 4> entry{};
    for (int32_t i = 0; i < 4 && p + i < length; ++i) entry[static_cast<size_t>(i)] = data[p + i];
    auto button = std::make_unique<WsdfProgMouseBtn>();
    // The padded entry is always four bytes long, so this call cannot fail and its result needs no
    // test.
    button->Parse(em, entry.data(), 4);
    minors.push_back(std::move(button));
  }
  return true;
}

void WdsfOrder55::Dump(Term5250Em& em) const {
  Opening(em, 0x55);
  for (const auto& minor : minors) minor->Dump(em);
  Closing(em, 0x55);
}

bool WdsfRemoveOrder::Parse(Term5250Em& em, const uint8_t* data, int32_t length) {
  if (!CheckHeader(em, data, length)) return false;
  // Type 0x58 has one flag byte and one reserved byte after the header; 0x59 and 0x5F have two
  // flag bytes and one reserved byte. Dump makes the same split.
  const int32_t needed = Type() == 0x58 ? 6 : 7;
  if (length < needed) {
    TooSmall(em, Type());
    return false;
  }
  CopyBytes(bytes, data, length, 0, needed);
  return true;
}

void WdsfRemoveOrder::Dump(Term5250Em& em) const {
  Opening(em, Type());
  if (Type() == 0x58) {
    Field(em, "  Flag Byte", bytes[4]);
    Field(em, "  Reserved", bytes[5]);
  } else {
    Field(em, "  Flag Byte 1", bytes[4]);
    Field(em, "  Flag Byte 2", bytes[5]);
    Field(em, "  Reserved", bytes[6]);
  }
  Closing(em, Type());
}

}  // namespace ql::ibm5250
