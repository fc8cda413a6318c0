/*
 * Keeps one loader for each plugin name asked for, so that later requests get the instance the
 * first one loaded. One mutex covers both the map and the loading, so threads that ask at once
 * take turns.
 */
#include "platform/base/Plugins.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

#include <map>
#include <memory>
#include <mutex>

namespace plugins {

namespace {

std::mutex guard;

std::map<QString, std::unique_ptr<QPluginLoader>>& loaders()
{
    static std::map<QString, std::unique_ptr<QPluginLoader>> all;
    return all;
}

QString folder()
{
    return qEnvironmentVariableIsSet("AMBRELA_PLUGINS") ? qEnvironmentVariable("AMBRELA_PLUGINS")
                                                        : QCoreApplication::applicationDirPath();
}

}  // namespace

QObject* instance(const QString& name, QString* why)
{
    const std::scoped_lock lock(guard);
    std::unique_ptr<QPluginLoader>& loader = loaders()[name];
    // The folder is looked up only when the loader is made; a later change of the variable does
    // not move a plugin already asked for.
    if (!loader)
        loader = std::make_unique<QPluginLoader>(QDir(folder()).filePath(name));
    QObject* plugin = loader->instance();
    if (!plugin && why)
        *why = loader->errorString();
    return plugin;
}

bool loaded(const QString& name)
{
    const std::scoped_lock lock(guard);
    // Looks with find, since the operator[] would add an empty loader for a name never asked for.
    const auto found = loaders().find(name);
    return found != loaders().end() && found->second->isLoaded();
}

QString failure(const char* context, const char* message, const QString& why)
{
    return QCoreApplication::translate(context, message).arg(why);
}

}  // namespace plugins
