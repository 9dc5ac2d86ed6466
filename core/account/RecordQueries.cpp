/*
 * Each query sends one request through TecProtocol and parses the reply into the caller's output.
 * The output is cleared first, and cleared again on failure, so rows left by a partial parse are
 * never returned.
 */
#include "core/account/RecordQueries.h"

#include "core/account/TradeRules.h"
#include "core/common/LotteryTables.h"
#include "core/protocol/ecProtocol.h"

namespace zer {

bool QueryStatement(TecProtocol& client, int kindCode, const std::string& from,
                    const std::string& to, TUserTradeInfos& rows) {
  rows.clear();
  std::string reply;
  if (client.GetAccountDetail(kindCode, from, to, reply) &&
      client.ReadAccountDetailReply(reply, rows))
    return true;
  rows.clear();
  return false;
}

bool QueryMyTrades(TecProtocol& client, int lottery, int play, bool settled, int days,
                   TSearchBuyRecords& rows) {
  rows.clear();
  std::string reply;
  TSearchBuyRecords all;
  if (!client.GetMyTrades(BaseLotteryId(lottery), play, reply, std::string(), days,
                          settled ? 1 : 0) ||
      !client.ReadMyTradesReply(reply, all))
    return false;
  // rows receive the filtered copy only on success; a failed request or parse leaves them as they
  // were cleared at the start.
  rows = KeepLotteryPlays(lottery, std::move(all));
  return true;
}

bool QueryChasePlans(TecProtocol& client, int lottery, const std::string& day,
                     TSuperAddRecs& plans) {
  plans.clear();
  std::string reply;
  // Asks for the base lottery, with the day as both bounds.
  if (client.GetChaseList(BaseLotteryId(lottery), 0, reply, day, day, 0, 0) &&
      client.ReadChaseListReply(reply, plans))
    return true;
  plans.clear();
  return false;
}

bool QueryChasePlan(TecProtocol& client, int lottery, int planId, const std::string& today,
                    TSuperAddRec& plan, TSuperAddDetails& periods) {
  plan = TSuperAddRec();
  periods.clear();
  std::string reply;
  // Unlike the list query, this asks for the lottery as given, with the plan id and 1.
  if (client.GetChaseList(lottery, 0, reply, today, today, planId, 1) &&
      client.ReadChaseDetailReply(reply, plan, periods))
    return true;
  plan = TSuperAddRec();
  periods.clear();
  return false;
}

}  // namespace zer
