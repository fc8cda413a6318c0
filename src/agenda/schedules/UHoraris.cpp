/*
 * Edits one weekday of a professional's period: its interval, its limits and the hours of morning
 * and afternoon. Mostrar() reads the stored weekday into the controls; copyWeekday() overlays the
 * hours and interval of another weekday of the same period, without storing them. save() gathers
 * the controls with typed(), has agenda::checkWeekday() judge them, and either moves the focus to
 * a field or stores the weekday and accepts. m_period and m_weekday, set by Mostrar(), say which
 * weekday is written.
 */
#include "agenda/schedules/UHoraris.h"

#include "agenda/schedules/Schedules.h"
#include "controls/Controls.h"
#include "core/messages/Missatges.h"
#include "core/session/Auditoria.h"
#include "core/session/UDMArxius.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"

#include <QCheckBox>
#include <QComboBox>

using namespace forms;

namespace {

TEditLabelO* timeEdit(const QString& name, const QString& caption)
{
    auto* edit = new TEditLabelO(name, caption, {.width = 5});
    // The mask makes each digit optional, and text() would drop the blanks and with them the
    // digits' places, so displayText() is read instead: "08:3_" becomes "08:30".
    edit->Edit->setInputMask("00:00;_");
    // Blanks read as zeros, so that an hour half typed is seen as it will be stored.
    edit->OnExit.add(edit, [edit] { edit->setText(agenda::fillBlanks(edit->Edit->displayText())); });
    return edit;
}

TEditLabelO* numberEdit(const QString& name, const QString& caption)
{
    auto* edit = new TEditLabelO(name, caption, {.width = 4});
    edit->Edit->setPattern("-?\\d{0,4}");
    return edit;
}

// An empty text or a lone minus sign, which the pattern lets through, reads as 0; checkWeekday()
// refuses that as an interval when a half is worked.
int numberIn(const TEditLabelO* edit)
{
    return edit->Edit->text().trimmed().toInt();
}

}  // namespace

TFHoraris::TFHoraris(QWidget* parent)
    : Dialog("FHoraris", tr("Horarios"), parent),
      m_day(new TEditLabelO("DBEditLabel1", tr("Dia"), {.width = 12, .Editable = false})),
      m_worked(named("DBC1", new QCheckBox(tr("Activado")))),
      m_interval(numberEdit("EInterval", tr("Intervalo (minutos)"))),
      m_slotLimit(numberEdit("EMax1", tr("Visitas x intervalo"))), m_copyFrom(named("CBCopiar", new QComboBox))
{
    // Monday to Saturday land on indexes 0 to 5, which copyWeekday() turns back into weekdays by
    // adding 2; Sunday is not offered as a source.
    for (int weekday = 2; weekday <= 7; ++weekday)
        m_copyFrom->addItem(agenda::weekdayName(weekday));
    // Adding the first item selects it, so the selection is cleared and copyWeekday() does nothing
    // until a day is chosen.
    m_copyFrom->setCurrentIndex(-1);
    m_copyFrom->setPlaceholderText(tr("Día a copiar"));
    Column{
        Row{m_day, space(), m_worked, stretch()},
        Row{m_interval, space(), m_slotLimit, stretch()},
        makeHalf("GB1", tr(" Mañana ( < 15:00 ) "), m_morning, 1),
        makeHalf("GB2", tr(" Tarde ( > 15:00 ) "), m_afternoon, 3),
        Row{m_copyFrom, button("SBCopiar", tr("Copiar "), "edit-copy", [this] { copyWeekday(); }), stretch()},
        stretch(),
        Buttons{acceptButton("SBOk", tr("Grabar"), [this] { save(); }), rejectButton("SBCancel", tr("Cancelar"))},
    }
        .attachTo(this);
    on(m_worked, &QCheckBox::toggled, this, [this] { followHalves(); });
}

// Numbers the controls' names from `number`: 1 gives E1, E2, DBC2 and EMax2, and 3 gives E3, E4,
// DBC3 and EMax3, because number / 2 is an integer division. DBC1 and EMax1 belong to the weekday
// as a whole.
QWidget* TFHoraris::makeHalf(const QString& name, const QString& title, HalfControls& half, int number)
{
    half.worked = named(QString("DBC%1").arg(number / 2 + 2), new QCheckBox(tr("Activado")));
    half.start = timeEdit(QString("E%1").arg(number), tr("Inicio"));
    half.end = timeEdit(QString("E%1").arg(number + 1), tr("Final"));
    half.limit = numberEdit(QString("EMax%1").arg(number / 2 + 2), tr("Máximo visitas "));
    on(half.worked, &QCheckBox::toggled, this, [this] { followHalves(); });
    QWidget* group =
        Group{title, Row{half.worked, space(), half.start, half.end, space(), half.limit, stretch()}}.toWidget();
    group->setObjectName(name);
    return group;
}

bool TFHoraris::Mostrar(int period, int weekday)
{
    m_period = period;
    m_weekday = weekday;
    const agenda::WeekdayHours hours = agenda::readWeekday(DMArxius.FIBDades(), period, weekday);
    m_day->setText(agenda::weekdayName(weekday));
    show(hours);
    m_slotLimit->setText(QString::number(hours.slotLimit));
    m_morning.limit->setText(QString::number(hours.morningLimit));
    m_afternoon.limit->setText(QString::number(hours.afternoonLimit));
    return run();
}

// Leaves the three limits alone; Mostrar() sets them itself, so copying a weekday keeps the limits
// on screen.
void TFHoraris::show(const agenda::WeekdayHours& hours)
{
    m_worked->setChecked(hours.worked);
    m_interval->setText(QString::number(hours.interval));
    for (const auto& [controls, half] : {std::pair(&m_morning, &hours.morning), {&m_afternoon, &hours.afternoon}}) {
        controls->worked->setChecked(half->worked);
        controls->start->setText(half->worked ? half->start : QString());
        controls->end->setText(half->worked ? half->end : QString());
    }
    // Needed even after the boxes are set, since toggled fires only on a change: a half that was
    // unticked and stays so would keep its fields visible.
    followHalves();
}

/// A half's hours show only while it is worked.
void TFHoraris::followHalves()
{
    for (const HalfControls* half : {&m_morning, &m_afternoon}) {
        for (QWidget* shown : std::initializer_list<QWidget*>{half->start, half->end, half->limit})
            shown->setVisible(half->worked->isChecked());
    }
}

agenda::WeekdayHours TFHoraris::typed() const
{
    const auto halfOf = [](const HalfControls& half) {
        return agenda::HalfHours{half.worked->isChecked(), agenda::fillBlanks(half.start->Edit->displayText()),
                                 agenda::fillBlanks(half.end->Edit->displayText())};
    };
    return {.worked = m_worked->isChecked(),
            .interval = numberIn(m_interval),
            .morning = halfOf(m_morning),
            .afternoon = halfOf(m_afternoon),
            .slotLimit = numberIn(m_slotLimit),
            .morningLimit = numberIn(m_morning.limit),
            .afternoonLimit = numberIn(m_afternoon.limit)};
}

void TFHoraris::copyWeekday()
{
    if (m_copyFrom->currentIndex() < 0)
        return;
    agenda::WeekdayHours hours = agenda::readWeekday(DMArxius.FIBDades(), m_period, m_copyFrom->currentIndex() + 2);
    show(hours);
}

void TFHoraris::save()
{
    const agenda::WeekdayHours hours = typed();
    if (const int refusal = agenda::checkWeekday(hours, agenda::TimetableOwner::Professional)) {
        MissatgeNum(refusal);
        // 136 and 140 speak of the afternoon even when the morning is worked too. Once the earlier
        // checks pass, a morning ending at 15:30 gives 135 and leads to the morning's end, while
        // an afternoon starting at 14:30 gives 136 and leads to the afternoon's start.
        const HalfControls& half =
            (m_morning.worked->isChecked() && refusal != 136 && refusal != 140) ? m_morning : m_afternoon;
        const bool atEnd = refusal == 133 || refusal == 135 || refusal == 138;
        reveal(refusal == 33 ? m_interval->Edit : atEnd ? half.end->Edit : half.start->Edit);
        return;
    }
    agenda::storeWeekday(DMArxius.FIBDades(), m_period, m_weekday, hours);
    accept();
}

void TFHoraris::formClose()
{
    core::audit(windowTitle(), "SALE");
}
