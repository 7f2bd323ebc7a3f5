#pragma once
// The program-wide message boxes behind the printf-style helpers ErrorBox, InfoBox and
// AskYesNo (model/text/message_helpers.h). The program itself installs none: the engines
// return their messages as values and the windows show them in boxes of their own. Tests
// install recorders. With none installed messages are dropped and questions answer No.
#include "platform/core/host.h"

namespace vorlix {

void InstallMessageBoxes(MessageBoxes* boxes);
MessageBoxes* InstalledMessageBoxes();

}  // namespace vorlix
