/*
 * Answers fixed questions about numeric lottery and play identifiers from tables written into the
 * code. No function keeps state.
 */
#include "core/common/LotteryTables.h"

#include <algorithm>
#include <initializer_list>

namespace zer {
namespace {

bool OneOf(int value, std::initializer_list<int> set) {
  return std::find(set.begin(), set.end(), value) != set.end();
}

}  // namespace

// Ids above 10000 lose 10000, so 10005 gives 5; every other id, negative ones included, comes back
// unchanged.
int BaseLotteryId(int lottery) {
  return lottery > 10000 ? lottery - 10000 : lottery;
}

// Listed ids fill plays and return true. Other ids above 10000 return true with plays untouched,
// and all the rest return false, also untouched.
bool PlaySubsetOf(int lottery, std::vector<int>& plays) {
  switch (lottery) {
    case 1:
      plays = {2, 4, 1, 3};
      return true;
    case 5:
      plays = {20, 24, 28, 29, 30, 31, 39};
      return true;
    case 10001:
      plays = {43, 44};
      return true;
    case 10005:
      plays = {23, 63};
      return true;
    default:
      return lottery > 10000;
  }
}

// Some ids accept every play, a group accepts only play 1, and any id not listed accepts none.
bool IsPlayOfLottery(int lottery, int play) {
  switch (lottery) {
    case 1:
      return OneOf(play, {1, 2, 43, 123});
    case 3:
    case 4:
    case 6:
    case 8:
    case 11:
    case 15:
    case 17:
    case 20:
    case 26:
      return play == 1;
    case 5:
      return OneOf(play, {20, 23, 28, 29, 30, 31});
    case 7:
      return OneOf(play, {1, 26, 45, 46, 48, 50});
    case 21:
      return OneOf(play, {1, 64});
    case 28:
      return OneOf(play, {1, 98, 100, 101});
    case 9:
    case 12:
    case 27:
    case 29:
      return true;
    case 10001:
      return OneOf(play, {43, 123});
    case 10005:
      return play == 23;
    default:
      return false;
  }
}

int MapPlayForLottery(int flag, int play) {
  // Only flag 1 changes anything: play 1 becomes 2 and play 3 becomes 4. Every other pair comes
  // back as given.
  if (flag != 1) return play;
  if (play == 1) return 2;
  if (play == 3) return 4;
  return play;
}

bool CanChase(int lottery) {
  return OneOf(lottery, {3, 4, 5, 7, 8, 12, 20, 26, 27, 28, 29, 32, 10005});
}

bool IsChaseDetailLottery(int lottery) {
  return OneOf(lottery, {3, 4, 5, 7, 8, 20, 26, 28, 10005});
}

bool IsSpecialDrawLottery(int lottery) {
  return OneOf(lottery, {12, 27, 29});
}

int FindPairByKeys(const std::vector<TPairRecord>& table, int key1, int key2, int& a1, int& a2,
                   int& b1, int& b2) {
  // The scan is linear, so when key pairs repeat, only the first record is reported.
  for (size_t i = 0; i < table.size(); ++i) {
    const TPairRecord& r = table[i];
    if (r.key1 == key1 && r.key2 == key2) {
      a1 = r.a1;
      a2 = r.a2;
      b1 = r.b1;
      b2 = r.b2;
      return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace zer
