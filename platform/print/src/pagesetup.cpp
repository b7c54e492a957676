/*
 * Turns the raw bytes of a device mode into a page size and a copy count. PageSetupOf starts from
 * a complete default and lets each field override it only if its dmFields bit is set and the bytes
 * reach that far, so a short buffer falls back field by field. DeviceUnits then takes such sizes
 * from points to the device's grid.
 */
#include "pagesetup.h"

#include <cstddef>
#include <cstring>
#include <utility>

#include "platform/devmode.h"
#include "print/printdevice.h"

namespace ql::print {

namespace {

struct Paper {
  SHORT id;
  double widthPoints;
  double heightPoints;
};

constexpr double kPointsPerMm = 72.0 / 25.4;

constexpr Paper kPapers[] = {
    {DMPAPER_LETTER, 612, 792},
    {DMPAPER_LEGAL, 612, 1008},
    {DMPAPER_A3, 297 * kPointsPerMm, 420 * kPointsPerMm},
    {DMPAPER_A4, 210 * kPointsPerMm, 297 * kPointsPerMm},
    {DMPAPER_A5, 148 * kPointsPerMm, 210 * kPointsPerMm},
};

template <typename T>
bool ReadField(const std::vector<uint8_t>& bytes, size_t offset, T& value) {
  // Bytes that end inside the field count as not having it, and value keeps what it held. The copy
  // also avoids reading through a misaligned pointer.
  if (bytes.size() < offset + sizeof(T)) return false;
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return true;
}

}  // namespace

PageSetup PageSetupOf(const std::vector<uint8_t>& devMode) {
  // Index 3 is A4, so the order of kPapers matters here. A paper id that the table lacks leaves
  // this size in place.
  PageSetup page{kPapers[3].widthPoints, kPapers[3].heightPoints, 1};
  DWORD fields = 0;
  if (!ReadField(devMode, offsetof(DEVMODEW, dmFields), fields)) return page;
  SHORT value = 0;
  if ((fields & DM_PAPERSIZE) && ReadField(devMode, offsetof(DEVMODEW, dmPaperSize), value)) {
    for (const Paper& paper : kPapers) {
      if (paper.id == value) page = {paper.widthPoints, paper.heightPoints, 1};
    }
  }
  // The swap has to follow the paper lookup, since the table holds portrait sizes and a match
  // overwrites the whole page.
  if ((fields & DM_ORIENTATION) && ReadField(devMode, offsetof(DEVMODEW, dmOrientation), value) &&
      value == DMORIENT_LANDSCAPE)
    std::swap(page.widthPoints, page.heightPoints);
  if ((fields & DM_COPIES) && ReadField(devMode, offsetof(DEVMODEW, dmCopies), value) && value > 1)
    page.copies = value;
  return page;
}

// A4's width of 595.28 points comes to 2480.3 units, and the cast drops the fraction to give 2480.
int DeviceUnits(double points) { return static_cast<int>(points * kDeviceDpi / 72.0); }

}  // namespace ql::print
