#include "term5250/startupresponse.h"

#include <utility>

namespace ql::ibm5250 {

namespace {

constexpr std::pair<std::u16string_view, std::u16string_view> kTexts[] = {
    {u"2702", u"Device description not found"},
    {u"2703", u"Controller description not found"},
    {u"2777", u"Damaged device description"},
    {u"8901", u"Device not varied on"},
    {u"8902", u"Device not available"},
    {u"8903", u"Device not valid for session"},
    {u"8906", u"Session initiation failed"},
    {u"8907", u"Session failure"},
    {u"8910", u"Controller not valid for session"},
    {u"8916", u"No matching device found"},
    {u"8917", u"Not authorized to object"},
    {u"8918", u"Job canceled"},
    {u"8920", u"Object partially damaged"},
    {u"8921", u"Communications error"},
    {u"8922", u"Negative response received"},
    {u"8923", u"Start-up record built incorrectly"},
    {u"8925", u"Creation of device failed"},
    {u"8928", u"Change of device failed"},
    {u"8929", u"Vary on or vary off failed"},
    {u"8930", u"Message queue does not exist"},
    {u"8934", u"Start-up for S/36 WSF received"},
    {u"8935", u"Session rejected"},
    {u"8936", u"Security failure on session attempt"},
    {u"8937", u"Automatic sign-on rejected"},
    {u"8940", u"Automatic configuration failed or not allowed"},
    {u"I904", u"Source system at incompatible release"},
};

}  // namespace

std::u16string_view StartupResponseText(std::u16string_view code) {
  if (code.size() >= 4) {
    for (const auto& [listed, text] : kTexts) {
      if (code.substr(0, 4) == listed) return text;
    }
  }
  return u"Unknown error code";
}

}  // namespace ql::ibm5250
