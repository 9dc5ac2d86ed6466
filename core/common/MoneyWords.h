#pragma once
// An amount of money written out in Chinese capital numerals, as on a cheque.

#include <string>

namespace zer {

// "零元整" for 0; "壹佰元整" for 100; "伍角" for 0.5; "壹拾万零伍元整" for 100005.
// Amounts are taken to the fen. Negative amounts, amounts of a trillion yuan or
// more and non-numbers have no capital form: the result is empty.
std::string MoneyInCapitals(double amount);

}  // namespace zer
