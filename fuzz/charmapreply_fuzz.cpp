// The character-map record on arbitrary reply text, taken as UTF-16 units:
// a reply read into a record gives tables of one size, at most one entry
// per 16-bit code; its put document, read into the record's defaults,
// gives the same map again.
#include <cstdint>
#include <string>

#include "cfgrunner/charmaprecord.h"
#include "fuzzfail.h"
#include "fuzzunits.h"

using ql::fuzz::Fail;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ql::cfg::CharMapRecord record(u"termvt", u"DEC Multinational", u"English");
  if (record.ParseReply(ql::fuzz::UnitsOf(data, size)) != 0) return 0;
  if (record.Values.size() != record.Defaults.size()) Fail("tables of two sizes");
  if (record.Values.size() > 0x10000) Fail("a table past the 16-bit codes");
  ql::cfg::CharMapRecord again = record;
  again.ResetToDefaults();
  if (again.ParseReply(record.BuildPutDocument()) != 0) Fail("a put document that does not read back");
  if (again.Values != record.Values || again.Defaults != record.Defaults) Fail("a put that gives another map");
  return 0;
}
