#include "CodeRules.h"

#include <zlib.h>

#include <set>

#include "core/common/velFunctions.h"
#include "core/common/velGzip.h"
#include "core/lotto/BetCount.h"
#include "core/lotto/dltCodes.h"

namespace zer::sandbox {

namespace {

// Every piece of a comma list is a number in 1..top, none repeated in seen.
bool NumbersInRange(const std::string& list, int top, std::set<int>& seen) {
  if (list.empty()) return true;
  for (const std::string& piece : SplitToStrs(list, ",")) {
    int n = 0;
    if (!TryStrToInt(piece, n) || n < 1 || n > top || !seen.insert(n).second) return false;
  }
  return true;
}

// Banker/drag codes pass the input frames' rules; a ticket also needs every
// number in range and none both banker and drag.
bool BankerDragNumbersSound(std::string_view code) {
  std::string frontDan, frontTuo, backDan, backTuo;
  if (!TDLTPlay::SplitDTCode(code, frontDan, frontTuo, backDan, backTuo)) return false;
  std::set<int> front, back;
  return NumbersInRange(frontDan, 35, front) && NumbersInRange(frontTuo, 35, front) &&
         NumbersInRange(backDan, 12, back) && NumbersInRange(backTuo, 12, back);
}

int64_t CodeBets(int codePlay, std::string_view code) {
  TCodeBets counted = CountCodeBets(codePlay, code);
  if (!counted.valid) return 0;
  if (codePlay == 135 && !BankerDragNumbersSound(code)) return 0;
  return counted.bets;
}

enum class Unpacked { Ok, Damaged, TooLarge };

// Inflates a gzip member, giving up as soon as the output passes maxBytes.
Unpacked GunzipWithin(std::string_view gzip, size_t maxBytes, std::string& out) {
  z_stream z{};
  if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return Unpacked::Damaged;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzip.data()));
  z.avail_in = static_cast<uInt>(gzip.size());
  constexpr size_t kChunk = 64 * 1024;
  Unpacked result = Unpacked::Damaged;
  for (;;) {
    size_t used = out.size();
    if (used > maxBytes) {
      result = Unpacked::TooLarge;
      break;
    }
    out.resize(used + kChunk);
    z.next_out = reinterpret_cast<Bytef*>(out.data() + used);
    z.avail_out = static_cast<uInt>(kChunk);
    int rc = inflate(&z, Z_NO_FLUSH);
    out.resize(used + kChunk - z.avail_out);
    if (rc == Z_STREAM_END) {
      result = out.size() > maxBytes ? Unpacked::TooLarge : Unpacked::Ok;
      break;
    }
    if (rc != Z_OK) break;
  }
  inflateEnd(&z);
  return result;
}

std::string KiB(size_t bytes) {
  return std::to_string(bytes / 1024) + "KB";
}

}  // namespace

bool PlainCodes(std::string_view code, int isys, size_t maxBytes, std::string& plain,
                std::string& error) {
  if (isys == 0) {
    if (code.size() > maxBytes) {
      error = "投注号码超过了" + KiB(maxBytes) + "的上限！";
      return false;
    }
    plain = std::string(code);
    return true;
  }
  plain.clear();
  // The unpacking stops at the bound: a small text that would expand to
  // gigabytes costs no more than the bound.
  Unpacked unpacked =
      isys == 1 ? GunzipWithin(TGZip::Base64Decode(code), maxBytes, plain) : Unpacked::Damaged;
  if (unpacked == Unpacked::Ok) return true;
  error = unpacked == Unpacked::TooLarge ? "投注号码解压后超过了" + KiB(maxBytes) + "的上限！"
                                         : "投注号码无法解压！";
  plain.clear();
  plain.shrink_to_fit();
  return false;
}

bool CountBets(const PlayInfo& play, std::string_view codes, int64_t& bets, std::string& error) {
  bets = 0;
  int64_t index = 0;
  bool ok = true;
  ForEachCode(codes, [&](std::string_view code) {
    ++index;
    int64_t count = CodeBets(play.codePlay, code);
    // A line of a bet file is one single bet.
    bool valid = play.kind == PlayKind::SingleBets ? count == 1 : count > 0;
    if (!valid) {
      error = "第" + std::to_string(index) + "注号码格式不正确！";
      return ok = false;
    }
    if (count > kMaxBetsPerCode) {
      error = "第" + std::to_string(index) + "注号码超过10000注！";
      return ok = false;
    }
    bets += count;
    return true;
  });
  if (ok && index == 0) {
    error = "投注号码不能为空！";
    return false;
  }
  return ok;
}

}  // namespace zer::sandbox
