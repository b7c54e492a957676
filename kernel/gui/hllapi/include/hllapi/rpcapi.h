// The RPC executor of one HLLAPI connection whose client gave its window at
// connect: it carries out the JSON requests of function 1000 and sends the
// client event messages. Here it holds the client's window, through which
// the server also asks whether the client still lives.
#pragma once

#include "platform/messages.h"

namespace ql {

class HllapiServer;

class RPCAPI {
 public:
  RPCAPI(HllapiServer& server, HWND clientWindow) : server_(server), clientWindow_(clientWindow) {}
  RPCAPI(const RPCAPI&) = delete;
  RPCAPI& operator=(const RPCAPI&) = delete;

  HllapiServer& Server() const { return server_; }
  HWND ClientWindow() const { return clientWindow_; }

 private:
  HllapiServer& server_;
  const HWND clientWindow_;
};

}  // namespace ql
