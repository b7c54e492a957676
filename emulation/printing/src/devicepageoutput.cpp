// The page output on a print device, laid out in the twips mapping mode
// (1440 to the inch, y growing up): each line stands on its position, the
// first one line below the top margin; a page holds lpp + 1 line advances.
#include "printing/devicepageoutput.h"

#include <algorithm>
#include <cstring>

#include "api/records.h"
#include "platform/devmode.h"
#include "printing/fontfitting.h"

namespace ql::printing {

namespace {

constexpr int32_t kTwipsPerPoint = 20;

// A zero-ended name inside the block; empty when it runs off the block.
std::u16string NameAt(const uint8_t* block, size_t size, uint64_t offset) {
  std::u16string name;
  for (uint64_t at = offset; at + 1 < size; at += 2) {
    char16_t unit;
    // Copied bytewise because the offset comes from the block and need not be aligned for a
    // char16_t.
    std::memcpy(&unit, block + at, sizeof unit);
    if (!unit) return name;
    name.push_back(unit);
  }
  // A name without its closing zero is dropped whole, not returned in part.
  return {};
}

// The selected font's metrics and the printable area (the clip box of a
// page lying below 0).
PrintFontMeasure MeasureSelectedFont(ql::print::PrintDevice& device, int32_t pointSize) {
  PrintFontMeasure measure;
  measure.pointSize = pointSize;
  measure.face = device.GetTextFaceW();
  TEXTMETRICW metrics{};
  device.GetTextMetricsW(&metrics);
  // Width and height are kept at 1 or more because the layout divides by them and moves down the
  // page by the height.
  measure.characterWidth = std::max<int32_t>(metrics.tmAveCharWidth, 1);
  measure.lineHeight = std::max<int32_t>(metrics.tmHeight, 1);
  RECT clip{};
  device.GetClipBox(&clip);
  measure.printableWidth = clip.right;
  // With y growing up the foot of the page is negative, so a clip bottom of -15840 is a height of
  // 15840 twips.
  measure.printableHeight = -clip.bottom;
  return measure;
}

}  // namespace

int32_t PrintFontMeasure::Columns(int32_t leftMargin, int32_t rightMargin) const {
  // Whole characters only: 12240 twips less two margins of 1414 leaves 9412, which at 144 a
  // character gives 65. Margins wider than the page give 0, not a negative count.
  return std::max((printableWidth - leftMargin - rightMargin) / std::max(characterWidth, 1), 0);
}

int32_t PrintFontMeasure::Lines(int32_t topMargin, int32_t bottomMargin) const {
  return std::max((printableHeight - topMargin - bottomMargin) / std::max(lineHeight, 1), 0);
}

std::optional<PrinterDetailsChoice> ReadPrinterDetails(HGLOBAL handle) {
  if (!handle) return std::nullopt;
  const size_t size = GlobalSize(handle);
  const auto* block = static_cast<const uint8_t*>(GlobalLock(handle));
  std::optional<PrinterDetailsChoice> result;
  // A block too small for the fixed header gives no choice at all, while a bad name or device mode
  // further on just leaves that part empty.
  if (block && size >= sizeof(PrinterDetails)) {
    PrinterDetails header;
    std::memcpy(&header, block, sizeof header);
    PrinterDetailsChoice choice;
    choice.printer.driver = NameAt(block, size, header.driverOffset);
    choice.printer.device = NameAt(block, size, header.deviceOffset);
    choice.printer.output = NameAt(block, size, header.outputOffset);
    // The offset is tested first so that size minus offset cannot wrap; the device mode's size is
    // then compared with what is left of the block.
    if (header.devModeSize > 0 && header.devModeOffset <= size && header.devModeSize <= size - header.devModeOffset)
      choice.printer.devMode.assign(block + header.devModeOffset, block + header.devModeOffset + header.devModeSize);
    // The face may fill its whole array without a closing zero, so the search is bounded by the
    // array's end.
    const auto faceEnd = std::find(std::begin(header.fontFace), std::end(header.fontFace), u'\0');
    choice.fontFace.assign(std::begin(header.fontFace), faceEnd);
    result = std::move(choice);
  }
  // The result holds copies, so it outlives the block; freeing the block stays with the caller.
  if (block) GlobalUnlock(handle);
  return result;
}

int32_t DevModeOrientation(const std::vector<uint8_t>& devMode) {
  // Both fields read below lie before dmPaperSize, so a device mode cut off ahead of that member
  // cannot be read and counts as setting no orientation.
  if (devMode.size() < offsetof(DEVMODEW, dmPaperSize)) return 0;
  DWORD fields;
  SHORT orientation;
  std::memcpy(&fields, devMode.data() + offsetof(DEVMODEW, dmFields), sizeof fields);
  std::memcpy(&orientation, devMode.data() + offsetof(DEVMODEW, dmOrientation), sizeof orientation);
  // The orientation member means something only when dmFields flags it.
  if (!(fields & ql::print::DM_ORIENTATION)) return 0;
  return orientation == ql::print::DMORIENT_PORTRAIT || orientation == ql::print::DMORIENT_LANDSCAPE ? orientation : 0;
}

int32_t DevicePageOutput::PrinterOrientation() {
  HGLOBAL block = details_ ? details_() : nullptr;
  const std::optional<PrinterDetailsChoice> details = ReadPrinterDetails(block);
  if (block) GlobalFree(block);
  return details ? DevModeOrientation(details->printer.devMode) : 0;
}

DevicePageOutput::~DevicePageOutput() { ReleaseDevice(); }

void DevicePageOutput::ReleaseDevice() {
  if (!device_) return;
  // The registry is keyed by the device's address, so the entry goes before the device does;
  // otherwise it would refer to a destroyed device.
  UnregisterPrintDevice(*device_);
  device_.reset();
}

bool DevicePageOutput::PrinterReplaced() {
  if (!device_) return false;
  HGLOBAL block = details_ ? details_() : nullptr;
  const std::optional<PrinterDetailsChoice> details = ReadPrinterDetails(block);
  if (block) GlobalFree(block);
  // Details that can no longer be read count as a change of printer while a device is open.
  if (!details) return true;
  // Device and output names decide; a new driver name, device mode or font face alone does not
  // count as another printer.
  return details->printer.device != jobPrinter_.device || details->printer.output != jobPrinter_.output;
}

bool DevicePageOutput::ContinuePrinting(int code) {
  // The flag outlasts this call: OutputFailed reports it, and EndPrintJob returns false for it
  // even if the document itself closes normally.
  if (code == ql::print::SP_OUTOFDISK) {
    outputFailed_ = true;
    return false;
  }
  return !aborted_;
}

void DevicePageOutput::SelectFont(const Font& font) {
  device_->CreateFontIndirectW(PrinterLogFont(face_, fontHeight_, 0, font.weight, font.underline));
}

void DevicePageOutput::SetUpFont(int32_t pointSize) {
  // The font at the size asked, or smaller where the device realises it
  // larger.
  const SizedFont sized = SelectFontWithin(*device_, face_, std::max(pointSize, 1), std::max(pointSize, 1));
  characterSize_ = sized.characterSize;
  // The negative height asks for a character height, without internal leading: 10 points become
  // -200 twips.
  fontHeight_ = -sized.characterSize * kTwipsPerPoint;
  // Has to precede the measuring, which reads the metrics of whichever font is selected.
  SelectFont({kNormalWeight, false});
  const PrintFontMeasure measure = MeasureSelectedFont(*device_, sized.pointSize);
  pointSize_ = measure.pointSize;
  actualFace_ = measure.face;
  charWidth_ = measure.characterWidth;
  lineHeight_ = measure.lineHeight;
  const PageFormat& f = layout_.format;
  // Host margins are counted in characters and lines, so the origin depends on the font and is
  // worked out again for each size: 1414 plus 2 columns of 144 twips starts at 1702.
  originX_ = f.leftMargin + layout_.hostLeftColumns * charWidth_;
  originY_ = f.topMargin + layout_.hostTopLines * lineHeight_;
  clipRight_ = measure.printableWidth;
  clipBottom_ = -measure.printableHeight;
  // The capacity allows for the format's margins alone; the host's margins move the origin without
  // lowering these counts.
  maxCpl_ = measure.Columns(f.leftMargin, f.rightMargin);
  maxLpp_ = measure.Lines(f.topMargin, f.bottomMargin);
}

void DevicePageOutput::FitHostWidth(int32_t cpl) {
  // The host's lines and one character more should fit the printable
  // width: a point smaller each page until they do.
  if (!layout_.fitHostWidth || pointSize_ <= 1 || characterSize_ <= 1) return;
  // Compares with the whole printable width, margins not deducted. At 144 twips a character, 80
  // columns need 81 * 144 = 11664 and fit in 12240, while 132 need 19152 and do not. The product
  // is 64-bit so that a large count cannot overflow.
  if (static_cast<int64_t>(cpl + 1) * charWidth_ <= clipRight_) return;
  SetUpFont(pointSize_ - 1);
}

ql::print::PrintDevice* DevicePageOutput::MeasuringDevice(std::unique_ptr<ql::print::PrintDevice>& made,
                                                          std::u16string& face) {
  if (device_) {
    // The open job's device is lent out, so a caller that selects a font on it has to select the
    // job's font again afterwards.
    face = face_;
    return device_.get();
  }
  HGLOBAL block = details_ ? details_() : nullptr;
  const std::optional<PrinterDetailsChoice> details = ReadPrinterDetails(block);
  if (block) GlobalFree(block);
  if (!details) return nullptr;
  ql::print::PrinterChoice printer = details->printer;
  ql::print::PrintBackEnd& backEnd = ql::print::CurrentPrintBackEnd();
  // The default printer stands in only when both names are empty; an output name alone is passed
  // on as it is.
  if (printer.device.empty() && printer.output.empty()) printer.device = backEnd.DefaultPrinter();
  made = backEnd.CreateDCW(printer);
  if (!made) return nullptr;
  // Measures must be in twips like the job's own layout, since margins are subtracted from them.
  made->SetMapMode(ql::print::MM_TWIPS);
  face = details->fontFace.empty() ? std::u16string(kDefaultPrinterFace) : details->fontFace;
  return made.get();
}

int32_t DevicePageOutput::BestFittingPointSize(const PageFormat& format) {
  std::unique_ptr<ql::print::PrintDevice> measuring;
  std::u16string face;
  ql::print::PrintDevice* device = MeasuringDevice(measuring, face);
  if (!device) return 0;
  RECT clip{};
  device->GetClipBox(&clip);
  const int32_t width = clip.right - format.leftMargin - format.rightMargin;
  const int32_t height = -clip.bottom - format.topMargin - format.bottomMargin;
  // A count of 0 leaves the cell at 0 and skips the early return below, so FitFontToCell sees an
  // empty cell and answers 0.
  const int32_t cellWidth = format.charactersPerLine > 0 ? width / format.charactersPerLine : 0;
  const int32_t cellHeight = format.linesPerPage > 0 ? height / format.linesPerPage : 0;
  // Margins that leave no room still give the smallest font.
  if (format.charactersPerLine > 0 && format.linesPerPage > 0 && (cellWidth <= 0 || cellHeight <= 0)) return 1;
  const int32_t size = FitFontToCell(*device, face, cellWidth, cellHeight).pointSize;
  // The job's own font is selected again.
  if (device == device_.get()) SelectFont({kNormalWeight, false});
  return size;
}

std::optional<PrintFontMeasure> DevicePageOutput::MeasureFont(int32_t pointSize) {
  std::unique_ptr<ql::print::PrintDevice> measuring;
  std::u16string face;
  ql::print::PrintDevice* device = MeasuringDevice(measuring, face);
  if (!device) return std::nullopt;
  // The font a job makes: the size asked, or smaller where the device
  // realises it larger.
  const int32_t size = std::max(pointSize, 1);
  const SizedFont sized = SelectFontWithin(*device, face, size, size);
  const PrintFontMeasure measure = MeasureSelectedFont(*device, sized.pointSize);
  if (device == device_.get()) SelectFont({kNormalWeight, false});
  return measure;
}

bool DevicePageOutput::StartPrintJob(const JobLayout& layout, PageCapacity& capacity) {
  layout_ = layout;
  aborted_ = false;
  outputFailed_ = false;
  previous_.reset();
  boldActive_ = false;
  // Set before the first return, so a job without a printer still has the format's counts to run
  // with.
  capacity = {layout.format.charactersPerLine, layout.format.linesPerPage};
  ReleaseDevice();
  HGLOBAL block = details_ ? details_() : nullptr;
  const std::optional<PrinterDetailsChoice> details = ReadPrinterDetails(block);
  if (block) GlobalFree(block);
  if (!details) return false;
  // Kept as the details name it, before the default printer is filled in, because PrinterReplaced
  // compares it with freshly read details. With the default name stored, an unnamed printer would
  // look replaced at once.
  jobPrinter_ = details->printer;
  ql::print::PrinterChoice printer = details->printer;
  ql::print::PrintBackEnd& backEnd = ql::print::CurrentPrintBackEnd();
  if (printer.device.empty() && printer.output.empty()) printer.device = backEnd.DefaultPrinter();
  device_ = backEnd.CreateDCW(printer);
  if (!device_) return false;
  RegisterPrintDevice(*device_, *this);
  // Everything is laid out in twips, y growing up: a page lies below 0.
  device_->SetMapMode(ql::print::MM_TWIPS);
  printerName_ = printer.device;
  device_->SetSeparatorPages(!layout.inhibitSeparatorPage);
  face_ = details->fontFace.empty() ? std::u16string(kDefaultPrinterFace) : details->fontFace;
  SetUpFont(layout.format.pointSize);
  FitHostWidth(layout.format.charactersPerLine);
  // Read after FitHostWidth, which may have taken a smaller font and so changed both counts.
  capacity = {maxCpl_, maxLpp_, device_->GetDeviceCaps(ql::print::HORZSIZE)};
  // Each line stands on its position, which moves along the text.
  device_->SetTextAlign(ql::print::TA_BOTTOM | ql::print::TA_UPDATECP);
  const ql::print::DOCINFOW info{sizeof(ql::print::DOCINFOW), documentName_.c_str(), nullptr, nullptr, 0};
  // When the document does not start the device stays, but PrintPages discards its links and
  // EndPrintJob just releases the device.
  documentOpen_ = device_->StartDocW(info) > 0;
  return documentOpen_;
}

int32_t DevicePageOutput::PrintPages(LineLinks& links, int32_t cpl, int32_t lpp) {
  if (!documentOpen_) {
    // The list is emptied even though nothing prints, so links do not pile up during a job without
    // a document.
    links.clear();
    return 0;
  }
  // The character spacing below divides by this count.
  cpl = std::max(cpl, 1);
  lpp = std::max(lpp, 0);
  int32_t pages = 0;
  while (!links.empty()) {
    FitHostWidth(cpl);
    // Spreads the unused lines over the ones in use: with room for 66 lines of 240 twips and 60
    // wanted, 6 * 240 / 60 adds 24 twips to each advance.
    const int32_t extra = layout_.spaceLines && lpp > 0 && lpp < maxLpp_ ? (maxLpp_ - lpp) * lineHeight_ / lpp : 0;
    const int32_t step = lineHeight_ + extra;
    // Shares out the unused columns, one beyond the maximum included: with room for 99 characters
    // of 120 twips and 80 wanted, 20 * 120 / 80 puts 30 twips after each character.
    charSpacing_ = layout_.spaceChars && cpl < maxCpl_ + 1 ? (maxCpl_ + 1 - cpl) * charWidth_ / cpl : 0;
    // A document the abort procedure cancelled takes no more pages.
    if (device_->StartPage() <= 0) {
      documentOpen_ = false;
      links.clear();
      break;
    }
    previous_.reset();
    boldActive_ = false;
    // The first line's foot one line below the top margin.
    int32_t x = originX_;
    // With a top origin of 1414 and lines of 240 twips the first line stands at -1654.
    int32_t y = -(originY_ + lineHeight_);
    // The counter moves on line advances, not on links, so overprinted lines and pieces of one
    // line take up no extra room on the page.
    for (int32_t counter = 1; counter <= lpp + 1 && !links.empty();) {
      LineLink& link = links.front();
      const bool fits = y >= clipBottom_;
      // A line below the printable area ends the page; it and the lines
      // after it go on the next one.
      if (!fits && layout_.continuePages && counter > 1) {
        // The link stays in the list and opens the next page. Requiring a counter above 1 gives
        // each page at least one line; without it a line that fits on no page would be put off for
        // ever.
        link.overflow = true;
        break;
      }
      // Without page continuation, lines below the printable area are taken off the list undrawn.
      if (!link.text.empty() && fits) DrawLine(link, x, y, cpl);
      if ((link.cr && link.lf) || link.nl || link.lf) {
        x = originX_;
        y -= step;
      } else if (link.cr) {
        x = originX_;
        // A lone carriage return goes back to the line's first segment. A line in 3 segments has
        // moved down twice by its last one, so y rises by 2 steps and the counter drops by 2, and
        // the next line prints over the first segment.
        y += step * (link.segmentCount - 1);
        counter -= link.segmentCount - 1;
      } else {
        // No line end at all: the next link continues on this line, just after the text.
        x += static_cast<int32_t>(link.text.size()) * (charWidth_ + charSpacing_);
      }
      if (link.nl || link.lf) ++counter;
      links.pop_front();
    }
    if (device_->EndPage() <= 0) {
      // The failed page is not counted, and with the flag cleared EndPrintJob calls neither
      // EndDocW nor AbortDoc.
      documentOpen_ = false;
      links.clear();
      break;
    }
    ++pages;
  }
  return pages;
}

int32_t DevicePageOutput::PrintPlacedPage(const std::vector<PlacedText>& texts) {
  if (!documentOpen_) return 0;
  if (device_->StartPage() <= 0) {
    documentOpen_ = false;
    return 0;
  }
  SelectFont({kNormalWeight, false});
  for (const PlacedText& placed : texts) {
    // Limits the number of characters to a full line's worth, wherever on the line the text
    // begins.
    const size_t count = std::min(placed.text.size(), static_cast<size_t>(std::max(maxCpl_, 0)));
    if (count == 0) continue;
    device_->MoveToEx(originX_ + placed.column * charWidth_, -(originY_ + placed.line * lineHeight_), nullptr);
    // The 0, 0 is ignored: under TA_UPDATECP text goes to the current position, which MoveToEx has
    // just set.
    device_->TextOutW(0, 0, placed.text.data(), static_cast<int>(count));
  }
  if (device_->EndPage() <= 0) {
    documentOpen_ = false;
    return 0;
  }
  return 1;
}

// x is advanced for the caller, so the runs of one line follow each other. The advance is reckoned
// from the character width, not read back from the device.
void DevicePageOutput::DrawRun(const std::u16string& text, size_t first, size_t count, int32_t& x, int32_t y) {
  if (count == 0) return;
  if (charSpacing_ == 0) {
    device_->MoveToEx(x, y, nullptr);
    device_->TextOutW(0, 0, text.data() + first, static_cast<int>(count));
    x += static_cast<int32_t>(count) * charWidth_;
    return;
  }
  // Extra spacing is made by placing each character on its own.
  for (size_t i = 0; i < count; ++i) {
    device_->MoveToEx(x, y, nullptr);
    device_->TextOutW(0, 0, text.data() + first + i, 1);
    x += charWidth_ + charSpacing_;
  }
}

void DevicePageOutput::DrawLine(const LineLink& link, int32_t x, int32_t y, int32_t) {
  size_t count = link.text.size();
  // The marker is known by its attribute as well as its character, so a plain plus sign at the end
  // of a line prints as text. The attributes must match the text in number for the last one to
  // belong to the last character.
  const bool marker =
      count > 0 && link.text.back() == u'+' && link.attrs.size() == count && link.attrs.back() == kTruncationMarkerAttr;
  if (marker) --count;
  const std::u16string text = link.text.substr(0, count);
  const std::vector<CellAttr> attrs(link.attrs.begin(), link.attrs.begin() + static_cast<ptrdiff_t>(
                                                                              std::min(count, link.attrs.size())));
  Font base{kNormalWeight, false};
  const bool repeat = count > 0 && previous_ && previous_->x == x && previous_->y == y && previous_->text == text &&
                      previous_->attrs == attrs;
  if (repeat) {
    // The first repeat of a line in the same place is drawn bold. A third identical strike finds
    // the flag set and prints at normal weight, and a different line clears the flag.
    if (!boldActive_) {
      boldActive_ = true;
      base = {kBoldWeight, false};
    }
  } else {
    boldActive_ = false;
    previous_ = DrawnLine{x, y, text, attrs};
  }
  SelectFont(base);
  size_t runStart = 0;
  // A character without an attribute counts as not underlined.
  const auto underlined = [&](size_t i) { return i < attrs.size() && (attrs[i].flags & kCellUnderline); };
  // Runs one past the last character so that the final run is drawn too. With 5 characters and the
  // middle one underlined, runs are drawn at i = 2, 3 and 5.
  for (size_t i = 1; i <= count; ++i) {
    if (i < count && underlined(i) == underlined(runStart)) continue;
    if (underlined(runStart)) SelectFont({base.weight, true});
    DrawRun(text, runStart, i - runStart, x, y);
    if (underlined(runStart)) SelectFont(base);
    runStart = i;
  }
  if (marker && !layout_.suppressTruncationMarker) {
    SelectFont({kBoldWeight, false});
    // The marker is two overlapping bold plus signs ending at the right edge: at 144 twips a
    // character and a width of 12240 they start at 12000 and 12096, the second reaching 12240. Its
    // place does not depend on the length of the text.
    const int32_t markerX = clipRight_ - charWidth_ * 5 / 3;
    for (const int32_t at : {markerX, markerX + charWidth_ * 2 / 3}) {
      device_->MoveToEx(at, y, nullptr);
      device_->TextOutW(0, 0, u"+", 1);
    }
    SelectFont(base);
  }
  if (boldActive_) SelectFont({kNormalWeight, false});
}

bool DevicePageOutput::EndPrintJob() {
  // A job that never had a printer ends as a success, since nothing was left to hand over.
  if (!device_) return true;
  bool handed = true;
  if (documentOpen_) {
    if (aborted_) {
      // A cancelled document is dropped and gets no spooler job to follow; handed stays true, so
      // cancelling alone is not reported as a failure.
      device_->AbortDoc();
    } else {
      handed = device_->EndDocW() > 0;
      // The spooler's job is followed until it prints; only the newest.
      if (handed && device_->SpoolerJobId() > 0) watch_.Follow(printerName_, device_->SpoolerJobId());
    }
  }
  documentOpen_ = false;
  // Comes after the spooler's job number is read, because it destroys the device that supplies it.
  ReleaseDevice();
  return handed && !outputFailed_;
}

}  // namespace ql::printing
