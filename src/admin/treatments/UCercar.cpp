/*
 * Moves a list of treatments to the first row whose name starts with the typed text. Typing
 * restarts a one-second timer, while Enter, the clear button or losing the focus searches at once;
 * all of them end in search.
 */
#include "admin/treatments/UCercar.h"

#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QEvent>
#include <QLineEdit>

using namespace forms;

TFCercar::TFCercar(QWidget* host, data::DataSet& set, const QString& column, const QString& kind)
    : Form("FCercar", tr("Buscar tratamiento"), host), m_set(&set), m_column(column), m_kind(kind),
      m_text(new QLineEdit)
{
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    m_text->setObjectName("eBuscar");
    m_text->setPlaceholderText(tr("Buscar"));
    m_text->setProperty("keepsEnter", true);
    m_text->installEventFilter(this);
    m_timer.setSingleShot(true);
    m_timer.setInterval(1000);
    Row{label(tr("Buscar")), grow(m_text),
        button("sbLimpiar", tr("Limpiar texto"), "edit-clear",
               [this] {
                   // Clearing from code does not send textEdited, so the timer would not start and
                   // the search is called directly.
                   m_text->clear();
                   m_text->setFocus();
                   search();
               })}
        .attachTo(this);
    resize(540, 50);
    on(m_text, &QLineEdit::textEdited, this, [this] { m_timer.start(); });
    on(m_text, &QLineEdit::returnPressed, this, [this] { search(); });
    on(&m_timer, &QTimer::timeout, this, [this] { search(); });
}

bool TFCercar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_text && event->type() == QEvent::FocusOut && m_timer.isActive())
        guarded([this] { search(); });
    return Form::eventFilter(watched, event);
}

/// The names in the list are capitals, whatever case is typed.
void TFCercar::search()
{
    m_timer.stop();
    // The dataset is held by a QPointer, which turns null if the list is destroyed first. Moving
    // is also refused during an edit, so a late timer leaves the row being edited alone.
    if (m_kind != "TARIFES_TRACTAMENTS" || !m_set || !m_set->isOpen() || m_set->isEditing())
        return;
    m_set->first();
    const QString text = m_text->text().trimmed();
    if (!text.isEmpty())
        m_set->locate(m_column, text, data::Match::Prefix);
}
