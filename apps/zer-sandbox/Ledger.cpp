/*
 * Turns each Move into a signed change of the available and frozen balances through kRules. It
 * applies the change in one guarded UPDATE and records a statement holding the resulting available
 * balance. SumMoney adds up the balances and the statement flows so the MoneyTotals equation can
 * be checked.
 */
#include "Ledger.h"

#include "Db.h"

namespace zer::sandbox {

namespace {

struct MoveRule {
  Move move;
  const char* name;
  int inout;  // 0 income, 1 expense
  int availableSign;
  int frozenSign;
};

// Signs per move: Freeze takes from um and adds to dm, and Refund does the reverse. The names
// become the statement text sn.
constexpr MoveRule kRules[] = {
    {Move::BuyTicket, "购买彩票", 1, -1, 0},
    {Move::DeductFrozen, "扣除预付款", 1, 0, -1},
    {Move::Freeze, "冻结预付款", 1, -1, +1},
    {Move::Deposit, "添加预付款", 0, +1, 0},
    {Move::Unfreeze, "解除冻结预付款", 0, +1, -1},
    {Move::Refund, "撤单返款", 0, +1, -1},
    {Move::Prize, "奖金派送", 0, +1, 0},
    {Move::BuySoftware, "购买软件", 1, -1, 0},
    {Move::ServiceFee, "服务费", 1, -1, 0},
    {Move::FreezeGuarantee, "暂时冻结", 1, -1, +1},
    {Move::ReleaseGuarantee, "解除暂时冻结", 0, +1, -1},
};

const MoveRule& RuleOf(Move move) {
  for (const MoveRule& rule : kRules)
    if (rule.move == move) return rule;
  return kRules[0];
}

}  // namespace

bool ApplyMove(Db& db, int64_t userId, Move move, int64_t amountFen, const StatementRef& ref,
               const std::string& time) {
  // Negative amounts fail and zero succeeds, both without writing anything.
  if (amountFen <= 0) return amountFen == 0;
  const MoveRule& rule = RuleOf(move);
  // The WHERE clause matches no row for an unknown user or for a change that would make either
  // balance negative. For example, a Freeze of 500 on um 300 would give -200, so the call returns
  // false.
  Stmt update(db,
              "UPDATE users SET um = um + ?1, dm = dm + ?2 "
              "WHERE id = ?3 AND um + ?1 >= 0 AND dm + ?2 >= 0 RETURNING um");
  update.Bind(1, rule.availableSign * amountFen)
      .Bind(2, rule.frozenSign * amountFen)
      .Bind(3, userId);
  if (!update.Step()) return false;
  int64_t balance = update.Int(0);
  update.Run();
  Stmt insert(db,
              "INSERT INTO statements(user_id, inout, tid, sn, pc, amount, balance, time, con, "
              "lotid, playid, target_kind, target_id) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
  insert.Bind(1, userId)
      .Bind(2, rule.inout)
      .Bind(3, static_cast<int>(move))
      .Bind(4, rule.name)
      .Bind(5, ref.pc)
      .Bind(6, amountFen)
      .Bind(7, balance)
      .Bind(8, time)
      .Bind(9, ref.con)
      .Bind(10, ref.lotid)
      .Bind(11, ref.playid)
      .Bind(12, static_cast<int>(ref.target))
      .Bind(13, ref.targetId)
      .Run();
  return true;
}

MoneyTotals SumMoney(Db& db) {
  MoneyTotals totals;
  Stmt users(db, "SELECT COALESCE(SUM(um), 0), COALESCE(SUM(dm), 0) FROM users");
  if (users.Step()) {
    totals.available = users.Int(0);
    totals.frozen = users.Int(1);
  }
  // Only moves that cross the service boundary are counted. Deposit 1000, freeze 300 and deduct
  // frozen 300 leave um 700, dm 0 and paidOut 300, which sum to paidIn 1000. Freezes and refunds
  // only shift money between um and dm.
  Stmt flows(db,
             "SELECT COALESCE(SUM(CASE WHEN tid = 20 THEN amount END), 0), "
             "COALESCE(SUM(CASE WHEN tid = 52 THEN amount END), 0), "
             "COALESCE(SUM(CASE WHEN tid IN (1, 30, 136, 281) THEN amount END), 0) "
             "FROM statements");
  if (flows.Step()) {
    totals.paidIn = flows.Int(0);
    totals.prizes = flows.Int(1);
    totals.paidOut = flows.Int(2);
  }
  return totals;
}

}  // namespace zer::sandbox
