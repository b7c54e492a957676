/*
 * Drives one telnet session through function pointers bound from the loaded module. The
 * constructor loads, binds, initialises and opens; Connect then loads a settings file and
 * connects. Incoming bytes reach the caller through Poll, which ReadUntil, ReadUntilIdle, Write
 * and PollOnce share, so nothing is read unless one of them runs. The calls after construction use
 * handle_ unchecked, so a test asks Loaded first.
 */
#include "telnetlibrary.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/kernelerrors.h"
#include "platform/loader.h"
#include "platform/ticks.h"
#include "text/utf16.h"

namespace telnettest {

namespace {

constexpr DWORD kPatienceMs = 30000;

}  // namespace

TelnetLibrary::TelnetLibrary(const std::string& directory) {
  const char* binDirectory = std::getenv("QL_BIN_DIR");
  // A directory given by the caller wins, then QL_BIN_DIR, then the current directory.
  const std::string from = !directory.empty() ? directory : binDirectory ? binDirectory : ".";
  module_ = LoadLibraryW(ql::Utf8ToUtf16(from + "/telnet.so").c_str());
  // handle_ stays null here, so Loaded reports false and the destructor has nothing to undo.
  if (!module_) return;
  initialise_ = reinterpret_cast<CmInitialiseFn>(GetProcAddress(module_, "CmInitialise"));
  finalise_ = reinterpret_cast<CmFinaliseFn>(GetProcAddress(module_, "CmFinalise"));
  open_ = reinterpret_cast<CmOpenFn>(GetProcAddress(module_, "CmOpen"));
  close_ = reinterpret_cast<CmCloseFn>(GetProcAddress(module_, "CmClose"));
  load_ = reinterpret_cast<CmLoadFn>(GetProcAddress(module_, "CmLoad"));
  connect_ = reinterpret_cast<CmConnectFn>(GetProcAddress(module_, "CmConnect"));
  disconnect_ = reinterpret_cast<CmDisconnectFn>(GetProcAddress(module_, "CmDisconnect"));
  read_ = reinterpret_cast<CmReadBlockFn>(GetProcAddress(module_, "CmReadBlock"));
  write_ = reinterpret_cast<CmWriteBlockFn>(GetProcAddress(module_, "CmWriteBlock"));
  poll_ = reinterpret_cast<CmPollFn>(GetProcAddress(module_, "CmPoll"));
  state_ = reinterpret_cast<CmGetConnectStateFn>(GetProcAddress(module_, "CmGetConnectState"));
  message_ = reinterpret_cast<CmMessageFn>(GetProcAddress(module_, "CmMessage"));
  initialise_();
  // A failed open leaves handle_ null whatever the call stored, so the destructor skips the close
  // but still finalises and unloads.
  if (open_(kernel.Session(), ql::testing::FakeCommsKernel::Module(), &handle_) != TE_OK) handle_ = nullptr;
}

TelnetLibrary::~TelnetLibrary() {
  if (!module_) return;
  // The session closes before the module is finalised, and the library is freed last because both
  // calls run code inside it.
  if (handle_) close_(handle_);
  finalise_();
  FreeLibrary(module_);
}

int32_t TelnetLibrary::Connect(const std::u16string& configFile) {
  // A failed load is returned as it is, and no connection is tried.
  const int32_t loaded = load_(handle_, configFile.c_str(), 0, 0);
  if (loaded != TE_OK) return loaded;
  return connect_(handle_, 0, 0, 0);
}

bool TelnetLibrary::Poll(std::string& read) {
  poll_(handle_, 0, 0, 0);
  char buffer[4096];
  uint64_t count = 0;
  const int32_t result = read_(handle_, buffer, sizeof buffer, &count);
  // The bytes are kept whatever the result says; count starts at 0, so a read that sets nothing
  // appends nothing.
  read.append(buffer, count);
  // A short rest when nothing came keeps the waiting loops from spinning.
  if (count == 0) Sleep(5);
  return result == TE_OK || count > 0 || ConnectState() != 0;
}

std::string TelnetLibrary::ReadUntil(const std::string& text) {
  std::string read;
  // The unsigned difference of ticks stays right when the counter wraps. The whole of what was
  // read is searched each time, so a text split over two reads is still found.
  const DWORD start = GetTickCount();
  while (read.find(text) == std::string::npos && GetTickCount() - start < kPatienceMs) Poll(read);
  return read;
}

std::string TelnetLibrary::ReadUntilIdle() {
  std::string read;
  const DWORD start = GetTickCount();
  // A closed connection may still deliver what it left behind: reading
  // stops after a few refusals in a row.
  for (int refusals = 0; refusals < 3 && GetTickCount() - start < kPatienceMs;)
    refusals = Poll(read) ? 0 : refusals + 1;
  return read;
}

void TelnetLibrary::Write(const std::string& bytes) {
  uint64_t written = 0;
  size_t at = 0;
  const DWORD start = GetTickCount();
  while (at < bytes.size() && GetTickCount() - start < kPatienceMs) {
    // The module may take only part of the bytes: if it takes 4 of 10, the next call offers the
    // remaining 6. A failed assertion returns from Write at once.
    ASSERT_EQ(write_(handle_, bytes.data() + at, bytes.size() - at, &written), TE_OK);
    at += written;
    std::string ignored;
    // Polling between partial writes lets the session move on. Input read here is dropped, so
    // expected output should be read before a large write.
    if (at < bytes.size()) Poll(ignored);
  }
}

void TelnetLibrary::PollOnce() {
  std::string ignored;
  Poll(ignored);
}

int32_t TelnetLibrary::ConnectState() {
  int32_t state = 0;
  state_(handle_, &state);
  return state;
}

int32_t TelnetLibrary::Message(uint32_t id, WPARAM argument, void* record) {
  return message_(handle_, id, argument, reinterpret_cast<LPARAM>(record));
}

int32_t TelnetLibrary::Disconnect() { return disconnect_(handle_); }

}  // namespace telnettest
