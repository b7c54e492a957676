/*
 * Turns a numeric API return code into the name a user sees in printed error messages. The code is
 * compared with a constant table from front to back and the first match decides, so the order of
 * the entries is part of the behaviour. Nothing is kept between calls.
 */
#include "receive/returncodenames.h"

#include <algorithm>
#include <iterator>

#include "api/hllapilibrary.h"

namespace ql::receive {
namespace {

struct ReturnCodeName {
  // Not unique in the table: 4 gives APIFTXSEGMENTED, and a later entry with an equal value is
  // never reached.
  int32_t code;
  const char16_t* name;
};

// In the order the codes are looked up: 4 is named for file transfers
// first. Three names carry a trailing blank, as the program has always
// printed them.
constexpr ReturnCodeName kReturnCodeNames[] = {
    {APIOK, u"APIOK"},
    {APINOTCONNECTED, u"APINOTCONNECTED"},
    {APIPARAMETERERROR, u"APIPARAMETERERROR"},
    {APIFTXCOMPLETE, u"APIFTXCOMPLETE"},
    {APIFTXSEGMENTED, u"APIFTXSEGMENTED"},
    {APIPSBUSY, u"APIPSBUSY"},
    {APIINHIBITED, u"APIINHIBITED"},
    {APITRUNCATED, u"APITRUNCATED"},
    {APIPOSITIONERROR, u"APIPOSITIONERROR"},
    {APINOTAVAILABLE, u"APINOTAVAILABLE"},
    {APISYSERROR, u"APISYSERROR"},
    {APINOTSUPPORTED, u"APINOTSUPPORTED"},
    {APIUNAVAILABLE, u"APIUNAVAILABLE"},
    {APIPSENDED, u"APIPSENDED"},
    {APIUNDEFINEDKEY, u"APIUNDEFINEDKEY "},
    {APIOIAUPDATE, u"APIOIAUPDATE"},
    {APIPSUPDATE, u"APIPSUPDATE "},
    {APIBOTHUPDATE, u"APIBOTHUPDATE "},
    {APINOFIELD, u"APINOFIELD"},
    {APINOKEYSTROKES, u"APINOKEYSTROKES"},
    {APIPSCHANGED, u"APIPSCHANGED"},
    {APIFTXABORTED, u"APIFTXABORTED"},
    {APIZEROLENFIELD, u"APIZEROLENFIELD"},
    {APIKEYOVERFLOW, u"APIKEYOVERFLOW"},
    {APIINVALIDPSID, u"APIINVALIDPSID"},
    {APIINVALIDRC, u"APIINVALIDRC"},
};

}  // namespace

std::u16string ReturnCodeText(int32_t code) {
  const auto found = std::find_if(std::begin(kReturnCodeNames), std::end(kReturnCodeNames),
                                  [&](const ReturnCodeName& entry) { return entry.code == code; });
  // Both branches are null-terminated literals, which the returned string copies. A code outside
  // the table is no failure, but its number is lost here, so a caller that wants it shown must
  // print it.
  return found == std::end(kReturnCodeNames) ? u"Unknown error code." : found->name;
}

}  // namespace ql::receive
