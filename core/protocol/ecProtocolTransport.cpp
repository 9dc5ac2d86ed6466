// TecProtocol: object, transport and envelope.
#include "core/common/Settings.h"
#include "core/protocol/ReplyEnvelope.h"
#include "core/protocol/RequestPack.h"
#include "core/protocol/ecProtocol.h"
#include "core/protocol/ecReaders.h"

namespace zer {

namespace {

// A function-local static, so one version text is shared by every TecProtocol and request pack.
// SetProtocolVersion changes it for all packs built afterwards.
std::string& VersionText() {
  static std::string version = "1.60";
  return version;
}

}  // namespace

const std::string& ProtocolVersion() {
  return VersionText();
}
void SetProtocolVersion(std::string version) {
  VersionText() = std::move(version);
}

// The system proxy is read once, when the object is built.
TecProtocol::TecProtocol() : http_(ReadSystemProxy()) {}

TecProtocol::~TecProtocol() = default;

// On failure the settings error goes into LastError, so callers can simply return false.
const ServiceSettings* TecProtocol::Settings() {
  std::string error;
  const ServiceSettings* settings = CurrentSettings(&error);
  if (settings == nullptr) LastError = error;
  return settings;
}

bool TecProtocol::PostWith(const std::string& url, TResendRule rule, std::string& reply) {
  const ServiceSettings* settings = Settings();
  if (settings == nullptr) return false;
  const TTransferLimits limits{settings->connectTimeout, settings->timeout,
                               settings->requestBudget};
  // canceled_ is reset on every post. The transfer is marked stoppable only while a post that may
  // be resent after any failure is in flight.
  canceled_ = false;
  stoppable_ = rule == TResendRule::AfterAnyFailure;
  const TTransferOutcome outcome = http_.Post(url, params_, rule, limits, reply);
  stoppable_ = false;
  switch (outcome) {
    case TTransferOutcome::Reply:
      return true;
    case TTransferOutcome::Canceled:
      canceled_ = true;
      LastError.clear();
      return false;
    // The request may have taken effect, so the message adds the advice_ set by Send.
    case TTransferOutcome::MaybeDelivered:
      LastError = std::string(kNetworkErrorMessage) + "\n" + advice_;
      return false;
    default:
      LastError = kNetworkErrorMessage;
      return false;
  }
}

bool TecProtocol::HttpPost(const std::string& url, std::string& reply) {
  return PostWith(url, TResendRule::AfterAnyFailure, reply);
}

// Unlike PostWith, every GET is stoppable.
bool TecProtocol::HttpGet(const std::string& url, std::string& reply) {
  const ServiceSettings* settings = Settings();
  if (settings == nullptr) return false;
  const TTransferLimits limits{settings->connectTimeout, settings->timeout,
                               settings->requestBudget};
  canceled_ = false;
  stoppable_ = true;
  const TTransferOutcome outcome = http_.Get(url, limits, reply);
  stoppable_ = false;
  switch (outcome) {
    case TTransferOutcome::Reply:
      return true;
    // A missing page returns false without touching LastError.
    case TTransferOutcome::NotFound:
      return false;
    case TTransferOutcome::Canceled:
      canceled_ = true;
      LastError.clear();
      return false;
    default:
      LastError = kNetworkErrorMessage;
      return false;
  }
}

bool TecProtocol::SendRequest(int replyType, std::string& reply) {
  const ServiceSettings* settings = Settings();
  if (settings == nullptr) return false;
  if (!PostWith(settings->requestUrl, resendRule_, reply)) return false;
  // The envelope is checked against the expected reply type and may set LastError and State.
  return CheckReplyEnvelope(reply, replyType, LastError, State);
}

// The reply type is the request type plus one, for example 114 expects 115. Passing advice limits
// resends to undelivered requests. resendRule_ is restored afterwards so later sends resend after
// any failure again.
bool TecProtocol::Send(int requestType, const TRequestPack& pack, std::string& reply,
                       const char* advice) {
  params_ = pack.FormLine(requestType);
  resendRule_ = advice ? TResendRule::OnlyUndelivered : TResendRule::AfterAnyFailure;
  advice_ = advice ? advice : kCheckRecordsAdvice;
  bool ok = SendRequest(requestType + 1, reply);
  resendRule_ = TResendRule::AfterAnyFailure;
  return ok;
}

bool TecProtocol::ReadPayloadFailed(const std::string& error) {
  LastError = error;
  return false;
}

void TecProtocol::RaiseBalanceChanged() {
  if (OnBalanceChanged) OnBalanceChanged(*this);
}

}  // namespace zer
