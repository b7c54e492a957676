#include "guifonts/screenfonts.h"

#include <algorithm>

#include "framework/configdirs.h"
#include "framework/inicache.h"
#include "framework/paths.h"
#include "framework/propertyvaluefont.h"
#include "framework/textreader.h"
#include "guifonts/charfontmap.h"
#include "guifonts/fontsowner.h"
#include "text/utf16.h"

namespace ql {
namespace {

constexpr int32_t kInitialSlotCount = 2;
constexpr char16_t kFontsSection[] = u"Fonts";
constexpr char16_t kSymbolFontName[] = u"QuillonS";
constexpr char16_t kDefaultFontName[] = u"QLS1";
constexpr char16_t kFallbackFace[] = u"qls1";
constexpr char16_t kFallbackFile[] = u"qls1.fon";
// The fallback's cell.
constexpr LONG kFallbackHeight = 12;
constexpr LONG kFallbackWidth = 7;
// Characters of a key of the section "Fonts", of its value and of a file
// name, the terminator included.
constexpr size_t kKeyUnits = 80;
constexpr DWORD kValueUnits = 200;
constexpr size_t kFileUnits = 200;
constexpr char16_t kBackslash = u'\\';

// A file name the global configuration directory holds: no directory of
// its own and no way up.
bool IsBareFileName(const std::u16string& name) {
  return name.find(u'/') == std::u16string::npos && name.find(kBackslash) == std::u16string::npos &&
         name != u".." && name != u".";
}

bool HasFace(const TFontSpec& spec) { return spec.logFont.lfFaceName[0] != u'\0'; }

}  // namespace

TScreenFonts::TScreenFonts(TFontsOwner& owner) : owner_(owner), creator_(std::make_unique<TFontCreator>(owner)) {
  Resize(kInitialSlotCount);
}

TScreenFonts::~TScreenFonts() {
  FreeFonts();
  for (int32_t index = 0; index < count_; ++index)
    if (!slots_[static_cast<size_t>(index)].fontFile.empty())
      RemoveFontResourceW(slots_[static_cast<size_t>(index)].fontFile.c_str());
}

int32_t TScreenFonts::BankOf(int32_t flags) {
  const bool doubledCharacter = flags & FontKey::kDoubledCharacter;
  const bool doubleHeight = flags & (FontKey::kDoubleHeightTop | FontKey::kDoubleHeightBottom);
  if (doubledCharacter) return doubleHeight ? 4 : 3;
  if (doubleHeight) return 2;
  return (flags & FontKey::kDoubleWidth) ? 1 : 0;
}

void TScreenFonts::FreeFonts() {
  for (FontSlot& slot : slots_) {
    if (slot.font) DeleteObject(slot.font);
    slot.font = nullptr;
    slot.cellWidth = 0;
    slot.cellHeight = 0;
  }
  bankCreated_.fill(0);
}

void TScreenFonts::Resize(int32_t n) {
  if (!slots_.empty() && n == count_) return;
  std::vector<FontSlot> resized(static_cast<size_t>(kBanks * n));
  const int32_t kept = std::min(count_, n);
  for (int32_t bank = 0; bank < kBanks; ++bank)
    for (int32_t index = 0; index < count_; ++index) {
      FontSlot& slot = slots_[static_cast<size_t>(bank * count_ + index)];
      if (index < kept) {
        resized[static_cast<size_t>(bank * n + index)] = std::move(slot);
      } else if (slot.font) {
        // A dropped slot takes its font with it.
        DeleteObject(slot.font);
      }
    }
  slots_ = std::move(resized);
  count_ = n;
  for (int32_t bank = 1; bank < kBanks; ++bank) bankStarts_[static_cast<size_t>(bank - 1)] = bank * n;
}

void TScreenFonts::Reload() {
  if (count_ > kInitialSlotCount) owner_.ClearScreenAndHistory();
  FreeFonts();
  for (int32_t index = 2; index < count_; ++index)
    if (!slots_[static_cast<size_t>(index)].fontFile.empty())
      RemoveFontResourceW(slots_[static_cast<size_t>(index)].fontFile.c_str());
  Resize(kInitialSlotCount);

  const std::u16string baseFile = owner_.BaseFontFile();
  SetFont(kBaseFontIndex, &owner_.BaseFontSpec(), &baseFile);
  if (!HasFace(slots_[kBaseFontIndex].spec)) LoadDefaultFont();
  TFontSpec& dbcs = owner_.DbcsFontSpec();
  if (!HasFace(dbcs)) dbcs = owner_.BaseFontSpec();
  SetFont(kDbcsFontIndex, &dbcs, nullptr);
  owner_.CharFontMap().Set(dbcs.logFont.lfCharSet == SHIFTJIS_CHARSET ? kBaseFontIndex : kDbcsFontIndex, u'\\');
  if (SetFontByName(kSymbolFontIndex, kSymbolFontName) == 0) symbolFontAvailable_ = 1;
}

void TScreenFonts::LoadDefaultFont() {
  SetFontByName(kBaseFontIndex, owner_.DefaultFontName());
  if (!HasFace(slots_[kBaseFontIndex].spec)) SetFontByName(kBaseFontIndex, kDefaultFontName);
  if (HasFace(slots_[kBaseFontIndex].spec)) return;
  TFontSpec fallback(kFallbackFace);
  fallback.logFont.lfHeight = kFallbackHeight;
  fallback.logFont.lfWidth = kFallbackWidth;
  const std::u16string file = kFallbackFile;
  SetFont(kBaseFontIndex, &fallback, &file);
}

int32_t TScreenFonts::SetFontByName(int32_t index, std::u16string_view name) {
  TFontSpec spec(u"");
  std::u16string file;
  const size_t slash = name.find(u'/');
  std::u16string key(name.substr(0, std::min(slash, kKeyUnits - 1)));
  std::u16string value(kValueUnits, u'\0');
  value.resize(IniReadString(kFontsSection, key.c_str(), u"", value.data(), kValueUnits,
                             owner_.FontConfigDirs().IniPath().c_str()));
  if (!value.empty()) {
    TextReader reader(value);
    ParseFontSpec(reader, spec);
    file = ReadFaceName(reader, kFileUnits);
  }
  // Options: a slash and one letter each; anything else is ignored.
  for (size_t at = slash; at != std::u16string_view::npos && at + 1 < name.size(); at = name.find(u'/', at + 1)) {
    switch (name[at + 1]) {
      case u'u':
      case u'U':
        spec.logFont.lfUnderline = 1;
        break;
      case u's':
      case u'S':
        spec.logFont.lfStrikeOut = 1;
        break;
      case u'o':
      case u'O':
        owner_.SetOverlineFontIndex(index);
        break;
      default:
        break;
    }
  }
  return SetFont(index, &spec, &file);
}

int32_t TScreenFonts::SetFont(int32_t index, const TFontSpec* spec, const std::u16string* file) {
  if (!spec || !HasFace(*spec) || index < 0 || index >= kFontIndexLimit) return 1;
  if (index >= count_) Resize(index + 1);
  for (int32_t bank = 0; bank < kBanks; ++bank) slots_[static_cast<size_t>(bank * count_ + index)].spec = *spec;
  if (!file || file->empty()) return 1;
  FontSlot& slot = slots_[static_cast<size_t>(index)];
  if (ql::EqualsNoCase(*file, slot.fontFile)) return 1;
  // Settings name font files of the global configuration directory only.
  if (!IsBareFileName(*file)) return 1;
  const std::u16string path =
      AddTrailingSlash(owner_.FontConfigDirs().Directory(TConfigDirs::kGlobalConfigDir)) + *file;
  AddFontResourceW(path.c_str());
  if (!slot.fontFile.empty()) RemoveFontResourceW(slot.fontFile.c_str());
  slot.fontFile = path;
  return 0;
}

TFontRequest TScreenFonts::RequestFor(const TFontSpec& spec) const {
  TFontRequest request;
  const LOGFONTW& logFont = spec.logFont;
  const auto end = std::find(std::begin(logFont.lfFaceName), std::end(logFont.lfFaceName), u'\0');
  request.faceName.assign(std::begin(logFont.lfFaceName), end);
  request.italic = logFont.lfItalic != 0;
  request.bold = logFont.lfWeight >= FW_BOLD;
  request.strikeout = logFont.lfStrikeOut != 0;
  request.fitMode = fitMode_;
  return request;
}

void TScreenFonts::CreateSlot(int32_t position, int32_t height, int32_t width) {
  FontSlot& slot = slots_[static_cast<size_t>(position)];
  HFONT font = nullptr;
  int32_t actualHeight = height;
  int32_t actualWidth = width;
  if (HasFace(slot.spec)) {
    TFontRequest request = RequestFor(slot.spec);
    if (position % count_ == kDbcsFontIndex) request.widthFactor = 1.0f;
    request.slotFont = 1;
    font = creator_->CreateFont(request, height, width, actualHeight, actualWidth);
  }
  slot.font = font;
  slot.cellHeight = height;
  slot.cellWidth = width;
  if (font) {
    slot.actualHeight = slot.cellHeight = actualHeight;
    slot.actualWidth = slot.cellWidth = actualWidth;
  } else {
    slot.actualHeight = 0;
    slot.actualWidth = 0;
  }
}

void TScreenFonts::SetCellSize(HDC dc, int32_t height, int32_t width) {
  if (dc) SelectObject(dc, GetStockObject(SYSTEM_FONT));
  FreeFonts();
  if (!dc) return;
  for (int32_t index = 0; index < count_; ++index) CreateSlot(index, height, width);
}

void TScreenFonts::ProbeCellSize(int32_t& height, int32_t& width) {
  const TFontSpec& spec = slots_[kBaseFontIndex].spec;
  if (!HasFace(spec)) return;
  HFONT font = creator_->CreateFont(RequestFor(spec), height, width, height, width);
  if (font) DeleteObject(font);
}

void TScreenFonts::CreateBank(int32_t bank) {
  const int32_t height = slots_[kBaseFontIndex].actualHeight;
  const int32_t width = slots_[kBaseFontIndex].actualWidth;
  const int32_t heights[kBanks] = {height, height, 2 * height, height, 2 * height};
  const int32_t widths[kBanks] = {width, 2 * width, 2 * width, 4 * width, 4 * width};
  for (int32_t index = 0; index < count_; ++index)
    CreateSlot(BankStart(bank) + index, heights[bank], widths[bank]);
}

int32_t TScreenFonts::SlotFor(FontKey key) {
  if (key.fontIndex < 0 || key.fontIndex >= count_) return -1;
  const int32_t bank = BankOf(key.flags);
  if (bank != 0 && !bankCreated_[static_cast<size_t>(bank - 1)]) {
    bankCreated_[static_cast<size_t>(bank - 1)] = 1;
    CreateBank(bank);
  }
  return BankStart(bank) + key.fontIndex;
}

HFONT TScreenFonts::FontFor(FontKey key) {
  const int32_t position = SlotFor(key);
  return position < 0 ? nullptr : slots_[static_cast<size_t>(position)].font;
}

}  // namespace ql
