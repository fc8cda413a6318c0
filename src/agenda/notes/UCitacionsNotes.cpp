/*
 * Edits the one note that an appointment can have, as a modal dialog run by Mostrar. The record's
 * state drives the screen: opening it or changing its state calls followState, which enables the
 * buttons that fit. The importance lives in the radio buttons, outside the record, until sbOkClick
 * writes it to TIPUS. Saving and deleting set Modificat and close the dialog, and Mostrar returns
 * that flag.
 */
#include "agenda/notes/UCitacionsNotes.h"

#include "controls/Controls.h"
#include "controls/labelled/RoundEdit.h"
#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "platform/forms/Components.h"

#include <QButtonGroup>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace forms;

TFCitacionsNotes::TFCitacionsNotes(QWidget* parent)
    : Dialog("FCitacionsNotes", tr("Notas especiales en citas"), parent),
      m_note(DMArxius.FIBDades(), {.select = R"(select n.*, u.usrnom from s_citacions_notes n
                           left join s_usuaris u on u.usrregistre = n.usrregistre where n.citregistre = :cita)",
                                   .table = "s_citacions_notes",
                                   .key = "CITREGISTRE"}),
      m_title(heading({}, "pTitol")), m_importance(new QButtonGroup(this)),
      m_text(new TRoundDBMemo("mNOTA", m_note, "NOTA", 8)), m_history(named("mHISTORIC", new QPlainTextEdit)),
      m_changed(note({}, "lbUltMod")),
      m_edit(button("sbEdit", tr("Modificar nota"), "document-edit", [this] { sbEditClick(); })),
      m_save(button("sbOk", tr("Guardar"), "document-save", [this] { sbOkClick(); })),
      m_cancel(button("sbCancel", tr("Cancelar"), "dialog-cancel", [this] { sbCancelClick(); })),
      m_delete(button("sbDel", tr("Borrar nota"), "edit-delete", [this] { sbDelClick(); }))
{
    // Editing must be started explicitly, by the edit button, by a deletion or by appending a new
    // note.
    m_note.autoEdit = false;
    // A label does not paint its background by default. Without this the colour that ButtonClick
    // sets would not be seen.
    m_title->setAutoFillBackground(true);
    m_title->setMargin(6);
    std::vector<Item> choices;
    // The button ids are the Importance values themselves, so TIPUS finds its button directly and
    // checkedId converts back without a table.
    for (const auto& [value, text] :
         {std::pair{High, tr("Alta")}, std::pair{Medium, tr("Media")}, std::pair{Low, tr("Baja")}}) {
        auto* choice = named("rb" + text, new QRadioButton(text));
        m_importance->addButton(choice, value);
        choices.push_back(choice);
    }
    choices.push_back(stretch());
    m_importance->button(Low)->setChecked(true);
    m_history->setReadOnly(true);
    auto* pages = withPages(new Tabs("pcNotes"), {{"tsNota", tr("Nota actual"), Column{grow(m_text)}},
                                                  {"tsHistoric", tr("Histórico"), Column{grow(m_history)}}});
    Column{
        m_title,   Group{tr("Importancia"), Row(choices), "rgTipus"},  grow(pages),
        m_changed, Row{m_edit, m_save, m_cancel, stretch(), m_delete},
    }
        .attachTo(this);
    resize(560, 420);

    // idClicked comes from a user's click, not from setChecked, so Mostrar calls ButtonClick
    // itself after choosing the button.
    on(m_importance, &QButtonGroup::idClicked, this, [this] { ButtonClick(); });
    m_note.stateChange.add(this, [this] { followState(); });
    m_note.afterOpen.add(this, [this] { followState(); });
}

// The title is read apart from the note, because an appointment without a note still has a patient
// to name.
bool TFCitacionsNotes::Mostrar(int cita)
{
    m_title->setText(DMArxius.FIBDades()
                         .selectValue(R"(select p.pacnomcomplert from s_citacions c
                                         join s_pacients p on p.pacregistre = c.pacregistre where c.citregistre = :cita)",
                                      {{"cita", cita}})
                         .toString());
    m_note.open({{"cita", cita}});
    // With no stored note a record is appended at once, so the dialog opens ready for typing. It
    // carries TIPUS New until it is saved with a real importance.
    if (m_note.isEmpty()) {
        m_note.append();
        m_note.set({{"CITREGISTRE", cita}, {"TIPUS", New}});
        // TIPUS 17 checks the high button and the title turns red. Values 2 and 20 have no button,
        // so the lookup gives null and the choice stays as it was, Low in a new dialog.
        m_text->setFocus();
    } else if (QAbstractButton* stored = m_importance->button(m_note["TIPUS"].toInt())) {
        stored->setChecked(true);
    }
    ButtonClick();
    exec();
    return Modificat;
}

TFCitacionsNotes::Importance TFCitacionsNotes::importance() const
{
    const int checked = m_importance->checkedId();
    // A button group gives -1 when nothing is checked, which counts as Low.
    return checked < 0 ? Low : Importance(checked);
}

void TFCitacionsNotes::ButtonClick()
{
    // at() throws for a missing key, so an importance added to the buttons needs its colour here
    // too.
    static const std::map<Importance, QColor> strips{
        {High, QColor(255, 0, 0)}, {Medium, QColor(255, 191, 0)}, {Low, QColor(0, 187, 0)}};
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::Window, strips.at(importance()));
    // White text would be hard to read on amber, so the medium strip takes black.
    palette.setColor(QPalette::WindowText, importance() == Medium ? Qt::black : Qt::white);
    m_title->setPalette(palette);
}

void TFCitacionsNotes::followState()
{
    const bool editing = m_note.isEditing();
    // A note being inserted does not count as stored: it can be saved or cancelled, but not edited
    // again or deleted.
    const bool stored = m_note.state() != data::State::Insert && !m_note.isEmpty();
    m_edit->setEnabled(!editing && stored);
    m_delete->setEnabled(!editing && stored);
    m_save->setEnabled(editing);
    m_cancel->setEnabled(editing);
    for (QAbstractButton* choice : m_importance->buttons())
        choice->setEnabled(editing);
    m_history->setPlainText(m_note.isEmpty() ? QString() : m_note["HISTORIC"].toString());
    // A note without a valid modification date leaves the label blank. Otherwise at most ten
    // characters of the user's name precede it.
    const QDateTime changed = m_note["ULTIMA_MODIF"].toDateTime();
    m_changed->setText(changed.isValid() ? m_note["USRNOM"].toString().left(10) + tr("   Ult. mod. ") +
                                               changed.toString("dd/MM/yyyy hh:mm")
                                         : QString());
}

void TFCitacionsNotes::sbEditClick()
{
    m_note.edit();
    m_text->setFocus();
}

void TFCitacionsNotes::sbOkClick()
{
    // Brings the typed text into the record first, since the test below reads the field and not
    // the memo.
    m_note.collectEdits();
    // Blank text is not stored. A new note is dropped without a question, while an existing one
    // goes through deletion, which asks first.
    if (m_note["NOTA"].toString().trimmed().isEmpty()) {
        if (m_note.state() == data::State::Insert)
            sbCancelClick();
        else
            sbDelClick();
        return;
    }
    m_note.set("TIPUS", importance());
    m_note.post();
    Modificat = true;
    accept();
}

void TFCitacionsNotes::sbCancelClick()
{
    Modificat = false;
    // Read before cancel(), which ends the insert state. Afterwards a new note could not be told
    // from a stored one.
    const bool isNew = m_note.state() == data::State::Insert;
    m_note.cancel();
    // Cancelling a new note closes the dialog. For a stored note the dialog stays open and the
    // importance returns to the one in the record.
    if (isNew)
        reject();
    else if (QAbstractButton* stored = m_importance->button(m_note["TIPUS"].toInt()))
        stored->setChecked(true);
}

void TFCitacionsNotes::sbDelClick()
{
    if (!PreguntaSiNo(tr("Quieres borrar la nota ?")))
        return;
    // sbOkClick comes here with the record already in edit, the delete button with it at rest.
    if (!m_note.isEditing())
        m_note.edit();
    // The row is kept: its text is overwritten and TIPUS becomes 20, so later the note opens as an
    // existing record.
    m_note.set({{"NOTA", "NOTA BORRADA"}, {"TIPUS", Deleted}});
    m_note.post();
    Modificat = true;
    accept();
}

// Closing is never refused, and unsaved changes are dropped without asking.
bool TFCitacionsNotes::formCloseQuery()
{
    if (m_note.isEditing())
        m_note.cancel();
    return true;
}
