/*
 * Keeps one floating window per program that looks up a patient by history code and shows the
 * contact data above the appointments. Picking a patient leads to TreuDades, which opens the two
 * member queries, and the labels, remarks, grid and printing all read from these. Deleting and
 * double-clicking also reach the agenda through agenda::openAgenda(), which may give null, so it
 * is tested before use. The appointments are read for the user in FValors.Usuari, and
 * listingMaster applies the same restriction to the printed listing.
 */
#include "agenda/lists/UCitesPacient.h"

#include "agenda/book/Appointments.h"
#include "agenda/book/Icons.h"
#include "agenda/lists/AgendaLink.h"
#include "controls/Controls.h"
#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "listings/ULlistats.h"
#include "patients/record/UPacientsObs.h"
#include "platform/forms/Components.h"
#include "platform/richtext/RichTextField.h"

#include <QPointer>

using namespace forms;

namespace {

// The dialog deletes itself on closing, and a QPointer turns null when its object dies, so this
// never dangles.
QPointer<TFCitesPacient> openList;

}  // namespace

TFCitesPacient* TFCitesPacient::open(QWidget* parent)
{
    // Null on the first call and after a close. Otherwise the existing window is reused with the
    // patient it shows, and `parent` is ignored.
    if (!openList) {
        openList = new TFCitesPacient(parent);
        openList->setAttribute(Qt::WA_DeleteOnClose);
    }
    // showNormal rather than show, because a double click on an appointment leaves the window
    // minimised.
    openList->showNormal();
    openList->raise();
    openList->activateWindow();
    return openList;
}

// Builds both queries unopened; TreuDades gives them their parameters. In the appointments query
// the join on s_usuaris_rc does the filtering, while the left joins keep an appointment whose
// treatment, episode, tariff or module is missing. Treatment code '0' is shown as an empty name,
// and episode 0 is not looked up. The double click, the deletion and the remarks line need
// PRFREGISTRE, CITREGISTRE and CITOBSERVACIONS, so these columns must stay in the select.
TFCitesPacient::TFCitesPacient(QWidget* parent)
    : Dialog("FCitesPacient", tr("Citas del paciente"), parent),
      TPacients(DMArxius.FIBDades(), {.select = R"(select p.*, b.pobnom, t.trfdescripcio from s_pacients p
                                                  left join s_poblacions b on b.pobregistre = p.pobregistre
                                                  left join tarifes t on t.trfregistre = p.trfregistre
                                                  where p.pacregistre = :pacient)",
                                      .key = "PACREGISTRE"}),
      // Only the appointments of the professionals that the user may see.
      TCitacions(DMArxius.FIBDades(), {.select = R"(
          select c.citregistre, c.citdata, c.cithora, c.citestat, c.prfregistre, c.emision, c.icono,
                 c.citobservacions, f.prfnomcomplert, f.prfcodi, iif(t.tracodi <> '0', t.tranom, '') tranom,
                 e.epinumero_txt, e.epiprocesos_txt, p.pactelefon1, p.pacnif, r.trfdescripcio, m.modnom,
                 u.usrnom
          from s_citacions c
          join s_usuaris_rc v on v.prfregistre = c.prfregistre and v.usrregistre = :usuari
          join s_pacients p on p.pacregistre = c.pacregistre
          left join s_professionals f on f.prfregistre = c.prfregistre
          left join tractaments t on t.traregistre = c.traregistre
          left join episodis e on e.epiregistre = c.epiregistre and c.epiregistre <> 0
          left join tarifes r on r.trfregistre = c.trfregistre
          left join moduls m on m.modregistre = f.modregistre
          left join s_usuaris u on u.usrregistre = c.emision_usr
          where c.pacregistre = :pacient and c.citacumulada <> '1'
          order by c.citdata desc, c.cithora desc)",
                                       .key = "CITREGISTRE"}),
      m_patient(new TEditFind("EPacient", tr("Paciente"),
                              {.O_SQLConsulta = "PACIENTS_HISTORIA_CODI",
                               .O_SQLSentencia = "select pacnomcomplert, pacregistre from s_pacients "
                                                 "where pachistorian = :codi and pacregistre + 0 > 0",
                               .WidthCodi = 7})),
      m_list(new TDadesGrid("DadesGrid1", &TCitacions,
                            {GridColumn("CITESTAT", {}).pixels(24).icon([](const data::Record& row) {
                                 // The column has no caption: the state number is drawn as an icon
                                 // through the agenda's own stateIcon.
                                 return agenda::stateIcon(row["CITESTAT"].toInt());
                             }),
                             {"CITDATA", tr("Fecha"), 10},
                             {"CITHORA", tr("Hora"), 5},
                             {"PRFNOMCOMPLERT", tr("Profesional"), 20},
                             {"MODNOM", tr("Especialidad"), 15},
                             GridColumn("TRANOM", tr("Tratamiento"), 16).stretch(),
                             {"TRFDESCRIPCIO", tr("Tarifa/Mutua"), 22},
                             {"CITOBSERVACIONS", tr("Observ."), 14},
                             GridColumn("EMISION", tr("Fecha Emision"), 10).format("dd/mm/yyyy"),
                             {"USRNOM", tr("Usuario"), 13}},
                            {.multiSelect = true}))
{
    // Makes a read-only label bound to a field of TPacients, so the contact data follow whichever
    // patient is opened.
    const auto shown = [this](const QString& name, const QString& caption, const QString& field, int width = 0) {
        return new TDBEditLabel(name, caption, TPacients, field, {.width = width, .Editable = false});
    };
    // Locked here because remarks are changed through showRemarks, in a dialog of their own.
    auto* remarks = new richtext::RichTextField("DBRichEdit1", TPacients, "PACOBSERVACIONS");
    remarks->setLocked(true);
    remarks->setMaximumHeight(90);
    QWidget* patient =
        Group{tr("Paciente"), Row{grow(Grid{{shown("eHistoria", tr("Historia"), "PAC_HISTORIA_VISIBLE", 8),
                                             shown("eTelefon1", tr("Teléfonos"), "PACTELEFON1", 12),
                                             shown("eTelefon2", {}, "PACTELEFON2", 12)},
                                            {span(shown("eNom", tr("Nombre"), "PACNOMCOMPLERT"), 2),
                                             shown("eCP", tr("C.P."), "PACCP", 6)},
                                            {span(shown("eAdreca", tr("Dirección"), "PACADRECA"), 2),
                                             shown("ePoblacio", tr("Población"), "POBNOM", 14)}}),
                                  grow(Column{label(tr("Observaciones")), grow(remarks)})}}
            .toWidget();
    Column{
        Row{grow(m_patient),
            button("sbObsPac", tr("Observaciones del paciente"), "document-edit", [this] { showRemarks(); })},
        patient,
        grow(m_list),
        Row{label(tr(" Observaciones cita   ")), grow(new TDBText("DBText1", TCitacions, "CITOBSERVACIONS"))},
        Row{button("sbBorrar", tr("Borrar citas"), "edit-delete", [this] { TreuCita(); }),
            button("sbImprimirPac", tr("Imprimir"), "document-print", [this] { print(); }), stretch(),
            rejectButton("sbSortir", tr("Salir"))},
    }
        .attachTo(this);
    // Replacing the window flags hides a visible widget, so they are set here, before the first
    // show. The dialog is not modal, which lets the user work in the agenda while it floats above.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setModal(false);
    resize(1220, 600);

    // Index 1 of the results is the second column of the finder's sentence, PACREGISTRE. A code
    // that finds nobody leaves the previous patient's data in place.
    m_patient->OnChange.add(this, [this] {
        if (m_patient->found())
            TreuDades(m_patient->Resultats.value(1).toInt());
    });
    m_list->OnDblClick.add(this, [this] { DadesGrid1DblClick(); });
}

// Starts on the patient of the agenda's current appointment, if the agenda is open and has one.
// Otherwise the finder is left as it is.
void TFCitesPacient::formShow()
{
    if (agenda::AgendaLink* agenda = agenda::openAgenda(); agenda && agenda->currentPatient() > 0) {
        // The finder searches by PACHISTORIAN, while the agenda gives the patient's key, so the
        // key is translated first.
        const db::Value history = DMArxius.FIBDades().selectValue(
            "select pachistorian from s_pacients where pacregistre = :p", {{"p", agenda->currentPatient()}});
        m_patient->setCode(history);
    }
}

// Deletion on close is deferred to the event loop, so the pointer would still lead to this closing
// window for a moment. Clearing it now makes an open() in between build a new one.
void TFCitesPacient::formClose()
{
    if (openList == this)
        openList = nullptr;
}

void TFCitesPacient::TreuDades(int patient)
{
    // Key 0 stands for no patient, and the data already shown are kept.
    if (patient == 0)
        return;
    TPacients.open({{"pacient", patient}});
    TCitacions.open({{"pacient", patient}, {"usuari", FValors.Usuari}});
}

void TFCitesPacient::TreuCita()
{
    // An empty list returns before the question is asked.
    if (TCitacions.isEmpty() ||
        !PreguntaSiNo(tr("Solo se eliminarán las citas seleccionadas que esten pendientes, Continuar?")))
        return;
    // Row numbers are positions in the open query, so the keys are collected before anything is
    // deleted or read again.
    QList<int> chosen;
    for (const int row : m_list->selectedRows())
        chosen << TCitacions.at(row)["CITREGISTRE"].toInt();
    // A refusal does not stop the loop. With three chosen and one refused, two are deleted and a
    // single message follows.
    int refused = 0;
    for (const int cita : std::as_const(chosen))
        if (!agenda::deleteAppointment(DMArxius.FIBDades(), cita, {}))
            ++refused;
    // The list and the agenda are read again before the message, so the user sees the result
    // behind it.
    TCitacions.reopen();
    if (agenda::AgendaLink* agenda = agenda::openAgenda())
        agenda->Refresca();
    if (refused > 0)
        Missatge(Msg::Attention, tr("Atención"), tr("Algunas citas no se eliminaron por no estar pendientes"));
}

void TFCitesPacient::print()
{
    if (TPacients.isEmpty())
        return;
    // The listing gets its rows from the SQL text itself, not from the open query, so it prints
    // all that the text selects, whatever rows are chosen in the grid.
    Llistar("1235", this, listingMaster(TPacients["PACREGISTRE"].toInt(), FValors.Usuari));
}

// Both values are integers and are written straight into the text. Patient 12 and user 3 give
// "pacregistre = 12" and "usrregistre = 3". The order, newest first, matches the grid's.
QString TFCitesPacient::listingMaster(int patient, int user)
{
    return QString("select * from wcitacions where pacregistre = %1 and prfregistre in "
                   "(select prfregistre from s_usuaris_rc where usrregistre = %2) order by citdata desc, cithora desc")
        .arg(patient)
        .arg(user);
}

void TFCitesPacient::showRemarks()
{
    if (TPacients.isEmpty())
        return;
    // Staying on top is dropped while the remarks dialog runs, so that this window cannot cover
    // it. Changing a window flag hides the window in Qt, which is why show() follows both changes.
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    show();
    TFPacientsObs remarks(this);
    remarks.Pacient = TPacients["PACREGISTRE"].toInt();
    remarks.exec();
    // Reads the patient again, so the locked remarks show what was just edited.
    TPacients.refresh();
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    show();
}

// Takes the agenda to the professional and day of the current row. Nothing happens when the list
// is empty or no agenda is open.
void TFCitesPacient::DadesGrid1DblClick()
{
    agenda::AgendaLink* agenda = agenda::openAgenda();
    if (TCitacions.isEmpty() || !agenda)
        return;
    agenda->SeleccionaProfessional(TCitacions["PRFREGISTRE"].toInt());
    agenda->SituaData(TCitacions["CITDATA"].toDate());
    // This window floats above the agenda and would hide the day just chosen, so it is minimised
    // rather than closed, keeping the patient for later.
    showMinimized();
    agenda->Refresca();
}
