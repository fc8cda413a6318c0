/*
 * Runs the page that lists, edits and draws a patient's initial dental situation. Obrir() binds
 * the page to a patient, and the record buttons then move it between browsing and editing through
 * setEditing(), which decides what is enabled. The treatment found for the typed code decides
 * which tooth and surface fields show, and saveRecord() relies on that visibility to know which to
 * check. The drawing is rebuilt from the database after changes, while the remark has its own
 * table and is saved apart from the records.
 */
#include "chart/odontogram/UFrameSituacio.h"

#include "chart/odontogram/Odontogram.h"
#include "chart/odontogram/ToothStates.h"
#include "chart/odontogram/UPiezas.h"
#include "chart/selection/UFSeleccionTratMultiple.h"
#include "chart/teeth/SurfacePicker.h"
#include "chart/teeth/Teeth.h"
#include "chart/teeth/ToothChecks.h"
#include "controls/grid/DadesGrid.h"
#include "controls/labelled/DBEditLabel.h"
#include "controls/lookup/Find.h"
#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace forms;

namespace chart {

namespace {

// The catalogue treatment of a code in a speciality; the picture decides whether it may go on a missing tooth.
const char* const ByCode = R"(
    select t.tranom, t.trapeces, t.traregistre, t.traobturacio, t.trapont, t.traprotesis, t.peptractamentbmp
    from tractaments t
    where t.tracodi = cast(:code as varchar(8)) and t.modregistre = :speciality and t.tracodi <> '0')";

}  // namespace

// The data-bound fields and the grid take m_records in this list, so it has to stay declared
// before them in the class.
TfrSituacioBucal::TfrSituacioBucal(QWidget* parent)
    : Panel("TABSituacio_Act", parent),
      m_records(DMArxius.FIBDades(), {.select = "select * from situacio_bucal where pacregistre = :pacregistre "
                                                "order by sitregistre + 0",
                                      .table = "situacio_bucal",
                                      .key = "sitregistre"}),
      m_new(toolButton("SBNew2", tr("Añadir tratamiento"), "list-add", [this] { addRecord(); })),
      m_edit(toolButton("SBEdit2", tr("Modificar tratamiento"), "document-edit", [this] { editRecord(); })),
      m_delete(toolButton("SBDel2", tr("Borrar tratamiento"), "edit-delete", [this] { deleteRecord(); })),
      m_save(toolButton("SBOk2", tr("Grabar tratamiento"), "document-save", [this] { saveRecord(); })),
      m_cancel(toolButton("SBCancel2", tr("Cancelar tratamiento"), "dialog-cancel", [this] { cancelRecord(); })),
      m_addMany(toolButton("SpeedButton3", tr("Añadir tratamientos"), "view-list-tree", [this] { addMany(); })),
      m_state(label({}, "lEstat")), m_treatment(new TDBFind("eTractament2", tr("Tratamiento"), m_records, "TRACODI",
                                                            {.O_SQLConsulta = "TRACTAMENTS_TARIFA",
                                                             .O_SQLSentencia = ByCode,
                                                             .O_SQLAssignacions = {{2, "TRAREGISTRE"}},
                                                             .WidthCodi = 8,
                                                             .O_Majuscules = true,
                                                             .O_MensaError = tr("Tratamiento inexistente")})),
      m_units(new TDBEditLabel("eUnitats2", tr("Unidades"), m_records, "UNITATS", {.width = 4})),
      m_from(new TDBEditLabel("EPieza12", tr("De pieza"), m_records, "SITPECA", {.width = 4})),
      m_to(new TDBEditLabel("EPieza22", tr("A pieza"), m_records, "SITPECA2", {.width = 4})),
      m_remarkOfRecord(new TDBEditLabel("eObs2", tr("Obs."), m_records, "SITOBSERVACIONS", {.MaxLength = 250})),
      m_surfaces(new SurfacePicker("PSuperficies2")), m_chart(new Odontogram("ISituacio", DMArxius.FIBDades())),
      m_grid(new TDadesGrid("GSituacio", &m_records,
                            {TDadesGridColumn("TEXTE", tr("Situación bucal inicial")).stretch()})),
      m_remark(named("mObservacionsSituacio", new QPlainTextEdit))
{
    m_remark->setMaximumHeight(80);
    // Tab leaves the remark instead of typing a tab, and leaving it is what makes eventFilter()
    // save it.
    m_remark->setTabChangesFocus(true);
    m_remark->installEventFilter(this);
    Column{
        grow(Row{grow(m_chart, 3),
                 grow(Column{Row{m_new, m_edit, m_delete, m_save, m_cancel, space(8), m_addMany, space(8), m_state,
                                 stretch()},
                             m_treatment, Row{m_units, m_from, m_to, stretch()}, m_remarkOfRecord,
                             Row{m_surfaces, stretch()}, grow(m_grid), label(tr(" Observaciones")), m_remark},
                      2)}),
    }
        .attachTo(this, 0);

    // Defaults for each new record. Code "0" is one that ByCode excludes, so it stands for no
    // treatment chosen yet.
    m_records.newRecord.add(this, [this] {
        m_records.set({{"TRACODI", "0"},
                       {"SITPECA", 0},
                       {"SITPECA2", 0},
                       {"UNITATS", 1},
                       {"SITOBT2", "0"},
                       {"SITOBT4", "0"},
                       {"SITOBT5", "0"},
                       {"SITOBT6", "0"},
                       {"SITOBT8", "0"}});
    });
    // The picker is not bound to the query and has to be loaded by hand. While editing it holds
    // choices not yet stored, which a reload would overwrite.
    m_records.afterScroll.add(this, [this] {
        if (!m_editing)
            m_surfaces->load(m_records.current(), "SITOBT");
    });
    m_treatment->OnChange.add(this, [this] { showTreatment(); });
    // Keeps the picker on the right tooth whether the number is typed or comes from a click on the
    // drawing.
    m_records.fieldChange.add(this, [this](const data::Field& field) {
        if (field.name == "SITPECA")
            m_surfaces->setTooth(m_records["SITPECA"].toInt());
    });
    connect(m_chart, &Odontogram::toothPressed, this, [this](int tooth) { guarded([&] { PonPieza(tooth); }); });
    connect(m_chart, &Odontogram::toothDoubleClicked, this, [this] { guarded([&] { openToothStates(); }); });
    setEditing(false);
}

void TfrSituacioBucal::Obrir(int patient, int speciality)
{
    // Set first, because loadRemark() and repaint() read it. Call Tancar() before opening another
    // patient: a remark still unsaved here would be replaced by the new one.
    m_patient = patient;
    m_treatment->params = {{"speciality", speciality}};
    m_records.open({{"pacregistre", patient}});
    m_surfaces->load(m_records.current(), "SITOBT");
    // If loading the remark fails, the flag stays false and saveRemark() cannot write the previous
    // patient's text under the new patient.
    m_remarkLoaded = false;
    loadRemark();
    repaint();
}

void TfrSituacioBucal::addMany()
{
    if (m_patient == 0)
        return;
    TFSeleccionTratMultiple selection(this);
    if (!selection.Mostrar(m_patient, 1, SelectionOwner::Situation, m_patient))
        return;
    // The selection dialog works outside m_records, so the rows are read again before the picker
    // and drawing are refreshed.
    m_records.refresh();
    m_surfaces->load(m_records.current(), "SITOBT");
    repaint();
}

void TfrSituacioBucal::Tancar()
{
    // The remark is written while m_patient still names its owner.
    saveRemark();
    m_records.close();
}

void TfrSituacioBucal::repaint()
{
    m_chart->setPictures(situationAt(DMArxius.FIBDades(), m_patient, InitialSituation));
}

void TfrSituacioBucal::setEditing(bool editing, const QString& state)
{
    m_editing = editing;
    // With the grid disabled the user cannot move to another row in the middle of an edit. The
    // remark is in neither list and can be edited in both modes.
    for (QWidget* browsing : std::initializer_list<QWidget*>{m_new, m_edit, m_delete, m_addMany, m_grid})
        browsing->setEnabled(!editing);
    for (QWidget* editor : std::initializer_list<QWidget*>{m_save, m_cancel, m_treatment, m_units, m_from, m_to,
                                                           m_remarkOfRecord, m_surfaces})
        editor->setEnabled(editing);
    m_state->setText(state);
    m_chart->setToolTip(editing ? tr("Pulse sobre el odontograma, para seleccionar la pieza")
                                : tr("Doble click para acceder al control de piezas"));
    // Enabling alone does not settle what can be filled in: the fields shown depend on the
    // treatment as well.
    showTreatment();
}

void TfrSituacioBucal::showTreatment()
{
    const db::Row& found = m_treatment->found();
    const bool known = found && !m_treatment->code().trimmed().isEmpty();
    // Without a known treatment only the first tooth field shows. With TRAPECES and TRAPONT both
    // "1" the two tooth fields show, and the surfaces appear only for TRAOBTURACIO "1".
    m_from->setVisible(!known || found["TRAPECES"].toString() == "1");
    m_to->setVisible(known && (found["TRAPONT"].toString() == "1" || found["TRAPROTESIS"].toString() == "1"));
    m_surfaces->setVisible(known && found["TRAOBTURACIO"].toString() == "1");
}

void TfrSituacioBucal::addRecord()
{
    m_records.append();
    // The key is drawn from the generator now, before the row is posted, and the patient is filled
    // in because no field on the page supplies it.
    m_records.set({{"SITREGISTRE", DMArxius.FIBDades().call("execute procedure proximoid('C_SITUACIO_BUCAL')")[0]},
                   {"PACREGISTRE", m_patient}});
    // The picker still shows the surfaces of the record browsed before.
    m_surfaces->clear();
    m_surfaces->setTooth(0);
    setEditing(true, tr("Añadiendo tratamiento"));
    m_treatment->ConsultaCodi();
    m_treatment->EditCodi->setFocus();
}

void TfrSituacioBucal::editRecord()
{
    if (m_records.isEmpty())
        return;
    m_records.edit();
    // Looks up the record's code before setEditing(), whose showTreatment() reads the row found.
    m_treatment->ConsultaCodi();
    setEditing(true, tr("Modificando tratamiento"));
    m_treatment->EditCodi->setFocus();
}

void TfrSituacioBucal::saveRecord()
{
    // Brings typed values into the record first, since the checks below read the record and not
    // the widgets. Each refusal returns before post(), leaving the page in editing so that the
    // user can correct the entry.
    m_records.collectEdits();
    db::Connection& db = DMArxius.FIBDades();
    const db::Row& found = m_treatment->found();
    // The record's own treatment says whether it may go on a missing tooth.
    const int picture = found ? found["PEPTRACTAMENTBMP"].toInt() : 0;
    bool absent = false;
    ToothRange range;
    // Only visible fields take part, so a hidden one leaves its end of the range empty.
    // isVisible() is also false while the page itself is hidden, so saving needs the page on
    // screen.
    for (const auto& [field, shown, end] : {std::tuple{"SITPECA", m_from->isVisible(), &range.from},
                                            std::tuple{"SITPECA2", m_to->isVisible(), &range.to}}) {
        if (!shown)
            continue;
        // ControlPieza() answers 1 for a missing tooth that this picture cannot go on. The typed
        // number is then kept in the field and the refusal waits until both ends are converted.
        const int tooth = ControlPieza(db, m_patient, m_records[field].toInt(), picture);
        if (tooth == 1)
            absent = true;
        else
            m_records.set(field, tooth);
        *end = tooth == 1 ? m_records[field].toInt() : tooth;
    }
    range = ordered(range);
    // Writes the ends back in the order given by ordered(), but only when both are present; a
    // single tooth is already in its field.
    if (range.from && range.to) {
        m_records.set("SITPECA", *range.from);
        m_records.set("SITPECA2", *range.to);
    }
    if (absent) {
        MissatgeNum(static_cast<int>(ToothProblem::AbsentTooth));
        return;
    }
    if (m_records["TRAREGISTRE"].toInt() == 0) {
        MissatgeNum(static_cast<int>(ToothProblem::NoTreatment));
        return;
    }
    if (const auto problem = checkTeeth(range, found && found["TRAPONT"].toString() == "1")) {
        MissatgeNum(static_cast<int>(*problem));
        return;
    }
    // Builds the line shown in the grid. A treatment named "Puente" on 14 to 16 with 3 units gives
    // "Puente de pieza 14 a pieza 16. Unidades: 3". It is cut to 250 characters.
    QString text = found ? found["TRANOM"].toString() : QString();
    if (m_from->isVisible())
        text += tr(" de pieza ") + m_records["SITPECA"].toString();
    if (m_to->isVisible())
        text += tr(" a pieza ") + m_records["SITPECA2"].toString();
    text += tr(". Unidades: ") + m_records["UNITATS"].toString();
    m_records.set("TEXTE", text.left(250));
    // The surfaces live in the picker until now, so they must be stored before the post.
    m_surfaces->store(m_records, "SITOBT");
    m_records.post();
    setEditing(false);
    repaint();
}

void TfrSituacioBucal::cancelRecord()
{
    m_records.cancel();
    // Editing ends before the picker is reloaded, which discards the surfaces chosen for the
    // cancelled record.
    setEditing(false);
    m_surfaces->load(m_records.current(), "SITOBT");
    repaint();
}

void TfrSituacioBucal::deleteRecord()
{
    // An empty list returns before the question is asked.
    if (m_records.isEmpty() || !PreguntaNum(153))
        return;
    m_records.remove();
    repaint();
}

void TfrSituacioBucal::PonPieza(int tooth)
{
    // 25 is the provisional state, for which the deciduous number is recorded.
    if (dentitionState(DMArxius.FIBDades(), m_patient, tooth) == 25)
        tooth += DeciduousOffset;
    if (!m_editing)
        return;
    // The first click fills SITPECA. Once that is not 0, further clicks replace SITPECA2 if its
    // field shows, and otherwise replace SITPECA.
    if (m_records["SITPECA"].toInt() != 0 && m_to->isVisible())
        m_records.set("SITPECA2", tooth);
    else if (m_from->isVisible())
        m_records.set("SITPECA", tooth);
}

void TfrSituacioBucal::openToothStates()
{
    // Tooth states decide the numbers a record gets, so they are not changed from here in the
    // middle of an edit.
    if (m_editing)
        return;
    int tooth = m_chart->lastTooth();
    if (dentitionState(DMArxius.FIBDades(), m_patient, tooth) == 25)
        tooth += DeciduousOffset;
    TFPiezas(this).Mostrar(tooth, m_patient, InitialSituation);
    // Drawn again whatever the dialog returned.
    repaint();
}

void TfrSituacioBucal::loadRemark()
{
    const db::Value remark = DMArxius.FIBDades().selectValue(
        "select observacions from situacio_bucal_observacions where pacregistre = :patient", {{"patient", m_patient}});
    const QSignalBlocker blocker(m_remark);
    // setPlainText() also clears the document's modified flag, so text just loaded is not written
    // back until the user changes it.
    m_remark->setPlainText(remark.toString());
    m_remarkLoaded = true;
}

void TfrSituacioBucal::saveRemark()
{
    if (!m_remarkLoaded || !m_remark->document()->isModified() || m_patient == 0)
        return;
    // Matching on the patient keeps one remark per patient, updating the row if there is one and
    // inserting it otherwise.
    DMArxius.FIBDades().execute("update or insert into situacio_bucal_observacions (pacregistre, observacions) "
                                "values (:patient, :remark) matching (pacregistre)",
                                {{"patient", m_patient}, {"remark", m_remark->toPlainText()}});
    // Cleared only after the write, so that a failed save is tried again the next time focus
    // leaves.
    m_remark->document()->setModified(false);
}

bool TfrSituacioBucal::eventFilter(QObject* watched, QEvent* event)
{
    // Losing focus to another window counts too. That costs little, as saveRemark() returns at
    // once when nothing was modified.
    if (watched == m_remark && event->type() == QEvent::FocusOut)
        guarded([this] { saveRemark(); });
    return Panel::eventFilter(watched, event);
}

}  // namespace chart
