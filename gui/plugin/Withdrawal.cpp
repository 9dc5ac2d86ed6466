/*
 * Fetches the withdrawal page's address from the service, appends the member query signed with the
 * settings' web salt and shows the page modally. A refused request or missing settings returns 0
 * before any page opens.
 */
#include "gui/plugin/Withdrawal.h"

#include "core/common/Settings.h"
#include "core/protocol/ecProtocol.h"
#include "gui/plugin/uFrmShowURL.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/widgets/Requests.h"

namespace zer {

int ShowWithdrawalPage(QWidget* owner) {
  std::string url;
  {
    // The client lives only inside this block, so it is gone before the page opens.
    TecProtocol client;
    std::string reply;
    // The address is asked for with kind 5; the page's query says type 4.
    if (!Request(owner, client, [&](TecProtocol& c) {
          return c.GetWebUrl(5, 0, reply, std::string(), std::string(), 0, 0);
        }))
      return 0;
    client.ReadWebUrlReply(reply, url);
  }
  std::string error;
  const ServiceSettings* settings = CurrentSettings(&error);
  if (!settings) {
    ShowInfo(owner, QString::fromStdString(error));
    return 0;
  }
  const std::string query = MemberPageQuery(kWithdrawalPage, UserInfo, settings->webSalt);
  ShowWebPage(owner, QString::fromStdString(url + "?" + query));
  return 1;
}

}  // namespace zer
