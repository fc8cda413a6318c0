#include "core/messages/DatabaseErrors.h"

#include "core/messages/Missatges.h"
#include "core/messages/UConstOrvo.h"
#include "core/session/UFValors.h"
#include "platform/db/Error.h"

#include <QCoreApplication>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("core", text);
}

/// Empty when the server's own words are the best there is.
QString explanation(const db::Error& error)
{
    if (error.isConnectionLost())
        return tr("Se ha perdido la conexión con la base de datos. Cierre el programa y vuelva a entrar.");
    // -901 is also the code of every error that has no code of its own.
    if (error.sqlCode() == -913 || (error.sqlCode() == -901 && error.message().contains("lock ")))
        return tr("El dato está siendo modificado por otro usuario (DeadLock).");
    if (error.isDuplicateKey())
        return tr("Se intenta introducir un valor ya existente (Duplicidad de datos).");
    if (error.isForeignKey())
        return tr("No está permitido insertar/modificar/borrar esos valores (Integridad Referencial).");
    return {};
}

/// An exception raised in SQL words its refusal in Spanish; the catalogue may have it in the program's language.
QString inProgramLanguage(const QString& text)
{
    const QString translated = dmMensajes.inLanguage(text, FValors.Idioma);
    return translated.isEmpty() ? text : translated;
}

}  // namespace

void TractaErrorBD(const std::exception& error)
{
    if (dynamic_cast<const Abort*>(&error))
        return;
    const auto* databaseError = dynamic_cast<const db::Error*>(&error);
    if (!databaseError) {
        Missatge(Msg::NotAllowed, tr("Datos erroneos"), *error.what() ? error.what() : tr("Error. Revise los datos."));
        return;
    }
    const core::ErrorParts parts = PartsErrorBD(*databaseError);
    if (const QString text = explanation(*databaseError); !text.isEmpty())
        MissatgeError(parts, text, tr("Datos erroneos"));
    else
        MissatgeError(parts, inProgramLanguage(parts.serverText.left(250).trimmed()), tr("Se ha producido un Error"));
}

core::ErrorParts PartsErrorBD(const db::Error& error)
{
    const QString whole = error.lines().join('\n');
    return {QString::number(error.sqlCode()), whole, error.message().trimmed().isEmpty() ? whole : error.message()};
}

int MissatgeError(const core::ErrorParts& parts, const QString& userText, const QString& title)
{
    core::MessageRequest request{Msg::Error, {}, userText};
    request.details = QString("SQLMessage:\n    %1\n\nIBMessage:\n    %2").arg(parts.sqlMessage, parts.serverMessage);
    if (!FValors.MissatgesNous)
        request.title = title;
    else if (parts.serverMessage.contains("Exception 4."))
        request.kind = Msg::NotAllowed;
    return core::showMessage(request);
}
