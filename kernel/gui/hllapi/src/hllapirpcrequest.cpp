// Function 1000: a JSON request carried out by the connection's RPC
// executor, its reply object sent back as compact JSON text.
#include <cstring>
#include <exception>
#include <string>

#include "guijson/jsonreader.h"
#include "guijson/jsonvalue.h"
#include "hllapi/hllapiserver.h"

namespace ql {
namespace {

constexpr size_t kReplyCapacityHint = 1024;

}  // namespace

void HllapiServer::RpcRequest(HWND client, const HllapiRequestView& request) {
  // A connection whose client gave no window has no executor: the request
  // cannot be carried out.
  if (request.Length() == 0 || !rpc_) return SendHeader(client, 2);
  std::string text;
  int32_t code = 0;
  try {
    JsonRef parsed = JsonParse(request.Text());
    JsonRef reply = JsonValue::Make(JsonKind::kObject);
    reply.PushBack(parsed.At("class"));
    reply.PushBack(parsed.At("function"));
    reply.PushBack(parsed.At("cbhandle"));
    code = rpc_->Execute(parsed, reply);
    if (code == 0) text = JsonValue::WriteCompact(reply, kReplyCapacityHint);
  } catch (const std::exception&) {
    // Not JSON, or an envelope member missing.
    return SendHeader(client, 2);
  }
  if (code != 0) return SendHeader(client, code);
  HllapiReplyBlock block = NewReply(text.size() + 1);
  memcpy(block.Data(), text.c_str(), text.size() + 1);
  block.SetReturnCode(0);
  block.SetNumber(static_cast<int32_t>(text.size()));
  SendReplyData(client, block);
}

}  // namespace ql
