/*
 * Gives a professional hours for a single date, half by half, in place of the weekly timetable.
 * Mostrar() reads both sources: a half with hours of its own is shown ticked with them, a half
 * without is shown unticked with the weekly ones. Ticking a half writes nothing until save();
 * unticking it, or its restart button, goes through reset(), which asks and then removes the
 * date's own hours. save() checks the ticked halves with agenda::checkDayHours() and stores both
 * together.
 */
#include "agenda/schedules/UHorarisNous.h"

#include "agenda/schedules/Schedules.h"
#include "controls/Controls.h"
#include "core/messages/Missatges.h"
#include "core/messages/UConstOrvo.h"
#include "core/routines/Validation.h"
#include "core/session/UDMArxius.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"

#include <QGroupBox>
#include <QSignalBlocker>
#include <QSpinBox>

using namespace forms;

namespace {

QString modified()
{
    return QObject::tr(" - HORARIO MODIFICADO ");
}

TEditLabelO* timeEdit(const QString& name, const QString& caption)
{
    auto* edit = new TEditLabelO(name, caption, {.width = 6});
    // "930" is 09:30; what reads as no time keeps the focus.
    edit->OnExit.add(edit, [edit] {
        // A field may be left empty here; save() still reads it and has it checked if its half is
        // ticked.
        if (edit->text().trimmed().isEmpty())
            return;
        const QString time = agenda::readTypedTime(edit->text());
        if (!time.isEmpty())
            edit->setText(time);
        if (!EsHoraValida(time))
            throw Abort();
    });
    return edit;
}

}  // namespace

TFHorarisNous::TFHorarisNous(QWidget* parent)
    : Dialog("FHorarisNous", tr("Modificación de Horarios"), parent), m_title(heading(tr("Documento - "), "Label1")),
      m_morning{agenda::Half::Morning, tr("Horario de mañana  ( < 15:00 ) "),
                tr("Quieres usar el horario original de MAÑANAS del profesional?")},
      m_afternoon{agenda::Half::Afternoon, tr("Horario de tarde  ( > 15:00 ) "),
                  tr("Quieres usar el horario original de TARDES del profesional?")}
{
    Column{
        m_title,
        makeHalf(m_morning, "gbMatins", "m"),
        makeHalf(m_afternoon, "gbTardes", "t"),
        Buttons{acceptButton("abOK", tr("Aceptar"), [this] { save(); }), rejectButton("abKO", tr("Cancelar"))},
    }
        .attachTo(this);
    setMinimumWidth(520);
    adjustSize();
}

QWidget* TFHorarisNous::makeHalf(HalfControls& half, const QString& name, const QString& prefix)
{
    half.group = named(name, new QGroupBox(half.title));
    half.group->setCheckable(true);
    half.start = timeEdit(prefix + "HI", tr("Hora inicial"));
    half.end = timeEdit(prefix + "HF", tr("Hora final"));
    half.interval = named(prefix + "IM", new QSpinBox);
    half.interval->setRange(1, 600);
    // The lambdas keep a reference to the half, so `half` must live as long as the dialog, as the
    // members m_morning and m_afternoon do. A group box disables its contents while unticked, so
    // the restart button works only on a ticked half.
    QWidget* restart = toolButton(QString("bIni%1").arg(prefix == "m" ? 'M' : 'T'), tr("Reiniciar horario"),
                                  "edit-undo", [this, &half] { reset(half); });
    Row{half.start, half.end, new controls::Labelled(prefix + "lIM", tr("Intervalo en minutos"), half.interval),
        stretch(), restart}
        .attachTo(half.group);
    on(half.group, &QGroupBox::toggled, this, [this, &half](bool ticked) { toggled(half, ticked); });
    return half.group;
}

bool TFHorarisNous::Mostrar(int professional, QDate day, const QString& name)
{
    m_professional = professional;
    m_day = day;
    m_title->setText(day.toString("dd/MM/yyyy") + " - " + name);
    db::Connection& db = DMArxius.FIBDades();
    // If several periods cover the date, the one that starts first is taken; with none, the weekly
    // hours stay at their defaults.
    const db::Value period = db.selectValue(
        "select first 1 perregistre from periodes where prfregistre = :prof and :dia between perinici and perfinal "
        "order by perinici",
        {{"prof", professional}, {"dia", day}});
    const agenda::WeekdayHours weekly =
        period.isNull() ? agenda::WeekdayHours{} : agenda::readWeekday(db, period.toInt(), agenda::timetableDay(day));
    for (auto [half, hours] : {std::pair(&m_morning, &weekly.morning), {&m_afternoon, &weekly.afternoon}}) {
        half->weeklyWorked = weekly.worked && hours->worked;
        half->weekly =
            half->weeklyWorked ? agenda::DayHours{hours->start, hours->end, weekly.interval} : agenda::DayHours{};
        // The spin box starts at 1, so a half without a weekly interval is shown with 10 minutes
        // instead of being forced to 1.
        if (half->weekly.interval <= 0)
            half->weekly.interval = 10;
        const std::optional<agenda::DayHours> own = agenda::readDayHours(db, professional, day, half->half);
        // A checkable group box starts ticked, so unticking it in showWeekly() would emit toggled,
        // and reset() would ask its question before the user has done anything.
        const QSignalBlocker quiet(half->group);
        if (own) {
            half->group->setTitle(half->title + modified());
            half->group->setChecked(true);
            half->start->setText(own->start);
            half->end->setText(own->end);
            half->interval->setValue(own->interval);
        } else {
            showWeekly(*half);
        }
    }
    if (m_morning.group->isChecked())
        m_morning.start->SetFocus();
    else if (m_afternoon.group->isChecked())
        m_afternoon.start->SetFocus();
    return run();
}

void TFHorarisNous::showWeekly(HalfControls& half)
{
    const QSignalBlocker quiet(half.group);
    half.group->setTitle(half.title + " - " + (half.weeklyWorked ? tr("ORIGINAL ") : tr("SIN HORARIO ")));
    half.group->setChecked(false);
    half.start->setText(half.weekly.start);
    half.end->setText(half.weekly.end);
    half.interval->setValue(half.weekly.interval);
}

void TFHorarisNous::toggled(HalfControls& half, bool ticked)
{
    if (!ticked)
        reset(half);
}

/// Taking a half back to the weekly hours is stored at once, whatever becomes of the dialog.
void TFHorarisNous::reset(HalfControls& half)
{
    // If the user says no after unticking, the tick is put back quietly; coming from the restart
    // button it is still there. The typed hours stay as they were.
    if (!PreguntaSiNo(half.question)) {
        const QSignalBlocker quiet(half.group);
        half.group->setChecked(true);
        return;
    }
    agenda::removeDayHours(DMArxius.FIBDades(), m_professional, m_day, half.half);
    showWeekly(half);
}

void TFHorarisNous::save()
{
    // A half left unticked stays empty. Index 0 is the morning and 1 the afternoon, chosen below
    // by a comparison read as a number.
    std::optional<agenda::DayHours> typed[2];
    for (HalfControls* half : {&m_morning, &m_afternoon}) {
        if (!half->group->isChecked())
            continue;
        const agenda::DayHours hours{agenda::readTypedTime(half->start->text()),
                                     agenda::readTypedTime(half->end->text()), half->interval->value()};
        // The first refusal ends the save before anything is stored, even if the morning has
        // passed. An afternoon from 14:30 gives 136, shown with text 2136 and the focus on its
        // start; 141 also leads to the start, and 33 to the interval.
        if (const int refusal = agenda::checkDayHours(hours, half->half)) {
            Missatge(Msg::NotAllowed, strmsgt(1), strmsg(2000 + refusal));
            const bool atEnd = refusal == 135 || refusal == 137;
            if (refusal == 33)
                reveal(half->interval);
            else
                (atEnd ? half->end : half->start)->SetFocus();
            return;
        }
        typed[half == &m_afternoon] = hours;
    }
    agenda::storeDayHours(DMArxius.FIBDades(), m_professional, m_day, typed[0], typed[1]);
    accept();
}
