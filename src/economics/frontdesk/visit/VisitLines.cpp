/*
 * Edits the treatment lines of one visit through a single query, m_lines, to which the grid and
 * the entry fields are bound. A line starts in newLine, editLine, continueTreatment or
 * takeBudgetLine and ends in saveLine or cancelLine; in between, the fieldChange handler reacts to
 * what is typed and looks up treatment and price. m_treatment holds the flags of the current
 * line's treatment, which decide the fields shown and so what saveLine checks. open must come
 * first, as the lookups and the defaults of new lines read m_context. After a change of state,
 * setButtons works out again what is enabled.
 */
#include "economics/frontdesk/visit/VisitLines.h"

#include "chart/teeth/SurfacePicker.h"
#include "chart/teeth/ToothChecks.h"
#include "chart/visits/TreatmentFind.h"
#include "chart/visits/UHistoric_Tractaments.h"
#include "chart/workspace/opentreatments/UTractaments_Oberts.h"
#include "controls/grid/DadesGrid.h"
#include "controls/labelled/DBChkLabel.h"
#include "controls/labelled/DBChoice.h"
#include "controls/labelled/DBEditLabel.h"
#include "core/messages/Missatges.h"
#include "core/routines/ClinicRules.h"
#include "core/session/UDMArxius.h"
#include "core/windows/ModuleWindows.h"
#include "platform/db/Connection.h"
#include "platform/forms/Guard.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace forms;

namespace frontdesk {

namespace {

// One text for both refusals of a code: the one given to the code field and the one
// treatmentChosen throws.
QString unknownTreatment()
{
    return VisitLines::tr("Tratamiento inexistente, inactivo o NO aceptado en esta tarifa");
}

/// The window's own text while a line is being added, by its established name.
const char* const IDS_84 = QT_TRANSLATE_NOOP("frontdesk::VisitLines", "Añadiendo tratamiento");

// The left joins keep a line in the list when it has no voucher or its treatment is not found.
// Keys come from a sequence, so ordering by them lists lines in the order they were begun; the "+
// 0" turns the key into an expression, which keeps Firebird from using an index on it for the
// sort.
const char* const linesSql = "select l.*, t.tranom, b.sessions_txt from visites_tractaments l "
                             "left join tractaments t on t.traregistre = l.traregistre "
                             "left join tractaments_bonus b on b.bonregistre = l.bonregistre "
                             "where l.visregistre = :visit order by l.trvregistre + 0";

// The column names match those of treatmentSql, so m_treatment reads the same whichever query
// filled it. Bridge and prosthesis are folded into one flag, since either one calls for a second
// tooth.
const char* const treatmentColumns =
    "traregistre, tranom, trapeces, traobturacio, iif(trapont = '1' or traprotesis = '1', '1', '0') trapont, trabonus";

/// A code of the visit's speciality with a price line in the appointment's tariff, as its lookup accepts it.
const char* const treatmentSql = "select traregistre, tranom, trapeces, traobturacio, trapont, trabonus "
                                 "from tariff_treatments(:module, :tariff, :on_date) where tracodi = :code";

}  // namespace

// The bound widgets receive m_lines while they are being built, so it has to stay declared before
// them in the class: members are initialised in the order of declaration.
VisitLines::VisitLines()
    : Panel("pLineas"),
      m_lines(DMArxius.FIBDades(), {.select = linesSql, .table = "visites_tractaments", .key = "trvregistre"}),
      m_surfaces(new chart::SurfacePicker("PObt")),
      m_session(new TDBChkLabel("dbConSesion", tr("Inicia o efectua sesiones hoy"), m_lines, "CON_SESION", 1, 0)),
      m_warehouse(new TDBFind("DBFind1", tr("Almacén"), m_lines, "MAGREGISTRE",
                              {.O_SQLConsulta = "M_MAGATZEMS_ACT",
                               .O_SQLSentencia = "select magdescripcio from m_magatzems where magregistre = ?",
                               .WidthCodi = 3,
                               .WidthDisplay = 14})),
      m_state(label({}, "LInf"))
{
    m_grid = new TDadesGrid("DadesGrid1", &m_lines,
                            {
                                {"TRACODI", tr("Código"), 5},
                                GridColumn("TEXTE", tr("Tratamiento"), 22).stretch(),
                                {"OBSERVACIONS", tr("Observaciones"), 8},
                                {"SESSIONS_TXT", tr("Bonos"), 5},
                                GridColumn("TRVIMPORT_UNITARI", tr("PVP Unitario"), 8).money(),
                                {"DTO_PERCENT", tr("% Dto."), 5},
                                GridColumn("DTO_IMPORT", tr("Imp. Dto."), 7).money(),
                                {"UNITATS", tr("Unidades"), 5},
                                GridColumn("IMPORT_TOTAL", tr("Total"), 8).money(),
                                {"NUM_VOLANTE", tr("Volante Mutua"), 10},
                            },
                            {.HighlightColor = QColor(202, 242, 255), .HighlightFontColor = Qt::black});
    m_code = new chart::TreatmentFind("ETractament", m_lines, unknownTreatment());
    m_units = new TDBEditLabel("EUnidades", tr("Unidades"), m_lines, "UNITATS", {.width = 4});
    m_from = new TDBEditLabel("EPieza1", tr("De pieza"), m_lines, "PECA1", {.width = 3});
    m_to = new TDBEditLabel("EPieza2", tr("A pieza"), m_lines, "PECA2", {.width = 3});
    m_insurerPrice = new TDBEditLabel("EPreuMutua", tr("Precio Mutua"), m_lines, "IMPORTE_MUTUA", {.width = 9});
    m_insurerTotal =
        new TDBEditLabel("ETotalMutua", tr("Total"), m_lines, "TOTAL_MUTUA", {.width = 9, .Editable = false});
    m_fees = new TDBEditLabel("EHonorarios", tr("Honorarios"), m_lines, "HONORARIS_PROVISIONAL", {.width = 9});
    auto* changeFees = new TDBChkLabel("DBCheckBox1", tr("Modificar honorarios "), m_lines, "HONORARIS_MODIFICA", 1, 0);
    m_changeFees = changeFees;
    // The fees can be typed only while the box is ticked; ticking it also moves the cursor there.
    // showPriceFields makes the field read-only again at each open.
    changeFees->OnClikChk.add(this, [this, changeFees] {
        m_fees->Dbedit->setReadOnly(!changeFees->isChecked());
        if (changeFees->isChecked())
            m_fees->setFocus();
    });
    m_voucher = new TDBEditLabel("dbeVolante", tr("Volante"), m_lines, "NUM_VOLANTE", {.width = 10});
    m_new = button("sbNew", tr("Añadir tratamiento"), "list-add", [this] { newLine(); });
    m_edit = button("sbEdit", tr("Modificar tratamiento"), "document-edit", [this] { editLine(); });
    m_delete = button("sbDel", tr("Borrar tratamiento"), "list-remove", [this] { deleteLine(); });
    m_ok = button("sbOk", tr("Grabar tratamiento"), "dialog-ok-apply", [this] { saveLine(); });
    m_cancel = button("sbCancel", tr("Cancelar tratamiento"), "dialog-cancel", [this] { cancelLine(); });
    m_openTreatments =
        button("sbEncurs", tr("Tratamientos y bonus en curso"), "view-calendar-tasks", [this] { continueTreatment(); });
    m_history = toolButton("sbHit", tr("Tratamientos del paciente"), "view-history",
                           [this] { TFHistoric_Tractaments::show(m_context.patient, window()); });
    m_entry =
        Column{
            Row{grow(m_code), m_from, m_to,
                new controls::Choice("DBRadioGroup1", tr("Estado"), m_lines, "TANCAT",
                                     {{"0", tr("Abierto")}, {"1", tr("Cerrado")}}),
                new TDBEditLabel("DBEditLabel3", tr("Nº visitas"), m_lines, "NUM_VISITES", {.width = 3})},
            Row{
                Column{
                    Row{m_units,
                        new TDBEditLabel("EUnitari", tr("Precio unitario"), m_lines, "TRVIMPORT_UNITARI", {.width = 9}),
                        new TDBEditLabel("eDto", tr("Dto. %"), m_lines, "DTO_PERCENT", {.width = 5}),
                        new TDBEditLabel("eImpDto", tr("Imp. Dto."), m_lines, "DTO_IMPORT", {.width = 8}),
                        new TDBEditLabel("DBEditLabel7", tr("Total"), m_lines, "IMPORT_TOTAL",
                                         {.width = 9, .Editable = false})},
                    Row{m_warehouse, m_insurerPrice, m_insurerTotal, m_fees, m_changeFees, m_voucher, m_session,
                        stretch()},
                    Row{grow(new TDBEditLabel("DBEditLabel4", tr("Observaciones"), m_lines, "OBSERVACIONS")), m_ok,
                        m_cancel},
                },
                m_surfaces,
            },
        }
            .toWidget();
    m_entry->setObjectName("PTra");
    m_warehouse->setVisible(false);
    m_state->setStyleSheet("font-weight: bold; color: rgb(0, 112, 149)");

    Column{
        grow(m_grid),
        m_entry,
        Row{m_state, stretch(), m_openTreatments, m_history, m_new, m_edit, m_delete},
    }
        .attachTo(this, 0);

    // Fills each appended line before the user or a caller writes to it. The key is taken from the
    // sequence here and not at posting, so saveLine can find the line again after reopening; a
    // cancelled line leaves a gap in the numbers. TANCAT starts from the clinic's parameter, and a
    // null there counts as '1', closed.
    m_lines.newRecord.add(this, [this] {
        m_lines.set(
            {{"TRVREGISTRE",
              DMArxius.FIBDades().selectValue("select next value for c_visites_tractaments from rdb$database")},
             {"VISREGISTRE", m_context.visit},
             {"PACREGISTRE", m_context.patient},
             {"PRFREGISTRE", m_context.professional},
             {"SESION", m_context.session},
             {"NUM_VISITES", 1},
             {"TRACODI", ""},
             {"UNITATS", 1},
             {"PECA1", 0},
             {"PECA2", 0},
             {"TRVOBT2", "0"},
             {"TRVOBT4", "0"},
             {"TRVOBT5", "0"},
             {"TRVOBT6", "0"},
             {"TRVOBT8", "0"},
             {"COST_MATERIAL", 0},
             {"COST_MATERIAL_PRF", 0},
             {"CON_SESION", 1},
             {"BONREGISTRE", 0},
             {"DTO_IMPORT", 0},
             {"DTO_PERCENT", 0},
             {"IMPORTE_MUTUA", 0},
             {"HONORARIS_PROVISIONAL", 0},
             {"HONORARIS_MODIFICA", 0},
             {"TRVIMPORT_UNITARI", 0},
             {"TRFREGISTRE", m_context.tariff},
             {"DATA", m_context.date},
             {"TANCAT", DMArxius.FIBDades().selectValue(
                            "select coalesce(visitas_cerrar_tratamiento, '1') from parametres where terminal = 1")},
             {"HITREGISTRE",
              DMArxius.FIBDades().selectValue("select next value for c_historic_tra from rdb$database")}});
    });
    // Values copied from an open treatment or a budget are already settled, so their arrival must
    // not start the price lookup or reset the discount.
    m_lines.fieldChange.add(this, [this](const data::Field& field) {
        if (!m_lines.isEditing() || m_continuing || m_fromBudget)
            return;
        // A discount amount belongs to the units, price and percentage it was entered with, so
        // changing one of these sets it back to 0. DTO_IMPORT itself is not in the list, so an
        // amount typed by hand stays.
        if (field.name == "TRACODI")
            treatmentChosen();
        else if (field.name == "UNITATS" || field.name == "TRVIMPORT_UNITARI" || field.name == "DTO_PERCENT")
            m_lines.set("DTO_IMPORT", 0);
        else if (field.name == "PECA1")
            m_surfaces->setTooth(m_lines["PECA1"].toInt());
    });
    // Brings the treatment's flags, the warehouse and the tooth surfaces in line with the selected
    // row. It does nothing during editing, when these describe the line being written.
    m_lines.afterScroll.add(this, [this] {
        if (m_lines.isEditing())
            return;
        // An empty list asks for treatment 0, so that the fields of the row shown before do not
        // linger.
        loadTreatment(m_lines.isEmpty() ? 0 : m_lines["TRAREGISTRE"].toInt());
        showWarehouse(false);
        if (!m_lines.isEmpty())
            m_surfaces->load(m_lines.current(), "TRVOBT");
        else
            m_surfaces->clear();
    });
    setButtons();
}

void VisitLines::open(const chart::OpenVisit& context)
{
    // The context is set before the rest because showPriceFields and the newRecord handler read
    // it. The buttons come last, as they depend on the query being open.
    m_context = context;
    m_openTreatmentsFound.reset();
    m_code->offer(context.module, context.tariff, context.date);
    showPriceFields();
    m_lines.open({{"visit", context.visit}});
    setButtons();
}

void VisitLines::close()
{
    // The remembered answer about open treatments belonged to this visit, so it goes together with
    // the context.
    m_lines.close();
    m_context = {};
    m_openTreatmentsFound.reset();
}

bool VisitLines::hasOpenTreatments()
{
    // An empty optional means "not asked yet", which differs from a stored false. setButtons asks
    // on each change of state, and without the stored answer each of those would read the
    // patient's lines again.
    if (!m_openTreatmentsFound)
        m_openTreatmentsFound = TeTractamentsOberts(m_context.visit);
    return *m_openTreatmentsFound;
}

void VisitLines::forgetOpenTreatments()
{
    // The answer must be dropped before setButtons, which asks again at once if the lines are
    // open.
    m_openTreatmentsFound.reset();
    setButtons();
}

void VisitLines::setEditable(bool editable)
{
    m_editable = editable;
    setButtons();
}

// Derives the state of the controls from m_editable, the query's state, the rights and the two
// origin flags, so it has to run after any of these changes. A line continuing a treatment locks
// code, units, teeth and surfaces; a budget's line locks only the code, and units still need their
// right.
void VisitLines::setButtons()
{
    const bool editing = m_lines.isEditing();
    m_new->setEnabled(m_editable && !editing && m_lines.isOpen() && m_rights.enabled("sbNew"));
    for (QPushButton* button : {m_edit, m_delete})
        button->setEnabled(m_editable && !editing && !m_lines.isEmpty());
    m_history->setEnabled(m_editable && !editing);
    m_ok->setEnabled(editing);
    m_cancel->setEnabled(editing);
    // Disabling the container disables all the fields in it, whatever their own setting; the
    // settings made below therefore take effect only while a line is being written.
    m_entry->setEnabled(editing);
    for (QWidget* field : std::initializer_list<QWidget*>{m_from, m_to, m_surfaces})
        field->setEnabled(!m_continuing);
    // A new line always needs its treatment; one being changed may keep it by right.
    m_code->setEnabled(!m_continuing && !m_fromBudget &&
                       (m_lines.state() == data::State::Insert || m_rights.enabled(m_code->objectName())));
    m_units->setEnabled(!m_continuing && m_rights.enabled(m_units->objectName()));
    // BonusNou may query the database, so it is asked only during editing.
    m_session->setVisible(editing && BonusNou());
    // Offered when the patient has something left open; a visit that may no longer change only looks at it.
    m_openTreatments->setVisible(m_lines.isOpen() && hasOpenTreatments());
    m_openTreatments->setEnabled(!editing);
    // Keeps the user from moving to another row while this one is unfinished.
    m_grid->setEnabled(!editing);
    m_state->setText(m_lines.state() == data::State::Insert ? tr(IDS_84)
                     : editing                              ? tr("Modificando tratamiento")
                                                            : tr("Consultando tratamientos"));
}

void VisitLines::newLine()
{
    // The append fills in the defaults through newRecord. m_editedTreatment becomes 0 so that no
    // code counts as the line's earlier treatment, and setButtons runs before the focus is moved
    // because a disabled field cannot take it.
    m_lines.append();
    m_treatment = {};
    m_editedTreatment = 0;
    m_surfaces->clear();
    showTreatmentFields();
    m_warehouse->setVisible(false);
    setButtons();
    emit editingChanged(true);
    m_code->setFocus();
}

void VisitLines::continueTreatment()
{
    // The window opens for a locked visit too, but then only to look: whatever it returns, no line
    // is added.
    TFTractaments_Oberts open(m_context.visit, !m_editable, this);
    MostraFormulariModal(open);
    if (!open.chosen() || !m_editable)
        return;
    // Must be set before the append and the copied values, or the fieldChange handler would look
    // up a price and overwrite the one being continued.
    m_continuing = true;
    m_lines.append();
    m_lines.set(*open.chosen());
    m_editedTreatment = 0;
    // Both event handlers stand aside here, so the treatment's flags, the surfaces and the tooth
    // are loaded by hand.
    loadTreatment(m_lines["TRAREGISTRE"].toInt());
    m_surfaces->load(m_lines.current(), "TRVOBT");
    m_surfaces->setTooth(m_lines["PECA1"].toInt());
    setButtons();
    emit editingChanged(true);
    m_ok->setFocus();
}

bool VisitLines::takeBudgetLine(const db::Params& values, bool save)
{
    // Refused before anything is appended, so a line already being written is left as it is.
    if (!m_editable || m_lines.isEditing())
        return false;
    m_lines.append();
    m_editedTreatment = 0;
    // The code is set on its own while m_fromBudget is still false, so that treatmentChosen runs
    // and fills m_treatment. Then the flag goes up and the budget's values replace the tariff's
    // price without triggering it again. The values must contain TRACODI, because the result of
    // the search is dereferenced directly.
    m_lines.set("TRACODI", *values.find("TRACODI"));
    m_fromBudget = true;
    m_lines.set(values);
    m_surfaces->load(m_lines.current(), "TRVOBT");
    m_surfaces->setTooth(m_lines["PECA1"].toInt());
    setButtons();
    emit editingChanged(true);
    m_units->setFocus();
    if (save)
        saveLine();
    // True only once the line is stored. It is false when saveLine refused the line, and also
    // without `save`, since the line is then still in edit.
    return !m_lines.isEditing();
}

void VisitLines::loadTreatment(int treatment)
{
    // Looks up by key alone, without tariff or date, so a stored line still gets its fields when
    // its treatment is no longer offered in the tariff.
    m_treatment = DMArxius.FIBDades().selectRow(
        QString("select %1 from tractaments where traregistre = :treatment").arg(treatmentColumns),
        {{"treatment", treatment}});
    showTreatmentFields();
}

bool VisitLines::BonusNou() const
{
    // A line with no voucher yet (0) is selling one. Otherwise the voucher must have begun on the
    // line's own date: if it started on 3 March, a line of 3 March gives true and one of 10 March,
    // a later session, gives false.
    if (!m_treatment || m_treatment["trabonus"].toInt() != 1)
        return false;
    return m_lines["BONREGISTRE"].toInt() == 0 ||
           DMArxius.FIBDades()
                   .selectValue(
                       "select count(*) from tractaments_bonus where bonregistre = :voucher and iniciat = :day",
                       {{"voucher", m_lines["BONREGISTRE"]}, {"day", m_lines["DATA"]}})
                   .toInt() == 1;
}

void VisitLines::editLine()
{
    m_lines.edit();
    // Remembered so that treatmentChosen can tell a code entered again from a real change of
    // treatment, and leaves the line's price alone in the first case.
    m_editedTreatment = m_lines["TRAREGISTRE"].toInt();
    setButtons();
    emit editingChanged(true);
    m_code->setFocus();
}

void VisitLines::deleteLine()
{
    // Nothing is removed unless the question is accepted.
    if (!PreguntaNum(153))
        return;
    m_lines.remove();
    // Removing a line may change what can be continued, so the stored answer is dropped before
    // setButtons asks for it.
    m_openTreatmentsFound.reset();
    setButtons();
    emit changed();
}

void VisitLines::treatmentChosen()
{
    // Emptying the code leaves TRAREGISTRE as it was, but saveLine looks at m_treatment first and
    // so refuses the line.
    if (m_lines["TRACODI"].toString().isEmpty()) {
        m_treatment = {};
        showTreatmentFields();
        m_warehouse->setVisible(false);
        return;
    }
    m_treatment = DMArxius.FIBDades().selectRow(treatmentSql, {{"code", m_lines["TRACODI"].toString()},
                                                               {"module", m_context.module},
                                                               {"tariff", m_context.tariff},
                                                               {"on_date", m_context.date}});
    // m_treatment is already empty at this point, so the line cannot be saved until a valid code
    // is entered.
    if (!m_treatment)
        throw Error(unknownTreatment());
    const int treatment = m_treatment["traregistre"].toInt();
    // Has to be set before showWarehouse, which finds the article through the line's TRAREGISTRE.
    m_lines.set("TRAREGISTRE", treatment);
    showTreatmentFields();
    showWarehouse(true);
    m_session->setVisible(BonusNou());
    // The same treatment on a line being changed keeps its price, which may have been adjusted by
    // hand. Choosing a different one continues below and is priced afresh.
    if (m_lines.state() == data::State::Edit && treatment == m_editedTreatment)
        return;
    const db::Row price = DMArxius.FIBDades().selectRow(
        "select precio, mutua, modificar_mutua from dame_precio(:patient, :treatment, :tariff, :date)",
        {{"patient", m_context.patient},
         {"treatment", treatment},
         {"tariff", m_context.tariff},
         {"date", m_context.date}});
    // The whole price is charged on the first visit of a treatment: with a price of 60, visit 1
    // proposes 60 and visit 2 proposes 0. The insurer's price follows the same rule.
    const bool firstVisit = m_lines["NUM_VISITES"].toInt() == 1;
    m_insurerPrice->Dbedit->setReadOnly(price["modificar_mutua"].toInt() != 1);
    // The voucher number is asked for only when this treatment requires it in this tariff;
    // showPriceFields hides the field at each open.
    m_voucher->setVisible(DMArxius.FIBDades()
                              .selectValue("select coalesce(pide_volante, 0) from tarifes_tractament "
                                           "where traregistre = :treatment and trfregistre = :tariff",
                                           {{"treatment", treatment}, {"tariff", m_context.tariff}})
                              .toInt() != 0);
    m_lines.set("TRVIMPORT_UNITARI", firstVisit ? price["precio"].toDecimal() : Decimal());
    m_lines.set("IMPORTE_MUTUA", firstVisit ? price["mutua"].toDecimal() : Decimal());
}

/// A treatment that sells an article shows the warehouse it leaves; a newly chosen one proposes the article's.
void VisitLines::showWarehouse(bool chosen)
{
    const db::Row article = m_lines.isEmpty()
                                ? db::Row()
                                : DMArxius.FIBDades().selectRow("select t.travenda, a.magregistre from tractaments t "
                                                                "left join m_articles a on a.artregistre = t.travenda "
                                                                "where t.traregistre = :treatment",
                                                                {{"treatment", m_lines["TRAREGISTRE"]}});
    // A treatment whose travenda is 0 or null sells no article.
    const bool product = article && article[0].toInt() != 0;
    m_warehouse->setVisible(product);
    // Merely scrolling must not write to the line, so the warehouse is proposed only for a newly
    // chosen treatment during editing; without an article it becomes 0.
    if (chosen && m_lines.isEditing())
        m_lines.set("MAGREGISTRE", product ? article[1].toInt() : 0);
}

void VisitLines::showPriceFields()
{
    db::Connection& db = DMArxius.FIBDades();
    const bool insurerPrice = db.selectValue("select modifica_precio_mutua from tarifes where trfregistre = :tariff",
                                             {{"tariff", m_context.tariff}})
                                  .toString() == "1";
    // The tariff decides whether insurer prices apply at all, and the user's right can still hide
    // the price. The total follows the tariff alone.
    m_insurerPrice->setVisible(insurerPrice && m_rights.visible(m_insurerPrice->objectName()));
    m_insurerTotal->setVisible(insurerPrice);
    const bool fees =
        db.selectValue("select honoraris_modificar from s_professionals where prfregistre = :professional",
                       {{"professional", m_context.professional}})
            .toInt() == 1;
    // The professional's setting opens both fee controls, but the amount needs the user's right as
    // well.
    m_fees->setVisible(fees && m_rights.visible(m_fees->objectName()));
    m_changeFees->setVisible(fees);
    m_fees->Dbedit->setReadOnly(true);
    m_voucher->setVisible(false);
}

void VisitLines::showTreatmentFields()
{
    // What is hidden here is also left out by saveLine: a hidden tooth field counts as no tooth
    // and hidden surfaces are not stored. With no treatment all three are hidden.
    m_from->setVisible(m_treatment && m_treatment["trapeces"].toString() == "1");
    m_to->setVisible(m_treatment && m_treatment["trapont"].toString() == "1");
    m_surfaces->setVisible(m_treatment && m_treatment["traobturacio"].toString() == "1");
}

void VisitLines::saveLine()
{
    // Takes the focus away from the field being typed in, so that one which hands over its text on
    // leaving does so before the values are read.
    m_ok->setFocus();
    chart::ToothRange teeth{m_from->isVisible() ? std::optional(m_lines["PECA1"].toInt()) : std::nullopt,
                            m_to->isVisible() ? std::optional(m_lines["PECA2"].toInt()) : std::nullopt};
    // The pair is put in order before it is checked, and the ordered numbers are written back
    // below, so the stored teeth agree with the text.
    if (teeth.to)
        teeth = chart::ordered(teeth);
    std::optional<chart::ToothProblem> problem;
    if (!m_treatment || m_lines["TRAREGISTRE"].toInt() == 0)
        problem = chart::ToothProblem::NoTreatment;
    else
        problem = chart::checkTeeth(teeth, teeth.to.has_value());
    if (problem) {
        // The problem's enum value is itself the number of the message, so the two must stay
        // matched. The line remains in edit with its origin flags, ready to be corrected.
        MissatgeNum(static_cast<int>(*problem));
        return;
    }
    // The line keeps its own description: a treatment named "Puente" with teeth 14 and 16 becomes
    // "Puente de la pieza 14 a la pieza 16".
    QString text = m_treatment["tranom"].toString();
    if (teeth.from) {
        m_lines.set("PECA1", *teeth.from);
        text += tr(" de la pieza ") + QString::number(*teeth.from);
    }
    if (teeth.to) {
        m_lines.set("PECA2", *teeth.to);
        text += tr(" a la pieza ") + QString::number(*teeth.to);
    }
    m_lines.set("TEXTE", text);
    if (m_surfaces->isVisible())
        m_surfaces->store(m_lines, "TRVOBT");
    // Read before posting, because reopening the query loses the position and the key is needed to
    // return to the line.
    const QVariant key = m_lines["TRVREGISTRE"].toInt();
    m_lines.post();
    // Cleared only after post has returned; if it throws, the line keeps the restrictions of its
    // origin.
    m_continuing = false;
    m_fromBudget = false;
    // Reads the lines again to show the totals worked out by the database and the columns joined
    // from other tables.
    m_lines.reopen();
    m_openTreatmentsFound.reset();
    m_lines.locate("TRVREGISTRE", key.toInt());
    setButtons();
    emit editingChanged(false);
    emit changed();
}

void VisitLines::cancelLine()
{
    // Nothing was stored, so changed is not emitted and the answer about open treatments is kept.
    // The origin flags must be cleared, or the next line would ignore what is typed into it.
    m_lines.cancel();
    m_continuing = false;
    m_fromBudget = false;
    setButtons();
    emit editingChanged(false);
}

}  // namespace frontdesk
