/*
 * Builds and runs the window that maintains professionals: a list on the left, identity fields
 * above, and pages for general, economic, schedule, absence, insurer, agenda order and patient
 * data. One master query, TProfessionals, drives the window, and the detail queries read the rows
 * of its current professional. The toolbar asks mayPerform before a button acts and calls
 * performed afterwards, so validation comes before the save, and tab visibility and detail reloads
 * come after it. Edits of the professional's own fields wait for that save, while specialities,
 * companies and agenda order are written at once with direct SQL, followed by a reopen of their
 * query. Moving to another row ends in followProfessional, which refreshes what is not bound to a
 * field.
 */
#include "agenda/professionals/UProfessionals.h"

#include "agenda/professionals/PeriodsPage.h"
#include "agenda/professionals/UProfessionals_CE.h"
#include "agenda/professionals/UfrMutuas.h"
#include "controls/Controls.h"
#include "controls/lookup/UFConsultes.h"
#include "core/messages/Missatges.h"
#include "core/session/Auditoria.h"
#include "core/session/Storage.h"
#include "core/session/UDMArxius.h"
#include "listings/ULlistats.h"
#include "platform/base/Clock.h"
#include "platform/forms/Components.h"
#include "platform/richtext/RichTextField.h"

#include <QBuffer>
#include <QColorDialog>
#include <QFileDialog>
#include <QLabel>
#include <QToolButton>

using namespace forms;
using controls::Choice;

namespace {

// One byte less than 1024 * 1024. The test in loadPicture uses greater-than, so a file of 1048575
// bytes is accepted and one of 1048576 is refused.
constexpr qint64 largestPicture = 1048575;
constexpr int white = 0xFFFFFF;
const QString section = "Profesionales";

/// Stored colours are 0xBBGGRR.
QColor fromStored(int value)
{
    // Red sits in the lowest byte, the reverse of the usual RRGGBB reading. For example 0xFF8000
    // gives red 0x00, green 0x80 and blue 0xFF, which Qt names #0080ff.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// The inverse of fromStored; the two must change together or saved colours would come back with
// red and blue swapped.
int toStored(const QColor& colour)
{
    // The shifts bind tighter than the bitwise or, so no brackets are needed. Red 0, green 128,
    // blue 255 becomes 0x8000 | 0xFF0000 = 0xFF8000. Alpha is dropped.
    return colour.red() | colour.green() << 8 | colour.blue() << 16;
}

}  // namespace

// The row with key 0 is kept out of both the main list and the agenda order. The left join keeps
// professionals whose company has no match. Special conditions are read from a stored procedure,
// not a table, so their query carries its own delete statement, which finds the row in
// s_professionals_ce by six columns instead of by ID. TProfessionals must be initialised before
// the toolbar, which takes it as its data source.
TFProfessionals::TFProfessionals()
    : Form("FProfessionals", tr("Profesionales")), m_db(DMArxius.FIBDades()),
      TProfessionals(m_db, {.select = R"(select p.*, e.serie_fra, e.serie_fre from s_professionals p
                                   left join s_empreses e on e.empregistre = p.empregistre
                                   where p.prfregistre <> 0 order by p.prfnomcomplert)",
                            .table = "s_professionals",
                            .key = "PRFREGISTRE"}),
      tProfEsp(m_db, R"(select e.id, e.modregistre, m.modnom, m.activo from s_professionals_esp e
                        join moduls m on m.modregistre = e.modregistre
                        where e.prfregistre = :prfregistre and e.principal = 0 order by m.modnom)"),
      tPrfEmp(m_db, R"(select r.empregistre, r.prfregistre, r.principal, e.empnom, e.serie_fra, e.serie_fre
                       from s_empreses_prf r join s_empreses e on e.empregistre = r.empregistre
                       where r.prfregistre = :prfregistre order by e.empnom)"),
      tProf_Pac(m_db, {.select = R"(select a.*, p.pacnomcomplert, p.pachistorian from s_professionals_pac a
                                    join s_pacients p on p.pacregistre = a.pacregistre
                                    where a.prfregistre = :prfregistre order by p.pacnomcomplert)",
                       .table = "s_professionals_pac",
                       .key = "ID"}),
      TOrdenAgenda(m_db, "select prfregistre, prfcodi, prfnomcomplert, activo, prfordreagenda from s_professionals "
                         "where prfregistre <> 0 order by prfordreagenda, prfnomcomplert"),
      tPRFCE(m_db, {.select = "select * from donem_professionals_ce(:prfregistre)",
                    .key = "ID",
                    .remove = R"(delete from s_professionals_ce
                                 where prfregistre = :PRFREGISTRE and trgregistre = :TRGREGISTRE
                                   and trfregistre = :TRFREGISTRE and grtregistre = :GRTREGISTRE
                                   and traregistre = :TRAREGISTRE and tipo = :TIPO)"}),
      m_navigator(new TBBNavigator("BBNavigator1", TProfessionals)), m_pages(new Tabs("pcProfessionals"))
{
    // The identity panel comes first because the periods page receives it in its constructor. The
    // pages kept in members are the ones that later code hides, selects or compares with the
    // current tab.
    m_identity = identity();
    m_periods = new agenda::PeriodsPage(TProfessionals, m_identity);
    m_absences = new agenda::AbsencesPage(TProfessionals);
    m_generalPage = generalPage();
    m_patientsPage = patientsPage();
    m_insurers = new TfrMutuas;
    withPages(m_pages, {{"tsGenerals", tr("Datos Generales"), m_generalPage},
                        {"tsEconomica", tr("Ficha Económica"), economicPage()},
                        {"tsHoraris", tr("Periodos y Horarios"), m_periods},
                        {"tsAbsencies", tr("Periodos Ausencia"), m_absences},
                        {"tsMutuas", tr("Mutuas colaboradoras"), m_insurers},
                        {"tsOrdre", tr("Orden Agenda"), orderPage()},
                        {"tsPacients", tr("Pacientes Asignados"), m_patientsPage}});
    auto* list =
        new TDadesGrid("DBGProfessionals", &TProfessionals,
                       {GridColumn("PRFNOMCOMPLERT", tr("Profesional"), 22).stretch(), {"PRFCODI", tr("Código"), 5}});
    m_list = list;
    Column{
        m_navigator,
        grow(Row{list, grow(Column{m_identity, grow(m_pages)})}),
    }
        .attachTo(this);
    resize(1180, 660);
    list->setFixedWidth(250);

    m_navigator->audit(section, "PRFREGISTRE");
    m_navigator->OnClickCercar = [this] { ObrirConsultaLocalitza("PROFESSIONALS_00", TProfessionals); };
    m_navigator->OnClickImprimir = [this] { Llistar("PROFESSIONALS", this); };
    m_navigator->OnBeforeBtnClick = [this](TBBNavigateBtn which) { return mayPerform(which); };
    m_navigator->OnAfterBtnClick = [this](TBBNavigateBtn which) { performed(which); };
    // identity() names its fields 'e' plus the column name, hence ePRFNOM. The search covers only
    // descendants of this form, so it has to come after the layout is attached.
    m_navigator->EditControl = findChild<TDBEditLabel*>("ePRFNOM")->Dbedit;

    // Typing in a field does not start an edit by itself; editing begins through the toolbar,
    // whose neEditar and neInsertar cases in performed() hide pages and lock the code.
    TProfessionals.autoEdit = false;
    TProfessionals.newRecord.add(this, [this] { fillNewRecord(); });
    // A collaborator no more keeps no patients: they go with the professional's own row, or not at all.
    TProfessionals.whilePosting.add(this, [this] {
        // The test looks at the value being saved, not at whether it changed, so the delete runs
        // on every save of someone who is not a collaborator and simply matches no rows when there
        // are none. The user has already been asked in passesChecks.
        if (TProfessionals["COLABORADOR"].toInt() != 1)
            m_db.execute("delete from s_professionals_pac where prfregistre = :prf", {{"prf", professional()}});
    });
    // The IBAN is typed in groups of four; the groups' blanks are not stored.
    TProfessionals.beforePost.add(this, [this] {
        // An untouched IBAN is left exactly as stored. A changed one such as "es12 3456" is saved
        // as "ES123456".
        if (TProfessionals.isChanged("PRFIBAN"))
            TProfessionals.set("PRFIBAN", TProfessionals["PRFIBAN"].toString().remove(' ').toUpper());
    });
    TProfessionals.afterScroll.add(this, [this] { followProfessional(); });
    TProfessionals.stateChange.add(this, [this] {
        // as_const keeps the range loop from detaching the Qt container. generalPage() has put the
        // colour and picture buttons in it, so those two write to the record only while it is
        // being edited.
        for (QWidget* widget : std::as_const(m_whileEditing))
            widget->setEnabled(TProfessionals.isEditing());
        // The insurers hang from a stored professional.
        m_insurers->setEnabled(!TProfessionals.isEditing());
    });
    // Nothing moves to another professional while the professional, or a row of theirs, is being written.
    for (data::Query* written : {&TProfessionals, &m_periods->TPeriodes, &m_absences->tFestius, &tProf_Pac})
        written->stateChange.add(this, [this] {
            // The condition is worked out again from all four queries at each state change, so the
            // end of one edit does not unlock the list while another is still open.
            m_list->setEnabled(!TProfessionals.isEditing() && !m_periods->TPeriodes.isEditing() &&
                               !m_absences->tFestius.isEditing() && !tProf_Pac.isEditing());
        });
    // The bars are looked up by object name. NavPacients is created in patientsPage(); renaming a
    // bar means changing this list too, since findChild returns null for an unknown name and the
    // result is used directly.
    for (const char* bar : {"NavPeriodes", "NavFestius", "NavPacients"})
        findChild<controls::Navigator*>(bar)->setNavegadorAsociat(m_navigator);
    // These four take :prfregistre from the current professional. The periods and absences pages
    // are not in the list because they were given TProfessionals when they were constructed.
    for (data::Query* detail : {&tProfEsp, &tPrfEmp, &tProf_Pac, &tPRFCE})
        detail->setMaster(TProfessionals);
    // Leaving a tab is refused while a period, an absence or an assigned patient is being written.
    // An edit of the professional is not in the test, because its fields are spread over several
    // tabs and the user has to move between them.
    m_pages->canChange = [this](QWidget*) {
        return !m_periods->TPeriodes.isEditing() && !m_absences->tFestius.isEditing() && !tProf_Pac.isEditing();
    };
    // Insurers and agenda order are loaded when their tab is shown. TOrdenAgenda is not among the
    // queries formShow opens, and reading it again on each visit also picks up names and active
    // flags saved since the last one.
    m_pages->pageChanged.add(this, [this] {
        if (m_pages->currentWidget() == m_insurers)
            m_insurers->CarregaMutues();
        if (m_pages->currentWidget()->objectName() == "tsOrdre")
            TOrdenAgenda.reopen();
    });
}

QWidget* TFProfessionals::identity()
{
    const auto edit = [this](const QString& caption, const QString& field, controls::EditOptions options = {}) {
        return new TDBEditLabel('e' + field, caption, TProfessionals, field, options);
    };
    // Kept in a member because performed() lets the code be typed for a new professional and locks
    // it while an existing one is edited.
    m_code = edit(tr("Código"), "PRFCODI", {.width = 4, .Majuscules = true});
    QWidget* panel =
        Grid{{edit(tr("Nombre"), "PRFNOM", {.Majuscules = true}),
              edit(tr("Apellidos"), "PRFCOGNOMS", {.Majuscules = true}), m_code},
             {edit(tr("N.I.F."), "DNI", {.width = 12, .Majuscules = true}),
              new TDBFind("eMODREGISTRE", tr("Módulo"), TProfessionals, "MODREGISTRE",
                          {.O_SQLConsulta = "MODULS_00",
                           .O_SQLSentencia = "select modnom from moduls where modregistre = :codi and modregistre > 0",
                           .O_CodiVisible = false}),
              new TDBFind("eCATREGISTRE", tr("Categoria"), TProfessionals, "CATREGISTRE",
                          {.O_SQLConsulta = "CATEGORIES_00",
                           .O_SQLSentencia = "select catnom from moduls_categories where catregistre = :codi",
                           .O_CodiVisible = false})}}
            .toWidget();
    panel->setObjectName("pIdentitat");
    return panel;
}

QWidget* TFProfessionals::generalPage()
{
    const auto edit = [this](const QString& caption, const QString& field, controls::EditOptions options = {}) {
        return new TDBEditLabel('e' + field, caption, TProfessionals, field, options);
    };
    // Flags are stored as the numbers 1 and 0 unless the caller says otherwise. AVISO_SMS passes
    // the texts "1" and "0", matching the text "0" that fillNewRecord gives it.
    const auto check = [this](const QString& caption, const QString& field, db::Value on = 1, db::Value off = 0) {
        return new TDBChkLabel('c' + field, caption, TProfessionals, field, on, off);
    };
    auto* town = new TDBFind("ePOBREGISTRE", tr("Población"), TProfessionals, "POBREGISTRE",
                             {.O_SQLConsulta = "POBLACIONS_00",
                              .O_SQLSentencia = "select pobnom, pobprovincia, pobcodipos from s_poblacions "
                                                "where pobregistre = :codi",
                              .O_CodiVisible = false});
    auto* province = new TEditLabelO("eProvincia", tr("Provincia"), {.Editable = false});
    // The province is display only and is not stored with the professional. Index 1 is the second
    // column of the town lookup, pobprovincia.
    const auto showProvince = [=] { province->setText(town->Resultats.value(1)); };
    town->OnChange.add(this, showProvince);
    // Finding a town also fills in the postcode, taken from the last of the found values;
    // pobcodipos closes the lookup's select, so a column added after it would disturb this. The
    // guard keeps the postcode from being written outside an edit, or for code 0, the "no town"
    // value a new record starts with.
    town->OnFound.add(this, [=, this] {
        showProvince();
        if (TProfessionals.isEditing() && town->code() != "0")
            TProfessionals.set("PRFCCP", town->found().values().back());
    });

    m_colour = label({}, "shColor");
    m_colour->setFixedSize(60, 24);
    m_colour->setFrameShape(QFrame::Box);
    m_picture = label({}, "imIcono");
    m_picture->setFixedSize(64, 64);
    m_picture->setFrameShape(QFrame::StyledPanel);
    m_picture->setAlignment(Qt::AlignCenter);
    QWidget* colour = button("sbColor", tr("Color asignado"), "color-management", [this] { pickColour(); });
    QWidget* picture = button("sbIcono", tr("Cargar Icono"), "insert-image", [this] { loadPicture(); });
    // Registers both buttons for the state handler set up in the constructor, which enables them
    // only during an edit.
    m_whileEditing << colour << picture;

    auto* remarks = new Tabs("pcObservacions");
    withPages(remarks, {{"tsObsGenerals", tr(" Observaciones Generales "),
                         new richtext::RichTextField("mPRFOBSERVACIONS", TProfessionals, "PRFOBSERVACIONS")},
                        {"tsObsAgenda", tr(" Observaciones Agenda "),
                         new TRoundDBMemo("mPRFOBS_AGENDA", TProfessionals, "PRFOBS_AGENDA")},
                        {"tsEspecialitats", tr(" Otras Especialidades "), specialities()}});
    return Column{
        Grid{{grow(town), province, edit(tr("C.P."), "PRFCCP", {.width = 6})},
             {span(edit(tr("Dirección"), "PRFADRECA"), 2), edit(tr("Nº Colegiado"), "COLEGIADO", {.width = 12})},
             {edit(tr("Teléfono"), "PRFTELEFON1", {.width = 14}),
              edit(tr("Móvil (avisos SMS)"), "PRFTELEFONS2", {.width = 14}), stretch()},
             {span(edit(tr("e-mail"), "PRFEMAIL"), 2), stretch()}},
        Row{Grid{{check(tr("Estado activo"), "ACTIVO"), check(tr("Es Colaborador"), "COLABORADOR")},
                 {check(tr("Usa BOX en agenda"), "USA_BOX"), check(tr("Aviso SMS"), "AVISO_SMS", "1", "0")},
                 {check(tr("Atiende urgencias"), "USA_URGENCIAS"), stretch()}},
            stretch(), Grid{{m_colour, colour}, {m_picture, aligned(picture, Qt::AlignTop)}}},
        grow(remarks),
    }
        .toWidget();
}

QWidget* TFProfessionals::specialities()
{
    QWidget* remove = button("sbQuitarEsp", tr("Quitar"), "list-remove", [this] { removeSpeciality(); });
    // The button state is tied to the query's opening, so the reopen that ends addSpeciality and
    // removeSpeciality also updates it. On an empty list there is nothing to remove and it is
    // disabled.
    tProfEsp.afterOpen.add(this, [=, this] { remove->setEnabled(!tProfEsp.isEmpty()); });
    return Row{grow(new TDadesGrid("DBGEspecialitats", &tProfEsp,
                                   {GridColumn("MODNOM", tr("Especialidad"), 30).stretch(),
                                    GridColumn("ACTIVO", tr("Activa"), 6).check()})),
               Column{button("sbAnyadirEsp", tr("Añadir"), "list-add", [this] { addSpeciality(); }), remove, stretch()}}
        .toWidget();
}

QWidget* TFProfessionals::economicPage()
{
    const auto number = [this](const QString& caption, const QString& field) {
        return new TDBEditLabel('e' + field, caption, TProfessionals, field, {.width = 9, .O_Calculadora = true});
    };
    auto* kind = new Choice("cbTIPUS_LIQUIDACIO", tr("Tipo liquidación"), TProfessionals, "TIPUS_LIQUIDACIO",
                            {{"1", tr("Independiente de los cobros")}, {"2", tr("En base a los cobros")}});
    auto* order =
        new Choice("cbORDRE_PERCENTATGES", tr("Orden porcentajes"), TProfessionals, "ORDRE_PERCENTATGES",
                   {{"1", tr("Liquidación y después material")}, {"2", tr("Material y después liquidación")}});
    auto* fees = new TDBChkLabel("cHONORARIS_MODIFICAR", tr("Permite modificar honorarios"), TProfessionals,
                                 "HONORARIS_MODIFICAR");
    // Keeps one rule: settlement type "2", based on payments, cannot go with permission to change
    // fees. When both meet, a yes keeps the type and withdraws the permission, and a no puts the
    // type back to "1". Should that last change raise the event again, the first test ends it,
    // since the type is no longer "2".
    kind->OnChange.add(this, [this] {
        if (TProfessionals["TIPUS_LIQUIDACIO"].toString() != "2" ||
            TProfessionals["HONORARIS_MODIFICAR"].toString() != "1")
            return;
        if (PreguntaSiNo(tr("Solo se permite modificar los honorarios en las liquidaciones independientes de los "
                            "cobros, Continúas ?")))
            TProfessionals.set("HONORARIS_MODIFICAR", "0");
        else
            TProfessionals.set("TIPUS_LIQUIDACIO", "1");
    });
    // The other side of the same rule. With type "2" in force, ticking the permission is undone at
    // once and without a question.
    fees->OnClikChk.add(this, [this] {
        if (TProfessionals["TIPUS_LIQUIDACIO"].toString() == "2")
            TProfessionals.set("HONORARIS_MODIFICAR", "0");
    });
    auto* iban = new TDBEditLabel("ePRFIBAN", tr("IBAN"), TProfessionals, "PRFIBAN", {.width = 30, .Majuscules = true});
    // Guides typing rather than validating the number: every part may be empty, so a half-typed
    // value such as "ES9" is still accepted. Blanks are allowed here because they are removed just
    // before the record is posted.
    iban->Dbedit->setPattern("[A-Za-z]{0,2}\\d{0,2}[A-Za-z0-9 ]{0,30}");
    return Column{
        Row{Column{kind, order, fees}, space(24),
            Grid{{number(tr("% Liquidación"), "PRFPERCENTATGE"), number(tr("% Mutua"), "PERCENTATGE_MUTUA")},
                 {number(tr("% Material"), "PRFPERCENTATGEMAT"), number(tr("Importe fijo"), "IMPORT_FIX")},
                 {number(tr("Mínimo mensual"), "IMPORT_MINIM"), stretch()}},
            stretch()},
        Group{tr(" Facturación "),
              Grid{{new TDBFind("eENTREGISTRE", tr("Banco"), TProfessionals, "ENTREGISTRE",
                                {.O_SQLConsulta = "ENTITATS_00",
                                 .O_SQLSentencia = "select entnom, entcodi from s_entitats where entregistre = :codi",
                                 .O_SQLAssignacions = {{1, "ENTCODI"}},
                                 .O_CodiVisible = false}),
                    number(tr("% IRPF"), "IRPF")},
                   {iban, stretch()}}},
        grow(withPages(
            new Tabs("pcEconomica"),
            {{"tsCondicions", tr(" Condiciones económicas especiales por tratamiento y tarifa"), conditions()},
             {"tsEmpreses", tr(" Empresas "), companies()}})),
    }
        .toWidget();
}

QWidget* TFProfessionals::conditions()
{
    QWidget* edit = button("sbEditarCE", tr("Modificar"), "document-edit", [this] { editCondition(false); });
    QWidget* remove = button("sbBorrarCE", tr("Borrar"), "edit-delete", [this] { removeCondition(); });
    // Modify and delete need a current row, so both follow whether the list is empty each time it
    // is opened, including after a condition is added or removed.
    tPRFCE.afterOpen.add(this, [=, this] {
        edit->setEnabled(!tPRFCE.isEmpty());
        remove->setEnabled(!tPRFCE.isEmpty());
    });
    auto* list = new TDadesGrid("DBGCondicions", &tPRFCE,
                                {{"NOMESTAT", tr("Aplicado a"), 16},
                                 GridColumn("TARIFA", tr("Tarifa"), 16).stretch(),
                                 GridColumn("TRACTAMENT", tr("Tratamiento"), 22).stretch(),
                                 TDadesGridColumn("IMPORT_FIX", tr("Fijo"), 8).money(),
                                 TDadesGridColumn("PERCENTATGE", tr("% Pac."), 7).money(),
                                 TDadesGridColumn("PERCENTATGE_MUTUA", tr("% Mutua"), 7).money(),
                                 TDadesGridColumn("PERCENTATGEMAT", tr("% Mat."), 7).money()});
    list->OnDblClick.add(this, [this] { editCondition(false); });
    return Row{grow(list), Column{button("sbNuevaCE", tr("Añadir"), "list-add", [this] { editCondition(true); }), edit,
                                  remove, stretch()}}
        .toWidget();
}

// Opens the condition dialog for a new row or for the selected one. It does nothing while the
// professional is being edited, since a condition needs a stored professional, nor on a modify
// request with an empty list, which a double click could otherwise cause.
void TFProfessionals::editCondition(bool isNew)
{
    if (TProfessionals.isEmpty() || TProfessionals.isEditing() || (!isNew && tPRFCE.isEmpty()))
        return;
    TFProfessionals_CE dialog(this);
    // The dialog has to know whose condition it edits before it is shown. An ID of 0 goes with a
    // new condition; otherwise it is the ID of the selected row.
    dialog.Professional = professional();
    dialog.Mostrar(isNew, isNew ? 0 : tPRFCE["ID"].toInt());
    // The list comes from a stored procedure, so it is read again after the dialog instead of
    // being patched in place. Reopening loses the position, hence the search for the dialog's row.
    tPRFCE.reopen();
    tPRFCE.locate("ID", dialog.id());
}

void TFProfessionals::removeCondition()
{
    // remove() relies on the delete statement given in the constructor, which takes its parameters
    // from the columns of the current row. Those key columns must therefore stay in the
    // procedure's output.
    if (!tPRFCE.isEmpty() && PreguntaSiNo(tr("Quieres borrar el registro ?")))
        tPRFCE.remove();
}

QWidget* TFProfessionals::companies()
{
    QWidget* remove = button("sbQuitarEmp", tr("Quitar"), "list-remove", [this] { removeCompany(); });
    tPrfEmp.afterOpen.add(this, [=, this] { remove->setEnabled(!tPrfEmp.isEmpty()); });
    auto* list = new TDadesGrid("DBGEmpreses", &tPrfEmp,
                                {GridColumn("EMPNOM", tr("Empresa"), 30).stretch(),
                                 GridColumn("PRINCIPAL", tr("Pral."), 5).check(),
                                 TDadesGridColumn("SERIE_FRA", tr("S. Fra. "), 7).centred(),
                                 TDadesGridColumn("SERIE_FRE", tr("S. Rect. "), 7).centred()});
    // Only a click in the PRINCIPAL column acts, and it writes to the database straight away;
    // clicks in other cells just select the row.
    list->OnCellClick.add(this, [this](const QString& field) {
        if (field == "PRINCIPAL")
            switchPrincipal();
    });
    return Row{grow(list),
               Column{button("sbAnyadirEmp", tr("Añadir"), "list-add", [this] { addCompany(); }), remove, stretch()}}
        .toWidget();
}

QWidget* TFProfessionals::orderPage()
{
    // The direction is passed on to the stored procedure: -1 moves the professional one place
    // earlier, 1 one place later.
    QWidget* up = toolButton("SBSubir", tr("Poner el profesional un puesto antes en la lista"), "go-up",
                             [this] { moveInOrder(-1); });
    QWidget* down = toolButton("SBBajar", tr("Poner el profesional un puesto después en la lista"), "go-down",
                               [this] { moveInOrder(1); });
    return Row{grow(new TDadesGrid("DBGOrdre", &TOrdenAgenda,
                                   {{"PRFORDREAGENDA", tr("Orden"), 6},
                                    {"PRFCODI", tr("Código"), 6},
                                    GridColumn("PRFNOMCOMPLERT", tr("Profesional"), 30).stretch(),
                                    GridColumn("ACTIVO", tr("Activo"), 6).check()})),
               Column{up, down, stretch()}}
        .toWidget();
}

QWidget* TFProfessionals::patientsPage()
{
    auto* navigator = new TNavV("NavPacients", tProf_Pac);
    auto* patient = new TDBFind("ePACREGISTRE", tr("Paciente"), tProf_Pac, "PACREGISTRE",
                                {.O_SQLConsulta = "PACIENTS_AMB_HISTORIA",
                                 .O_SQLSentencia = "select pacnomcomplert from s_pacients where pacregistre = :codi",
                                 .O_CodiVisible = false});
    tProf_Pac.autoEdit = false;
    tProf_Pac.newRecord.add(this, [this] {
        // An assignment covers the whole current calendar year by default: one created in May 2024
        // runs from 1 January to 31 December 2024. The patient starts as 0, meaning not chosen
        // yet, which the check before posting turns away.
        const int year = Clock::today().year();
        tProf_Pac.set({{"PACREGISTRE", 0},
                       {"PRFREGISTRE", professional()},
                       {"DATA_INI", QDate(year, 1, 1)},
                       {"DATA_FI", QDate(year, 12, 31)}});
    });
    tProf_Pac.beforePost.add(this, [this] {
        if (tProf_Pac["PACREGISTRE"].toInt() == 0) {
            Missatge(Msg::NotAllowed, tr("Atención"), tr("Es necesario seleccionar un paciente"));
            // Throwing is what stops the post; returning after the message would let a row with
            // patient 0 go through to the database.
            throw Abort();
        }
    });
    return Column{
        Row{grow(new TDadesGrid("DBGPacients", &tProf_Pac,
                                {{"PACHISTORIAN", tr("Historia"), 8},
                                 GridColumn("PACNOMCOMPLERT", tr("Paciente"), 30).stretch(),
                                 {"DATA_INI", tr("Desde"), 11},
                                 {"DATA_FI", tr("Hasta"), 11}})),
            navigator},
        Row{grow(patient), new TDBDtLabel("eDATA_INI", tr("Desde"), tProf_Pac, "DATA_INI"),
            new TDBDtLabel("eDATA_FI", tr("Hasta"), tProf_Pac, "DATA_FI")},
    }
        .toWidget();
}

void TFProfessionals::formShow()
{
    // The master is opened first because the details take their professional from its current row.
    // THoraris likewise comes after TPeriodes.
    TProfessionals.open();
    for (data::Query* detail :
         {&tProfEsp, &tPrfEmp, &tProf_Pac, &m_periods->TPeriodes, &m_periods->THoraris, &m_absences->tFestius})
        detail->open();
    m_pages->setCurrentIndex(0);
    // Called directly so that colour, picture, patients tab and insurers are right on first
    // display, whether or not opening the query raised a scroll event.
    followProfessional();
}

// Closing goes ahead at once when the professional is not being edited. Otherwise the user is
// asked: a no keeps the window and the edit, a yes discards the changes before closing.
bool TFProfessionals::formCloseQuery()
{
    if (!TProfessionals.isEditing())
        return true;
    if (!PreguntaNum(130))
        return false;
    TProfessionals.cancel();
    return true;
}

void TFProfessionals::fillNewRecord()
{
    // The key is assigned here, before anything is saved, so code that calls professional() has a
    // number during the insert. The module defaults to the lowest active one above 0, which
    // satisfies the module check in passesChecks. The code is left blank on purpose of that same
    // check: the record cannot be saved until one is typed.
    TProfessionals.set(
        {{"PRFREGISTRE", core::nextId(m_db, "C_PROFESSIONALS")},
         {"MODREGISTRE",
          m_db.selectValue("select min(modregistre) from moduls where activo = '1' and modregistre > 0")},
         {"EMPREGISTRE", m_db.selectValue("select min(empregistre) from s_empreses where sistema = 1")},
         {"ACTIVO", 1},
         {"POBREGISTRE", 0},
         {"CATREGISTRE", 0},
         {"PRFSERIE", 0},
         {"ENTREGISTRE", 0},
         {"PRFCODI", ""},
         {"USA_BOX", 1},
         {"USA_URGENCIAS", 0},
         {"PRFPERCENTATGE", 0},
         {"PERCENTATGE_MUTUA", 0},
         {"TIPUS_LIQUIDACIO", "1"},
         {"HONORARIS_MODIFICAR", "0"},
         {"ORDRE_PERCENTATGES", "1"},
         {"IRPF", 0},
         {"COLABORADOR", 0},
         {"SINCRO_WEB", 0},
         {"CITA_ONLINE", 0},
         {"AVISO_SMS", "0"},
         {"PRFCOLOR", white}});
}

// Called before a toolbar button acts; false stops the action. Only saving is conditional.
bool TFProfessionals::mayPerform(TBBNavigateBtn which)
{
    if (which != neGravar)
        return true;
    // Must come before the checks, which read the record and not the widgets. Without it, text
    // still sitting in the focused field would be judged by its old value.
    TProfessionals.collectEdits();
    return passesChecks();
}

bool TFProfessionals::passesChecks()
{
    // Shows the numbered message, moves the focus to the field at fault and returns false, so each
    // check can refuse in one statement. It depends on the 'e' plus column naming of the edit
    // fields and lookups.
    const auto refuse = [this](int code, const QString& field) {
        MissatgeNum(code);
        findChild<controls::Labelled*>('e' + field)->SetFocus();
        return false;
    };
    // Blanks alone count as empty. Either name missing sends the focus to the first name.
    if (TProfessionals["PRFNOM"].toString().trimmed().isEmpty() ||
        TProfessionals["PRFCOGNOMS"].toString().trimmed().isEmpty())
        return refuse(30, "PRFNOM");
    if (TProfessionals["MODREGISTRE"].toInt() <= 0)
        return refuse(31, "MODREGISTRE");
    if (TProfessionals["PRFCODI"].toString().trimmed().isEmpty())
        return refuse(32, "PRFCODI");
    // Reached only when the other checks have passed, so the user is not asked about a save that
    // would fail anyway. Nothing is deleted here: a yes lets the save go on, and the patients are
    // removed while it is posted.
    if (TProfessionals["COLABORADOR"].toInt() != 1 && !tProf_Pac.isEmpty() &&
        !PreguntaSiNo(tr("Los pacientes asignados a este colaborador se liberarán, continuas ?")))
        return false;
    return true;
}

// Runs once the button has done its work. Insert and edit hide the pages that need a stored
// professional; save and cancel both bring them back and unlock the code, so a new way of ending
// an edit must do the same.
void TFProfessionals::performed(TBBNavigateBtn which)
{
    switch (which) {
    case neInsertar:
    case neEditar:
        setEditingPagesShown(false);
        m_code->setEditable(which == neInsertar);
        // A new professional starts on the general page, which also moves away from the pages just
        // hidden.
        if (which == neInsertar)
            m_pages->setCurrentWidget(m_generalPage);
        return;
    case neGravar:
        setEditingPagesShown(true);
        m_code->setEditable(true);
        // Comes after the save because the rows it may insert refer to the professional, who is by
        // then stored.
        offerTrust();
        // The details are read again since the save can change them: posting may have deleted
        // assigned patients, and a new professional has a key the lists were not opened with.
        tProfEsp.reopen();
        tPrfEmp.reopen();
        tProf_Pac.reopen();
        // Saving need not move to another row, so the refresh is explicit. It shows or hides the
        // patients tab when the collaborator flag has just changed.
        followProfessional();
        return;
    case neCancelar:
        setEditingPagesShown(true);
        m_code->setEditable(true);
        return;
    default: return;
    }
}

/// Periods and absences hang from a stored professional, so they are out of reach while one is written.
void TFProfessionals::setEditingPagesShown(bool shown)
{
    m_pages->setPageVisible(m_periods, shown);
    m_pages->setPageVisible(m_absences, shown);
}

void TFProfessionals::offerTrust()
{
    // One existing row is enough to skip the question, so it appears only for professionals
    // without relations.
    if (m_db.exists("select 1 from s_usuaris_rc where prfregistre = :prf", {{"prf", professional()}}))
        return;
    if (Missatge(Msg::Question, tr("Atención"),
                 tr("Establecer relaciones de confianza para este profesional con los siguientes usuarios"),
                 tr("TODOS,NINGÚNO"), SecondButton) != FirstButton)
        return;
    // Adds one row per active user whose number is 0 or higher. No duplicate check is needed in
    // the statement, as the test above found no rows for this professional.
    m_db.execute("insert into s_usuaris_rc (usrregistre, prfregistre) "
                 "select usrregistre, :prf from s_usuaris where usrregistre >= 0 and usractiu = '1'",
                 {{"prf", professional()}});
    Missatge(Msg::Information, {}, tr("Las relaciones de confianza se han creado correctamente"));
}

// Brings up to date what the data-bound controls do not cover. It is called after a scroll, on
// show, after a save and after a new colour or picture, so it must stay harmless when repeated for
// the same row.
void TFProfessionals::followProfessional()
{
    // A missing colour is shown as white, because taking null as 0 would paint it black. A stored
    // 0x0000FF becomes #ff0000 in the style sheet.
    m_colour->setStyleSheet(
        QString("background: %1")
            .arg(fromStored(TProfessionals["PRFCOLOR"].isNull() ? white : TProfessionals["PRFCOLOR"].toInt()).name()));
    QPixmap picture;
    // Missing or undecodable bytes leave the pixmap null, and an empty one is then set so that the
    // previous professional's picture does not linger. Scaling keeps the proportions: 128 by 64 is
    // shown as 64 by 32.
    picture.loadFromData(TProfessionals["PRFIMATGE"].toBytes());
    m_picture->setPixmap(picture.isNull() ? QPixmap() : picture.scaled(m_picture->size(), Qt::KeepAspectRatio));
    m_pages->setPageVisible(m_patientsPage, TProfessionals["COLABORADOR"].toInt() == 1);
    // The insurers page is told of the professional every time, but loads only if it is the
    // visible tab. Otherwise the page-change handler loads it later, using the number set here.
    m_insurers->Professional = professional();
    if (m_pages->currentWidget() == m_insurers)
        m_insurers->CarregaMutues();
}

void TFProfessionals::pickColour()
{
    QColorDialog dialog(fromStored(TProfessionals["PRFCOLOR"].toInt()), this);
    dialog.setObjectName("ColorDialog1");
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only the record in memory changes; the colour is stored with the rest on save. The refresh
    // is needed because setting a field does not move the row, and the colour box is a plain
    // label.
    TProfessionals.set("PRFCOLOR", toStored(dialog.selectedColor()));
    followProfessional();
}

void TFProfessionals::loadPicture()
{
    QFileDialog dialog(this, tr("Cargar Icono"), {}, tr("Bitmaps (*.bmp)"));
    dialog.setObjectName("OpenPictureDialog1");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QFile file(dialog.selectedFiles().first());
    // The size is read from the file system before the file is opened, so an oversized picture is
    // never loaded into memory.
    if (file.size() > largestPicture) {
        Missatge(Msg::Attention, tr("Atención"), tr("El tamaño de la imagen no puede superar 1 Mb"));
        return;
    }
    if (!file.open(QIODevice::ReadOnly))
        throw Error(tr("No se puede leer %1").arg(file.fileName()));
    // The file's bytes are stored as they are, without conversion, and followProfessional decodes
    // them again for display.
    TProfessionals.set("PRFIMATGE", file.readAll());
    followProfessional();
}

void TFProfessionals::addSpeciality()
{
    // The speciality is written at once, outside the professional's own save, so it needs a
    // professional who is stored and not in the middle of an edit.
    if (TProfessionals.isEmpty() || TProfessionals.isEditing())
        return;
    const db::Value chosen = ObrirConsulta("MODULS_00");
    // A cancelled or empty choice ends here, and so does the professional's main module, which is
    // already held in MODREGISTRE and would otherwise be listed twice.
    if (chosen.isBlank() || chosen.toInt() == TProfessionals["MODREGISTRE"].toInt())
        return;
    // Matching on module and professional makes a repeated choice update the existing row instead
    // of adding a second one.
    m_db.execute(R"(update or insert into s_professionals_esp (modregistre, prfregistre, principal)
                    values (:modul, :prf, 0) matching (modregistre, prfregistre))",
                 {{"modul", chosen}, {"prf", professional()}});
    core::audit(section, tr("Añade especialidad secundaria"), tr("Especialidad ") + chosen.toString());
    tProfEsp.reopen();
}

void TFProfessionals::removeSpeciality()
{
    if (tProfEsp.isEmpty() || !PreguntaSiNo(tr("Quieres eliminar el registro seleccionado ?")))
        return;
    // The audit text names the module, while the delete goes by the row's own ID.
    const QString key = tProfEsp["MODREGISTRE"].toString();
    m_db.execute("delete from s_professionals_esp where id = :id", {{"id", tProfEsp["ID"]}});
    core::audit(section, tr("Elimina especialidad secundaria"), tr("Especialidad ") + key);
    tProfEsp.reopen();
}

void TFProfessionals::addCompany()
{
    if (TProfessionals.isEmpty() || TProfessionals.isEditing())
        return;
    const db::Value chosen = ObrirConsulta("EMPRESES_00");
    if (chosen.isBlank())
        return;
    // Choosing a company that is already linked adds no duplicate. The principal flag is not in
    // the column list, so an existing link keeps its value.
    m_db.execute(R"(update or insert into s_empreses_prf (empregistre, prfregistre)
                    values (:empresa, :prf) matching (empregistre, prfregistre))",
                 {{"empresa", chosen}, {"prf", professional()}});
    core::audit(section, tr("Añade empresa"), tr("Empresa ") + chosen.toString());
    tPrfEmp.reopen();
}

void TFProfessionals::removeCompany()
{
    if (tPrfEmp.isEmpty())
        return;
    // A professional keeps at least one company: with two rows one can be removed, with a single
    // row the request is refused before any question is asked.
    if (tPrfEmp.recordCount() < 2) {
        Missatge(Msg::Information, tr("Información"), tr("Es obligatorio pertenecer al menos a una empresa ACTIVA"));
        return;
    }
    if (!PreguntaSiNo(tr("Quieres eliminar el registro seleccionado ?")))
        return;
    const QString key = tPrfEmp["EMPREGISTRE"].toString();
    m_db.execute("delete from s_empreses_prf where empregistre = :empresa and prfregistre = :prf",
                 {{"empresa", tPrfEmp["EMPREGISTRE"]}, {"prf", professional()}});
    core::audit(section, tr("Elimina empresa"), tr("Empresa ") + key);
    tPrfEmp.reopen();
}

// Flips the flag of the clicked company only: 1 - principal turns 0 into 1 and 1 into 0. The other
// companies' flags are left alone, so this does not act as a choice of one among several.
void TFProfessionals::switchPrincipal()
{
    if (tPrfEmp.isEmpty())
        return;
    // Noted before the update because reopening the query loses the current row, and the user
    // should stay on the company just clicked.
    const int company = tPrfEmp["EMPREGISTRE"].toInt();
    m_db.execute(
        "update s_empreses_prf set principal = 1 - principal where empregistre = :empresa and prfregistre = :prf",
        {{"empresa", company}, {"prf", professional()}});
    tPrfEmp.reopen();
    tPrfEmp.locate("EMPREGISTRE", company);
}

void TFProfessionals::moveInOrder(int direction)
{
    if (TOrdenAgenda.isEmpty())
        return;
    const int moved = TOrdenAgenda["PRFREGISTRE"].toInt();
    // The procedure does the reordering in the database and returns a position in its first
    // column. The current order is sent along with the key, so the row must be read before the
    // list is reopened.
    const int position =
        m_db.call("execute procedure professionals_ordre_agenda(:opcio, :prf, :posicio)",
                  {{"opcio", direction}, {"prf", moved}, {"posicio", TOrdenAgenda["PRFORDREAGENDA"]}})[0]
            .toInt();
    // With -1 the list is left as it is. After any other result it is read again, since other
    // professionals' positions may have shifted too, and the moved one is selected so the button
    // can be pressed repeatedly.
    if (position == -1)
        return;
    TOrdenAgenda.reopen();
    TOrdenAgenda.locate("PRFREGISTRE", moved);
}
