// The page a document is drawn on: its size in points, as a device mode's
// orientation and paper size ask, and the copies it asks for.
#pragma once

#include <cstdint>
#include <vector>

namespace ql::print {

// The device's resolution: device units per inch.
inline constexpr int kDeviceDpi = 300;
// The unprintable edge of every page, in device units (a quarter inch).
inline constexpr int kPageMargin = kDeviceDpi / 4;

struct PageSetup {
  double widthPoints = 0;
  double heightPoints = 0;
  int copies = 1;
};

// A4 portrait, one copy, unless the device-mode bytes (a DEVMODEW, maybe
// cut short) say otherwise in the fields they mark as set.
PageSetup PageSetupOf(const std::vector<uint8_t>& devMode);

// Points as device units, rounded down.
int DeviceUnits(double points);

}  // namespace ql::print
