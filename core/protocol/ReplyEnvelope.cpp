/*
 * Validates a reply envelope by parsing it into a TXmlText and reading the root's state child,
 * then its tp attribute or its des child.
 */
#include "core/protocol/ReplyEnvelope.h"

#include "core/common/velFunctions.h"
#include "core/protocol/XmlReading.h"
#include "core/protocol/ecFields.h"

namespace zer {

bool CheckReplyEnvelope(std::string_view reply, int replyType, std::string& lastError, int& state) {
  TXmlText doc;
  if (!doc.Load(std::string(reply))) {
    lastError = std::string(reply);
    return false;
  }
  pugi::xml_node root = doc.Root();
  bool hasState = false;
  const std::string stateText = ChildText(root, "state", &hasState);
  if (!hasState) return false;
  state = WireInt(stateText);
  // The state is compared as text, so a state of "01" fails here even though state is set to 1.
  if (stateText == "1") return SameText(root.attribute("tp").value(), std::to_string(replyType));
  bool hasDes = false;
  std::string des = ChildText(root, "des", &hasDes);
  if (hasDes) lastError = std::move(des);
  return false;
}

}  // namespace zer
