#pragma once
// The two HTTP clients of a protocol object on libcurl, with the retry rules:
// up to 7 attempts, each a try of the primary client (kept for the object's
// life) and, until one fallback exchange has completed, a try of a fresh
// fallback client.

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "core/protocol/ProxySettings.h"

namespace zer {

struct TTransferLimits {
  int connectTimeout = 10;  // seconds
  int timeout = 60;         // seconds, one exchange
  int budget = 120;         // seconds, every attempt of one request together
};

// When a failed request may be sent again.
enum class TResendRule {
  AfterAnyFailure,  // read-only requests
  OnlyUndelivered,  // requests that move money: only while the service cannot have seen them
};

enum class TTransferOutcome {
  Reply,           // reply holds a non-empty body
  Failed,          // every attempt failed
  MaybeDelivered,  // stopped: the service may have taken the request
  NotFound,        // a fetched page says the file does not exist
  Canceled,        // the user stopped a read-only request
};

// Set from any thread to stop the read-only requests of the transports that share it.
using TCancelFlag = std::shared_ptr<std::atomic<bool>>;

// Called at the start of every exchange; a program installs one to refuse
// requests on threads that must never wait for the network.
using TRequestGuard = void (*)(const std::string& url);
void SetRequestGuard(TRequestGuard guard);

class THttpTransport {
 public:
  static constexpr int kAttempts = 7;
  // A reply body larger than this is refused.
  static constexpr size_t kMaxReplyBytes = 64u * 1024 * 1024;

  explicit THttpTransport(TProxy proxy);
  ~THttpTransport();
  THttpTransport(const THttpTransport&) = delete;
  THttpTransport& operator=(const THttpTransport&) = delete;

  // Posts one form line: doubly encoded by the primary client, with CR LF by the fallback.
  TTransferOutcome Post(const std::string& url, std::string_view formLine, TResendRule rule,
                        const TTransferLimits& limits, std::string& reply);
  TTransferOutcome Get(const std::string& url, const TTransferLimits& limits, std::string& reply);

  // Requests that move money are never stopped halfway: only read-only ones see the flag.
  void SetCancelFlag(TCancelFlag flag) { cancel_ = std::move(flag); }
  const TCancelFlag& CancelFlag() const { return cancel_; }

 private:
  struct TExchange;
  TTransferOutcome Run(const std::string& url, const std::string* primaryBody,
                       const std::string* fallbackBody, TResendRule rule,
                       const TTransferLimits& limits, std::string& reply);
  TExchange Perform(void* handle, const std::string& url, const std::string* body,
                    const TTransferLimits& limits, bool freshConnection, bool cancelable) const;
  bool Canceled() const { return cancel_ && cancel_->load(); }

  TProxy proxy_;
  void* primary_ = nullptr;  // CURL*
  TCancelFlag cancel_;
};

}  // namespace zer
