// The configuration module's description reader on arbitrary text, taken
// as UTF-16 units: a text is refused with ECfgError or read into a
// runner, which is completed and written as the three result documents.
// Each document parses again, and the values document reads back as a
// description of its own.
#include <cstdint>
#include <string>

#include "cfgrunner/configdocument.h"
#include "cfgrunner/configerror.h"
#include "cfgrunner/configrunner.h"
#include "cfgrunner/resultdocuments.h"
#include "framework/configxml.h"
#include "fuzzfail.h"
#include "fuzzunits.h"

using ql::fuzz::Fail;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string text = ql::fuzz::UnitsOf(data, size);
  ql::cfg::TConfigRunner runner;
  try {
    const auto document = ql::cfg::ParseConfigXml(text);
    runner.LoadDocument(*document);
  } catch (const ql::cfg::ECfgError&) {
    return 0;
  }
  runner.AddMissingElements();
  for (const std::u16string& written :
       {ql::cfg::WriteConfigResultXml(runner, true), ql::cfg::WriteConfigResultXml(runner, false),
        ql::cfg::WriteConnectResultXml(runner, true), ql::cfg::WriteChangeModuleXml(runner)}) {
    pugi::xml_document document;
    if (!ql::XmlParseText(document, written)) Fail("a result document that does not parse");
    if (!ql::XmlNameIs(document.document_element(), "Config")) Fail("a result whose root is not <Config>");
  }
  ql::cfg::TConfigRunner again;
  try {
    again.LoadXmlText(ql::cfg::WriteConfigResultXml(runner, false));
  } catch (const ql::cfg::ECfgError&) {
    Fail("a values document that does not read as a description");
  }
  if (again.DataValues.size() > runner.Elements.size()) Fail("more values read back than elements written");
  return 0;
}
