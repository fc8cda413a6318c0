#include "platform/forms/WebView.h"

#include "platform/base/Error.h"
#include "platform/base/Plugins.h"

#include <QCoreApplication>

namespace forms {

namespace {

const QString plugin = "ambrela-web";

}  // namespace

WebViews& webViews()
{
    QString why;
    auto* views = qobject_cast<WebViews*>(plugins::instance(plugin, &why));
    if (!views)
        throw Error(QCoreApplication::translate("forms", "No se ha podido cargar el navegador: %1").arg(why));
    return *views;
}

bool webViewsLoaded()
{
    return plugins::loaded(plugin);
}

}  // namespace forms
