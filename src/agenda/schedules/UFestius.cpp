/*
 * Lists the holidays, and adds, changes and deletes them through the single data set TFestius, to
 * which the grid and both fields are bound. Showing the form or clicking the year box reopens the
 * data set for a range of dates. Its state drives the buttons: a state change or an opening runs
 * followState(), which separates browsing from editing. save() checks a row before posting it, and
 * closing the form drops an edit in progress.
 */
#include "agenda/schedules/UFestius.h"

#include "controls/Controls.h"
#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "platform/base/Clock.h"
#include "platform/forms/Components.h"

#include <QCheckBox>

using namespace forms;

TFFestius::TFFestius()
    : Form("FFestius", tr("Festivos")),
      // Keyed by the date as it was read, so that a date corrected moves its own holiday and no other.
      TFestius(
          DMArxius.FIBDades(),
          {.select = "select fesdata, fesnom from dies_festius where fesdata between :inici and :fi order by fesdata",
           .table = "dies_festius",
           .key = "FESDATA"}),
      m_thisYear(named("cbAnyActual", new QCheckBox(tr("Ver solo año en curso"))))
{
    auto* date = new TDBDtLabel("eFESDATA", tr("Fecha"), TFestius, "FESDATA");
    auto* name = new TDBEditLabel("eFESNOM", tr("Nombre"), TFestius, "FESNOM", {.Majuscules = true, .MaxLength = 20});
    QWidget* add = button("sbAnyadir", tr("Añadir"), "list-add", [this] {
        TFestius.append();
        // The field is looked up by its object name, so renaming "eFESDATA" without changing this
        // line would make findChild() return null.
        reveal(findChild<TDBDtLabel*>("eFESDATA")->Dbedit);
    });
    m_edit = button("sbEditar", tr("Editar"), "document-edit", [this] {
        TFestius.edit();
        reveal(findChild<TDBEditLabel*>("eFESNOM")->Dbedit);
    });
    m_remove = button("sbBorrar", tr("Borrar"), "edit-delete", [this] { remove(); });
    QWidget* accept = button("sbAceptar", tr("Aceptar"), "dialog-ok-apply", [this] { save(); });
    QWidget* cancel = button("sbCancelar", tr("Cancelar"), "dialog-cancel", [this] { TFestius.cancel(); });
    m_whileEditing = {accept, cancel, date, name};
    m_whileBrowsing = {add, m_thisYear};
    Column{
        Row{grow(new TDadesGrid("DBGFestius", &TFestius,
                                {{"FESDATA", tr("Fecha"), 11}, GridColumn("FESNOM", tr("Nombre"), 24).stretch()})),
            Column{add, m_edit, m_remove, space(), accept, cancel, stretch()}},
        Row{date, grow(name)},
        m_thisYear,
    }
        .attachTo(this);
    resize(520, 480);

    TFestius.autoEdit = false;
    TFestius.stateChange.add(this, [this] { followState(); });
    // Opening counts as well as a state change, because a new range can turn an empty list into a
    // filled one, and the edit and delete buttons depend on that.
    TFestius.afterOpen.add(this, [this] { followState(); });
    m_thisYear->setChecked(true);
    on(m_thisYear, &QCheckBox::clicked, this, [this] { showRange(); });
}

void TFFestius::formShow()
{
    showRange();
}

bool TFFestius::formCloseQuery()
{
    if (TFestius.isEditing())
        TFestius.cancel();
    return true;
}

void TFFestius::showRange()
{
    // The year is read at each call. In 2031 the ticked box gives 1 January to 31 December 2031,
    // both included by "between"; unticked, holidays before 1990 or after 1 January 2090 still
    // stay hidden.
    const int year = Clock::today().year();
    if (m_thisYear->isChecked())
        TFestius.open({{"inici", QDate(year, 1, 1)}, {"fi", QDate(year, 12, 31)}});
    else
        TFestius.open({{"inici", QDate(1990, 1, 1)}, {"fi", QDate(2090, 1, 1)}});
}

void TFFestius::followState()
{
    const bool editing = TFestius.isEditing();
    for (QWidget* widget : std::as_const(m_whileEditing))
        widget->setEnabled(editing);
    // The year box is locked during an edit, as clicking it would reopen the data set under the
    // unsaved row.
    for (QWidget* widget : std::as_const(m_whileBrowsing))
        widget->setEnabled(!editing);
    m_edit->setEnabled(!editing && !TFestius.isEmpty());
    m_remove->setEnabled(!editing && !TFestius.isEmpty());
}

void TFFestius::save()
{
    // Edits are collected first, so that the checks below read what was just typed.
    TFestius.collectEdits();
    if (!TFestius["FESDATA"].toDate().isValid()) {
        MissatgeNum(55);
        reveal(findChild<TDBDtLabel*>("eFESDATA")->Dbedit);
        return;
    }
    if (TFestius["FESNOM"].toString().trimmed().isEmpty()) {
        MissatgeNum(15);
        reveal(findChild<TDBEditLabel*>("eFESNOM")->Dbedit);
        return;
    }
    TFestius.post();
}

void TFFestius::remove()
{
    if (!TFestius.isEmpty() && PreguntaSiNo(tr("Quieres eliminar este festivo?")))
        TFestius.remove();
}
