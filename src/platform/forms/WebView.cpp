/*
 * Reaches the browser plugin under a single name, both to obtain its interface and to ask whether
 * it is loaded.
 */
#include "platform/forms/WebView.h"

#include "platform/base/Plugins.h"

#include <QCoreApplication>

namespace forms {

namespace {

const QString plugin = "ambrela-web";

}  // namespace

WebViews& webViews()
{
    return plugins::interfaceOf<WebViews>(
        plugin, QCoreApplication::translate("forms", "No se ha podido cargar el navegador: %1"));
}

bool webViewsLoaded()
{
    return plugins::loaded(plugin);
}

}  // namespace forms
