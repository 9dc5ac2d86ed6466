#pragma once
// A football single-match project's bet frame or award frame in a window of
// its own, for the records windows that open them by name.

#include "core/account/MatchCoding.h"
#include "core/protocol/ecDefine.h"

class QWidget;

namespace zer {

struct TOpenArgs;

// Fetch the project of args (lottery, play, id) and show its frame modally;
// 1 after the fetch, -1 when it failed (the error shown).
int ShowFootballBets(QWidget* owner, const TOpenArgs& args);
int ShowFootballAward(QWidget* owner, const TOpenArgs& args);

// The frame of a project in hand, modally.
int ShowMatchFrameWindow(QWidget* owner, const TSingleProjectInfo& project, TMatchFrame frame);

}  // namespace zer
