/*
 * Fills a dialog with one weekday's working hours, keeps the time fields in step with the two
 * half-day boxes, and stores what was typed once the agenda's check accepts it. Mostrar sets the
 * weekday that save later writes to, so it has to run before anything is saved. typed gathers the
 * widgets into the same structure that readWeekday delivers.
 */
#include "admin/catalogues/UHorarisBox.h"

#include "agenda/schedules/Schedules.h"
#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "platform/db/Connection.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>

using namespace forms;

namespace {

QLineEdit* timeEdit(const QString& name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    // The colon is fixed and an underscore marks a position still to be typed. text() leaves such
    // positions out, so an untouched field reads as ":"; that is why typed passes the text through
    // fillBlanks.
    edit->setInputMask("99:99;_");
    edit->setMaximumWidth(70);
    return edit;
}

}  // namespace

TFHorarisBox::TFHorarisBox(QWidget* parent)
    : Dialog("FHorarisBox", tr("Horarios de Box/Gabinete/Quiròfano"), parent), m_day(new QLineEdit),
      m_worked(new QCheckBox(tr("Activado"))), m_interval(new QSpinBox), m_morning(new QCheckBox(tr("Activado"))),
      m_afternoon(new QCheckBox(tr("Activado"))), m_times{timeEdit("E1"), timeEdit("E2"), timeEdit("E3"),
                                                          timeEdit("E4")}
{
    m_day->setObjectName("DBEditLabel1");
    m_day->setReadOnly(true);
    m_worked->setObjectName("DBC1");
    m_morning->setObjectName("DBC2");
    m_afternoon->setObjectName("DBC3");
    m_interval->setObjectName("EInterval");
    m_interval->setRange(0, 600);
    Column{
        Row{label(tr("Dia")), m_day, m_worked, stretch()},
        Row{label(tr("Intervalo (minutos)")), m_interval, stretch()},
        Row{Group{tr("Mañana"),
                  Column{m_morning, Row{label(tr("Inicio")), m_times[0], label(tr("Final")), m_times[1]}}},
            Group{tr("Tarde"),
                  Column{m_afternoon, Row{label(tr("Inicio")), m_times[2], label(tr("Final")), m_times[3]}}}},
        Buttons{acceptButton("SBOk", tr("Grabar"), [this] { save(); }), rejectButton("SBCancel", tr("Cancelar"))},
    }
        .attachTo(this);
    for (QCheckBox* half : {m_morning, m_afternoon})
        on(half, &QCheckBox::toggled, this, [this] { follow(); });
}

bool TFHorarisBox::Mostrar(int weekday)
{
    m_weekday = weekday;
    db::Connection& db = DMArxius.FIBDades();
    const agenda::WeekdayHours hours = agenda::readWeekday(db, agenda::BoxesPeriod, weekday);
    // The weekdays' names are stored in Spanish.
    m_day->setText(
        tr(db.selectValue("select estdiatext from s_estructura where perregistre = :periode and estdia = :dia",
                          {{"periode", agenda::BoxesPeriod}, {"dia", weekday}})
               .toString()
               .toUtf8()));
    m_worked->setChecked(hours.worked);
    m_interval->setValue(hours.interval);
    m_morning->setChecked(hours.morning.worked);
    m_afternoon->setChecked(hours.afternoon.worked);
    const QString texts[] = {hours.morning.start, hours.morning.end, hours.afternoon.start, hours.afternoon.end};
    // A time that is not set can arrive as "__:__"; the field is cleared instead, and the mask
    // then draws its own blanks.
    for (int index = 0; index < 4; ++index)
        m_times[index]->setText(texts[index] == "__:__" ? QString() : texts[index]);
    // toggled fires only when a box changes state. In a new dialog, a weekday with both halves off
    // changes neither box, and its time fields would stay visible without this call.
    follow();
    return run();
}

void TFHorarisBox::follow()
{
    // Fields 0 and 1 belong to the morning, 2 and 3 to the afternoon. Hiding a field keeps its
    // text, so typed still returns the times of a half that is switched off.
    for (int index = 0; index < 4; ++index)
        m_times[index]->setVisible((index < 2 ? m_morning : m_afternoon)->isChecked());
}

agenda::WeekdayHours TFHorarisBox::typed() const
{
    const auto time = [this](int index) { return agenda::fillBlanks(m_times[index]->text()); };
    return {.worked = m_worked->isChecked(),
            .interval = m_interval->value(),
            .morning = {m_morning->isChecked(), time(0), time(1)},
            .afternoon = {m_afternoon->isChecked(), time(2), time(3)}};
}

void TFHorarisBox::save()
{
    const agenda::WeekdayHours hours = typed();
    // Zero means that the hours can be stored. Another value is the number of the message to show,
    // and the dialog stays open with the entries as typed.
    if (const int refusal = agenda::checkWeekday(hours, agenda::TimetableOwner::Boxes)) {
        MissatgeNum(refusal);
        return;
    }
    agenda::storeWeekday(DMArxius.FIBDades(), agenda::BoxesPeriod, m_weekday, hours);
    accept();
}
