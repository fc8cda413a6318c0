/*
 * Blocks whole days, half days or single hours of a professional's agenda over a range of dates.
 * Muestra() handles days and halves and MuestraH() handles hours; both set the dates with start(),
 * run the same dialog, straighten the range and pass chosenDays() to the agenda functions that do
 * the blocking. The days blocked are those in the range that fall on a ticked weekday.
 */
#include "agenda/schedules/UCitacionsBloquea.h"

#include "agenda/book/Slots.h"
#include "controls/Controls.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>

using namespace forms;

TFCitacionsBloquea::TFCitacionsBloquea(QWidget* parent)
    : Dialog("FCitacionsBloquea", tr("Bloquear agenda"), parent),
      m_title(heading(tr("Profesionales seleccionados"), "JvGradientLabel2")),
      m_hours(named("JvxCheckListBox1", new QListWidget)), m_first(new TDtLabel("spDI", tr("Período del"))),
      m_last(new TDtLabel("spDF", tr("al "))), m_reason(new TEditLabelO("EL", tr("Motivo"), {.MaxLength = 30}))
{
    std::vector<std::vector<Item>> rows(3);
    int position = 0;
    for (const QString& name :
         {tr("Lunes"), tr("Martes"), tr("Miercoles"), tr("Jueves"), tr("Viernes"), tr("Sábado"), tr("Domingo")}) {
        m_weekdays << named(QString("aCG%1").arg(position), new QCheckBox(name));
        // The names are dealt out over three rows in turn: Monday, Thursday and Sunday go to the
        // first, Tuesday and Friday to the second, Wednesday and Saturday to the third. The two
        // shorter rows are filled with a stretch.
        rows[position % 3].push_back(m_weekdays.back());
        ++position;
    }
    rows[1].push_back(stretch());
    rows[2].push_back(stretch());
    QWidget* weekdays = Group{tr("días múltiples"), Grid(rows), "aCG"}.toWidget();
    Column{
        m_title,  grow(m_hours), Row{m_first, m_last, stretch()},
        weekdays, m_reason,      Buttons{acceptButton("abOK", tr("Aceptar")), rejectButton("abKO", tr("Cancelar"))},
    }
        .attachTo(this);
    resize(460, 260);
    m_last->OnExit.add(this, [this] { correctRange(); });
}

void TFCitacionsBloquea::start(QDate day)
{
    m_first->setDate(day);
    m_last->setDate(day);
    // Only the weekday of the given day is ticked, so accepting without changes blocks that day
    // alone. Qt counts Monday as 1 and the boxes count from 0.
    for (int weekday = 0; weekday < m_weekdays.size(); ++weekday)
        m_weekdays[weekday]->setChecked(weekday == day.dayOfWeek() - 1);
}

/// The range runs forwards: a last date before the first takes the first back with it.
void TFCitacionsBloquea::correctRange()
{
    // An invalid QDate compares as earlier than a valid one, so without the first test an empty
    // last date would also empty the first.
    if (m_last->date().isValid() && m_last->date() < m_first->date()) {
        m_first->setDate(m_last->date());
        m_first->SetFocus();
    }
}

QList<QDate> TFCitacionsBloquea::chosenDays() const
{
    QList<int> weekdays;
    // Positions become Qt weekday numbers, 1 for Monday to 7 for Sunday. With Monday and Wednesday
    // ticked the list is 1, 3; with nothing ticked it is empty.
    for (int weekday = 0; weekday < m_weekdays.size(); ++weekday)
        if (m_weekdays[weekday]->isChecked())
            weekdays << weekday + 1;
    return agenda::datesOn(weekdays, m_first->date(), m_last->date());
}

// With alreadyThus the dialog still asks and still returns true when accepted, but it blocks
// nothing and leaves the title as it is, so the caller has to act on the answer.
bool TFCitacionsBloquea::Muestra(int professional, agenda::DayBlock kind, QDate day, bool alreadyThus)
{
    const bool catalan = FValors.Idioma == 0;
    const QStringList reasons = catalan ? QStringList{"Bloquejar Dia", "Bloquejar Matí", "Bloquejar Tarda"}
                                        : QStringList{"Bloquear Día", "Bloquear Mañana", "Bloquear Tarde"};
    m_hours->hide();
    // The suggested reason is picked by the numeric value of kind, so both lists of texts have to
    // follow the order of DayBlock. The user can still change it.
    m_reason->setText(reasons[int(kind)]);
    start(day);
    db::Connection& db = DMArxius.FIBDades();
    if (!alreadyThus)
        m_title->setText(
            db.selectValue("select prfnomcomplert from s_professionals where prfregistre = :p", {{"p", professional}})
                .toString());
    adjustSize();
    if (!run())
        return false;
    // The range is checked again because the dialog may be accepted without the last date field
    // having been left.
    correctRange();
    if (!alreadyThus)
        agenda::blockDays(db, m_reason->text(), professional, kind, chosenDays());
    return true;
}

bool TFCitacionsBloquea::MuestraH(int professional, QDate day, const QList<Hour>& hours, const QString& clicked)
{
    m_reason->clear();
    start(day);
    db::Connection& db = DMArxius.FIBDades();
    m_title->setText(
        db.selectValue("select prfnomcomplert from s_professionals where prfregistre = :p", {{"p", professional}})
            .toString());
    for (const Hour& hour : hours) {
        auto* item = new QListWidgetItem(hour.hour + (hour.afternoon ? tr(" - (TARDE)") : tr(" - (MAÑANA)")) +
                                             (hour.booked ? tr(" Ocupada") : tr(" Libre")),
                                         m_hours);
        // The hour that was clicked starts ticked and is scrolled into view. Booked hours can be
        // ticked too; the word "Ocupada" only informs.
        item->setCheckState(hour.hour == clicked ? Qt::Checked : Qt::Unchecked);
        if (hour.hour == clicked)
            m_hours->scrollToItem(item);
    }
    resize(460, 520);
    if (!run())
        return false;
    correctRange();
    QStringList ticked;
    // The hour is read back from the first five characters of the row, "09:30" from "09:30 -
    // (MAÑANA) Libre", so the row text has to begin with an hour of exactly that length. The hours
    // ticked apply to all the chosen days.
    for (int row = 0; row < m_hours->count(); ++row)
        if (m_hours->item(row)->checkState() == Qt::Checked)
            ticked << m_hours->item(row)->text().left(5);
    agenda::blockHours(db, m_reason->text(), professional, ticked, chosenDays());
    return true;
}
