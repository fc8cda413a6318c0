/*
 * Shows an entry's history and takes a new comment, with the chance to move the entry to another
 * list. Mostrar() fills the dialog and keeps the entry's key, which save() then passes with the
 * chosen list and the text to agenda::waiting::addComment().
 */
#include "agenda/waiting/ULlistesNotes.h"

#include "agenda/waiting/Waiting.h"
#include "controls/Controls.h"
#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "platform/base/Clock.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"

#include <QPlainTextEdit>

using namespace forms;

TFLlistesNotes::TFLlistesNotes(QWidget* parent)
    : Dialog("FLlistesNotes", tr("Anotaciones y cambios en lista"), parent),
      m_list(new controls::Choice("cbLista", tr("Lista"))), m_comment(named("mComentario", new QPlainTextEdit)),
      m_history(named("mHistoria", new QPlainTextEdit)), m_user(label({}, "lUsuario")), m_when(label({}, "lFecha"))
{
    m_history->setReadOnly(true);
    // Tab moves to the next field instead of being typed into the comment.
    m_comment->setTabChangesFocus(true);
    Column{
        Row{m_list, stretch()},
        Group{tr("Comentario"), Column{m_comment}},
        grow(Group{tr("Historial"), Column{grow(m_history)}}),
        Row{Grid{{tr("Usuario"), m_user}, {tr("Fecha y hora "), m_when}}, stretch()},
        Buttons{acceptButton("sbGrabar", tr("Grabar"), [this] { save(); }), rejectButton("sbCancelar", tr("Cancelar"))},
    }
        .attachTo(this);
    m_comment->setFixedHeight(90);
    resize(560, 480);
}

bool TFLlistesNotes::Mostrar(int entry, const QString& description)
{
    db::Connection& db = DMArxius.FIBDades();
    m_entry = entry;
    m_list->setOptions(controls::Choice::optionsFrom(db.select(
        "select lstregistre, trim(lstdescripcion) from listas_tipo where activa = 1 order by lstdescripcion")));
    // The entry's present list is preselected, so saving without touching it adds the comment and
    // moves nothing.
    m_list->setValue(db.selectValue("select lstregistre from listas where lisregistre = :e", {{"e", entry}}));
    setWindowTitle(tr("Anotaciones/cambios en lista ") + description);
    m_user->setText(FValors.NomUsuari);
    m_when->setText(Clock::now().toString("dd/MM/yyyy hh:mm"));
    m_history->setPlainText(agenda::waiting::history(db, entry));
    m_comment->setFocus();
    return exec() == Accepted;
}

// Either throw leaves before accept(), so the dialog stays open with what was typed. An empty
// comment passes, which allows a move without a text.
void TFLlistesNotes::save()
{
    const QString comment = m_comment->toPlainText().trimmed();
    // addComment() cuts at the same 250 characters; refusing here means that the user's text is
    // not shortened unnoticed.
    if (comment.length() > 250) {
        Missatge(Msg::NotAllowed, tr("Atención"), tr("El comentario no puede pasar de 250 caracteres"));
        throw Abort();
    }
    if (m_list->value().isNull())
        throw Abort();
    agenda::waiting::addComment(DMArxius.FIBDades(), m_entry, m_list->value().toInt(), comment, FValors.Usuari);
    accept();
}
