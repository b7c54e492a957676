#include "framework/tracegroups.h"

namespace ql {

const TraceGroupName kFrameworkTraceGroups[] = {
    {kTraceSize, u"size"},     {kTraceFont, u"font"},       {kTraceKeyboard, u"keybd"},    {kTraceProps, u"props"},
    {kTraceApi, u"api"},       {kTraceWindow, u"window"},   {kTraceErrors, u"errors"},     {kTraceEvents, u"events"},
    {kTraceUser, u"user"},     {kTraceActivex, u"activex"}, {kTraceDebug, u"debug"},       {kTraceComms, u"comms"},
    {kTracePoll, u"poll"},     {kTraceEmulation, u"emul"},  {kTraceHllapi, u"hllapi"},     {kTracePrinter, u"printer"},
    {kTraceLocks, u"crit"},    {0, nullptr},
};

}  // namespace ql
