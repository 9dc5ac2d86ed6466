// The reply envelope: state, reply type, des, and replies that are not XML.
#include <gtest/gtest.h>

#include "core/protocol/ReplyEnvelope.h"

using namespace zer;

namespace {

// Outputs start as "before" and -7, so each case shows whether the check wrote them or left them
// untouched.
struct EnvelopeCase {
  const char* name;
  std::string reply;
  bool ok;
  std::string lastError;  // after starting from "before"
  int state;              // after starting from -7
};

TEST(ReplyEnvelope, StateTypeAndDescription) {
  const std::string html = "<html><body><h1>500 Internal Server Error</h1><br></body></html>";
  const EnvelopeCase cases[] = {
      {"success", "<xml tp=\"107\"><state>1</state></xml>", true, "before", 1},
      {"success with declaration and other root name",
       "<?xml version=\"1.0\" encoding=\"gb2312\"?><reply tp='107'><state>1</state><dt/></reply>",
       true, "before", 1},
      {"wrong reply type keeps the error", "<xml tp=\"106\"><state>1</state></xml>", false,
       "before", 1},
      {"no reply type keeps the error", "<xml><state>1</state></xml>", false, "before", 1},
      {"failure with des", "<xml tp=\"107\"><state>0</state><des>余额不足</des></xml>", false,
       "余额不足", 0},
      {"failure without des keeps the error", "<xml tp=\"107\"><state>3</state></xml>", false,
       "before", 3},
      {"state not a number", "<xml tp=\"107\"><state>x</state><des>坏</des></xml>", false, "坏", 0},
      {"missing state keeps everything", "<xml tp=\"107\"><des>无状态</des></xml>", false, "before",
       -7},
      {"html error page", html, false, html, -7},
      {"plain text", "Service Unavailable", false, "Service Unavailable", -7},
      {"empty document", "", false, "", -7},
  };
  // Traced rules: tp must equal 107 on whatever root, and the state is stored even when tp is
  // wrong. A state other than 1 fails and copies des into lastError when present. A non-numeric
  // state stores 0. Without a state element nothing changes. A reply that is not XML fails and
  // becomes lastError whole, even when empty.
  for (const EnvelopeCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string lastError = "before";
    int state = -7;
    EXPECT_EQ(CheckReplyEnvelope(c.reply, 107, lastError, state), c.ok);
    EXPECT_EQ(lastError, c.lastError);
    EXPECT_EQ(state, c.state);
  }
}

}  // namespace
