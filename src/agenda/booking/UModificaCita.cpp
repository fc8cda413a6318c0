/*
 * Loads one appointment into a form and, on saving, writes back just what differs from what was
 * loaded. Mostrar reads the appointment and its treatments, keeps both as the baseline, fills the
 * fields and runs the dialog; while it is open, the change handlers tie the treatment, its minutes
 * and the speciality together. save collects the fields, compares them with the baseline and hands
 * the differences to changeAppointment. Its refusals leave by throwing Abort before m_saved is
 * set, and that flag decides what Mostrar returns.
 */
#include "agenda/booking/UModificaCita.h"

#include "agenda/book/Booking.h"
#include "agenda/book/Timetable.h"
#include "agenda/booking/BookingChoices.h"
#include "agenda/booking/ExtraTreatments.h"
#include "agenda/quick/UCitacionsModTrf.h"
#include "controls/Controls.h"
#include "core/messages/Missatges.h"
#include "core/routines/ClinicRules.h"
#include "core/session/Auditoria.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QToolButton>

using namespace forms;
using namespace agenda;

namespace {

db::Connection& database()
{
    return DMArxius.FIBDades();
}

}  // namespace

TFModificaCita::TFModificaCita(QWidget* parent)
    : Dialog("FModificaCita", tr("Modificar Cita"), parent), m_treatment(treatmentLookup("ETractament")),
      m_minutes(new MinutesBox("CB")), m_addTreatment(button("dxButton3", {}, "list-add", [this] { addTreatment(); })),
      m_extras(new ExtraTreatments), m_box(new controls::Choice("DBLookupComboBox1", tr("Box"), boxOptions())),
      m_kind(new controls::Choice("JvDBLookupCombo1", tr("Tipo"), kindOptions())),
      m_speciality(new controls::Choice("JvDBSearchComboBox1", tr("Especialidad"))),
      m_remark(new TEditLabelO("DBEditLabel1", tr("Obs."), {.MaxLength = 30})),
      m_tariff(new TEditLabelO("EditLabel2", tr("Tarifa/Mutua"), {.Editable = false})),
      m_chooseTariff(toolButton("sbTarifa", tr("Cambiar la tarifa"), "document-edit", [this] { chooseTariff(); })),
      m_patientPanel(named("Panel3", new QWidget)),
      m_name(new TEditLabelO("ePACNOM", tr("Nombre"), {.Majuscules = true, .MaxLength = 30})),
      m_surname(new TEditLabelO("ePACCOGNOM1", tr("Apellidos"), {.Majuscules = true, .MaxLength = 30})),
      m_secondSurname(new TEditLabelO("ePACCOGNOM2", {}, {.Majuscules = true, .MaxLength = 30})),
      m_phone(new TEditLabelO("ePACTELEFON1", tr("Teléfono"), {.width = 12, .MaxLength = 15})),
      m_mobile(new TEditLabelO("ePACTELEFON2", tr("Móvil"), {.width = 12, .MaxLength = 15})),
      m_nif(new TEditLabelO("ePACNIF", tr("DNI/NIF/NIE"), {.width = 12, .Majuscules = true, .MaxLength = 15})),
      m_sms(named("cbAVISO_SMS", new QCheckBox(tr("Aviso SMS"))))
{
    m_addTreatment->setToolTip(tr("Añadir otro tratamiento a continuación"));
    Group{tr(" Paciente sin número de historia "),
          Grid{{m_name, grow(m_surname), grow(m_secondSurname)}, {m_phone, m_mobile, m_nif}, {m_sms}}}
        .attachTo(m_patientPanel, 0);
    Column{
        heading({}, "LPaciente"),
        Row{grow(m_treatment), new controls::Labelled("LCB", tr("Tiempo (min.)"), m_minutes), m_addTreatment},
        m_extras,
        Grid{{m_box, m_kind}, {m_speciality, Row{grow(m_tariff), m_chooseTariff}}},
        m_remark,
        m_patientPanel,
        stretch(),
        Buttons{rejectButton("sbCancel", tr("Cancelar")), acceptButton("sbOk", tr("Grabar"), [this] { save(); })},
    }
        .attachTo(this);
    m_patientPanel->hide();
    resize(640, 260);

    m_treatment->OnChange.add(this, [this] { treatmentChanged(); });
    m_speciality->OnChange.add(this, [this] { specialityChanged(); });
    m_extras->onChange = [this] {
        treatmentChanged();
        adjustSize();
    };
}

bool TFModificaCita::Mostrar(int module, int interval, int cita, int, int box)
{
    db::Connection& db = database();
    const auto appointment = findAppointment(db, cita);
    if (!appointment)
        return false;
    m_appointment = *appointment;
    m_interval = interval > 0 ? interval : 10;
    m_treatments = treatmentsOf(db, m_appointment.key);

    findChild<QLabel*>("LPaciente")
        ->setText(m_appointment.patientName + " · " + m_appointment.date.toString("dd/MM/yyyy") + ' ' +
                  m_appointment.hour);
    m_speciality->setOptions(specialityOptions(m_appointment.professional));
    m_speciality->setValue(module);
    FValors.Modul = module;
    filterTreatments(*m_treatment, module, m_appointment.tariff, m_appointment.date);
    m_minutes->addItems(durationTexts(m_interval));
    m_extras->setChoices(durationTexts(m_interval), module);
    // The first stored treatment goes in the main field and the others become rows below, so three
    // treatments give one main and two rows. A key of 0 is time booked without a treatment: its
    // code is not put in the lookup. With nothing stored, the length comes from the appointment
    // itself.
    if (!m_treatments.empty()) {
        if (m_treatments.front().key != 0)
            m_treatment->setCode(m_treatments.front().code);
        m_minutes->setCurrentText(QString::number(m_treatments.front().minutes));
        for (size_t index = 1; index < m_treatments.size(); ++index)
            m_extras->add(m_treatments[index]);
    } else {
        m_minutes->setCurrentText(QString::number(m_appointment.minutes));
    }
    m_box->setValue(m_appointment.box);
    // The proposed box is used only for an appointment without one. If 0 is stored and 3 is
    // proposed, save later finds 3 against 0 and writes it as a change, even if the user touched
    // nothing.
    if (m_appointment.box == 0 && box > 0)
        m_box->setValue(box);
    m_kind->setValue(m_appointment.kind);
    m_remark->setText(m_appointment.remark);
    m_tariff->setText(db.selectValue("select trfdescripcio from tarifes where trfregistre = :tarifa",
                                     {{"tarifa", m_appointment.tariff}})
                          .toString()
                          .trimmed());

    m_chooseTariff->setEnabled(TarifesLliures());
    // A negative history marks a patient without a history number. The row read here is kept in
    // m_patient, since save compares the edited particulars with it.
    if (m_appointment.history < 0) {
        m_patient = db.selectRow(
            "select pacnom, paccognom1, paccognom2, pactelefon1, pactelefon2, pacnif, aviso_sms from s_pacients "
            "where pacregistre = :pacient",
            {{"pacient", m_appointment.patient}});
        m_name->setText(m_patient["pacnom"].toString().trimmed());
        m_surname->setText(m_patient["paccognom1"].toString().trimmed());
        m_secondSurname->setText(m_patient["paccognom2"].toString().trimmed());
        m_phone->setText(m_patient["pactelefon1"].toString().trimmed());
        m_mobile->setText(m_patient["pactelefon2"].toString().trimmed());
        m_nif->setText(m_patient["pacnif"].toString().trimmed());
        m_sms->setChecked(m_patient["aviso_sms"].toString() == "1");
        m_patientPanel->show();
    }
    treatmentChanged();
    adjustSize();
    return run() && m_saved;
}

void TFModificaCita::formShow()
{
    m_treatment->SetFocus();
}

void TFModificaCita::formClose()
{
    core::audit("Modifica Cita", "SALE");
}

void TFModificaCita::treatmentChanged()
{
    // Column 1 of the lookup's result holds the minutes and column 2 the key, so a result of two
    // columns or fewer counts as nothing found. A treatment with no minutes of its own leaves the
    // current length alone.
    if (m_treatment->Resultats.size() > 2 && m_treatment->Resultats[1].toInt() > 0)
        m_minutes->setCurrentText(m_treatment->Resultats[1]);
    // The treatments offered depend on the speciality, so it can change only while none is chosen
    // and there are no extra rows; a code of "0" counts as none.
    const bool isNone = m_treatment->code().isEmpty() || m_treatment->code() == "0";
    m_speciality->setEnabled(isNone && m_extras->isEmpty() && m_speciality->Combo->count() > 1);
}

void TFModificaCita::specialityChanged()
{
    const int module = m_speciality->value().toInt();
    FValors.Modul = module;
    filterTreatments(*m_treatment, module, m_appointment.tariff, m_appointment.date);
    m_extras->setChoices(durationTexts(m_interval), module);
}

void TFModificaCita::addTreatment(const Treatment& treatment)
{
    const QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    // Rows stop being added, without a message, once the form is within 270 pixels of the main
    // window's height: under a window 1000 high, at 730. Without a parent window there is no
    // limit.
    if (main && height() >= main->height() - 270)
        return;
    m_speciality->setEnabled(false);
    m_extras->add(treatment);
}

std::vector<Treatment> TFModificaCita::treatments() const
{
    // The main entry comes first even when no treatment was found, so front() is valid in save. An
    // empty lookup with 30 minutes gives key 0, code "0" and 30 minutes.
    const bool isFound = !m_treatment->code().isEmpty() && m_treatment->Resultats.size() > 2;
    std::vector<Treatment> treatments{{isFound ? m_treatment->Resultats[2].toInt() : 0,
                                       isFound ? m_treatment->code() : QString("0"), m_minutes->minutes()}};
    for (const Treatment& extra : m_extras->treatments())
        treatments.push_back(extra);
    return treatments;
}

void TFModificaCita::save()
{
    db::Connection& db = database();
    m_treatment->finishTyping();
    const std::vector<Treatment> edited = treatments();
    if (edited.front().minutes <= 0) {
        MissatgeNum(12);
        m_minutes->setFocus();
        throw Abort();
    }
    const int box = m_box->value().toInt();
    // The appointment's own key goes along so that the time it already holds in the box can be
    // told from somebody else's. Answering no closes the dialog with nothing saved, whereas the
    // missing minutes above leave it open for correction.
    if (isBoxTaken(db, box, m_appointment.date, m_appointment.hour, totalMinutes(edited, m_interval),
                   m_appointment.key) &&
        !PreguntaSiNo(strmsg(2167))) {
        reject();
        throw Abort();
    }

    // Only what was edited is written: whatever else another workstation changed meanwhile stays.
    Change change{.interval = m_interval};
    // Lengths are compared as whole slots, on copies, so a difference that does not alter the
    // number of slots is not an edit. When there is an edit, the list goes out with the minutes as
    // entered.
    std::vector<Treatment> stored = m_treatments;
    for (Treatment& treatment : stored)
        treatment.minutes = slotsFor(treatment.minutes, m_interval) * m_interval;
    std::vector<Treatment> wanted = edited;
    for (Treatment& treatment : wanted)
        treatment.minutes = slotsFor(treatment.minutes, m_interval) * m_interval;
    if (wanted != stored)
        change.treatments = edited;
    if (box != m_appointment.box)
        change.box = box;
    if (const int module = m_speciality->value().toInt(); module != m_appointment.module && module != 0)
        change.module = module;
    if (const int kind = m_kind->value().toInt(); kind != m_appointment.kind)
        change.kind = kind;
    if (const QString remark = m_remark->text().trimmed(); remark != m_appointment.remark.trimmed())
        change.remark = remark;
    if (m_chosenTariff && *m_chosenTariff != m_appointment.tariff)
        change.tariff = *m_chosenTariff;
    // Without a history number, a new tariff is written on the patient too, not just on the
    // appointment.
    if (m_appointment.history < 0) {
        if (change.tariff)
            change.patient.set("trfregistre", *change.tariff);
        // Both sides are trimmed, so padding in the stored text is not taken for an edit, and a
        // column left as it was stays out of the update.
        const auto compare = [&](const char* column, const QString& value) {
            if (value != m_patient[column].toString().trimmed())
                change.patient.set(column, value);
        };
        compare("pacnom", m_name->text().trimmed());
        compare("paccognom1", m_surname->text().trimmed());
        compare("paccognom2", m_secondSurname->text().trimmed());
        compare("pactelefon1", m_phone->text().trimmed());
        compare("pactelefon2", m_mobile->text().trimmed());
        compare("pacnif", m_nif->text().trimmed());
        compare("aviso_sms", m_sms->isChecked() ? "1" : "0");
    }
    // m_saved is set after this succeeds, so a refusal makes Mostrar return false.
    if (!changeAppointment(db, m_appointment.key, change)) {
        Missatge(Msg::NotAllowed, strmsgt(2), tr("La cita ya no está pendiente: otro puesto la ha cambiado"));
        reject();
        throw Abort();
    }
    m_saved = true;
    accept();
}

void TFModificaCita::chooseTariff()
{
    TFCitacions_ModTrf dialog(this);
    dialog.Paciente = m_appointment.patientName;
    dialog.TarifaActual = m_tariff->text();
    dialog.HistoriaText = QString::number(m_appointment.history);
    dialog.Pacient = m_appointment.patient;
    dialog.DataText = m_appointment.date.toString("dd/MM/yyyy");
    // Opening the dialog again starts from the tariff already chosen, if there is one. Cancelling
    // returns before m_chosenTariff is touched, and save writes it only if it differs from the
    // appointment's.
    int tariff = m_chosenTariff.value_or(m_appointment.tariff);
    if (!dialog.Mostrar(tariff, m_appointment.key))
        return;
    m_chosenTariff = tariff;
    m_tariff->setText(dialog.description());
}
