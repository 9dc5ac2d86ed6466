#pragma once
// The host's lottery list as InitPlug fetched it, for the windows that others
// open by name (an opener receives no list).

#include <vector>

#include "gui/plugin/PlugStrings.h"

namespace zer {

const std::vector<LotteryEntry>& HostLotteryList();
void SetHostLotteryList(std::vector<LotteryEntry> list);

}  // namespace zer
