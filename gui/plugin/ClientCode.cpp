/*
 * One process-wide value kept in a file-local variable, read by ProcessClientCode and replaced by
 * SetProcessClientCode.
 */
#include "gui/plugin/ClientCode.h"

namespace zer {
namespace {
int clientCode = 6;
}  // namespace

int ProcessClientCode() {
  return clientCode;
}

void SetProcessClientCode(int code) {
  clientCode = code;
}

}  // namespace zer
