#pragma once
// Windows open one another by name through this registry, so a window can
// offer another that a later part of the program registers: an item that opens
// a window stays hidden while no opener of that name exists.

#include <functional>
#include <string>

class QWidget;

namespace zer {

// What an opened window is about; each window reads the fields it needs.
struct TOpenArgs {
  int lottery = 0;
  int play = 0;
  int id = 0;  // a project, plan or record
  std::string issue;
  std::string text;  // anything else, e.g. a user name
  // Told the id of a project the window changed (bought, guaranteed, cancelled).
  std::function<void(int id)> onChanged = nullptr;
};

// Opens the window modally over owner and returns its result.
using TOpener = std::function<int(QWidget* owner, const TOpenArgs& args)>;

// The names windows are registered under.
namespace window {
inline constexpr const char* kRegister = "TFRegisterFrm";
inline constexpr const char* kChangeInfo = "TFChangeInfo";
inline constexpr const char* kLogin = "TfecLogin";
inline constexpr const char* kRecharge = "TfAddMoney";
inline constexpr const char* kWithdrawal = "Withdrawal";
inline constexpr const char* kStatement = "TFAccountDetail";
// The statement in its frozen-funds view (the status bar's link).
inline constexpr const char* kFrozenFunds = "TFAccountDetail.Frozen";
inline constexpr const char* kMyBets = "TfTradeSearch";
inline constexpr const char* kChaseRecords = "TfSuperAddRec";
inline constexpr const char* kChaseDetail = "TfSuperAddDetail";
inline constexpr const char* kHall = "TfDLT_HMApp";
inline constexpr const char* kSubscription = "TfRG";
inline constexpr const char* kJointDetail = "TFProjectHMDetail";
inline constexpr const char* kBehalfDetail = "TfProjectDGDetail";
inline constexpr const char* kCompoundInitiation = "TfDLTFSFQ";
inline constexpr const char* kFileInitiation = "TfDSFQ";
inline constexpr const char* kLaterUpload = "TfUpFile";
inline constexpr const char* kFootballBets = "TTzDetial";
inline constexpr const char* kFootballAward = "TfAwardDetial";
}  // namespace window

// Registers (or replaces, or with an empty opener removes) the opener of name.
void RegisterOpener(const std::string& name, TOpener opener);
bool HasOpener(const std::string& name);
// The opener of name, empty when there is none.
TOpener OpenerOf(const std::string& name);
// The opener's result, or -1 when none is registered.
int OpenWindow(const std::string& name, QWidget* owner, const TOpenArgs& args = {});

// Shows widget only while an opener of name is registered.
void ShowWhenOpenable(QWidget* widget, const std::string& name);

}  // namespace zer
