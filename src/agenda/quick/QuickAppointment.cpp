/*
 * Runs the part of a walk-in booking that does not depend on the dialog in use. A derived class
 * calls lay from its constructor to place its own fields, sets m_day before running the dialog,
 * and answers professional() and module(). Finding a patient brings in that patient's tariff,
 * which chooseTariff may replace. book then checks through the virtual complete(), makes the
 * appointment and leaves the results in the public members for the host. Creating a patient goes
 * straight on to book.
 */
#include "agenda/quick/QuickAppointment.h"

#include "agenda/book/Booking.h"
#include "agenda/quick/UCitacionsModTrf.h"
#include "controls/Controls.h"
#include "core/messages/Missatges.h"
#include "core/routines/ClinicRules.h"
#include "core/session/UDMArxius.h"
#include "patients/record/UPacients3.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"

using namespace forms;

// The order of the selected columns matters, as other methods read Resultats by position: 1 is the
// patient's key, 2 the tariff's description and 4 the tariff's key.
QuickAppointment::QuickAppointment(const QString& name, const QString& caller, QWidget* parent)
    : Dialog(name, tr("Nueva cita"), parent),
      EPacient(new TEditFind("EPacient", tr("Paciente"),
                             {.O_SQLConsulta = "PACIENTS_ACTIUS_CODI",
                              .O_SQLSentencia = R"(select p.pacnomcomplert, p.pacregistre, t.trfdescripcio,
                                                          p.pachistorian, p.trfregistre
                                                   from s_pacients p join tarifes t on t.trfregistre = p.trfregistre
                                                   where p.pachistorian = :codi and p.inactiu <> 1)",
                              .WidthCodi = 7})),
      m_caller(caller), m_tariff(new TEditLabelO("EditLabel2", tr("Tarifa/Mutua"), {.Editable = false})),
      m_chooseTariff(toolButton("sbTarifa", tr("Cambiar la tarifa"), "document-edit", [this] { chooseTariff(); })),
      m_kind(new controls::Choice("cbTipus", tr("Tipo")))
{
    EPacient->setOnClickAltas([this] { newPatient(); });
    EPacient->OnChange.add(this, [this] { patientChanged(); });
}

// The patient and tariff rows come first and the kind and buttons last, so the derived fields
// always sit between them.
void QuickAppointment::lay(const std::vector<Item>& fields)
{
    std::vector<Item> items{EPacient, Row{grow(m_tariff), m_chooseTariff}};
    items.insert(items.end(), fields.begin(), fields.end());
    items.push_back(m_kind);
    items.push_back(
        Buttons{acceptButton("BitBtn1", tr("Aceptar"), [this] { book(); }), rejectButton("BitBtn2", tr("Cancelar"))});
    Column(items).attachTo(this);
    resize(520, 0);
}

void QuickAppointment::formShow()
{
    // An empty option with value 0 heads the list and is selected below, so an appointment may be
    // booked without a kind.
    controls::Choice::Options kinds{{0, QString()}};
    for (const db::Row& row : DMArxius.FIBDades().select(
             "select cmbordre, cmbvalor from s_combos where cmbtaula = 'S_CITACIONS' and cmbcombo = 'TIPUS_CITA' "
             "and idioma = (select idioma from parametres where terminal = 1) order by cmbordre"))
        kinds.emplace_back(row[0], row[1].toString());
    m_kind->setOptions(kinds);
    m_kind->setValue(0);
    // Sets the tariff button for the state the dialog opens in, before any change of patient.
    patientChanged();
}

// Another patient replaces the tariff, including one picked by hand for the patient before. The
// size test covers index 4, the highest read here.
void QuickAppointment::patientChanged()
{
    m_chooseTariff->setEnabled(TarifesLliures() && bool(EPacient->found()));
    if (EPacient->Resultats.size() >= 5 && !EPacient->code().isEmpty()) {
        Tarifa = EPacient->Resultats[4].toInt();
        m_tariff->setText(EPacient->Resultats[2]);
    }
}

// A history number of 0 means that no patient was made, and nothing follows. Otherwise the new
// number is looked up like a typed one, and booking starts only if that finds the patient.
void QuickAppointment::newPatient()
{
    TFPacients3 record(this);
    record.Origen = m_caller;
    const int history = record.Nou();
    if (history > 0 && EPacient->ConsultaCodi(QString::number(history)))
        book();
}

void QuickAppointment::chooseTariff()
{
    TFCitacions_ModTrf dialog(this);
    dialog.Paciente = EPacient->description();
    dialog.TarifaActual = m_tariff->text();
    dialog.HistoriaText = EPacient->code();
    // value(1) gives an empty text when there is no such column, which converts to 0 instead of
    // reading outside the list.
    dialog.Pacient = EPacient->Resultats.value(1).toInt();
    dialog.DataText = m_day.toString("dd/MM/yyyy");
    // The dialog works on a copy, so Tarifa changes only when it is accepted. The 0 says that
    // there is no appointment yet.
    int tariff = Tarifa;
    if (dialog.Mostrar(tariff, 0)) {
        Tarifa = tariff;
        m_tariff->setText(dialog.description());
    }
}

// Typing is finished first, so that a code just entered is taken into account before the test for
// an empty one.
bool QuickAppointment::complete()
{
    if (!EPacient->finishTyping() || EPacient->code().isEmpty()) {
        MissatgeNum(80);
        EPacient->EditCodi->setFocus();
        return false;
    }
    return true;
}

// The results are written only after complete() has passed, so a cancelled dialog leaves both at
// 0. Resultats[1] is read without a size test and relies on that check.
void QuickAppointment::book()
{
    if (!complete())
        return;
    const int patient = EPacient->Resultats[1].toInt();
    CitaRetornada = agenda::bookWalkIn(DMArxius.FIBDades(), {.professional = professional(),
                                                             .module = module(),
                                                             .patient = patient,
                                                             .tariff = Tarifa,
                                                             .kind = m_kind->value().toInt(),
                                                             .date = m_day});
    PacientRetornat = patient;
    accept();
}
