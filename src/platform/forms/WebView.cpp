#include "platform/forms/WebView.h"

#include "platform/base/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

namespace forms {

namespace {

QPluginLoader& loader()
{
    static QPluginLoader plugin;
    return plugin;
}

/// Beside the program, or where AMBRELA_PLUGINS says.
QString pluginFile()
{
    const QString folder = qEnvironmentVariableIsSet("AMBRELA_PLUGINS") ? qEnvironmentVariable("AMBRELA_PLUGINS")
                                                                        : QCoreApplication::applicationDirPath();
    return QDir(folder).filePath("ambrela-web");
}

}  // namespace

WebViews& webViews()
{
    QPluginLoader& plugin = loader();
    if (!plugin.isLoaded())
        plugin.setFileName(pluginFile());
    auto* views = qobject_cast<WebViews*>(plugin.instance());
    if (!views)
        throw Error(
            QCoreApplication::translate("forms", "No se ha podido cargar el navegador: %1").arg(plugin.errorString()));
    return *views;
}

bool webViewsLoaded()
{
    return loader().isLoaded();
}

}  // namespace forms
