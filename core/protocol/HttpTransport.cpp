/*
 * Sends form POSTs and GETs through libcurl and sorts the result into a reply, a not-found page, a
 * cancel or a failure. Run drives up to kAttempts rounds within a time budget. Each round tries
 * the kept primary handle with the primary body, then a new fallback handle with the fallback
 * body, until one fallback exchange completes. Perform sets up a handle, collects the body and
 * headers into a TSink, and reports whether the service may have seen the request. Under
 * TResendRule::OnlyUndelivered, a request that may have been delivered is not sent again and
 * cannot be canceled.
 */
#include "core/protocol/HttpTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <mutex>

#include "core/common/velFunctions.h"
#include "core/protocol/RequestPack.h"

namespace zer {

namespace {

constexpr std::string_view kFormType = "Content-Type: application/x-www-form-urlencoded";

// Atomic so that SetRequestGuard on one thread and Perform on another never race on the pointer.
std::atomic<TRequestGuard> requestGuard{nullptr};

void GlobalInit() {
  static std::once_flag once;
  // call_once runs the libcurl global setup a single time, before the first handle is made.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURL* Handle(void* handle) {
  return static_cast<CURL*>(handle);
}

struct TSink {
  std::string body;
  bool chunked = false;
  bool tooLarge = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<TSink*>(user);
  size_t n = size * count;
  // Returning fewer bytes than offered makes libcurl end the transfer with a write error, so an
  // oversized reply never counts as completed.
  if (sink->body.size() + n > THttpTransport::kMaxReplyBytes) {
    sink->tooLarge = true;
    return 0;
  }
  sink->body.append(data, n);
  return n;
}

size_t ReadHeader(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<TSink*>(user);
  std::string_view line(data, size * count);
  // Each status line starts a new header set, so the headers of an interim 1xx reply do not carry
  // over. Upper-casing makes the header match ignore case.
  if (line.starts_with("HTTP/")) sink->chunked = false;  // a new response (after a 1xx)
  std::string upper = UpperCase(line);
  if (upper.starts_with("TRANSFER-ENCODING:") && upper.find("CHUNKED") != std::string::npos)
    sink->chunked = true;
  return size * count;
}

// Failures after which the request cannot have reached the service.
bool Undelivered(CURLcode code, CURL* handle) {
  // Each case listed here fails during URL parsing, name lookup, connecting or the TLS handshake,
  // before the request goes out.
  switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_PROXY:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
      return true;
    case CURLE_OPERATION_TIMEDOUT: {
      // A connect time-out: nothing of the request was written.
      long requestSize = 0;
      // A request size of 0 means no byte of the request was written.
      curl_easy_getinfo(handle, CURLINFO_REQUEST_SIZE, &requestSize);
      return requestSize == 0;
    }
    default:
      return false;
  }
}

// A non-zero answer makes libcurl stop the transfer.
int StopWhenCanceled(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // libcurl calls this during the transfer, so a cancel set on another thread takes effect at the
  // next call.
  return static_cast<std::atomic<bool>*>(flag)->load() ? 1 : 0;
}

}  // namespace

void SetRequestGuard(TRequestGuard guard) {
  requestGuard = guard;
}

struct THttpTransport::TExchange {
  // completed and status are filled only when curl_easy_perform succeeds, and body only then too.
  bool completed = false;  // a whole reply of any status was read
  bool delivered = true;   // the service may have seen the request
  long status = 0;
  bool lengthKnown = false;  // the body has the announced length
  std::string body;
};

THttpTransport::THttpTransport(TProxy proxy) : proxy_(std::move(proxy)) {
  GlobalInit();
  // If the handle cannot be made, Perform reports each exchange on it as undelivered.
  primary_ = curl_easy_init();
}

THttpTransport::~THttpTransport() {
  curl_easy_cleanup(Handle(primary_));
}

THttpTransport::TExchange THttpTransport::Perform(void* handle, const std::string& url,
                                                  const std::string* body,
                                                  const TTransferLimits& limits,
                                                  bool freshConnection, bool cancelable) const {
  // The guard sees the URL even when the handle is null.
  if (TRequestGuard guard = requestGuard.load()) guard(url);
  CURL* h = Handle(handle);
  TExchange result;
  if (h == nullptr) {
    result.delivered = false;
    return result;
  }
  TSink sink;
  curl_slist* headers = nullptr;
  headers = curl_slist_append(headers, std::string(kFormType).c_str());
  // An empty "Expect:" keeps libcurl from waiting for a 100 Continue before sending the body.
  headers = curl_slist_append(headers, "Expect:");

  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
  // NOSIGNAL lets the time-outs work without signals, which threads need.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, static_cast<long>(limits.connectTimeout));
  curl_easy_setopt(h, CURLOPT_TIMEOUT, static_cast<long>(limits.timeout));
  // Stops early when the announced length is already too large; WriteBody catches replies that
  // announce nothing.
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxReplyBytes));
  // Our own proxy reading decides; "" keeps libcurl from consulting the environment.
  curl_easy_setopt(h, CURLOPT_PROXY, proxy_.host.c_str());
  // Port 0 lets libcurl pick the default port.
  curl_easy_setopt(h, CURLOPT_PROXYPORT, proxy_.port > 0 ? static_cast<long>(proxy_.port) : 0L);
  curl_easy_setopt(h, CURLOPT_FRESH_CONNECT, freshConnection ? 1L : 0L);
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, ReadHeader);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &sink);
  // The progress callback is armed only when the caller allows canceling and a cancel flag exists.
  const bool watch = cancelable && cancel_;
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, watch ? 0L : 1L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, watch ? StopWhenCanceled : nullptr);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, watch ? cancel_.get() : nullptr);
  if (body != nullptr) {
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, body->data());
  } else {
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  }

  CURLcode code = curl_easy_perform(h);
  // The handle drops the header list before it is freed, so it never keeps a dangling pointer for
  // the next call.
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, nullptr);
  curl_slist_free_all(headers);

  result.completed = code == CURLE_OK;
  // Filled even on failure, since Run reads it to decide whether to resend.
  result.delivered = !Undelivered(code, h);
  if (result.completed) {
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result.status);
    curl_off_t announced = -1;
    curl_easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    // A chunked body counts as whole. Otherwise the bytes read must equal the announced
    // Content-Length.
    result.lengthKnown =
        sink.chunked || (announced >= 0 && static_cast<size_t>(announced) == sink.body.size());
    result.body = std::move(sink.body);
  }
  return result;
}

TTransferOutcome THttpTransport::Run(const std::string& url, const std::string* primaryBody,
                                     const std::string* fallbackBody, TResendRule rule,
                                     const TTransferLimits& limits, std::string& reply) {
  const bool once = rule == TResendRule::OnlyUndelivered;
  const bool isGet = primaryBody == nullptr;
  // Only GET replies are checked for the not-found text.
  auto notFound = [isGet](const std::string& body) {
    return isGet && body.find("找不到") != std::string::npos;
  };
  bool fallbackDone = false;
  // Never true under OnlyUndelivered, so such a request runs to its end once it starts.
  const auto canceled = [&] { return !once && Canceled(); };
  // Each exchange gets what is left of the request's budget, at most its own time-out.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limits.budget);
  TTransferLimits left = limits;
  // For example, with a 30 s budget, a 20 s time-out and a 10 s connect time-out, after 25 s have
  // been spent both limits drop to 5 s. Once nothing is left, false ends the loop.
  const auto spend = [&] {
    const auto remaining =
        std::chrono::ceil<std::chrono::seconds>(deadline - std::chrono::steady_clock::now());
    if (remaining.count() <= 0) return false;
    left.timeout = std::min<int>(limits.timeout, static_cast<int>(remaining.count()));
    left.connectTimeout = std::min(limits.connectTimeout, left.timeout);
    return true;
  };
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (canceled()) return TTransferOutcome::Canceled;
    if (!spend()) break;
    // A money request never rides on a kept connection: libcurl would quietly
    // send it again when that connection turns out closed.
    TExchange primary = Perform(primary_, url, primaryBody, left, once, !once);
    // The primary reply needs only a 2xx status and a non-empty body; unlike the fallback, its
    // length is not checked.
    if (primary.completed && primary.status >= 200 && primary.status < 300 &&
        !primary.body.empty()) {
      if (notFound(primary.body)) return TTransferOutcome::NotFound;
      reply = std::move(primary.body);
      return TTransferOutcome::Reply;
    }
    // A request that may have been delivered is not sent again, neither through the fallback nor
    // in a later round.
    if (once && primary.delivered) return TTransferOutcome::MaybeDelivered;

    // After one fallback exchange has completed, later rounds try only the primary handle.
    if (fallbackDone) continue;
    if (canceled()) return TTransferOutcome::Canceled;
    if (!spend()) break;
    // The fallback handle is new each time and is cleaned up right after use; if creating it
    // fails, Perform reports the exchange as undelivered.
    CURL* fallback = curl_easy_init();
    TExchange second = Perform(fallback, url, fallbackBody, left, true, !once);
    curl_easy_cleanup(fallback);
    // An incomplete fallback exchange is tried again in the next round.
    fallbackDone = second.completed;
    if (second.completed && second.lengthKnown && !second.body.empty()) {
      if (notFound(second.body)) return TTransferOutcome::NotFound;
      reply = std::move(second.body);
      return TTransferOutcome::Reply;
    }
    if (once && second.delivered) return TTransferOutcome::MaybeDelivered;
  }
  // Running out of rounds or budget answers Failed, unless a cancel is pending.
  return canceled() ? TTransferOutcome::Canceled : TTransferOutcome::Failed;
}

TTransferOutcome THttpTransport::Post(const std::string& url, std::string_view formLine,
                                      TResendRule rule, const TTransferLimits& limits,
                                      std::string& reply) {
  // Both bodies are built from the same form line before the first attempt.
  const std::string primaryBody = PrimaryFormBody(formLine);
  const std::string fallbackBody = FallbackFormBody(formLine);
  return Run(url, &primaryBody, &fallbackBody, rule, limits, reply);
}

TTransferOutcome THttpTransport::Get(const std::string& url, const TTransferLimits& limits,
                                     std::string& reply) {
  // A GET has no body and is retried after any failure.
  return Run(url, nullptr, nullptr, TResendRule::AfterAnyFailure, limits, reply);
}

}  // namespace zer
