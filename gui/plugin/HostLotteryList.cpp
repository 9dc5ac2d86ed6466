/*
 * Holds the host list in a function-local static built on first use; each set replaces it whole.
 */
#include "gui/plugin/HostLotteryList.h"

namespace zer {
namespace {

std::vector<LotteryEntry>& List() {
  static std::vector<LotteryEntry> list;
  return list;
}

}  // namespace

// Returns a reference to the stored list, so a later set changes what earlier callers see.
const std::vector<LotteryEntry>& HostLotteryList() {
  return List();
}

void SetHostLotteryList(std::vector<LotteryEntry> list) {
  List() = std::move(list);
}

}  // namespace zer
