// An installation without a window: the wizard's own handlers driven in the order a user clicks
// them, with the answers and choices given here in place of the user's.
#pragma once

#include "installer/installenvironment.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace installer {

struct TScriptedInstall {
    QString programDir{};        // empty: the wizard's default
    QString dataDir{};           // empty: the wizard's default
    std::optional<bool> shared{};  // the all-users box; unset: the wizard's default
    QString group{};             // empty: the wizard's default
    bool replaceUserData = false;
    bool desktop = false;
    bool menu = false;
};

// Returns whether the installation held; its messages went to platform::ShowMessage.
bool RunScriptedInstall(const TInstallEnvironment& environment, const TScriptedInstall& script);

// The script of the command line's options ("--program-dir", "--data-dir", "--shared", "--private",
// "--group", "--replace-data", "--desktop", "--menu"); nullopt with `error` set for an unknown one.
std::optional<TScriptedInstall> ParseInstallScript(const QStringList& options, QString& error);

}  // namespace installer
