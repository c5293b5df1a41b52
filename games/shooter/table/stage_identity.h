// The shooter's client identity of this running app: its configured client id, its process's arguments and its data
// folder, so that several windows on one machine, or a development copy of a data folder, are each a client of their
// own; and the app's speaker, which its worlds' sounds mix into.
#pragma once

#include <QCoreApplication>
#include <QStringList>

#include "client/core/client_code.h"
#include "shooter/view/shooter_stage.h"

namespace pelmix {

inline void IdentifyStage(shooter::ShooterStage& stage, const ClientCode& client) {
    std::vector<std::string> arguments;
    if (QCoreApplication::instance()) {
        for (const QString& argument : QCoreApplication::arguments()) arguments.push_back(argument.toStdString());
    }
    stage.SetClientIdentity(client.Config.ShooterClientId, std::move(arguments), client.Config.DataPath);
    stage.SetSpeaker(client.Speaker());
}

}  // namespace pelmix
