/*
 * Hands the collected reply block to the session or, if the profile's hook routes it there, to the
 * file-transfer module, and keeps the waiting state around it. SendBlock starts the response timer
 * and sets awaitingReply_; ReplyReceived ends both and does nothing when no reply is awaited.
 */
#include "api/displaymessages.h"
#include "api/filetransfermessages.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "ibm3270/engine.h"

namespace ql::ibm3270 {

void Engine::TraceBlock() {
  if (!settings_.dataStreamTrace) return;
  Trace("\n\n< Send %d bytes >\n\n", static_cast<int>(outbound_.Size()));
  const auto units = outbound_.Units();
  for (size_t i = 0; i < units.size(); ++i) {
    // What was typed into a non-display field (a password) stays out of
    // the log: one '*' stands for each character.
    if (outbound_.Concealed(i)) {
      Trace("** | **  *\n");
      continue;
    }
    const TracedUnit traced = PrintableForm(units[i]);
    Trace("%02x | %02x %2s\n", units[i], traced.ascii, traced.form);
  }
}

void Engine::SendBlock(bool traced) {
  SetStatusCode(kStatusSystemWait);
  // Read before the flag is set below: the high half of the message parameter tells whether a
  // reply was already awaited, so a first send passes 0x00001 and a repeated one 0x10001.
  const bool wasWaiting = awaitingReply_;
  responseTimer_.Start();
  awaitingReply_ = true;
  Session().KernelMessage(kDispMsgKeyboardState, 0, static_cast<LPARAM>(wasWaiting ? 1 : 0) << 16 | 1);
  if (traced) TraceBlock();
  const auto units = outbound_.Units();
  const bool toTransfer = profile_.hooks.blockRoute && profile_.hooks.blockRoute(*this) == BlockRoute::kFileTransfer;
  if (toTransfer) {
    // The file-transfer module gets its own copy.
    std::vector<uint16_t> copy(units.begin(), units.end());
    const TKernelInterface& kernel = Session().Kernel();
    kernel.Call(kernel.ExpFtMsg, 0, kFtMsgHostBlock, static_cast<WPARAM>(copy.size()),
                reinterpret_cast<LPARAM>(copy.data()));
  } else {
    const std::u16string bytes(units.begin(), units.end());
    if (Session().SendRaw(bytes.data(), bytes.size(), EmulSession::kSourceAnswer) == TE_QUEUED) {
      outputQueued_ = true;
      Trace("SendBlock() returned TE_QUEUED!\n");
    }
  }
  // Both routes end here, also when the session only queued the data, so the next reply starts
  // from an empty block.
  outbound_.Clear();
  if (!settings_.insertModePersist) SetInsertMode(false);
}

void Engine::ReplyReceived() {
  if (!awaitingReply_) return;
  responseTimer_.Stop();
  awaitingReply_ = false;
  Session().KernelMessage(kDispMsgKeyboardState, 0, 0x10000);
}

}  // namespace ql::ibm3270
