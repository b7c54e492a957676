// What the host loads into the terminal: its configuration (ESC v), the
// Return key's text (ESC u), the character-class table (ESC r) and the
// colour map (ESC "-" ... "q"). The loads after a command come one host
// character at a time through the session's next-character hook, armed
// again until their count is reached; a reset ends one under way.
#include <algorithm>
#include <array>
#include <cctype>

#include "emulbase/emulsession.h"
#include "hostparameters.h"
#include "tandem653/tandem653ex.h"
#include "tandem653/tandem653tables.h"

namespace ql::tandem {
namespace {

// The bounds of what the loads keep.
constexpr size_t kReturnKeyLength = 18;
constexpr size_t kColourMapCharacters = 64;
// Two hexadecimal digits for each class byte.
constexpr int32_t kCharClassDigits = 2 * static_cast<int32_t>(Tandem653Em::kCharClassCount);
// ESC u n: n - 32 characters follow.
constexpr int32_t kReturnKeyBias = 32;
// ESC "-" P1 ; P2 ; P3 "q": P1 0 loads entries, 1 resets the map.
constexpr int32_t kLoadEntries = 0;
constexpr int32_t kResetMap = 1;
// The highest bell column and U value ESC v takes.
constexpr int32_t kMostColumns = 132;
// ESC v's numbers are held below this while read: every item's bound is
// far lower.
constexpr int32_t kNumberCeiling = 100000;
// The cursor shape codes of ESC v's A item.
constexpr int32_t kShapeBlock = 3;
constexpr int32_t kShapeBar = 1;

void TakeHostLoadChar(EmulSession& session, uint8_t character) {
  static_cast<Tandem653EmEx&>(*session.Emulation()).TakeDownloadChar(character);
}

// A digit is its value; any other character c gives (c in upper case - 7)
// AND 15, so the letters A to F give 10 to 15.
uint8_t HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return static_cast<uint8_t>(c - u'0');
  const char16_t upper = c < 0x80 ? static_cast<char16_t>(std::toupper(c)) : c;
  return static_cast<uint8_t>((upper - 7) & 0x0F);
}

struct ConfigurationItem {
  char16_t letter;
  void (*apply)(Tandem653EmEx& terminal, int32_t number);
};

// A: 0 and 1 a steady and a blinking shape 3, 2 and 3 shape 1; the display
// takes the cursor at once.
void SetCursor(Tandem653EmEx& t, int32_t number) {
  if (number < 0 || number > 3) return;
  t.cursorShape = number < 2 ? kShapeBlock : kShapeBar;
  t.cursorBlink = (number & 1) != 0;
  CursorDetailsRecord details{};
  t.store.Screen().ReadCursorDetails(details);
  details.shape = t.cursorShape;
  details.blink = t.cursorBlink ? 1 : 0;
  t.store.Screen().SetCursorDetails(details);
}

// S numbers the formats 25 x 80, 28 x 132, 25 x 40 and 28 x 66.
void SetFormat(Tandem653EmEx& t, int32_t number) {
  static constexpr std::array<int32_t, 4> kFormats = {Tandem653Properties::kFormat25x80,
                                                      Tandem653Properties::kFormat28x132,
                                                      Tandem653Properties::kFormat25x40,
                                                      Tandem653Properties::kFormat28x66};
  if (number >= 0 && number < static_cast<int32_t>(kFormats.size())) t.requestedFormat = kFormats[number];
}

constexpr ConfigurationItem kConfigurationItems[] = {
    {u'A', &SetCursor},
    {u'B', [](Tandem653EmEx& t, int32_t n) { t.BellColumn = std::clamp(n, 0, kMostColumns); }},
    {u'G',
     [](Tandem653EmEx& t, int32_t n) {
       if (n == Tandem653Properties::kConversational || n == Tandem653Properties::kBlock) t.requestedMode = n;
     }},
    {u'J',
     [](Tandem653EmEx& t, int32_t n) {
       if (n == 0 || n == 1) t.HalfDuplex = n == 1;
     }},
    {u'L', [](Tandem653EmEx& t, int32_t n) { t.configL = n != 0 ? 1 : 0; }},
    {u'M', [](Tandem653EmEx& t, int32_t n) { t.ReturnFnKey = n != 0; }},
    {u'S', &SetFormat},
    {u'U', [](Tandem653EmEx& t, int32_t n) { t.configU = std::clamp(n, 0, kMostColumns); }},
};

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

void Tandem653Em::EndDownload() {
  if (!download.Active()) return;
  download.Cancel();
  Session().SetNextCharHook(nullptr);
}

void Tandem653EmEx::BeginDownload(int32_t count, size_t capacity, void (Tandem653EmEx::*done)()) {
  download.Begin(count, capacity);
  if (!download.Active()) return;
  downloadDone_ = done;
  Session().SetNextCharHook(&TakeHostLoadChar);
}

void Tandem653EmEx::TakeDownloadChar(char16_t character) {
  if (!download.Active()) return;
  if (!download.Take(character)) {
    Session().SetNextCharHook(&TakeHostLoadChar);
    return;
  }
  (this->*downloadDone_)();
}

// ---- the configuration ----------------------------------------------------------------

void Tandem653EmEx::ApplyConfigurationItem(char16_t letter, int32_t number) {
  for (const ConfigurationItem& item : kConfigurationItems)
    if (item.letter == letter) item.apply(*this, number);
  ApplyConfiguration();
}

// Items of a letter, optional blanks and a decimal number (0 when there
// is none, a minus sign allowed).
void Tandem653EmEx::OnWriteConfiguration(const ControlParameters& parameters) {
  const std::u16string_view text = TextParameter(parameters, 0);
  size_t at = 0;
  while (at < text.size()) {
    const char16_t letter = text[at++];
    if (letter == u' ') continue;
    while (at < text.size() && text[at] == u' ') ++at;
    const bool negative = at < text.size() && text[at] == u'-' && at + 1 < text.size() && IsDigit(text[at + 1]);
    if (negative) ++at;
    int32_t number = 0;
    while (at < text.size() && IsDigit(text[at])) {
      number = std::min(number * 10 + (text[at] - u'0'), kNumberCeiling);
      ++at;
    }
    ApplyConfigurationItem(letter, negative ? -number : number);
  }
}

// ---- the loads after a command ----------------------------------------------------------

void Tandem653EmEx::OnDefineReturnKey(const ControlParameters& parameters) {
  BeginDownload(CharacterParameter(parameters, 0) - kReturnKeyBias, kReturnKeyLength, &Tandem653EmEx::ReturnKeyLoaded);
}

// The text goes to the host as it came: nothing in it is converted or run
// here.
void Tandem653EmEx::ReturnKeyLoaded() {
  const std::u16string_view text = download.Text();
  Session().StoreKeyString(kKeyReturn, text.data(), static_cast<int32_t>(text.size()));
}

void Tandem653EmEx::OnLoadCharacterClasses() {
  BeginDownload(kCharClassDigits, static_cast<size_t>(kCharClassDigits), &Tandem653EmEx::CharClassesLoaded);
}

void Tandem653EmEx::CharClassesLoaded() {
  const std::u16string_view digits = download.Text();
  for (size_t i = 0; i < charClasses.size() && 2 * i + 1 < digits.size(); ++i)
    charClasses[i] = static_cast<uint8_t>(HexDigit(digits[2 * i]) << 4 | HexDigit(digits[2 * i + 1]));
}

void Tandem653EmEx::OnLoadColourMap(const ControlParameters& parameters) {
  if (!store.ColourMappingOn() || !colourMap) return;
  const int32_t kind = parameters.Number(0);
  if (kind == kResetMap) {
    colourMap->Reset(-1);
  } else if (kind == kLoadEntries) {
    colourMapFirst_ = parameters.Number(1);
    BeginDownload((parameters.Number(2) - colourMapFirst_) * 2 + 2, kColourMapCharacters,
                  &Tandem653EmEx::ColourMapLoaded);
  }
}

// Pair k gives entry first + k: (first character - '0') x 16 + (second -
// '0'). A loaded value replaces the entry, so that a read of the map
// returns what the host loaded.
void Tandem653EmEx::ColourMapLoaded() {
  if (!colourMap) return;
  const std::u16string_view pairs = download.Text();
  for (size_t k = 0; 2 * k + 1 < pairs.size(); ++k) {
    const int32_t entry = colourMapFirst_ + static_cast<int32_t>(k);
    if (entry < 0 || entry >= colourMap->EntryCount()) continue;
    const auto value = static_cast<uint8_t>((pairs[2 * k] - u'0') * 16 + (pairs[2 * k + 1] - u'0'));
    colourMap->SetEntry(entry, value, 0);
  }
}

}  // namespace ql::tandem
