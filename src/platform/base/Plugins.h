#pragma once

#include "platform/base/Error.h"

#include <QObject>
#include <QString>

/// Plugins beside the program: the parts that few windows need and whose libraries, linked in, would weigh on every
/// start. Each is loaded the first time it is wanted, from the program's folder or the one AMBRELA_PLUGINS names.
namespace plugins {

/// The instance of the plugin of that file name, loaded on first use; null when it cannot be loaded, with the reason
/// in `why`.
QObject* instance(const QString& name, QString* why);

/// The plugin's interface, loaded on first use; throws Error with `failure`, whose %1 takes the reason, when it cannot
/// be loaded.
template <class Interface>
Interface& interfaceOf(const QString& name, const QString& failure)
{
    QString why;
    auto* found = qobject_cast<Interface*>(instance(name, &why));
    if (!found)
        throw Error(failure.arg(why));
    return *found;
}

/// Whether the plugin of that file name has been loaded.
bool loaded(const QString& name);

}  // namespace plugins
