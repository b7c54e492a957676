#include "commsbase/hostfield.h"

namespace ql {

namespace {

constexpr int32_t kHighestPort = 65535;

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string_view Trimmed(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The port a text names, 0 when it is not a number from 1 to 65535.
int32_t PortOf(std::u16string_view text) {
  if (text.empty() || text.size() > 5) return 0;
  int32_t port = 0;
  for (const char16_t c : text) {
    if (c < u'0' || c > u'9') return 0;
    port = port * 10 + (c - u'0');
  }
  return port <= kHighestPort ? port : 0;
}

HostField WithPort(std::u16string_view host, std::u16string_view port, std::u16string_view whole) {
  HostField field;
  field.host = host;
  field.port = PortOf(port);
  if (field.host.empty()) {
    field.error = u"\"" + std::u16string(whole) + u"\" names no host.";
  } else if (field.port == 0) {
    field.error = u"The port \"" + std::u16string(port) + u"\" of \"" + std::u16string(whole) +
                  u"\" is not a number from 1 to 65535.";
  }
  return field;
}

}  // namespace

HostField ParseHostField(std::u16string_view text) {
  const std::u16string_view whole = Trimmed(text);
  if (whole.empty()) return {};
  if (whole.front() == u'[') {
    const size_t close = whole.find(u']');
    if (close == std::u16string_view::npos)
      return {.error = u"The address \"" + std::u16string(whole) + u"\" has no closing \"]\"."};
    const std::u16string_view address = whole.substr(1, close - 1);
    const std::u16string_view rest = whole.substr(close + 1);
    if (rest.empty()) {
      if (address.empty()) return {.error = u"\"[]\" names no host."};
      return {.host = std::u16string(address)};
    }
    if (rest.front() == u':' || IsBlank(rest.front())) return WithPort(address, Trimmed(rest.substr(1)), whole);
    return {.error = u"\"" + std::u16string(whole) + u"\" has more after its \"]\" than a port."};
  }
  // "name port", as a telnet command line gives them.
  const size_t blank = whole.find_first_of(u" \t");
  if (blank != std::u16string_view::npos)
    return WithPort(whole.substr(0, blank), Trimmed(whole.substr(blank)), whole);
  const size_t colon = whole.find(u':');
  if (colon == std::u16string_view::npos || whole.find(u':', colon + 1) != std::u16string_view::npos)
    return {.host = std::u16string(whole)};
  return WithPort(whole.substr(0, colon), whole.substr(colon + 1), whole);
}

}  // namespace ql
