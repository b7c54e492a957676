// Configuration documents from arbitrary input applied to a live GUI
// session (qln4gui.so on the fake emulation, under a private X server) for
// each of the GUI's configuration elements, which are then written back.
// Of a document that parses, the session is handed only the items of those
// elements (the kernel's own settings and directives are another target's),
// with hotspot file names kept to names in the user configuration
// directory; text that does not parse is handed as it is and must be
// refused. Every element is written back as a document with its module
// type, the Link node first, one schema and one data node.
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "api/exports.h"
#include "framework/configxml.h"
#include "framework/kernelerrors.h"
#include "fuzzfail.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xvfbserver.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::fuzz {

namespace {

constexpr const char* kElements[] = {"KeyMap", "KeyStrings", "GlobalKeyStrings", "ColourSchemeList",
                                     "CurrScheme", "MouseMap", "Hotspots", "Printer"};
constexpr const char* kModuleTypes[] = {"KeyMap", "ColourMap", "Printer", "Hotspots", "MouseMap"};

// The kernel and one session, for the whole run.
class LiveSession {
 public:
  LiveSession() {
    if (!server_.Started() || !ql::testing::WxTestApp::Start()) Fail("no X server or wx");
    kernel_ = dlopen(QL_GUI_KERNEL_DIR "/qln4gui.so", RTLD_NOW | RTLD_LOCAL);
    if (!kernel_) Fail(dlerror());
    initialise_ = Bind<decltype(&QuillonInitialiseW)>("QuillonInitialiseW");
    create_ = Bind<decltype(&SessionCreate)>("SessionCreate");
    start_ = Bind<decltype(&SessionStartW)>("SessionStartW");
    shutdown_ = Bind<decltype(&SessionShutdown)>("SessionShutdown");
    destroy_ = Bind<decltype(&SessionDestroy)>("SessionDestroy");
    finalise_ = Bind<decltype(&QuillonFinalise)>("QuillonFinalise");
    getXml_ = Bind<decltype(&ConfigGetXMLW)>("ConfigGetXMLW");
    setXml_ = Bind<decltype(&ConfigSetXMLW)>("ConfigSetXMLW");
    home_.WriteFile("quillon.ini", "[EmulList]\nfakeemul=Plain text\n");
    // No error box waits for a user.
    home_.WriteFile("session.qlc",
                    "[Session]\nEmulation=fakeemul.dll\nCommunications=\nAutoConnect=0\nMessagePopupFilter=-1\n");
    if (initialise_(home_.WidePath("quillon.ini").c_str(), nullptr) != TE_OK) Fail("the kernel did not start");
    if (create_(&session_) != TE_OK || start_(session_, home_.WidePath("session.qlc").c_str()) != TE_OK)
      Fail("the session did not start");
  }
  ~LiveSession() {
    ql::testing::RunUntil([&] { return shutdown_(session_) != TE_BUSY; });
    destroy_(session_);
    finalise_();
    ql::testing::WxTestApp::Stop();
  }

  int32_t Apply(int32_t id, const std::u16string& text) const { return setXml_(session_, id, text.c_str()); }
  // The document of the id; empty when it is not written.
  std::u16string Written(int32_t id) const {
    uint64_t needed = 0;
    if (getXml_(session_, id, nullptr, 0, &needed) != TE_BUFFTOOSMALL || needed == 0) return {};
    std::u16string text(needed, u'\0');
    if (getXml_(session_, id, text.data(), text.size(), &needed) != TE_OK) return {};
    text.resize(needed - 1);
    return text;
  }

 private:
  template <typename Function>
  Function Bind(const char* name) {
    void* function = dlsym(kernel_, name);
    if (!function) Fail(name);
    return reinterpret_cast<Function>(function);
  }

  ql::testing::TempHome home_;
  ql::testing::XvfbServer server_;
  void* kernel_ = nullptr;
  decltype(&QuillonInitialiseW) initialise_ = nullptr;
  decltype(&SessionCreate) create_ = nullptr;
  decltype(&SessionStartW) start_ = nullptr;
  decltype(&SessionShutdown) shutdown_ = nullptr;
  decltype(&SessionDestroy) destroy_ = nullptr;
  decltype(&QuillonFinalise) finalise_ = nullptr;
  decltype(&ConfigGetXMLW) getXml_ = nullptr;
  decltype(&ConfigSetXMLW) setXml_ = nullptr;
  uint64_t session_ = 0;
};

bool IsElementItem(pugi::xml_node item) {
  for (const char* element : kElements)
    if (std::string_view(item.attribute("Element").value()) == element) return true;
  return false;
}

// Hotspot file names lose their directories: the user configuration
// directory holds them.
void KeepHotspotFilesHome(pugi::xml_node item) {
  if (std::string_view(item.attribute("Element").value()) != "Hotspots") return;
  for (pugi::xml_node child : item.children("Item")) {
    pugi::xml_attribute value = child.attribute("Value");
    if (!value) continue;
    std::string name = value.value();
    name = name.substr(name.find_last_of('/') + 1);
    if (name.empty() || name == "." || name == "..") name = "fuzz.hsp";
    value.set_value(name.c_str());
  }
}

// The document with only the elements' items in its data nodes.
std::u16string ElementItemsOnly(pugi::xml_document& document) {
  pugi::xml_node config = document.document_element();
  for (pugi::xml_node child = config.first_child(); child;) {
    pugi::xml_node next = child.next_sibling();
    if (!XmlNameIs(child, "Data")) {
      config.remove_child(child);
    } else {
      for (pugi::xml_node item = child.first_child(); item;) {
        pugi::xml_node following = item.next_sibling();
        if (!IsElementItem(item)) {
          child.remove_child(item);
        } else {
          KeepHotspotFilesHome(item);
        }
        item = following;
      }
    }
    child = next;
  }
  return XmlDocumentToString(document);
}

void CheckWritten(const LiveSession& session, int32_t id) {
  const std::u16string text = session.Written(id);
  if (text.empty()) Fail("an element was not written");
  pugi::xml_document document;
  if (!XmlParseText(document, text)) Fail("an element was written as text that does not parse");
  const pugi::xml_node config = document.document_element();
  if (std::string_view(config.name()) != "Config") Fail("the root is not Config");
  if (std::string_view(config.attribute("ModuleType").value()) != kModuleTypes[id - 100]) Fail("wrong module type");
  if (std::string_view(config.first_child().name()) != "Link") Fail("the Link node is not first");
  if (std::distance(config.children("DTD").begin(), config.children("DTD").end()) != 1) Fail("not one schema");
  if (std::distance(config.children("Data").begin(), config.children("Data").end()) != 1) Fail("not one data node");
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  static LiveSession session;
  std::u16string input = Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
  // The export reads up to the first NUL.
  input.resize(std::u16string_view(input.c_str()).size());
  pugi::xml_document document;
  const bool parsed = XmlParseText(document, input);
  const std::u16string text = parsed ? ElementItemsOnly(document) : input;
  for (int32_t id = 100; id <= 104; ++id) {
    const int32_t result = session.Apply(id, text);
    if (!parsed && result != TE_FAIL) Fail("text that is not XML was taken");
    ql::testing::RunPending();
    CheckWritten(session, id);
  }
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
