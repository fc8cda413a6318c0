/*
 * Shows two patients side by side and folds the second into the first. Mostrar fixes the
 * destination and runs the dialog; a search in m_merged leads to followChoice, which refuses the
 * destination itself and then has listData refill both lists. m_merge is enabled only when
 * merged() is not 0, so merge() has a second patient to hand over.
 */
#include "patients/record/UPacientsFusio.h"

#include "controls/Controls.h"
#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "patients/record/Patients.h"
#include "platform/forms/Components.h"

using namespace forms;

// The search goes by history number. Writing "pacregistre + 0" keeps Firebird from using an index
// on that column, and the condition leaves out keys of 0 or below.
TFPacientsFusio::TFPacientsFusio(QWidget* parent)
    : Dialog("FPacientsFusio", tr("Fusionar pacientes"), parent), m_db(DMArxius.FIBDades()),
      m_destinationName(heading({}, "lbDesti")),
      m_merged(new TEditFind("ePacient", tr("Paciente"),
                             {.O_SQLConsulta = "PACIENTS_HISTORIA_CODI",
                              .O_SQLSentencia = "select pacnomcomplert, pacregistre from s_pacients "
                                                "where pachistorian = :codi and pacregistre + 0 > 0"})),
      m_destinationData(named("lbDadesDesti", new QListWidget)),
      m_mergedData(named("lbDadesFusionar", new QListWidget)),
      m_merge(button("sbFusionar", tr("Fusionar"), "merge", [this] { merge(); }))
{
    QLabel* warning = heading(tr("ATENCIÓN - PROCESO IRREVERSIBLE"));
    setTextColour(warning, colours::danger);
    m_destinationName->setMinimumHeight(m_merged->sizeHint().height());
    for (QListWidget* list : {m_destinationData, m_mergedData})
        list->setSelectionMode(QAbstractItemView::NoSelection);
    m_destinationData->setFocusPolicy(Qt::NoFocus);
    Column{
        grow(Row{grow(Group{tr("DESTINO"), Column{m_destinationName, grow(m_destinationData)}}),
                 grow(Group{tr("A FUSIONAR"), Column{m_merged, grow(m_mergedData)}})}),
        warning,
        note(tr(
            "Los datos del paciente a FUSIONAR se pasarán al paciente DESTINO, una vez realizado el proceso el paciente fusionado se eliminará completamente.")),
        note(tr("Los antecedentes médicos del paciente a FUSIONAR NO se traspasarán al paciente destino.")),
        Buttons{m_merge, rejectButton("sbCancelar", tr("Cancelar"))},
    }
        .attachTo(this);
    resize(880, 420);

    m_merged->OnFound.add(this, [this] { followChoice(); });
    // What is being typed is no longer the patient whose data are listed.
    on(m_merged->EditCodi, &QLineEdit::textEdited, this, [this] {
        // Typing after a patient was found has to block merging until the next search, or the
        // button would still act on the earlier patient.
        m_mergedData->clear();
        m_merge->setEnabled(false);
    });
}

// Returns 0 whatever happens, so a caller that shows the destination has to read it again
// afterwards.
int TFPacientsFusio::Mostrar(int destination)
{
    if (destination <= 0)
        return 0;
    m_destination = destination;
    const db::Row row = m_db.selectRow(
        "select pachistorian, pacnomcomplert from s_pacients where pacregistre = :pacient", {{"pacient", destination}});
    m_destinationName->setText(row[0].toString() + "  " + row[1].toString());
    listData();
    exec();
    return 0;
}

int TFPacientsFusio::merged() const
{
    return m_merged->found()["pacregistre"].toInt();
}

void TFPacientsFusio::followChoice()
{
    // With destination 57, choosing 57 clears the search before listData runs, so a record is not
    // merged into itself.
    if (merged() == m_destination) {
        m_merged->clear();
        Missatge(Msg::NotAllowed, strmsgt(2), strmsg(1174));
    }
    listData();
}

void TFPacientsFusio::listData()
{
    m_destinationData->clear();
    m_destinationData->addItems(patients::dataSummary(m_db, m_destination));
    m_mergedData->clear();
    if (merged() != 0)
        m_mergedData->addItems(patients::dataSummary(m_db, merged()));
    m_merge->setEnabled(merged() != 0);
}

void TFPacientsFusio::merge()
{
    if (!PreguntaDefecteNo(strmsg(2153)))
        return;
    // The patient to be absorbed goes first and the one that stays second. The search is cleared
    // only afterwards, because merged() reads it here.
    patients::mergePatients(m_db, merged(), m_destination);
    m_merged->clear();
    listData();
}
