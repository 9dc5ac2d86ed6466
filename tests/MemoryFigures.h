#pragma once
// Peak memory bounds hold only in an ordinary build: AddressSanitizer adds shadow
// memory and keeps freed blocks in quarantine, so its figures are many times larger.

namespace zer::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kMemoryFiguresHold = false;
#else
inline constexpr bool kMemoryFiguresHold = true;
#endif

}  // namespace zer::test
