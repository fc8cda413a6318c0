/*
 * Shows the patient's earlier visits one at a time and edits the two notes of the open visit.
 * showVisit sets m_visit and opens m_previous, whose every scroll runs showPrevious to refill the
 * labels and the treatment lines. The notes are written by saveNotes, which runs when a memo loses
 * the focus and when the visit is left. A visit number of 0 in m_visit means no visit is open, and
 * then nothing is saved.
 */
#include "chart/workspace/UfrDadesVisita.h"

#include "chart/workspace/prescriptions/UImprimir_Receta.h"
#include "controls/grid/DadesGrid.h"
#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "core/windows/ModuleWindows.h"
#include "patients/antecedents/UAntecedentsPac.h"
#include "patients/parts/UPartes.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace forms;

namespace {

// Tab moves on to the next control instead of being typed, and for the notes that loss of focus is
// what saves them.
QPlainTextEdit* memo(const QString& name, bool readOnly = false)
{
    auto* edit = named(name, new QPlainTextEdit);
    edit->setReadOnly(readOnly);
    edit->setTabChangesFocus(true);
    return edit;
}

}  // namespace

// The query takes visits up to the open visit's date, the same day included, but not the open one.
// They come newest first, so next() goes to an older visit and prior() to a newer one. With visits
// on 3 March, 10 May and 2 June, opening the one of 10 May shows 3 March. The left join keeps
// visits that have no professional.
TfrDadesVisita::TfrDadesVisita(QWidget* parent)
    : Panel("frDadesVisita", parent), m_db(DMArxius.FIBDades()), m_previous(m_db, {.select = R"(
          select v.visregistre, v.visdata, f.prfnomcomplert, v.visobservacions
          from visites v left join s_professionals f on f.prfregistre = v.prfregistre
          where v.pacregistre = :patient and v.visdata <= :on_date and v.visregistre <> :visit and v.visregistre > 0
          order by v.visdata desc, v.visregistre desc)",
                                                                                   .key = "VISREGISTRE"}),
      m_previousLines(m_db, "select texte, observacions, tancat from visites_tractaments "
                            "where visregistre = :visit and factura_manual = 0 order by texte"),
      m_previousDate(label({}, "lUltimaData")), m_previousProfessional(label({}, "lUltimaPrf")),
      m_previousRemarks(memo("mUltimaObs", true)),
      m_older(toolButton("sbAnterior", tr("Visita anterior"), "go-previous", [this] { m_previous.next(); })),
      m_newer(toolButton("sbPosterior", tr("Visita posterior"), "go-next", [this] { m_previous.prior(); })),
      m_antecedents(button("SBAntecedents", tr("Acceso a antecedentes del paciente"), "view-list-details",
                           [this] { openAntecedents(); })),
      m_notes(named("AdvPageControl1", new QTabWidget)), m_medical(memo("mObsMed")), m_administrative(memo("mObsAdm"))
{
    auto* lines = new TDadesGrid("DBGUltims", &m_previousLines,
                                 {GridColumn("TEXTE", tr("Tratamientos realizados en la última visita"), 18).stretch(),
                                  {"OBSERVACIONS", tr("Observaciones"), 10},
                                  GridColumn("TANCAT", tr("Estado"), 7).text([](const data::Record& row) {
                                      // Just "0" reads as open; a different value, or none, reads
                                      // as closed.
                                      return row["TANCAT"].toString() == "0" ? tr("Abierto") : tr("Cerrado");
                                  })});
    m_previousRemarks->setMaximumHeight(64);
    setMinimumWidth(380);
    m_notes->addTab(m_medical, tr("Observaciones médicas"));
    m_notes->addTab(m_administrative, tr("Notas administrativas"));
    for (QPlainTextEdit* notes : {m_medical, m_administrative})
        notes->installEventFilter(this);

    Column{
        Group{tr("Última visita"),
              Column{Row{m_older, tr("Última visita dia"), m_previousDate, stretch(), m_newer},
                     Row{tr("Atendida por"), m_previousProfessional, stretch()},
                     label(tr(" Observaciones de la visita :").trimmed()), m_previousRemarks, grow(lines)}},
        Group{tr(" Datos de la visita ").trimmed(),
              Row{button("SBRecetas", tr("Acceso a Recetas"), "document-print", [this] { openPrescriptions(); }),
                  m_antecedents,
                  button("SBAccidents", tr("AT/EP"), "emblem-warning", [this] { openOccupationalReports(); })}},
        grow(m_notes),
    }
        .attachTo(this, 0);

    // Connected last, when the widgets that showPrevious fills are already in place.
    m_previous.afterScroll.add(this, [this] { showPrevious(); });
}

void TfrDadesVisita::showVisit(const chart::OpenVisit& visit, bool editable)
{
    m_visit = visit;
    m_editable = editable;
    m_previous.open({{"patient", visit.patient}, {"on_date", visit.date}, {"visit", visit.visit}});
    // Called directly so that the labels and buttons are also set for a patient with no earlier
    // visit.
    showPrevious();
    ActualizaAntecedentes();
    const db::Row notes = m_db.selectRow("select visobservacions, visinforme from visites where visregistre = :visit",
                                         {{"visit", visit.visit}});
    m_medical->setPlainText(notes["visobservacions"].toString());
    m_administrative->setPlainText(notes["visinforme"].toString());
    for (QPlainTextEdit* memo : {m_medical, m_administrative}) {
        // saveNotes goes by this flag. Starting from false, looking at a visit without typing
        // writes nothing.
        memo->document()->setModified(false);
        memo->setReadOnly(!editable);
    }
}

void TfrDadesVisita::openOccupationalReports()
{
    if (m_visit.visit == 0)
        return;
    // The check is on the patient's reports, not the visit's: the form opens if the patient has
    // some, at the episode this visit belongs to.
    if (!m_db.exists("select 1 from episodis_partes where pacregistre = :patient", {{"patient", m_visit.patient}})) {
        Missatge(Msg::NotAllowed, strmsgt(1), tr("Este paciente no tiene partes AT/EP"));
        return;
    }
    TFPartes reports(this);
    reports.Pacient = m_visit.patient;
    reports.Edita(
        m_db.selectValue("select epiregistre from visites where visregistre = :visit", {{"visit", m_visit.visit}})
            .toInt());
}

// Runs for each row reached and for an empty list, which shows "Primera visita" and emits an
// invalid date. Rows count from 0: on the first one "Visita posterior" is off, and "Visita
// anterior" depends on whether a second row can be fetched.
void TfrDadesVisita::showPrevious()
{
    const bool any = !m_previous.isEmpty();
    m_previousDate->setText(any ? m_previous["VISDATA"].toDate().toString("dd/MM/yyyy") : tr("Primera visita"));
    m_previousProfessional->setText(m_previous["PRFNOMCOMPLERT"].toString());
    m_previousRemarks->setPlainText(m_previous["VISOBSERVACIONS"].toString());
    // The list holds visit numbers above 0, so -1 stands for no visit and leaves the grid empty.
    m_previousLines.open({{"visit", any ? m_previous["VISREGISTRE"].toInt() : -1}});
    // One row further is enough to tell: counting them all would read every visit of a patient who has had hundreds.
    m_older->setEnabled(any && !m_previous.eof() && m_previous.fetchUpTo(m_previous.row() + 2));
    m_newer->setEnabled(any && m_previous.row() > 0);
    emit previousVisitShown(any ? m_previous["VISDATA"].toDate() : QDate());
}

void TfrDadesVisita::saveNotes()
{
    // m_editable is checked here as well as in the memos, so a visit past its limit is not written
    // from whichever caller.
    if (m_visit.visit == 0 || !m_editable)
        return;
    if (!m_medical->document()->isModified() && !m_administrative->document()->isModified())
        return;
    // Text made up of blanks is stored as null; other text is stored as typed, with its outer
    // spaces.
    const auto text = [](QPlainTextEdit* memo) {
        return memo->toPlainText().trimmed().isEmpty() ? db::Value() : db::Value(memo->toPlainText());
    };
    // Both notes go in one statement, even when just one was changed.
    m_db.execute(
        "update visites set visobservacions = :medical, visinforme = :administrative where visregistre = :visit",
        {{"medical", text(m_medical)}, {"administrative", text(m_administrative)}, {"visit", m_visit.visit}});
    // Cleared after the update: if that throws, the notes still count as changed and the next save
    // tries again.
    m_medical->document()->setModified(false);
    m_administrative->document()->setModified(false);
}

// The order matters. The notes are saved while m_visit and the memos still hold them, and m_visit
// is emptied before the memos are, so that a late loss of focus cannot write empty notes over the
// stored ones.
void TfrDadesVisita::leaveVisit()
{
    saveNotes();
    m_visit = {};
    m_previous.close();
    m_previousLines.close();
    m_medical->clear();
    m_administrative->clear();
}

int TfrDadesVisita::notesPage() const
{
    return m_notes->currentIndex();
}

void TfrDadesVisita::setNotesPage(int page)
{
    // A page number past the last tab is ignored and the present tab stays: with two tabs, 0 and 1
    // are chosen and 2 is not.
    if (page < m_notes->count())
        m_notes->setCurrentIndex(page);
}

// Installed on the two notes. It saves on the way out and lets the event go on, so the memo still
// handles its loss of focus.
bool TfrDadesVisita::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut)
        guarded([this] { saveNotes(); });
    return Panel::eventFilter(watched, event);
}

void TfrDadesVisita::openPrescriptions()
{
    // The visit's rows in receptes are removed before the form is built, so each opening starts
    // without them.
    m_db.execute("delete from receptes where visregistre = :visit", {{"visit", m_visit.visit}});
    TFImprimir_Receta prescription(m_visit.visit, m_visit.patient, this);
    MostraFormulariModal(prescription);
}

void TfrDadesVisita::openAntecedents()
{
    TFAntecedentsPac antecedents(this);
    antecedents.Mostrar(m_visit.patient);
    // The antecedents may have changed in the form, so the button's icon is worked out again.
    ActualizaAntecedentes();
}

// An antecedent whose padre is 1 or 2 gives the button the warning icon; with others, or none, it
// keeps the plain one. The "noteworthy" property holds the same answer in a form that can be read
// back from the button.
void TfrDadesVisita::ActualizaAntecedentes()
{
    const bool noteworthy =
        m_db.exists("select 1 from antecedentes_pac where pacregistre = :patient and padre between 1 and 2",
                    {{"patient", m_visit.patient}});
    m_antecedents->setIcon(icon(noteworthy ? "dialog-warning" : "view-list-details"));
    m_antecedents->setProperty("noteworthy", noteworthy);
}
