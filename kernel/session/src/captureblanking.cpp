#include "session/captureblanking.h"

#include <algorithm>

#include "text/utf16.h"

namespace ql::capture {

namespace {

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::string BlankSettings(std::string_view text, const std::vector<std::string>& names) {
  std::string out;
  out.reserve(text.size());
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    end = end == std::string_view::npos ? text.size() : end + 1;
    std::string_view line = text.substr(start, end - start);
    // The line's end: LF, CR LF or nothing.
    size_t body = line.size();
    if (body > 0 && line[body - 1] == '\n') --body;
    if (body > 0 && line[body - 1] == '\r') --body;
    const size_t equals = line.substr(0, body).find('=');
    const bool secret = equals != std::string_view::npos &&
                        std::any_of(names.begin(), names.end(), [&](const std::string& name) {
                          return ql::EqualsNoCaseA(Trimmed(line.substr(0, equals)), name);
                        });
    if (secret) {
      out.append(line.substr(0, equals + 1));
      out.append(line.substr(body));
    } else {
      out.append(line);
    }
    start = end;
  }
  return out;
}

}  // namespace ql::capture
