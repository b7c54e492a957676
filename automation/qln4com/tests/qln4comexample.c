/* A host program in C of the kind that drives the COM object through its
 * header, without any window: it loads qln4com.so by the path on its
 * command line, makes an object through the class object, connects a sink
 * of its own to the events, runs the session, loads the session file named
 * second on its command line and connects it, waits for the host's
 * prompt, watches for the next one, types a command, pumps the thread's
 * queue until the watch event arrives, reads the screen and releases
 * everything. It tells each step's result on its standard output, one line
 * each, and ends with 0 once the watch event and the command's output were
 * seen.
 *
 *   qln4comexample <path of qln4com.so> <session file> */
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

#include "automation/automation.h"

/* ---- the sink: an IDispatch of the events, noting the watch event ---- */

typedef struct Sink {
  IDispatch face;
  ULONG references;
  int watchEvents;
  int found;
} Sink;

static HRESULT SinkQueryInterface(IDispatch* self, REFIID iid, void** object) {
  if (memcmp(iid, &IID_IUnknown, sizeof *iid) != 0 && memcmp(iid, &DIID__ICoreKernelEvents, sizeof *iid) != 0) {
    *object = NULL;
    return E_NOINTERFACE;
  }
  *object = self;
  ((Sink*)self)->references++;
  return S_OK;
}
static ULONG SinkAddRef(IDispatch* self) { return ++((Sink*)self)->references; }
static ULONG SinkRelease(IDispatch* self) { return --((Sink*)self)->references; }
static HRESULT SinkGetTypeInfoCount(IDispatch* self, UINT* count) {
  (void)self;
  *count = 0;
  return S_OK;
}
static HRESULT SinkGetTypeInfo(IDispatch* self, UINT index, LCID locale, ITypeInfo** info) {
  (void)self, (void)index, (void)locale, (void)info;
  return E_NOTIMPL;
}
static HRESULT SinkGetIDsOfNames(IDispatch* self, REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) {
  (void)self, (void)iid, (void)names, (void)count, (void)locale, (void)ids;
  return DISP_E_UNKNOWNNAME;
}
/* WatchStringEvent(Str, EventId, Handle): the arguments come last first. */
static HRESULT SinkInvoke(IDispatch* self, DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* arguments,
                          VARIANT* result, EXCEPINFO* exception, UINT* argumentError) {
  (void)iid, (void)locale, (void)flags, (void)result, (void)exception, (void)argumentError;
  Sink* sink = (Sink*)self;
  if (member == QL_DISPID_WATCHSTRINGEVENT && arguments->cArgs == 3) {
    sink->watchEvents++;
    sink->found = (int)arguments->rgvarg[1].lVal;
  }
  return S_OK;
}
static const IDispatchVtbl kSinkEntries = {SinkQueryInterface, SinkAddRef,        SinkRelease, SinkGetTypeInfoCount,
                                           SinkGetTypeInfo,    SinkGetIDsOfNames, SinkInvoke};

/* The HRESULT as the hexadecimal number hosts see. */
static unsigned Code(HRESULT result) { return (unsigned)result; }

/* A BSTR of ASCII text. */
static BSTR Text(const char* text) {
  char16_t wide[256];
  size_t length = strlen(text);
  if (length >= 256) length = 255;
  for (size_t index = 0; index < length; ++index) wide[index] = (char16_t)(unsigned char)text[index];
  return SysAllocStringLen(wide, (UINT)length);
}

/* Whether a row of the screen, cut at its trailing blanks, is the text. */
static int RowIs(ICoreKernel* object, int row, const char* text) {
  BSTR read = NULL;
  INT result = -1;
  object->lpVtbl->DispReadText(object, row, 0, &read, 80, &result);
  int same = 0;
  if (result == 0 && read) {
    UINT length = SysStringLen(read);
    while (length > 0 && (read[length - 1] == u' ' || read[length - 1] == 0)) length--;
    same = length == strlen(text);
    for (UINT index = 0; same && index < length; ++index) same = read[index] == (char16_t)text[index];
  }
  SysFreeString(read);
  return same;
}

/* Whether a row of the screen begins with the text. */
static int ScreenShows(ICoreKernel* object, const char* text, int whole) {
  for (int row = 0; row < 24; ++row) {
    BSTR read = NULL;
    INT result = -1;
    object->lpVtbl->DispReadText(object, row, 0, &read, 80, &result);
    int shows = 0;
    if (result == 0 && read && SysStringLen(read) >= strlen(text)) {
      shows = 1;
      for (size_t index = 0; shows && text[index]; ++index) shows = read[index] == (char16_t)text[index];
    }
    SysFreeString(read);
    if (shows && (!whole || RowIs(object, row, text))) return 1;
  }
  return 0;
}

/* Dispatches the thread's messages until the condition holds or a minute
 * has passed; the kernel's own timer wakes GetMessageW at least every tick. */
typedef int (*Condition)(ICoreKernel* object, Sink* sink);
static int PumpUntil(ICoreKernel* object, Sink* sink, Condition done) {
  const time_t deadline = time(NULL) + 60;
  MSG msg;
  while (!done(object, sink)) {
    if (time(NULL) > deadline || GetMessageW(&msg, NULL, 0, 0) <= 0) return 0;
    DispatchMessageW(&msg);
  }
  return 1;
}
static int PromptShown(ICoreKernel* object, Sink* sink) {
  (void)sink;
  return ScreenShows(object, "ready$", 0);
}
static int WatchEventSeen(ICoreKernel* object, Sink* sink) {
  (void)object;
  return sink->watchEvents > 0;
}

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!library) return 2;
  DllGetClassObjectFunction getClassObject = (DllGetClassObjectFunction)dlsym(library, "DllGetClassObject");
  IClassFactory* factory = NULL;
  printf("class object %x\n", Code(getClassObject(&CLSID_CoreKernel, &IID_IClassFactory, (void**)&factory)));
  if (!factory) return 1;
  ICoreKernel* object = NULL;
  HRESULT made = factory->lpVtbl->CreateInstance(factory, NULL, &IID_ICoreKernel, (void**)&object);
  factory->lpVtbl->Release(factory);
  if (!object) return 1;
  INT last = -1;
  object->lpVtbl->get_LastResult(object, &last);
  printf("create %x last %d\n", Code(made), (int)last);

  /* The events: the connection point of the container. */
  Sink sink = {{&kSinkEntries}, 1, 0, 0};
  IConnectionPointContainer* container = NULL;
  IConnectionPoint* point = NULL;
  DWORD cookie = 0;
  object->lpVtbl->QueryInterface(object, &IID_IConnectionPointContainer, (void**)&container);
  container->lpVtbl->FindConnectionPoint(container, &DIID__ICoreKernelEvents, &point);
  const HRESULT advised = point->lpVtbl->Advise(point, (IUnknown*)&sink, &cookie);
  printf("advise %x %u\n", Code(advised), (unsigned)cookie);

  INT loaded = -1, ran = -1, connected = -1;
  BSTR file = Text(argv[2]);
  /* The session runs first: the kernel loads a configuration into a
   * running session only. */
  object->lpVtbl->Run(object, &ran);
  object->lpVtbl->ConfigLoad(object, file, &loaded);
  SysFreeString(file);
  object->lpVtbl->CommConnect(object, &connected);
  printf("run %d load %d connect %d\n", (int)ran, (int)loaded, (int)connected);
  if (PumpUntil(object, &sink, PromptShown)) printf("prompt\n");

  /* The next prompt tells that the command has run. */
  BSTR prompt = Text("ready$");
  BSTR command = Text("echo hi\r");
  LONG handle = 0;
  INT watched = -1, typed = -1;
  object->lpVtbl->AddWatchString(object, prompt, 60000, &handle, &watched);
  HRESULT switched = object->lpVtbl->put_EnableOnWatchString(object, 1);
  object->lpVtbl->KbdText(object, command, &typed);
  SysFreeString(prompt);
  SysFreeString(command);
  printf("watch %d switch %x typed %d\n", (int)watched, Code(switched), (int)typed);
  int seen = PumpUntil(object, &sink, WatchEventSeen);
  if (seen) printf("watch event found %d\n", sink.found);
  int output = ScreenShows(object, "hi", 1);
  if (output) printf("screen hi\n");

  point->lpVtbl->Unadvise(point, cookie);
  point->lpVtbl->Release(point);
  container->lpVtbl->Release(container);
  printf("released %u\n", (unsigned)object->lpVtbl->Release(object));
  return seen && output ? 0 : 1;
}
