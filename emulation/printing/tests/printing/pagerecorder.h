// A page output that keeps what reaches it: the jobs started and ended,
// and each page's line links.
#pragma once

#include <string>
#include <vector>

#include "printing/pageoutput.h"

namespace ql::printing::test {

class PageRecorder final : public PageOutput {
 public:
  bool StartPrintJob(const JobLayout& layout, PageCapacity& pageCapacity) override {
    ++jobsStarted;
    layouts.push_back(layout);
    pageCapacity = capacity;
    return true;
  }
  int32_t PrintPages(LineLinks& links, int32_t, int32_t) override {
    pages.emplace_back(links.begin(), links.end());
    links.clear();
    return 1;
  }
  int32_t PrintPlacedPage(const std::vector<PlacedText>& texts) override {
    placedPages.push_back(texts);
    return 1;
  }
  bool EndPrintJob() override {
    ++jobsEnded;
    return true;
  }

  // The texts of a page's links, UTF-8.
  std::vector<std::string> Texts(size_t page) const;
  // The texts of every link of every page, in order.
  std::vector<std::string> AllTexts() const;
  std::vector<LineLink> AllLinks() const;

  // What the printable area takes; wide enough for any format.
  PageCapacity capacity{999, 999};
  std::vector<JobLayout> layouts;
  int jobsStarted = 0;
  int jobsEnded = 0;
  std::vector<std::vector<LineLink>> pages;
  std::vector<std::vector<PlacedText>> placedPages;
};

}  // namespace ql::printing::test
