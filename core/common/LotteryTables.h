#pragma once
// Lottery and play identifiers of the website, and what the windows ask of them.

#include <vector>

namespace zer {

int BaseLotteryId(int lottery);
bool PlaySubsetOf(int lottery, std::vector<int>& plays);
bool IsPlayOfLottery(int lottery, int play);
int MapPlayForLottery(int flag, int play);
bool CanChase(int lottery);
bool IsChaseDetailLottery(int lottery);
bool IsSpecialDrawLottery(int lottery);

struct TPairRecord {
  int key1 = 0, key2 = 0, a1 = 0, a2 = 0, b1 = 0, b2 = 0;
};
// Index of the first record whose keys match, or -1 (outputs untouched).
int FindPairByKeys(const std::vector<TPairRecord>& table, int key1, int key2, int& a1, int& a2,
                   int& b1, int& b2);

}  // namespace zer
