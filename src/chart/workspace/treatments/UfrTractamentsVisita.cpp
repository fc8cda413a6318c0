/*
 * Edits the treatment lines of one visit, from the choice of treatment to the stored price. open
 * sets the visit; a line is then begun by newLine, editLine, continueTreatment or takeBudgetLine,
 * and ends in save or discard. The state of m_lines drives the panel: its events set the buttons
 * and emit editingChanged, while linesChanged follows a stored change. m_continuing and
 * m_fromBudget tell save how the line began and are cleared when it ends. Each way of changing
 * lines first asks stillUncharged, because the visit can be charged elsewhere while it is open
 * here.
 */
#include "chart/workspace/treatments/UfrTractamentsVisita.h"

#include "chart/odontogram/ToothStates.h"
#include "chart/selection/UFSeleccionTratMultiple.h"
#include "chart/teeth/SurfacePicker.h"
#include "chart/teeth/Teeth.h"
#include "chart/teeth/ToothChecks.h"
#include "chart/visits/TreatmentFind.h"
#include "chart/visits/UHistoric_Tractaments.h"
#include "chart/workspace/opentreatments/UTractaments_Oberts.h"
#include "controls/Controls.h"
#include "controls/grid/DadesGrid.h"
#include "controls/labelled/DBChkLabel.h"
#include "core/messages/Missatges.h"
#include "core/routines/ClinicRules.h"
#include "core/session/UDMArxius.h"
#include "core/windows/ModuleWindows.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

using namespace forms;

namespace {

// Only marked for translation here; tr(Charged) translates it when shown, so the context must stay
// the class's name.
const char* const Charged =
    QT_TRANSLATE_NOOP("TfrTractamentsVisita", "Visita procesada, no se podrán modificar o añadir tratamientos");

}  // namespace

TfrTractamentsVisita::TfrTractamentsVisita(QWidget* parent)
    : Panel("frTractamentsVisita", parent), m_db(DMArxius.FIBDades()),
      m_lines(m_db, {.select = "select * from visites_tractaments where visregistre = :visit order by trvregistre desc",
                     .table = "visites_tractaments",
                     .key = "TRVREGISTRE"}),
      m_list(new TDadesGrid("DadesGrid1", &m_lines,
                            {
                                GridColumn("TEXTE", tr("Tratamientos realizados en la visita"), 34).stretch(),
                                {"UNITATS", tr("Unds."), 4},
                                GridColumn("IMPORT_TOTAL", tr("Total"), 9).money(),
                                GridColumn("TANCAT", tr("Estado"), 8).text([](const data::Record& row) {
                                    return row["TANCAT"].toString() == "0" ? tr("Abierto") : tr("Cerrado");
                                }),
                            })),
      m_treatment(new chart::TreatmentFind("ETractament", m_lines,
                                           tr("Tratamieno inexistente, inactivo o NO aceptado en esta tarifa"))),
      m_units(new TDBEditLabel("eUnitats", tr("Unidades"), m_lines, "UNITATS", {.width = 4})),
      m_fromTooth(new TDBEditLabel("ePeca1", tr("De pieza"), m_lines, "PECA1", {.width = 4})),
      m_toTooth(new TDBEditLabel("ePeca2", tr("A pieza"), m_lines, "PECA2", {.width = 4})),
      m_surfaces(new chart::SurfacePicker("PSuperficies")),
      m_referral(
          new TDBEditLabel("eVolante", tr("Nº Volante"), m_lines, "NUM_VOLANTE", {.width = 14, .MaxLength = 30})),
      m_session(new TDBChkLabel("cSesion", tr("Inicia o efectua sesiones hoy"), m_lines, "CON_SESION", 1, 0)),
      m_state(label(tr("Consultando tratamientos"), "lEstat")),
      m_new(button("SBNew", tr("Añadir tratamiento"), "list-add", [this] { newLine(); })),
      m_edit(button("SBEdit", tr("Modificar tratamiento"), "document-edit", [this] { editLine(); })),
      m_delete(button("SBDel", tr("Borrar tratamiento"), "list-remove", [this] { deleteLine(); })),
      m_openTreatments(
          button("SBEnCurs", tr("Tratamientos en curso"), "view-calendar-tasks", [this] { continueTreatment(); })),
      m_addMany(toolButton("SpeedButton2", tr("Añadir tratamientos"), "view-list-tree", [this] { addMany(); })),
      m_history(toolButton("SBHit", tr("Tratamientos del paciente"), "view-history",
                           [this] { TFHistoric_Tractaments::show(m_visit.patient, window()); })),
      m_ok(button("SBOk", tr("Guardar tratamiento"), "dialog-ok-apply", [this] { save(); })),
      m_cancel(button("SBCancel", tr("Cancelar tratamiento"), "dialog-cancel", [this] { discard(); }))
{
    // Typing in a field does not begin an edit; that is left to the methods that first check
    // whether the visit is charged.
    m_lines.autoEdit = false;
    m_state->setStyleSheet("font-weight: bold");
    Column{
        Row{m_new, m_edit, m_delete, m_addMany, m_openTreatments, m_history, space(), m_state, stretch()},
        m_treatment,
        Row{Column{Row{m_units, m_fromTooth, m_toTooth, stretch()}, Row{m_referral, m_session, stretch()}}, m_surfaces,
            stretch(), m_ok, m_cancel},
        grow(m_list),
    }
        .attachTo(this);

    // Gives every appended line its defaults. continueTreatment and takeBudgetLine set their own
    // values after append, so theirs win: a continued line, for one, replaces the new HITREGISTRE
    // with that of its treatment.
    m_lines.newRecord.add(this, [this] {
        // Keyed before it is posted, so that the saved line is found again; a line begins its own treatment's history.
        m_lines.set(
            {{"TRVREGISTRE", m_db.call("execute procedure proximoid('C_VISITES_TRACTAMENTS')")[0]},
             {"HITREGISTRE", m_db.call("execute procedure proximoid('C_HISTORIC_TRA')")[0]},
             {"VISREGISTRE", m_visit.visit},
             {"SESION", m_visit.session},
             {"PACREGISTRE", m_visit.patient},
             {"PRFREGISTRE", m_visit.professional},
             {"TRFREGISTRE", m_visit.tariff},
             {"TRACODI", "0"},
             {"TRAREGISTRE", 0},
             {"UNITATS", 1},
             {"NUM_VISITES", 1},
             {"DTO_PERCENT", 0},
             {"CON_SESION", 1},
             {"PECA1", 0},
             {"PECA2", 0},
             {"TRVOBT2", "0"},
             {"TRVOBT4", "0"},
             {"TRVOBT5", "0"},
             {"TRVOBT6", "0"},
             {"TRVOBT8", "0"},
             {"DTO_IMPORT", 0},
             {"IMPORTE_MUTUA", 0},
             {"BONREGISTRE", 0},
             {"TANCAT",
              m_db.selectValue("select visitas_cerrar_tratamiento from parametres where terminal = 1").toString()}});
    });
    m_lines.stateChange.add(this, [this] {
        updateButtons();
        emit editingChanged(m_lines.isEditing());
    });
    // Surfaces marked during an edit live in the picker until fillLine stores them, so loading it
    // from the line in the middle of an edit would lose them.
    m_lines.afterScroll.add(this, [this] {
        if (!m_lines.isEditing())
            m_surfaces->load(m_lines.current(), "TRVOBT");
        updateButtons();
    });
    m_lines.fieldChange.add(this, [this](const data::Field& field) {
        if (field.name == "PECA1")
            m_surfaces->setTooth(m_lines["PECA1"].toInt());
    });
    m_treatment->OnChange.add(this, [this] { showTreatment(); });
    updateButtons();
    showTreatment();
}

// Shows a visit's lines, at rest. `editable` holds until the next open, unless stillUncharged
// finds the visit charged and turns it off.
void TfrTractamentsVisita::open(const chart::OpenVisit& visit, bool editable)
{
    m_visit = visit;
    m_editable = editable;
    // The remembered answer belongs to the visit shown before.
    m_openTreatmentsFound.reset();
    m_treatment->offer(visit.module, visit.tariff, visit.date);
    m_lines.open({{"visit", visit.visit}});
    m_surfaces->load(m_lines.current(), "TRVOBT");
    m_surfaces->setTooth(m_lines.isEmpty() ? 0 : m_lines["PECA1"].toInt());
    updateButtons();
    showTreatment();
}

void TfrTractamentsVisita::close()
{
    m_lines.close();
    // Cleared before updateButtons, which would otherwise ask for the open treatments of the visit
    // just closed.
    m_visit = {};
    m_openTreatmentsFound.reset();
    updateButtons();
}

// Asks the database anew on each call. Once the visit is found charged, the panel stays locked
// until another open, and the user is told why; callers just return.
bool TfrTractamentsVisita::stillUncharged()
{
    if (!chart::isCharged(m_db, m_visit.visit))
        return true;
    m_editable = false;
    updateButtons();
    Missatge(Msg::NotAllowed, strmsgt(1), tr(Charged));
    return false;
}

void TfrTractamentsVisita::newLine()
{
    if (!stillUncharged())
        return;
    m_lines.append();
    // The scroll handler does not load the surfaces while a line is being written, so the marks of
    // the previous line are removed here.
    m_surfaces->clear();
    m_surfaces->setTooth(0);
    // Runs the lookup for the new line's own code, so that showTreatment does not decide from the
    // previous line's treatment.
    m_treatment->ConsultaCodi();
    showTreatment();
    m_state->setText(tr("Añadiendo tratamiento"));
    m_treatment->setFocus();
}

void TfrTractamentsVisita::continueTreatment()
{
    if (!stillUncharged())
        return;
    TFTractaments_Oberts open(m_visit.visit, false, this);
    MostraFormulariModal(open);
    if (!open.chosen())
        return;
    // The window's values go in as they are: while m_continuing is set, save leaves out the
    // lookup, the teeth check and the pricing.
    m_lines.append();
    m_lines.set(*open.chosen());
    m_continuing = true;
    m_state->setText(tr("Añadiendo tratamiento"));
    // append already set the buttons, but before m_continuing was true; this second call is what
    // locks the fields.
    updateButtons();
}

// Begins a line from a budget's values, which must include TRACODI. It returns true just when the
// line was saved: false covers a refusal, a line left open because `save` is false, and a save
// stopped by its checks.
bool TfrTractamentsVisita::takeBudgetLine(const db::Params& values, bool save)
{
    if (!m_editable || m_lines.isEditing() || !stillUncharged())
        return false;
    m_lines.append();
    // The code goes in alone first, so that the lookup can refuse it and the append be undone. The
    // other values follow the lookup, so that the budget's have the last word.
    m_lines.set("TRACODI", *values.find("TRACODI"));
    if (!m_treatment->ConsultaCodi()) {
        m_lines.cancel();
        return false;
    }
    m_lines.set(values);
    m_fromBudget = true;
    showTreatment();
    m_surfaces->load(m_lines.current(), "TRVOBT");
    m_state->setText(tr("Añadiendo tratamiento"));
    updateButtons();
    m_units->setFocus();
    if (save)
        this->save();
    return !m_lines.isEditing();
}

void TfrTractamentsVisita::editLine()
{
    if (m_lines.isEmpty() || !stillUncharged())
        return;
    // The lookup is run again for the stored code because save and the teeth check read its found
    // row.
    m_lines.edit();
    m_treatment->ConsultaCodi();
    showTreatment();
    m_state->setText(tr("Modificando tratamiento"));
    m_treatment->setFocus();
}

void TfrTractamentsVisita::addMany()
{
    const int module = m_db.selectValue("select c.modregistre from visites v join s_citacions c "
                                        "on c.citregistre = v.citregistre where v.visregistre = :visit",
                                        {{"visit", m_visit.visit}})
                           .toInt();
    if (!stillUncharged())
        return;
    // A warning alone: the selection opens whatever the answer.
    if (chart::visitHasRemarkedLines(m_db, m_visit.visit))
        Missatge(Msg::Attention, strmsgt(1), tr("Los tratamientos que tengan observaciones, no se modificaran"),
                 tr("Aceptar"));
    chart::TFSeleccionTratMultiple selection(this);
    if (!selection.Mostrar(m_visit.patient, module, chart::SelectionOwner::Visit, m_visit.visit))
        return;
    // The lines are fetched again since the selection window changes them outside m_lines, and the
    // treatments left open may have changed with them.
    m_lines.refresh();
    m_openTreatmentsFound.reset();
    m_state->setText(tr("Consultando tratamientos"));
    showTreatment();
    updateButtons();
    emit linesChanged();
}

void TfrTractamentsVisita::deleteLine()
{
    // The charge is checked before the question, so the user is not asked to confirm a deletion
    // that would be refused.
    if (m_lines.isEmpty() || !stillUncharged() || !PreguntaNum(153))
        return;
    m_lines.remove();
    m_openTreatmentsFound.reset();
    updateButtons();
    emit linesChanged();
}

// Sets the values that follow from the treatment, the teeth and the surfaces. It must run after
// checkTeeth, which can still change or reorder the teeth that the text names.
void TfrTractamentsVisita::fillLine()
{
    // A continued line already has its text, its surfaces and its zero amounts.
    if (m_continuing)
        return;
    // The hidden state set by showTreatment decides which teeth are named. A treatment "Puente"
    // with both fields shown and teeth 14 and 16 becomes "Puente de pieza 14 a pieza 16".
    QString text = m_treatment->found()["tranom"].toString();
    if (!m_fromTooth->isHidden())
        text += tr(" de pieza ") + m_lines["PECA1"].toString();
    if (!m_toTooth->isHidden())
        text += tr(" a pieza ") + m_lines["PECA2"].toString();
    m_lines.set("TEXTE", text.left(250));
    m_surfaces->store(m_lines, "TRVOBT");
    // A budget's line keeps the budget's price; only the insurer's is the tariff's.
    if (m_fromBudget) {
        m_lines.set("IMPORTE_MUTUA", m_db.selectValue("select mutua from dame_precio(:patient, :treatment, :tariff, "
                                                      ":on_date)",
                                                      {{"patient", m_visit.patient},
                                                       {"treatment", m_lines["TRAREGISTRE"]},
                                                       {"tariff", m_visit.tariff},
                                                       {"on_date", m_visit.date}}));
        return;
    }
    // A stored line is priced again just when its treatment changes, so correcting its units or
    // teeth leaves the price as it was.
    if (m_lines.state() == data::State::Insert || m_lines.isChanged("TRAREGISTRE")) {
        const db::Row price =
            m_db.selectRow("select precio, mutua from dame_precio(:patient, :treatment, :tariff, :on_date)",
                           {{"patient", m_visit.patient},
                            {"treatment", m_lines["TRAREGISTRE"]},
                            {"tariff", m_visit.tariff},
                            {"on_date", m_visit.date}});
        // Only the first session carries the price: NUM_VISITES 1 takes `precio` and `mutua`,
        // while 3 takes 0 for both.
        const bool sessions = m_lines["NUM_VISITES"].toInt() != 1;
        m_lines.set("TRVIMPORT_UNITARI", sessions ? db::Value(0) : price["precio"]);
        m_lines.set("IMPORTE_MUTUA", sessions ? db::Value(0) : price["mutua"]);
    }
}

// The database refuses a line of a visit charged meanwhile; the line then stays in edit, as typed.
void TfrTractamentsVisita::save()
{
    m_lines.collectEdits();
    // A code that is not found stops the save here. "0" is let through so that checkTeeth can
    // report the lack of a treatment.
    if (!m_continuing && !m_treatment->ConsultaCodi() && m_lines["TRACODI"].toString().trimmed() != "0")
        return;
    if (!m_continuing && !checkTeeth())
        return;
    fillLine();
    // Kept before the post, because after the refresh the current row may be another; the line is
    // found again by this key.
    const db::Value key = m_lines["TRVREGISTRE"];
    m_lines.post();
    // Cleared after the post, so that if it throws, a second try still treats the line as
    // continued or from a budget.
    m_continuing = false;
    m_fromBudget = false;
    m_lines.refresh();
    m_openTreatmentsFound.reset();
    if (const int saved = m_lines.find({{"TRVREGISTRE", key}}); saved >= 0)
        m_lines.moveTo(saved);
    updateButtons();
    m_state->setText(tr("Consultando tratamientos"));
    showTreatment();
    emit linesChanged();
}

void TfrTractamentsVisita::discard()
{
    m_lines.cancel();
    m_continuing = false;
    m_fromBudget = false;
    // Cancelling the record does not touch the picker, so the stored marks are loaded again.
    m_surfaces->load(m_lines.current(), "TRVOBT");
    m_state->setText(tr("Consultando tratamientos"));
    showTreatment();
}

// Corrects the line's teeth and then tells whether it may be saved. Its changes to PECA1 and PECA2
// stay in the line even when it returns false.
bool TfrTractamentsVisita::checkTeeth()
{
    const db::Row& found = m_treatment->found();
    const int picture = found ? found["peptractamentbmp"].toInt() : 0;
    bool absent = false;
    chart::ToothRange range;
    for (const auto& [field, editor, end] :
         {std::tuple{"PECA1", m_fromTooth, &range.from}, std::tuple{"PECA2", m_toTooth, &range.to}}) {
        // A hidden field is stored as 0, so that no tooth remains from a treatment chosen earlier,
        // and its end of the range stays empty.
        if (editor->isHidden()) {
            m_lines.set(field, 0);
            continue;
        }
        // A result of 1 marks an absent tooth, and the number typed is kept; another result is the
        // tooth to store, which may differ from the one typed.
        const int tooth = chart::ControlPieza(m_db, m_visit.patient, m_lines[field].toInt(), picture);
        if (tooth == 1)
            absent = true;
        else
            m_lines.set(field, tooth);
        *end = m_lines[field].toInt();
    }
    range = chart::ordered(range);
    // With a single end there is no order to write back.
    if (range.from && range.to) {
        m_lines.set("PECA1", *range.from);
        m_lines.set("PECA2", *range.to);
    }
    // One problem is reported, in this order: an absent tooth, no treatment, then the range
    // itself.
    std::optional<chart::ToothProblem> problem;
    if (absent)
        problem = chart::ToothProblem::AbsentTooth;
    else if (!found || m_lines["TRAREGISTRE"].toInt() == 0 || m_treatment->code().trimmed() == "0" ||
             m_treatment->code().trimmed().isEmpty())
        problem = chart::ToothProblem::NoTreatment;
    else
        problem = chart::checkTeeth(range, found["trapont"].toString() == "1");
    // The problem's value is also the number of its message.
    if (problem)
        MissatgeNum(static_cast<int>(*problem));
    return !problem;
}

// Takes a tooth picked outside the fields. It is ignored at rest and for a continued line, whose
// teeth are those of its treatment.
void TfrTractamentsVisita::chooseTooth(int tooth)
{
    if (!m_lines.isEditing() || m_continuing)
        return;
    // State 25 moves the number to the deciduous tooth in the same place.
    if (chart::dentitionState(m_db, m_visit.patient, tooth) == 25)
        tooth += chart::DeciduousOffset;
    // For a treatment over a range, picking 14, 16 and 17 gives PECA1 14, then PECA2 16, then
    // PECA2 17. Where one tooth is asked, each pick replaces PECA1.
    if (m_lines["PECA1"].toInt() != 0 && !m_toTooth->isHidden())
        m_lines.set("PECA2", tooth);
    else if (!m_fromTooth->isHidden())
        m_lines.set("PECA1", tooth);
}

// Shows the fields that the found treatment uses. The hidden state is more than looks: fillLine,
// checkTeeth and chooseTooth read it to know which teeth apply. With no known treatment, the first
// tooth is shown and the second tooth and surfaces are hidden.
void TfrTractamentsVisita::showTreatment()
{
    const db::Row& found = m_treatment->found();
    const bool known = found && found["traregistre"].toInt() != 0 && m_lines.isOpen();
    m_fromTooth->setHidden(known && found["trapeces"].toString() != "1");
    m_toTooth->setHidden(!known || found["trapont"].toString() != "1");
    m_surfaces->setHidden(!known || found["traobturacio"].toString() != "1");
    // Only a line being written asks the database: at rest the lookup follows the lines as they are fetched.
    const bool editing = known && m_lines.isEditing();
    m_referral->setHidden(!editing || !asksReferral());
    m_session->setHidden(!editing || !startsVoucher());
}

bool TfrTractamentsVisita::startsVoucher() const
{
    const db::Row& found = m_treatment->found();
    if (!found || found["trabonus"].toInt() != 1)
        return false;
    // A line without a voucher may start one; a line with a voucher counts as starting it if the
    // voucher began on the line's own day.
    return m_lines["BONREGISTRE"].toInt() == 0 ||
           m_db.selectValue("select count(*) from tractaments_bonus where bonregistre = :voucher and iniciat = :day",
                            {{"voucher", m_lines["BONREGISTRE"]}, {"day", m_lines["DATA"]}})
                   .toInt() == 1;
}

bool TfrTractamentsVisita::asksReferral() const
{
    // The lookup tells its treatment before the line is given it.
    const int treatment = m_treatment->found() ? m_treatment->found()["traregistre"].toInt() : 0;
    if (m_lines.isEmpty() || treatment == 0)
        return false;
    // The tariff is the patient's own and not the visit's, in the period that holds on the visit's
    // date.
    return m_db.selectValue(
                   R"(select t.pide_volante from s_pacients p
            join tarifes_tractament t on t.trfregistre = p.trfregistre and t.traregistre = :treatment
            where p.pacregistre = :patient
              and t.tperegistre = (select tperegistre from dame_periodo_tarifa(p.trfregistre, :on_date)))",
                   {{"patient", m_visit.patient}, {"treatment", treatment}, {"on_date", m_visit.date}})
               .toInt() == 1;
}

bool TfrTractamentsVisita::hasOpenTreatments()
{
    if (m_visit.visit == 0)
        return false;
    // Asked once and remembered, since updateButtons runs at every move and change of state.
    // Whatever changes the stored lines must reset it.
    if (!m_openTreatmentsFound)
        m_openTreatmentsFound = TeTractamentsOberts(m_visit.visit);
    return *m_openTreatmentsFound;
}

void TfrTractamentsVisita::updateButtons()
{
    const bool editing = m_lines.isEditing();
    // Resting means open, editable and with no line being written; what begins or deletes a line
    // is enabled from it.
    const bool resting = m_lines.isOpen() && !editing && m_editable;
    m_new->setEnabled(resting);
    m_edit->setEnabled(resting && !m_lines.isEmpty());
    m_delete->setEnabled(resting && !m_lines.isEmpty());
    m_ok->setEnabled(editing);
    m_cancel->setEnabled(editing);
    m_openTreatments->setVisible(hasOpenTreatments());
    m_openTreatments->setEnabled(resting);
    m_addMany->setEnabled(resting);
    m_history->setEnabled(m_visit.visit != 0 && !editing);
    // The list is locked during an edit, so the current row cannot change under it.
    m_list->setEnabled(!editing);
    for (QWidget* field : std::initializer_list<QWidget*>{m_treatment, m_units, m_fromTooth, m_toTooth, m_surfaces,
                                                          m_referral, m_session})
        field->setEnabled(editing && !m_continuing);
    // Must follow the loop, which enables the treatment too: a budget's line lets its other fields
    // be changed, but not its treatment.
    m_treatment->setEnabled(editing && !m_continuing && !m_fromBudget);
}
