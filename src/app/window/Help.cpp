/*
 * Opens the help page for a numbered context, found by walking up from the focused widget, after
 * asking a web service for its address.
 */
#include "app/window/Help.h"

#include "core/messages/Missatges.h"
#include "core/session/UFValors.h"
#include "platform/base/Error.h"
#include "platform/net/Http.h"
#include "platform/os/Programs.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWidget>

namespace app {

void AppHelp(int context)
{
    // Spanish with context 9000 gives "ES9000"; a language not listed here gives the bare number.
    const QString prefix = FValors.Idioma == 0 ? "CA" : FValors.Idioma == 1 ? "ES" : FValors.Idioma == 3 ? "PT" : "";
    const QString key = prefix + QString::number(context);
    try {
        const QByteArray request = QJsonDocument(QJsonObject{{"key", key}}).toJson(QJsonDocument::Compact);
        const net::HttpReply reply =
            net::HttpClient().post(FValors.UrlAjuda + key, net::encodeForm({{"codi", request}}),
                                   {"Content-Type: application/json", "Content-Encoding: ISO-8859-1"});
        const QUrl page(QJsonDocument::fromJson(reply.body)["url"].toString());
        // Only web addresses reach openUrl. A reply without a usable url has an empty scheme, so
        // it ends in the message below.
        if (page.scheme() != "http" && page.scheme() != "https")
            throw Error(QCoreApplication::translate("app", "El servicio de ayuda no ha devuelto una página web"));
        os::openUrl(page);
    } catch (const Error& error) {
        Missatge(Msg::Error, {}, "Error: " + error.message());
    }
}

int activeHelpContext()
{
    for (const QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
        // An unset property reads as 0, so the search continues with the parent and the nearest
        // context wins.
        if (const int context = widget->property("helpContext").toInt())
            return context;
    }
    return 9000;
}

}  // namespace app
