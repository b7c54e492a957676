#include "events/eventnames.h"

#include "api/events.h"

namespace ql {

namespace {

// By id; ids 5, 9, 10 and 37 have no name.
constexpr const char16_t* kEventNames[kEventIdLimit] = {
    u"NEV_COMMSINPUTEMPTIED",
    u"NEV_COMMSOUTPUTEMPTIED",
    u"NEV_KEYPRESSEMPTIED",
    u"NEV_KEYSTRINGEMPTIED",
    u"NEV_CONNECT",
    nullptr,
    u"NEV_FIELDENTER",
    u"NEV_FIELDEXIT",
    u"NEV_FIELDMODIFY",
    nullptr,
    nullptr,
    u"NEV_KBDSTATECHANGE",
    u"NEV_PRINTCTRL",
    u"NEV_PRINTDATA",
    u"NEV_PAUSE",
    u"NEV_CAPTURE",
    u"NEV_EMCHANGED",
    u"NEV_COMMCHANGED",
    u"NEV_FTCHANGED",
    u"NEV_IMAGECHANGED",
    u"NEV_IMAGESIZECHANGED",
    u"NEV_CFGFILEOPENED",
    u"NEV_CFGFILESAVED",
    u"NEV_COMMSINPUT",
    u"NEV_COMMSOUTPUT",
    u"NEV_KEYPRESS",
    u"NEV_KEYSTRING",
    u"NEV_BKGNDCOLOUR",
    u"NEV_MOUSEDOWN",
    u"NEV_MOUSEUP",
    u"NEV_MOUSEDBLCLK",
    u"NEV_MOUSEMOVE",
    u"NEV_TEXTSELECT",
    u"NEV_VIEWINGHISTORY",
    u"NEV_PASTE",
    u"NEV_HOSTQUIET",
    u"NEV_WATCHSTRING",
    nullptr,
    u"NEV_BEFORE_CONNECT",
    u"NEV_WATCHSCREENSTRING",
    u"NEV_HOSTSCREENUPDATE",
    u"NEV_MESSAGE",
    u"NEV_PROMPT_CONNECT_PARAMS",
    u"NEV_TITLESTATUS",
    u"NEV_MACRO",
    u"NEV_FILEXFER",
    u"NEV_APPMSG",
    u"NEV_QUERYUSER",
    u"NEV_SCRIPT",
    u"NEV_FTSTATUS",
    u"NEV_SCRIPTRUN",
};

}  // namespace

const char16_t* GetEventName(int32_t id) {
  if (id < 0 || id >= kEventIdLimit || !kEventNames[id]) return u"(unknown)";
  return kEventNames[id];
}

}  // namespace ql
