#pragma once
// Unattended runs of filter-host against a running service: a tour through the
// plug-in's windows that saves a picture of each state, and a timing of a
// large purchase.

#include <QString>

namespace host {

class HostWindow;

struct TourLogin {
  QString user = QStringLiteral("demo");
  QString password = QStringLiteral("demo123");
};

// Logs in, starts a joint purchase of a compound result, buys a single-bet file
// for oneself, starts a project with "稍后上传" and uploads the file into it,
// and opens the recharge window; PNG files go into dir. 0 when every step went
// as expected.
int RunTour(HostWindow& window, const QString& dir, const TourLogin& login);

// Logs in and buys the single bets of codesFile for oneself, printing how long
// the memo takes to load and how long it is from pressing the button to the
// result box. 0 when the purchase went through.
int MeasurePurchase(HostWindow& window, const QString& codesFile, const TourLogin& login);

}  // namespace host
