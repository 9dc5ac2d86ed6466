#pragma once
// The envelope of a reply to a posted request: the document element's "tp"
// attribute, its "state" child and, on failure, its "des" child.

#include <string>
#include <string_view>

namespace zer {

// True when the reply parses, its state is "1" and its tp is replyType.
// lastError becomes the reply itself when it is not XML, or the "des" text of a
// failed state; a missing state or a wrong tp leaves it as it was. state is the
// state text as an integer (0 when it is not one) whenever the state is present.
bool CheckReplyEnvelope(std::string_view reply, int replyType, std::string& lastError, int& state);

}  // namespace zer
