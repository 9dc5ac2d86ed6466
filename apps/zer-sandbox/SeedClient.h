#pragma once
// What the seeds use to act on the service: wire requests as a client sends
// them, and the sandbox's own endpoints with form texts as a developer sends
// them. Every step names itself in the error when it is refused.

#include <pugixml.hpp>

#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace zer::sandbox {

class Service;
struct PlayInfo;

using Values = std::map<std::string, std::string>;
using Row = std::map<std::string, std::string>;

extern const char* const kSeedPassword;

// A project as the seed asks for it; money and shares follow from the codes.
struct Offer {
  std::string owner;
  int lotid = 28;
  int pid = 1;
  std::string exp;
  std::string code;  // empty: uploaded later
  int64_t multiple = 1;
  int64_t shares = 10;  // wanted; fitted so a share is whole fen
  int64_t self = 1;
  int64_t guarantee = 0;  // shares
  bool secret = false;
  bool alone = false;  // purchase on behalf
  bool packed = false;
  int64_t fileBets = 0;  // bets of a file uploaded later
  std::string title = "跟我一起中大奖";
};

struct Created {
  std::string id;
  int64_t amountFen = 0;
  int64_t shares = 0;
  int64_t shareFen = 0;
};

class SeedClient {
 public:
  explicit SeedClient(Service& service) : service_(service) {}

  // A wire request; false with the refusal in error.
  bool Call(int tp, const Values& values, pugi::xml_document& reply, std::string& error);
  bool Call(int tp, const Values& values, std::string& error);

  bool Register(const std::string& name, const std::string& realName, const std::string& card,
                std::string& error);
  // The session of a login.
  bool Login(const std::string& name, std::string& sid, std::string& error);
  bool Create(const Offer& offer, Created& created, std::string& error);
  bool Join(const std::string& user, int lotid, int pid, const Created& project, int64_t shares,
            std::string& error);
  bool Upload(const std::string& user, int lotid, int pid, const std::string& id,
              const std::string& code, std::string& error);
  bool Guarantee(const std::string& user, int pid, const Created& project, int64_t shares,
                 std::string& error);
  bool CancelProject(const std::string& user, int pid, const std::string& id, std::string& error);
  // Cancels the user's newest subscription of the project.
  bool CancelNewestJoin(const std::string& user, int pid, const std::string& id,
                        std::string& error);
  bool StopChase(const std::string& user, bool onePeriod, int64_t mid, int64_t period,
                 std::string& error);
  // The periods of the user's plan, as the chase window reads them.
  bool ChasePeriods(const std::string& user, int64_t mid, std::vector<Row>& periods,
                    std::string& error);

  // Pays in, in whole hundreds of yuan, what the user lacks for spending fen:
  // the seeded users hold little more than they spend.
  bool Afford(const std::string& user, int64_t fen, std::string& error);

  // The sandbox's own endpoints.
  bool ClockTo(std::time_t t, std::string& error);
  bool Draw(int lotid, const std::string& exp, const std::string& numbers, std::string& error);
  bool Chase(const std::string& form, int64_t& mid, std::string& error);
  // A football project: its id and the figures for joining it.
  bool Match(const std::string& user, int pid, const std::string& code, const std::string& gname,
             const std::string& dm, int64_t shares, Created& created, std::string& error);
  bool Money(const std::string& user, int kind, const std::string& amount, std::string& error);

 private:
  Service& service_;
  std::map<std::string, std::string> sessions_;
};

// The money of a project's codes at a multiple: compound codes by their bets,
// bet files by their lines.
int64_t CodesFen(const PlayInfo& play, const std::string& code, int64_t multiple);
// Bet lines of a file of the play, n of them.
std::string BetFile(const PlayInfo& play, int lines, int seed);

}  // namespace zer::sandbox
