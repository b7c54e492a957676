// cvgraph.so loaded by its full path through the platform loader, as a
// graphics-terminal module loads it, and its exports by name.
#pragma once

#include <gtest/gtest.h>

#include "api/graphicsrequests.h"
#include "platform/loader.h"

namespace ql::gsc::test {

class CvgraphLibrary {
 public:
  CvgraphLibrary() : module_(LoadLibraryA(QL_CVGRAPH_LIBRARY)) {}
  ~CvgraphLibrary() {
    if (module_) FreeLibrary(module_);
  }
  CvgraphLibrary(const CvgraphLibrary&) = delete;
  CvgraphLibrary& operator=(const CvgraphLibrary&) = delete;

  bool Loaded() const { return module_ != nullptr; }
  // The export of that name, of the type its declaration gives it.
  template <typename Function>
  Function* Get(const char* name) const {
    return reinterpret_cast<Function*>(GetProcAddress(module_, name));
  }

 private:
  HMODULE module_;
};

// The export of the library, by the name of its declaration.
#define QL_GSC(library, name) (library).Get<decltype(name)>(#name)

}  // namespace ql::gsc::test
