// Offline tools: digests, packed texts, protected list files, bet counting.
#include <map>
#include <string>
#include <vector>

#include "apps/zerctl/CliIo.h"
#include "apps/zerctl/Commands.h"
#include "core/common/FileUtil.h"
#include "core/common/JsonWriter.h"
#include "core/common/ListFile.h"
#include "core/common/velEncrypt.h"
#include "core/common/velFunctions.h"
#include "core/common/velGzip.h"
#include "core/lotto/BetCount.h"
#include "core/lotto/CodeFile.h"

namespace zer::cli {
namespace {

// These usage lines serve both UsageError and OfflineUsage, so the help text and the error text
// always match.
constexpr const char* kMd5Usage = "md5 TEXT";
constexpr const char* kPackUsage = "pack [FILE]";
constexpr const char* kUnpackUsage = "unpack [FILE]";
constexpr const char* kListReadUsage = "listfile read --key KEY FILE";
constexpr const char* kListWriteUsage = "listfile write --key KEY FILE   (lines from stdin)";
constexpr const char* kBetsUsage = "bets count --play P (CODE | --file F)";

// Reads FILE, or standard input when no file is named.
bool ReadInput(const std::vector<std::string>& args, std::string& bytes, std::string& error) {
  // With no arguments, input comes from stdin. Only args[0] is used, and each caller first rejects
  // more than one argument.
  if (args.empty()) {
    bytes = ReadAllStdin();
    return true;
  }
  if (!ReadFileBytes(args[0], bytes)) {
    error = "cannot read " + args[0];
    return false;
  }
  return true;
}

int Md5(const std::vector<std::string>& args) {
  if (args.size() != 1) return UsageError(kMd5Usage);
  std::string digest = args[0];
  // Md5Str replaces the text in place with its digest, which is then printed as {"md5":...}.
  TMd5Encrypt::Md5Str(digest);
  WriteStdout(JsonObject().Add("md5", digest).Str() + "\n");
  return 0;
}

int Pack(const std::vector<std::string>& args) {
  if (args.size() > 1) return UsageError(kPackUsage);
  std::string bytes, error;
  if (!ReadInput(args, bytes, error)) return Fail(error);
  // The input bytes go through CodeBytesToText before packing. The packed result is written to
  // stdout as produced.
  WriteStdout(TGZip::PackText(CodeBytesToText(bytes)));
  return 0;
}

int Unpack(const std::vector<std::string>& args) {
  if (args.size() > 1) return UsageError(kUnpackUsage);
  std::string packed, error, text;
  if (!ReadInput(args, packed, error)) return Fail(error);
  // A payload that fails to unpack exits with 1 and UnpackPayload's message.
  if (!TGZip::UnpackPayload(packed, text, error)) return Fail(error);
  WriteStdout(text);
  return 0;
}

// Parses "--key KEY FILE" in any order.
bool KeyAndFile(const std::vector<std::string>& args, std::string& key, std::string& file) {
  // Scanning starts at 1 because args[0] is the read or write verb. A trailing --key with no
  // value, a second file name or any other --option makes the parse fail, and a repeated --key
  // keeps the last key.
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--key" && i + 1 < args.size())
      key = args[++i];
    else if (file.empty() && !args[i].starts_with("--"))
      file = args[i];
    else
      return false;
  }
  return !key.empty() && !file.empty();
}

int ListFile(const std::vector<std::string>& args) {
  const bool read = !args.empty() && args[0] == "read";
  const bool write = !args.empty() && args[0] == "write";
  std::string key, file;
  // The read usage line is shown only when args[0] is "read". Any other verb, or a bad key and
  // file, shows the write line.
  if ((!read && !write) || !KeyAndFile(args, key, file))
    return UsageError(read ? kListReadUsage : kListWriteUsage);
  if (read) {
    std::vector<std::string> lines;
    std::string error;
    if (!ReadListFileChecked(file, lines, key, error)) return Fail(error);
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    WriteStdout(out);
    return 0;
  }
  std::vector<std::string> lines;
  // Standard input is split into lines, and only non-empty lines are saved.
  SplitStr(StreamToText(ReadAllStdin(), false), lines, "\r\n");
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  std::vector<std::string> kept;
  for (std::string& line : lines)
    if (!line.empty()) kept.push_back(std::move(line));
  // When SaveListFile fails, the message says any old file is left unchanged.
  if (!SaveListFile(file, kept, kListFileFlags, key))
    return Fail("cannot write " + file + " (the old file, if any, is unchanged)");
  WriteStdout(JsonObject()
                  .Add("file", file)
                  .Add("lines", static_cast<long long>(kept.size()))
                  .Add("deleted", kept.empty())
                  .Str() +
              "\n");
  return 0;
}

int Bets(const std::vector<std::string>& args) {
  if (args.empty() || args[0] != "count") return UsageError(kBetsUsage);
  int play = 0;
  bool havePlay = false;
  std::string code, file;
  bool haveCode = false;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--play" && i + 1 < args.size()) {
      // havePlay follows the last --play given, so a non-numeric value leaves it false and the
      // command reports a usage error.
      havePlay = TryStrToInt(args[++i], play);
    } else if (args[i] == "--file" && i + 1 < args.size()) {
      file = args[++i];
    } else if (!haveCode && !args[i].starts_with("--")) {
      code = args[i];
      haveCode = true;
    } else {
      return UsageError(kBetsUsage);
    }
  }
  // Exactly one of CODE and --file is needed. haveCode equals !file.empty() when both are given or
  // neither is, and either case is a usage error.
  if (!havePlay || haveCode == !file.empty()) return UsageError(kBetsUsage);
  if (haveCode) {
    const TCodeBets bets = CountCodeBets(play, code);
    JsonObject out;
    out.Add("play", play).Add("valid", bets.valid).Add("bets", static_cast<long long>(bets.bets));
    // Only plays 135 and 143 add the counter's ruleCode as "result".
    if (play == 135 || play == 143) out.Add("result", bets.ruleCode);
    WriteStdout(out.Str() + "\n");
    return 0;
  }
  // Bet files run to many megabytes: count them in place.
  TMappedFile mapped;
  // The file is mapped and counted from its bytes in place.
  if (!mapped.Open(file)) return Fail("cannot read " + file);
  const TTextBets bets = CountFileBets(play, mapped.Bytes());
  WriteStdout(JsonObject()
                  .Add("play", play)
                  .Add("codes", static_cast<long long>(bets.codes))
                  .Add("valid", bets.valid)
                  .Add("bets", static_cast<long long>(bets.bets))
                  .Str() +
              "\n");
  return 0;
}

}  // namespace

std::string OfflineUsage() {
  std::string usage;
  for (const char* line :
       {kMd5Usage, kPackUsage, kUnpackUsage, kListReadUsage, kListWriteUsage, kBetsUsage})
    usage += std::string("  ") + line + "\n";
  return usage;
}

int RunOfflineCommand(const Options&, const std::string& name,
                      const std::vector<std::string>& args) {
  // The map is built on first use. Each function receives the arguments that follow the command
  // name.
  static const std::map<std::string, int (*)(const std::vector<std::string>&)> commands = {
      {"md5", Md5}, {"pack", Pack}, {"unpack", Unpack}, {"listfile", ListFile}, {"bets", Bets}};
  const auto it = commands.find(name);
  // kNotMine lets the caller try the online group with the same name.
  return it == commands.end() ? kNotMine : it->second(args);
}

}  // namespace zer::cli
