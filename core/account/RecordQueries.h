#pragma once
// The record queries as the windows and zerctl ask them: the request and its
// rows in one step. They read only the client's user record and leave the rows
// empty on failure, so they may run off the user-interface thread.

#include <string>

#include "core/protocol/ecDefine.h"

namespace zer {

class TecProtocol;

// The statement rows of a kind code between two "yyyy-mm-dd" dates.
bool QueryStatement(TecProtocol& client, int kindCode, const std::string& from,
                    const std::string& to, TUserTradeInfos& rows);

// The purchases of a lottery of the boxes: asked for as its base lottery, kept
// when the lottery lists their play. days counts back for settled purchases.
bool QueryMyTrades(TecProtocol& client, int lottery, int play, bool settled, int days,
                   TSearchBuyRecords& rows);

// The chase plans of a lottery started on a "yyyy-mm-dd" day, all states.
bool QueryChasePlans(TecProtocol& client, int lottery, const std::string& day,
                     TSuperAddRecs& plans);

// One plan with its periods; today is "yyyy-mm-dd".
bool QueryChasePlan(TecProtocol& client, int lottery, int planId, const std::string& today,
                    TSuperAddRec& plan, TSuperAddDetails& periods);

}  // namespace zer
