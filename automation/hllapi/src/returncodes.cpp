/*
 * Turns a return code into its name by searching a fixed table from the top. An unlisted code
 * gives nullptr, so a caller has to check before printing the result.
 */
#include "hllapilib/returncodes.h"

#include <algorithm>
#include <iterator>

#include "api/hllapilibrary.h"

namespace ql::hllapi {
namespace {

struct ReturnCode {
  int32_t code;
  const char* name;
};

// The first row with a matching code wins, so a second row for the same value would never be
// reached. That is why the code with two meanings has both names in one string.
constexpr ReturnCode kReturnCodeNames[] = {
    {APIOK, "APIOK"},
    {APINOTCONNECTED, "APINOTCONNECTED"},
    {APIPARAMETERERROR, "APIPARAMETERERROR"},
    {APIFTXCOMPLETE, "APIFTXCOMPLETE"},
    {APIPSBUSY, "APIFTXSEGMENTED/APIPSBUSY"},
    {APIINHIBITED, "APIINHIBITED"},
    {APITRUNCATED, "APITRUNCATED"},
    {APIPOSITIONERROR, "APIPOSITIONERROR"},
    {APINOTAVAILABLE, "APINOTAVAILABLE"},
    {APISYSERROR, "APISYSERROR"},
    {APINOTSUPPORTED, "APINOTSUPPORTED"},
    {APIUNAVAILABLE, "APIUNAVAILABLE"},
    {APIPSENDED, "APIPSENDED"},
    {APIUNDEFINEDKEY, "APIUNDEFINEDKEY"},
    {APIOIAUPDATE, "APIOIAUPDATE"},
    {APIPSUPDATE, "APIPSUPDATE"},
    {APIBOTHUPDATE, "APIBOTHUPDATE"},
    {APINOFIELD, "APINOFIELD"},
    {APINOKEYSTROKES, "APINOKEYSTROKES"},
    {APIPSCHANGED, "APIPSCHANGED"},
    {APIFTXABORTED, "APIFTXABORTED"},
    {APIZEROLENFIELD, "APIZEROLENFIELD"},
    {APIKEYOVERFLOW, "APIKEYOVERFLOW"},
    {APIINVALIDPSID, "APIINVALIDPSID"},
    {APIINVALIDRC, "APIINVALIDRC"},
};

}  // namespace

const char* ReturnCodeName(int32_t code) {
  const auto found = std::find_if(std::begin(kReturnCodeNames), std::end(kReturnCodeNames),
                                  [&](const ReturnCode& entry) { return entry.code == code; });
  // The name is a string literal: the caller does not free it, and it stays valid while the
  // library is loaded.
  return found == std::end(kReturnCodeNames) ? nullptr : found->name;
}

}  // namespace ql::hllapi
