/*
 * Runs the whole life of a patient's record inside a host window: showing, creating, editing,
 * numbering, deleting and merging. The buttons check what is allowed and then drive a hidden
 * navigator, whose commands make TPacients raise the events that fill defaults, store related data
 * and update the buttons. m_assigning marks the edit of a provisional patient who is to get a
 * history number, and m_unsavedPatient holds the key taken for a new one. Both are reset in
 * followState when an edit ends, so handlers that need m_assigning later copy it first.
 */
#include "patients/record/UfrPacients.h"

#include "controls/lists/UGrids.h"
#include "controls/lookup/Navigator.h"
#include "core/messages/Missatges.h"
#include "core/routines/ClinicRules.h"
#include "core/session/Storage.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "listings/ULlistats.h"
#include "patients/record/Providers.h"
#include "patients/record/RecordFields.h"
#include "patients/record/UPacientsFusio.h"
#include "platform/base/Clock.h"
#include "platform/forms/Widgets.h"

using namespace forms;
using namespace patients;

namespace {

// The configured town is looked up in s_poblacions, so a setting that names a missing town gives
// no row instead of a dangling key.
int defaultTown(db::Connection& db)
{
    return db
        .selectValue("select pobregistre from s_poblacions "
                     "where pobregistre = (select valores_poblacion_paciente from parametres where terminal = 1)")
        .toInt();
}

// Telephone has its own title and message kind. Any other Fault needs an entry in the map, since a
// missing one would look up message 0.
void complainOf(Fault fault)
{
    const QMap<Fault, int> messages{
        {Fault::Name, 2004}, {Fault::Surname, 2005}, {Fault::Document, 1080}, {Fault::Email, 1062}};
    if (fault == Fault::Telephone)
        Missatge(Msg::Error, strmsgt(4), strmsg(2224));
    else
        Missatge(Msg::NotAllowed, {}, strmsg(messages[fault]));
}

}  // namespace

// The condition "pacregistre <> 0" makes showPatient(0) open an empty query. TPacients is declared
// before the navigator and the fields because both are built on it.
TfrPacients::TfrPacients(QWidget* parent)
    : Frame("frPacients1", parent),
      TPacients(DMArxius.FIBDades(),
                {.select = "select * from s_pacients where pacregistre = :pacregistre and pacregistre <> 0",
                 .table = "s_pacients",
                 .key = "PACREGISTRE"}),
      m_db(DMArxius.FIBDades()), m_navigator(new TBBNavigator("Navegador", TPacients)),
      m_fields(new RecordFields(TPacients)),
      m_new(button("sbNuevoPac", tr("Nuevo"), "list-add-user", [this] { sbNuevoPacClick(); })),
      m_edit(button("sbEditarPac", tr("Editar"), "document-edit", [this] { sbEditarPacClick(); })),
      m_print(makePrintButton())
{
    m_whileEditing = {button("sbOkPac", tr("Aceptar"), "dialog-ok-apply", [this] { sbOkPacClick(); }),
                      button("sbCancelPac", tr("Cancelar"), "dialog-cancel", [this] { sbCancelPacClick(); })};
    m_whileEditing[1]->setProperty("cancels", true);
    m_onlyInFile = {button("sbBorrar", tr("Borrar"), "edit-delete", [this] { remove(); }),
                    button("sbFusionar", tr("Fusionar"), "merge", [this] { merge(); })};
    Column{
        grow(m_fields),
        Row{m_whileEditing[0], m_whileEditing[1], space(), m_new, m_edit, m_print, stretch(), m_onlyInFile[1],
            m_onlyInFile[0]},
        m_navigator,
    }
        .attachTo(this);

    m_navigator->hide();
    m_navigator->audit("PACIENTES", "PACREGISTRE");
    m_navigator->DelMessage = tr("Quieres borrar el registro selccionado ?");
    // sbOkPacClick reads the record again itself after a post.
    m_navigator->RefreshOnPost = false;

    TPacients.autoEdit = false;
    TPacients.newRecord.add(this, [this] { fillNewRecord(); });
    TPacients.afterEdit.add(this, [this] { completeRecord(); });
    TPacients.whilePosting.add(this, [this] { storeWithRecord(); });
    TPacients.beforePost.add(this, [this] {
        // Spaces typed for legibility are dropped before storing: "ES12 3456" becomes "ES123456".
        // An IBAN that was not changed is left as it is.
        if (TPacients.isChanged("DOM_IBAN"))
            TPacients.set("DOM_IBAN", TPacients["DOM_IBAN"].toString().remove(' '));
    });
    TPacients.stateChange.add(this, [this] { followState(); });
    TPacients.afterScroll.add(this, [this] { Botons(isEditing()); });
    ControlEdicio();
}

QPushButton* TfrPacients::makePrintButton()
{
    const auto selector = [this] { Llistar("PACIENTS", this); };
    // printConsent is tested only here, so it has to be set before the frame is built for the menu
    // to appear.
    if (!printConsent)
        return button("sbPrint", tr("Imprimir"), "document-print", selector);
    QAction* consent = action(this, "Consentimientoinformado1", tr("Consentimiento informado"), {},
                              [this] { printConsent(this, patient()); });
    QMenu* choices =
        menu(this, {consent, action(this, "Selectordelistados1", tr("Selector de listados..."), {}, selector)});
    on(choices, &QMenu::aboutToShow, this, [=, this] { consent->setEnabled(patient() != 0); });
    QPushButton* print = button("sbPrint", tr("Imprimir"), "document-print", {});
    print->setMenu(choices);
    return print;
}

void TfrPacients::ControlEdicio()
{
    m_range = historyRange(m_db);
    Botons(isEditing());
}

void TfrPacients::Botons(bool editing)
{
    const bool browsingOne = !editing && !TPacients.isEmpty();
    m_new->setEnabled(!editing && !Consulta);
    m_edit->setEnabled(browsingOne);
    m_print->setEnabled(!editing);
    for (QWidget* command : std::as_const(m_whileEditing))
        command->setEnabled(editing);
    for (QWidget* command : std::as_const(m_onlyInFile)) {
        command->setVisible(Origen == "FP");
        command->setEnabled(browsingOne);
    }
    // When the range is editable, the first argument is true while browsing or while a number is
    // still needed, and false while editing a patient who already has one.
    m_fields->setHistoryAccess(m_range.editable && (!editing || needsNumber()), m_range.offersFreeNumbers,
                               editing && needsNumber());
}

/// However an edit ends, the host is released and nothing is left of a patient who was not stored.
void TfrPacients::followState()
{
    const bool editing = isEditing();
    Botons(editing);
    // Passes on only the start and the end of an edit, so the host hears editingChanged once for
    // each, however many state changes come in between.
    if (std::exchange(m_wasEditing, editing) == editing)
        return;
    if (!editing)
        m_assigning = false;
    emit editingChanged(editing);
    if (!editing && m_unsavedPatient != 0)
        discardUnsavedPatient(m_db, std::exchange(m_unsavedPatient, 0));
}

void TfrPacients::showPatient(int key)
{
    TPacients.open({{"pacregistre", key}});
    // A numbered patient whose first surname is null has it filled in on first display.
    // SeparaCognoms gets only the key, so the open row must be refreshed to show the result.
    // Provisional patients, numbered 0 or below, are left alone.
    if (TPacients["PACCOGNOM1"].isNull() && TPacients["PACHISTORIAN"].toInt() > 0) {
        SeparaCognoms(key);
        TPacients.refreshRow();
    }
}

void TfrPacients::focusFirstField()
{
    m_fields->focusFirst();
}

void TfrPacients::fillNewRecord()
{
    // The key is taken when the record is started, so patient() already returns it before anything
    // is stored.
    m_unsavedPatient = core::nextId(m_db, "C_PACIENTS");
    TPacients.set({{"PACREGISTRE", m_unsavedPatient},
                   {"PACDATAINICI", Clock::today()},
                   {"POBREGISTRE", defaultTown(m_db)},
                   {"PACIDIOMA", FValors.Idioma}});
    for (const char* field :
         {"PDCREGISTRE", "TRFREGISTRE", "PROCREGISTRE", "ORGREGISTRE", "DOM_ENTREGISTRE", "PUBLICITAT_SMS", "SIT_INTRO",
          "PACVOLFACTURA", "PACFRATUTOR", "PACLOPD", "AVISO_SMS", "EMAILING", "INACTIU"})
        TPacients.set(field, 0);
}

// Runs after an edit has begun, so these repairs of older records belong to that edit and are
// dropped with it on cancel.
void TfrPacients::completeRecord()
{
    if (TPacients["POBREGISTRE"].toInt() == 0)
        TPacients.set("POBREGISTRE", defaultTown(m_db));
    for (const char* field : {"PACVOLFACTURA", "AVISO_SMS"}) {
        if (TPacients[field].isNull())
            TPacients.set(field, false);
    }
}

bool TfrPacients::needsNumber() const
{
    // During an assignment a number of 0 or -5 still needs replacing, while 1200 does not. A
    // record being inserted needs one in either case.
    return TPacients.state() == data::State::Insert || (m_assigning && TPacients["PACHISTORIAN"].toInt() <= 0);
}

bool TfrPacients::mayChange()
{
    m_range = historyRange(m_db);
    if (m_range.owns(TPacients["PACHISTORIAN"].toInt()))
        return true;
    Missatge(Msg::NotAllowed, {}, strmsg(1059));
    return false;
}

void TfrPacients::sbNuevoPacClick()
{
    if (!TPacients.isOpen())
        showPatient(0);
    // Read before the insert starts, because the state change calls Botons, which uses m_range.
    m_range = historyRange(m_db);
    m_navigator->BtnClick(neInsertar);
    m_fields->focusFirst();
}

void TfrPacients::sbEditarPacClick()
{
    if (TPacients.isEmpty() || isEditing())
        return;
    // The check below must see the history number as it is stored now, not as it was when the
    // record was shown.
    TPacients.refreshRow();
    if (!mayChange())
        return;
    m_navigator->BtnClick(neEditar);
    m_fields->focusFirst();
}

void TfrPacients::AssignarHistoria(int patient)
{
    showPatient(patient);
    sbEditarPacClick();
    // The edit may have been refused or the patient not found, and then no assignment is under
    // way.
    m_assigning = isEditing();
    if (needsNumber())  // unless another workstation numbered it since the host's list was read
        TPacients.set("PACDATAINICI", Clock::today());
    // The buttons were last set before m_assigning was true, when needsNumber() still said no.
    Botons(isEditing());
    m_fields->focusFirst();
}

void TfrPacients::sbOkPacClick()
{
    if (!isEditing())
        return;
    TPacients.collectEdits();
    if (!passesChecks())
        return;
    if (FValors.AconsellarMail && TPacients["PACTELEFON2"].isBlank())
        Missatge(Msg::Attention, tr("Recordatorio"), tr("Recuerda que es aconsejable disponer del email del paciente"));
    // Asked before saving, as storeWithRecord acts on the answer inside the transaction. The
    // question comes up only when an existing record has a changed TRFREGISTRE.
    m_retariff =
        TPacients.state() == data::State::Edit && TPacients.isChanged("TRFREGISTRE") && PreguntaSiNo(strmsg(1194));

    // followState clears m_assigning as soon as the post ends the edit, before saved is emitted.
    const bool assigned = m_assigning;
    try {
        // A history number that is already taken is reported and the method returns without
        // emitting saved. Other exceptions pass through to the caller.
        m_navigator->BtnClick(neGravar);
    } catch (const HistoryInUse& refusal) {
        Missatge(Msg::NotAllowed, {}, refusal.message());
        return m_fields->focusFirst();
    }
    // A new patient was added after the one shown before.
    showPatient(patient());
    emit saved(patient(), TPacients["PACHISTORIAN"].toInt(), assigned);
}

bool TfrPacients::passesChecks()
{
    const Particulars particulars{
        .name = TPacients["PACNOM"].toString(),
        .surname = TPacients["PACCOGNOM1"].toString(),
        .document = TPacients["PACNIF"].toString(),
        .documentRule = m_fields->documentRule(),
        .telephones = {TPacients["PACTELEFON1"].toString(), TPacients["PACTELEFON2"].toString()},
        .email = TPacients["PACEMAIL"].toString(),
        .takesMailings = TPacients["EMAILING"].toBool(),
    };
    // The comparison with Fault::Document below depends on the order in which Fault declares its
    // values: a fault up to and including Document is reported without a search for duplicates.
    const std::optional<Fault> fault =
        firstFault(particulars, FValors.ValidarNIF, FValors.ClientEspecial == "NORTHWELL");
    // Once it is known who this is, duplicates come before the rest: there is no point in correcting a duplicate.
    if ((!fault || fault > Fault::Document) && EsDoblePac())
        return false;
    if (fault) {
        complainOf(*fault);
        m_fields->focusOn(*fault);
    }
    return !fault;
}

bool TfrPacients::EsDoblePac()
{
    if (!needsNumber())
        return false;
    const int own = patient();
    const QString surnames =
        TPacients["PACCOGNOM1"].toString().trimmed() + ' ' + TPacients["PACCOGNOM2"].toString().trimmed();
    const db::Value telephone = TPacients[TPacients["PACTELEFON1"].isBlank() ? "PACTELEFON2" : "PACTELEFON1"];
    // The result has three meanings. 350 drops this edit and shows patient 350, 0 lets the save go
    // on, and a negative value stops the save but keeps the edit open.
    const int chosen = CercaDuplicats(own, surnames, telephone.toString(), TPacients["PACNIF"].toString()).value;
    if (chosen > 0) {
        // Must come before the cancel, which ends the edit and with it m_assigning.
        if (m_assigning)
            handOverAppointments(m_db, own, chosen);
        m_navigator->BtnClick(neCancelar);
        showPatient(chosen);
    }
    return chosen != 0;
}

/// Runs in the transaction that stores the record.
void TfrPacients::storeWithRecord()
{
    if (needsNumber())
        giveHistoryNumber(m_db, patient(), TPacients["PAC_HISTORIA_VISIBLE"].toInt());
    if (m_retariff)
        retariffPendingAppointments(m_db, patient(), TPacients["TRFREGISTRE"].toInt());
}

void TfrPacients::sbCancelPacClick()
{
    const bool assigning = m_assigning;
    m_navigator->BtnClick(neCancelar);
    emit cancelled(assigning);
}

void TfrPacients::remove()
{
    if (mayChange())
        m_navigator->BtnClick(neEsborrar);
}

void TfrPacients::merge()
{
    TFPacientsFusio(this).Mostrar(patient());
    // The merge may have changed the stored record, so it is read again.
    showPatient(patient());
}
