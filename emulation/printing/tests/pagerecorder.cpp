/*
 * Copies the links recorded by PrintPages into flat lists, texts as UTF-8; what PrintPlacedPage
 * recorded is left out.
 */
#include "printing/pagerecorder.h"

#include "text/utf16.h"

namespace ql::printing::test {

std::vector<std::string> PageRecorder::Texts(size_t page) const {
  std::vector<std::string> texts;
  // A page number that was not recorded throws std::out_of_range.
  for (const LineLink& link : pages.at(page)) texts.push_back(Utf16ToUtf8(link.text));
  return texts;
}

std::vector<LineLink> PageRecorder::AllLinks() const {
  std::vector<LineLink> links;
  for (const auto& page : pages) links.insert(links.end(), page.begin(), page.end());
  return links;
}

std::vector<std::string> PageRecorder::AllTexts() const {
  std::vector<std::string> texts;
  // The loop keeps the returned temporary alive until it ends.
  for (const LineLink& link : AllLinks()) texts.push_back(Utf16ToUtf8(link.text));
  return texts;
}

}  // namespace ql::printing::test
