/*
 * Collects a new appointment, or a series of them, and books it. Mostrar takes the professional,
 * day, hour and patient, fills the fields and runs the dialog; MostrarOcupacio prepares the form
 * for a box and then goes through Mostrar. The handlers pass changes along: the professional
 * decides the specialities, and the speciality, tariff and day decide which treatments can be
 * looked up. save gathers the fields with booking(), makes its checks and settles the patient with
 * choosePatient, and only then calls bookAppointment, whose result Mostrar returns.
 */
#include "agenda/booking/UNovaCita.h"

#include "agenda/book/Options.h"
#include "agenda/book/Timetable.h"
#include "agenda/booking/BookingChoices.h"
#include "agenda/booking/ExtraTreatments.h"
#include "agenda/notices/Notices.h"
#include "agenda/notices/UNotificacions.h"
#include "agenda/quick/UCitacionsModTrf.h"
#include "controls/Controls.h"
#include "controls/lists/UGrids.h"
#include "core/messages/Missatges.h"
#include "core/routines/ClinicRules.h"
#include "core/routines/Dates.h"
#include "core/session/Auditoria.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "platform/base/Clock.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Theme.h"
#include "platform/forms/Widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>

using namespace forms;
using namespace agenda;

namespace {

db::Connection& database()
{
    return DMArxius.FIBDades();
}

QLabel* banner(const QString& name, const QString& text, const QColor& colour)
{
    QLabel* label = heading(text, name);
    // A label paints its palette's Window colour only when it fills its own background; without
    // this the white text would lose its coloured band.
    label->setAutoFillBackground(true);
    QPalette colours = label->palette();
    colours.setColor(QPalette::Window, colour);
    colours.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(colours);
    label->setAlignment(Qt::AlignCenter);
    label->setContentsMargins(6, 3, 6, 3);
    label->hide();
    return label;
}

/// The second lookup column holds the minutes of a treatment.
int minutesOf(const TEditFind& treatment)
{
    // value() gives an empty string when nothing was found, so the answer is then 0 rather than an
    // out-of-range read.
    return treatment.Resultats.value(1).toInt();
}

}  // namespace

TFNovaCita::TFNovaCita(QWidget* parent)
    : Dialog("FNovaCita", tr("Nueva cita"), parent), m_hours(named("LVHora", new QListWidget)),
      m_dayLabel(heading({}, "LDia")),
      m_hour(new TEditLabelO("EHora", tr("Hora"), {.width = 6, .Editable = false, .MaxLength = 5})),
      m_extraBanner(banner("DLCitExtra", tr(" URGENCIA - CITA FUERA DE HORARIO"), colours::danger)),
      m_limitBanner(banner("DLLIMITE", tr("  LIMITE DE VISITAS SUPERADO"), colour(0x0080FF))),
      m_professionalField(new TEditFind("EProfessional", tr("Profesional"),
                                        {.O_SQLConsulta = "PROFESSIONALS_ACTIUS",
                                         .O_SQLSentencia = "select prfnomcomplert, prfregistre, modregistre "
                                                           "from s_professionals where prfcodi = :codi and activo = 1",
                                         .WidthCodi = 4,
                                         .O_Majuscules = true})),
      m_speciality(new controls::Choice("JvDBSearchComboBox1", tr("Especialidad"))),
      m_treatment(treatmentLookup("ETractament")), m_minutes(new MinutesBox("CB")),
      m_box(new controls::Choice("DBLookupComboBox1", tr("Box"), boxOptions())),
      m_kind(new controls::Choice("JvDBLookupCombo1", tr("Tipo"), kindOptions())),
      m_addTreatment(button("dxButton3", {}, "list-add", [this] { addTreatment(); })), m_extras(new ExtraTreatments),
      m_remark(new TEditLabelO("DBEditLabel1", tr("Observac."), {.MaxLength = 30})),
      m_multiple(named("CBMultiple", new QCheckBox(tr("Multiple")))), m_seriesPanel(new QWidget),
      m_visits(new TEditLabelO("ELNumVisitas", tr("Nº Visitas"), {.width = 4, .MaxLength = 3})),
      m_rhythm(named("CBintervalo", new QComboBox)), m_weekdays(named("CLEDias", new QWidget)),
      m_step(named("SEIntercalar", new QSpinBox)), m_fallback(named("CBMetodo", new QComboBox)),
      m_patient(new TEditFind("EPacient", tr("Paciente"),
                              {.O_SQLConsulta = "PACIENTS_ACTIUS_CODI",
                               .O_SQLSentencia = R"(select p.pacnomcomplert, p.pacregistre, t.trfdescripcio,
                                                          p.pachistorian, p.trfregistre
                                                   from s_pacients p left join tarifes t on t.trfregistre = p.trfregistre
                                                   where p.pachistorian = :codi and p.pachistorian > 0
                                                     and p.inactiu <> 1)",
                               .WidthCodi = 8})),
      m_patientTariff(new TEditLabelO("EditLabel2", tr("Tarifa/Mutua"), {.Editable = false})),
      m_name(new TEditLabelO("eNOM", tr("Nombre"), {.Majuscules = true, .MaxLength = 30})),
      m_surname(new TEditLabelO("eCognoms", tr("Apellidos"), {.Majuscules = true, .MaxLength = 30})),
      m_secondSurname(new TEditLabelO("Edit1", {}, {.Majuscules = true, .MaxLength = 30})),
      m_phone(new TEditLabelO("eTel", tr("Teléfono"), {.width = 12, .MaxLength = 15})),
      m_mobile(new TEditLabelO("eTel2", tr("Móvil"), {.width = 12, .MaxLength = 15})),
      m_nif(new TEditLabelO("eDNI", tr("DNI/NIF/NIE"), {.width = 12, .Majuscules = true, .MaxLength = 15})),
      m_newTariff(new TEditFind("EditFind1", tr("Tarifa"),
                                {.O_SQLConsulta = "TARIFES",
                                 .O_SQLSentencia = "select trfdescripcio from tarifes where trfregistre = :codi",
                                 .WidthCodi = 4})),
      m_sms(named("checkSMS", new QCheckBox(tr("Aviso SMS")))),
      m_urgency(
          button("sbCitExtra", tr("Urgencia o cita fuera de horarios"), "appointment-new", [this] { urgencyMode(); }))
{
    m_chooseTariff = toolButton("sbTarifa", tr("Cambiar la tarifa"), "document-edit", [this] { chooseTariff(); });
    m_chooseTariff->setEnabled(false);
    m_addTreatment->setToolTip(tr("Añadir otro tratamiento a continuación"));
    m_hours->setMaximumWidth(charactersWide(m_hours, 9));
    // booking() casts the position in this list, and in the one of fallbacks below, straight to
    // the Series enums, so the order of the entries must match theirs.
    m_rhythm->addItems({tr("Diario"), tr("Semanal"), tr("Quincenal"), tr("Mensual"), tr("Dias..."), tr("Intercalar")});
    m_rhythm->setCurrentIndex(1);
    m_fallback->addItems({tr("Asigno cita ese dia de todos modos"), tr("Asigno cita al dia siguiente y sigo"),
                          tr("Asigno cita al dia siguiente y reinicio"), tr("Hago un salto y sigo asignando")});
    m_fallback->setCurrentIndex(3);
    m_step->setRange(1, 180);
    m_step->setValue(2);
    std::vector<Item> days;
    for (const QString& day :
         {tr("Lunes"), tr("Martes"), tr("Miercoles"), tr("Jueves"), tr("Viernes"), tr("Sabado"), tr("Domingo")}) {
        m_weekdayBoxes << new QCheckBox(day);
        // The box is already in the list when it is named, so the names run from CLEDias1 for
        // Monday to CLEDias7 for Sunday.
        m_weekdayBoxes.back()->setObjectName("CLEDias" + QString::number(m_weekdayBoxes.size()));
        days.emplace_back(m_weekdayBoxes.back());
    }
    Row(days).attachTo(m_weekdays, 0);
    Column{
        Row{m_visits, new controls::Labelled("LIntervalo", tr("Intervalo"), m_rhythm),
            new controls::Labelled("LIntercalar", tr("Cada (días)"), m_step), stretch()},
        m_weekdays,
        Row{new controls::Labelled("LMetodo", tr("Si hay problemas con un dia..."), m_fallback), stretch()},
    }
        .attachTo(m_seriesPanel, 0);

    QWidget* hours = named("pHoras", Column{label(tr("Horas")), grow(m_hours)}.toWidget());
    Row{
        hours,
        grow(Column{
            m_dayLabel,
            m_extraBanner,
            m_limitBanner,
            Group{tr("Cita"),
                  Column{
                      Grid{{m_hour, grow(m_professionalField)}, {m_kind, m_speciality}},
                      Row{grow(m_treatment), new controls::Labelled("LCB", tr("Tiempo (min.)"), m_minutes),
                          m_addTreatment},
                      m_extras,
                      Row{m_box, grow(m_remark)},
                      Row{m_multiple, stretch()},
                      m_seriesPanel,
                  }},
            Group{tr(" Pacientes registrados "), Row{grow(m_patient, 3), grow(m_patientTariff, 2), m_chooseTariff}},
            Group{tr(" Pacientes sin número de historia "), Grid{{m_name, grow(m_surname), grow(m_secondSurname)},
                                                                 {m_phone, m_mobile, m_nif},
                                                                 {span(m_newTariff, 2), m_sms}}},
            stretch(),
            Row{m_urgency, stretch(), rejectButton("sbCancel", tr("Cancelar")),
                acceptButton("sbOK", tr("Grabar"), [this] { save(); })},
        }),
    }
        .attachTo(this);
    m_seriesPanel->hide();
    // The parent is the labelled frame, so hiding it takes the caption away along with the number.
    m_step->parentWidget()->hide();
    m_weekdays->hide();
    resize(800, 560);

    on(m_hours, &QListWidget::itemClicked, this, [this] { pickHour(); });
    on(m_hours, &QListWidget::itemActivated, this, [this] { pickHour(); });
    m_professionalField->OnFound.add(this, [this] { professionalChanged(); });
    m_speciality->OnChange.add(this, [this] { specialityChanged(); });
    m_treatment->OnChange.add(this, [this] { treatmentChanged(); });
    m_patient->OnChange.add(this, [this] { patientChanged(); });
    on(m_multiple, &QCheckBox::toggled, this, [this] { multipleChanged(); });
    on(m_rhythm, &QComboBox::currentIndexChanged, this, [this] { multipleChanged(); });
    on(m_sms, &QCheckBox::clicked, this, [this] { smsTicked(); });
    // Unlike treatmentChanged, this leaves the minutes alone, so adding a row does not undo a
    // length set by hand.
    m_extras->onChange = [this] {
        m_speciality->setEnabled(m_extras->isEmpty() && m_treatment->code().isEmpty() &&
                                 m_speciality->Combo->count() > 1);
        adjustSize();
    };
    // A registered patient is all that is missing: what follows is for somebody new.
    on(m_patient->EditCodi, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also comes when the field loses focus. Still having the focus means that
        // Enter was pressed, and only then may the focus be moved on to the save button.
        if (m_patient->EditCodi->hasFocus() && !m_patient->code().isEmpty() && m_patient->code() != "0")
            findChild<QWidget*>("sbOK")->setFocus();
    });
    on(m_remark->Edit, &QLineEdit::editingFinished, this, [this] {
        // A disabled name field means that a registered patient is chosen, as patientChanged
        // leaves it.
        if (!m_name->isEnabled() && m_remark->hasFocus())
            findChild<QWidget*>("sbOK")->setFocus();
    });
}

int TFNovaCita::Mostrar(int professional, int patient, int history, QDate date, bool fromPending, const QString& hour)
{
    db::Connection& db = database();
    m_fromPending = fromPending;
    // These are set first because fillHours, professionalChanged and refreshLimit read them rather
    // than take arguments.
    m_professional = professional;
    m_patientGiven = patient;
    m_hourGiven = hour;
    m_date = date;
    m_dayLabel->setText(NomDiaSetmana(date) + ' ' + date.toString("dd/MM/yyyy"));

    const db::Row prf = db.selectRow("select prfcodi, modregistre from s_professionals where prfregistre = :prof",
                                     {{"prof", professional}});
    m_professionalField->setCode(prf["prfcodi"].toString().trimmed());
    m_professionalField->setEditable(m_professionalGivenEditable);
    m_interval = slotLength(db, professional, date, hour);
    // Without a usable slot length for that hour, 10 minutes are taken, since the durations
    // offered and the default length come from it.
    if (m_interval <= 0)
        m_interval = 10;
    m_minutes->addItems(durationTexts(m_interval));
    m_extras->setChoices(durationTexts(m_interval), prf["modregistre"].toInt());
    fillHours();
    m_hour->setText(hour);
    // The hour must already be in its field, because professionalChanged reads it to decide on the
    // out-of-hours banner.
    professionalChanged();
    if (history > 0)
        m_patient->setCode(history);
    // Called even without a history, so that the fields for a new patient are enabled and the
    // tariff starts at 0.
    patientChanged();
    m_minutes->setCurrentText(QString::number(m_interval));
    refreshLimit();

    // Asked before the dialog opens; a no returns 0, meaning that nothing was booked.
    if (isHourBlocked(db, professional, date, hour) && !PreguntaSiNo(strmsg(2166)))
        return 0;
    exec();
    return m_result;
}

int TFNovaCita::MostrarOcupacio(int box, int professional, QDate date, const QString& hour)
{
    setWindowTitle(tr("Nueva Cita desde ocupación"));
    // The box's hour is the one clicked: neither the professional's hours nor an urgency apply.
    QWidget* hours = findChild<QWidget*>("pHoras");
    resize(width() - hours->width(), height());
    hours->hide();
    m_urgency->hide();
    m_box->setValue(box);
    // Mostrar passes this on to the professional's field, so it has to be set before the call.
    m_professionalGivenEditable = true;
    return Mostrar(professional, 0, 0, date, false, hour);
}

void TFNovaCita::formShow()
{
    // The test for 0 keeps an unset professional from matching an unset ProfessionalUrgencies,
    // which would open the form as an urgency.
    if (ObrirUrgencia || (m_professional != 0 && m_professional == FValors.ProfessionalUrgencies))
        urgencyMode();
    else
        m_treatment->SetFocus();
}

void TFNovaCita::formClose()
{
    core::audit("Nueva Cita", "SALE");
}

void TFNovaCita::fillHours()
{
    m_hours->clear();
    m_hours->addItems(slotHoursFrom(database(), m_professional, m_date, m_hourGiven));
    // An hour that is not among the slots leaves the list without a match to select; the hour
    // field still shows it.
    const auto found = m_hours->findItems(m_hourGiven, Qt::MatchExactly);
    if (!found.isEmpty())
        m_hours->setCurrentItem(found.front());
}

void TFNovaCita::pickHour()
{
    // In urgency mode the list is disabled and the hour is typed, so a pick must not overwrite it.
    if (!m_hours->isEnabled() || !m_hours->currentItem())
        return;
    m_hour->setText(m_hours->currentItem()->text());
    refreshLimit();
}

void TFNovaCita::refreshLimit()
{
    // save looks at whether this banner is visible to decide whether to ask for confirmation, so
    // it is more than decoration.
    m_limitBanner->setVisible(m_date.isValid() && !m_hour->text().isEmpty() &&
                              LimitSuperat(database(), m_professional, m_hour->text(), m_date));
}

void TFNovaCita::urgencyMode()
{
    // Unticking comes before disabling, and through toggled it also hides the series panel.
    // Nothing in the form leaves this mode again: the button is disabled and m_isExtra stays set,
    // which keeps patientChanged from enabling the series and professionalChanged from hiding the
    // banner.
    m_multiple->setChecked(false);
    m_multiple->setEnabled(false);
    m_urgency->setEnabled(false);
    m_hours->setEnabled(false);
    m_hour->setEditable(true);
    m_hour->setText(HoraAText(false, Clock::time()));
    m_isExtra = true;
    m_extraBanner->show();
    m_hour->SetFocus();
}

void TFNovaCita::professionalChanged()
{
    db::Connection& db = database();
    // Column 1 of the lookup is the professional's key. When nothing was found, the one given to
    // Mostrar stays.
    if (m_professionalField->Resultats.size() > 1)
        m_professional = m_professionalField->Resultats[1].toInt();
    if (!m_isExtra)
        m_extraBanner->setVisible(!m_hour->text().isEmpty() && EsCitaExtra(db, m_professional, m_hour->text(), m_date));
    m_speciality->setOptions(specialityOptions(m_professional));
    const int main =
        db.selectValue("select modregistre from s_professionals where prfregistre = :prof", {{"prof", m_professional}})
            .toInt();
    // The professional's main speciality is preferred; if that leaves the choice without a value,
    // the first option is taken instead.
    m_speciality->setValue(main);
    if (m_speciality->value().isNull() && m_speciality->Combo->count() > 0)
        m_speciality->Combo->setCurrentIndex(0);
    m_speciality->setEnabled(m_speciality->Combo->count() > 1);
    specialityChanged();
}

void TFNovaCita::specialityChanged()
{
    const int module = m_speciality->value().toInt();
    FValors.Modul = module;
    filterTreatments(*m_treatment, module, m_tariff, m_date);
    m_extras->setChoices(durationTexts(m_interval), module);
    // Set again after filtering so that the code already chosen is looked up within the new
    // speciality.
    if (!m_treatment->code().isEmpty())
        m_treatment->setCode(m_treatment->code());
}

void TFNovaCita::treatmentChanged()
{
    // A treatment without minutes of its own takes one slot: with an interval of 15, stored
    // minutes of 0 give 15 and 40 give 40.
    if (m_treatment->Resultats.size() > 2 && !m_treatment->code().isEmpty())
        m_minutes->setCurrentText(QString::number(minutesOf(*m_treatment) > 0 ? minutesOf(*m_treatment) : m_interval));
    const bool isNone = m_treatment->code().isEmpty() || m_treatment->code() == "0";
    m_speciality->setEnabled(isNone && m_extras->isEmpty() && m_speciality->Combo->count() > 1);
}

void TFNovaCita::patientChanged()
{
    const QString code = m_patient->code();
    const bool isRegistered = !code.isEmpty() && code != "0";
    if (isRegistered) {
        // The positions follow the select in the constructor: 0 name, 1 key, 2 tariff description,
        // 3 history number, 4 tariff key. A patient without a tariff gives 0 for the last.
        m_patientTariff->setText(m_patient->Resultats.value(2));
        m_tariff = m_patient->Resultats.value(4).toInt();
        // What was typed for somebody new is dropped, since the booking will go to the registered
        // patient.
        for (TEditLabelO* field : {m_name, m_surname, m_secondSurname, m_phone, m_mobile, m_nif})
            field->clear();
        m_newTariff->clear();
        m_sms->setChecked(false);
    } else {
        m_patientTariff->clear();
        m_tariff = 0;
        m_multiple->setChecked(false);
    }
    for (QWidget* field : std::initializer_list<QWidget*>{m_name, m_surname, m_secondSurname, m_phone, m_mobile, m_nif,
                                                          m_newTariff, m_sms})
        field->setEnabled(!isRegistered);
    // A series needs a registered patient and is ruled out for an urgency.
    m_multiple->setEnabled(isRegistered && !m_isExtra);
    m_chooseTariff->setEnabled(isRegistered && TarifesLliures());
    filterTreatments(*m_treatment, m_speciality->value().toInt(), m_tariff, m_date);
}

void TFNovaCita::chooseTariff()
{
    TFCitacions_ModTrf dialog(this);
    dialog.Paciente = m_patient->description();
    dialog.TarifaActual = m_patientTariff->text();
    dialog.HistoriaText = m_patient->code();
    dialog.Pacient = m_patient->Resultats.value(1).toInt();
    dialog.DataText = m_date.toString("dd/MM/yyyy");
    int tariff = m_tariff;
    // No appointment exists yet, so 0 goes where the key of one would. Cancelling leaves the
    // tariff and its description as they were.
    if (!dialog.Mostrar(tariff, 0))
        return;
    m_tariff = tariff;
    m_patientTariff->setText(dialog.description());
    filterTreatments(*m_treatment, m_speciality->value().toInt(), m_tariff, m_date);
}

void TFNovaCita::multipleChanged()
{
    const bool isOn = m_multiple->isChecked();
    m_seriesPanel->setVisible(isOn);
    // Two visits are proposed for a series, but a number already entered is kept when the box is
    // ticked again or the rhythm changes.
    if (isOn && m_visits->text().isEmpty())
        m_visits->setText("2");
    m_weekdays->setVisible(isOn && m_rhythm->currentIndex() == int(Series::Rhythm::Weekdays));
    m_step->parentWidget()->setVisible(isOn && m_rhythm->currentIndex() == int(Series::Rhythm::Alternating));
    adjustSize();
}

void TFNovaCita::smsTicked()
{
    if (!m_sms->isChecked())
        return;
    if (!m_mobile->text().trimmed().isEmpty()) {
        Missatge(Msg::Information, strmsgt(1), strmsg(2261));
    } else {
        Missatge(Msg::NotAllowed, strmsgt(1), strmsg(2262));
        // Unticking from code does not emit clicked, so this does not call the handler again.
        m_sms->setChecked(false);
    }
}

void TFNovaCita::addTreatment()
{
    const QWidget* main = window()->parentWidget() ? window()->parentWidget()->window() : nullptr;
    // Rows stop being added once the form is within 80 pixels of the height of the main window, or
    // of the usable screen when there is no parent: with 1080 available, at 1000.
    const int tallest = (main ? main->height() : screen()->availableGeometry().height()) - 80;
    if (height() >= tallest)
        return;
    m_speciality->setEnabled(false);
    m_extras->add();
}

Booking TFNovaCita::booking() const
{
    // The extra flag also comes from the banner, which professionalChanged shows for an hour that
    // EsCitaExtra reports, even when the urgency button was not pressed. Appointments of the
    // professional for urgencies start as arrived instead of pending, unless that setting is 0.
    Booking booking{.professional = m_professional,
                    .module = m_speciality->value().toInt(),
                    .date = m_date,
                    .hour = m_hour->text(),
                    .interval = m_interval,
                    .tariff = m_tariff,
                    .box = m_box->value().toInt(),
                    .kind = m_kind->value().toInt(),
                    .remark = m_remark->text().trimmed(),
                    .extra = m_isExtra || m_extraBanner->isVisible(),
                    .state = m_professional == FValors.ProfessionalUrgencies && m_professional != 0 ? State::Arrived
                                                                                                    : State::Pending,
                    .waitingList = LlistaEspera};
    // The main treatment goes first even when none was found, with key 0 and code "0", so save can
    // rely on front().
    const bool isFound = !m_treatment->code().isEmpty() && m_treatment->Resultats.size() > 2;
    booking.treatments.push_back({isFound ? m_treatment->Resultats[2].toInt() : 0,
                                  isFound ? m_treatment->code() : QString("0"), m_minutes->minutes()});
    for (const Treatment& extra : m_extras->treatments())
        booking.treatments.push_back(extra);
    if (m_multiple->isChecked()) {
        Series series{.rhythm = Series::Rhythm(m_rhythm->currentIndex()),
                      .fallback = Series::Fallback(m_fallback->currentIndex()),
                      .visits = m_visits->text().toInt(),
                      .daysBetween = m_step->value()};
        for (int day = 0; day < 7; ++day) {
            // Days are numbered from 1 for Monday, so ticking Monday and Thursday gives 1 and 4.
            // The list stays empty when none is ticked, which save refuses for the weekday rhythm.
            if (m_weekdayBoxes[day]->isChecked())
                series.weekdays << day + 1;
        }
        booking.series = series;
    }
    return booking;
}

// Settles who the booking is for; false stops the save. A registered patient is taken by key and
// keeps the tariff that booking() put in. Otherwise the value from CercaDuplicats decides: a
// negative one gives false, a positive one is an existing patient, booked with the tariff on
// record, and 0 makes a provisional patient from the fields, with the tariff entered beside them.
bool TFNovaCita::choosePatient(Booking& booking)
{
    const QString code = m_patient->code();
    if (!code.isEmpty() && code != "0") {
        booking.patient = m_patient->Resultats.value(1).toInt();
        return true;
    }
    // The outer trim removes the blank left when one surname is missing: an empty first one and
    // "GARCIA" give "GARCIA", without a leading space.
    const QString surnames = (m_surname->text().trimmed() + ' ' + m_secondSurname->text().trimmed()).trimmed();
    const GridsChoice duplicate = CercaDuplicats(0, surnames, m_phone->text().trimmed(), m_nif->text().trimmed());
    if (duplicate.value < 0)
        return false;
    if (duplicate.value > 0) {
        booking.patient = duplicate.value;
        booking.tariff = database()
                             .selectValue("select trfregistre from s_pacients where pacregistre = :pacient",
                                          {{"pacient", duplicate.value}})
                             .toInt();
        return true;
    }
    booking.tariff = m_newTariff->code().toInt();
    booking.provisional = ProvisionalPatient{.name = m_name->text().trimmed(),
                                             .surname = m_surname->text().trimmed(),
                                             .secondSurname = m_secondSurname->text().trimmed(),
                                             .phone = m_phone->text().trimmed(),
                                             .mobile = m_mobile->text().trimmed(),
                                             .nif = m_nif->text().trimmed(),
                                             .takesSms = m_sms->isChecked()};
    return true;
}

void TFNovaCita::save()
{
    db::Connection& db = database();
    // Both lookups must settle what is still being typed before booking() and the checks below
    // read their codes and results.
    m_treatment->finishTyping();
    m_patient->finishTyping();
    Booking booking = this->booking();
    if (booking.series && booking.series->rhythm == Series::Rhythm::Weekdays && booking.series->weekdays.isEmpty()) {
        Missatge(Msg::Error, strmsgt(1), strmsg(2264), tr("Aceptar "));
        throw Abort();
    }
    if (isBoxTaken(db, booking) && !PreguntaSiNo(strmsg(2167)))
        throw Abort();
    const QString code = m_patient->code();
    // For a patient who is not in the lookup, the name is the one particular required here.
    if ((code.isEmpty() || code == "0") && m_name->text().trimmed().isEmpty()) {
        MissatgeNum(11);
        m_patient->SetFocus();
        throw Abort();
    }
    if (booking.treatments.front().minutes <= 0) {
        MissatgeNum(12);
        m_minutes->setFocus();
        throw Abort();
    }
    if (!choosePatient(booking))
        throw Abort();
    // The refusal over pending appointments with this professional is skipped when m_fromPending
    // is set and the patient is the one given to Mostrar: with 52 given, booking 52 passes and 53
    // is checked. A provisional patient has no key here, so there is nothing to look for.
    if (booking.patient > 0 && !(m_fromPending && booking.patient == m_patientGiven) &&
        CitesPendents(db, booking.patient, m_professional)) {
        MissatgeNum(14);
        throw Abort();
    }
    // Asked before anything is written, so that "no" leaves nothing behind.
    if (m_limitBanner->isVisible() && !PreguntaNum(13)) {
        reject();
        throw Abort();
    }

    // The audit entry and the notices refer to the key returned here, so they follow the booking,
    // and the dialog stays open as the notices' parent until accept() at the end.
    m_result = bookAppointment(db, booking);
    core::audit("Nueva Cita", QString("Cita %1").arg(m_result), QString("Paciente %1").arg(booking.patient));
    const Options options = Options::read(db);
    if (options.SmsNotif)
        TFNotificacions(this).Mostrar(m_result, 0, SmsKind::Booked);
    sendNotice(this, options, Notice::Booked, m_result);
    // onBooked is optional, and it is called while the dialog is still open.
    if (onBooked)
        onBooked();
    accept();
}
