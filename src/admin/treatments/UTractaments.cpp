/*
 * Maintains the treatments, their texts in other languages and their odontogram options.
 * TTractaments is the dataset being edited; m_sameGroup lists the treatments of the same group and
 * m_languages the texts of the current one. Scrolling, a change of state and some field changes
 * call follow, which adapts the controls to the row and, outside an edit, reopens the group's
 * list. A post passes through checkBeforeSaving, where refuse stops it at the first wrong field.
 * Insertions, edits and deletions are written to the audit.
 */
#include "admin/treatments/UTractaments.h"

#include "admin/treatments/OdontogramOptions.h"
#include "controls/lookup/UFConsultes.h"
#include "core/messages/Missatges.h"
#include "core/session/Auditoria.h"
#include "core/session/UDMArxius.h"
#include "core/windows/ModuleWindows.h"
#include "listings/ULlistats.h"

#include <QScopedValueRollback>

using namespace forms;
using admin::OdontogramOptions;

namespace {

// Shared by both treatment queries, so that they keep the same rows. The main query joins other
// tables and needs each column qualified: its text ends in "a." and every " and " becomes " and
// a.", giving "a.tracodi <> '0' and a.tranivell >= 0" and so on. A condition added here must
// therefore start with a column of tractaments.
const QString internalRows = "tracodi <> '0' and tranivell >= 0 and traregistre > 0";

}  // namespace

// The group lookup pairs positions in its select with fields of the treatment, counting from 0 for
// grtnom: 1 is modregistre and goes to MODREGISTRE, 2 is grtpeces and goes to TRAPECES, up to 7
// for grtprotesis. Changing the order of those columns means changing the pairs too. The language
// query leaves out the language set for terminal 1 and those not used for clients.
TFTractaments::TFTractaments()
    : Form("FTractaments", tr("Tratamientos")),
      TTractaments(DMArxius.FIBDades(), {.select = "select a.*, gp.grtnom from tractaments a "
                                                   "left join grups_tractaments gp on a.grtregistre = gp.grtregistre "
                                                   "left join moduls m on gp.modregistre = m.modregistre where a." +
                                                   QString(internalRows).replace(" and ", " and a.") +
                                                   " and m.activo = '1' order by gp.grtnom, a.tranom",
                                         .table = "tractaments",
                                         .key = "traregistre"}),
      m_sameGroup(DMArxius.FIBDades(), "select * from tractaments where grtregistre = :grtregistre and " +
                                           internalRows + " order by tranom"),
      m_languages(DMArxius.FIBDades(),
                  {.select =
                       "select t.traregistre, t.idiregistre, i.idinom, t.texte from tractaments_idiomes t "
                       "join s_idiomes i on i.idiregistre = t.idiregistre "
                       "where t.traregistre = :traregistre and i.uso_clientes = 1 "
                       "and i.idiregistre <> (select idioma from parametres where terminal = 1) order by i.idinom",
                   .table = "tractaments_idiomes",
                   .key = "traregistre, idiregistre"}),
      m_bar(new TBBNavigator("BBNavigator1", TTractaments)), m_pages(new Tabs("PageControl1")),
      m_odontogram(new OdontogramOptions(TTractaments, "TRA", tr("Pieza"))),
      m_name(new TDBEditLabel("eTraNom", tr("Tratamiento"), TTractaments, "TRANOM", {.Majuscules = true})),
      m_code(new TDBEditLabel("eTraCodi", tr("Código"), TTractaments, "TRACODI",
                              {.width = 8, .Majuscules = true, .MaxLength = 7})),
      m_minutes(new TDBEditLabel("eTraMinuts", tr("Duración (min.)"), TTractaments, "TRAMINUTS", {.width = 5})),
      m_advance(new TDBCalcLabel("eTraMinimFac", tr("% Entrada (presupuestos)"), TTractaments, "TRAMINIMFAC")),
      m_discount(new TDBCalcLabel("eDtoMaximo", tr("% Dto. máximo permitido"), TTractaments, "DTO_MAXIMO")),
      m_sessions(new TDBEditLabel("eTraSessions", tr("Sesiones"), TTractaments, "TRASESSIONS", {.width = 4})),
      m_fixedCost(new TDBCalcLabel("eTraPreuCost", tr("Coste"), TTractaments, "TRAPREUCOSTMATERIAL")),
      m_costKind(
          new controls::Choice("rgCostMaterial", tr(" Coste de Material "), TTractaments, "TRACOSTMATERIAL",
                               {{"0", tr("Sin Coste")}, {"1", tr("Coste Variable")}, {"2", tr("Coste Prefijado")}})),
      m_costPrice(new controls::Choice("rgPreuCost", tr("Precio de coste"), TTractaments, "PREUCOST_TIPUS",
                                       {{0, tr("Precio medio")}, {1, tr("Última compra")}})),
      m_laboratory(new TDBChkLabel("cLaboratori", tr("Controlar laboratorio"), TTractaments, "CTRL_LABORATORI")),
      m_bonus(new TDBChkLabel("cBonus", tr("Bonos (sesiones)"), TTractaments, "TRABONUS", 1, 0)),
      m_group(new TDBFind("fGrup", tr("Grupo"), TTractaments, "GRTREGISTRE",
                          {.O_SQLConsulta = "GRUPS_TRACTAMENTS",
                           .O_SQLSentencia = "select grtnom, modregistre, grtpeces, peptractamentbmp, grtnivell, "
                                             "grtobturacio, grtpont, grtprotesis from grups_tractaments "
                                             "where grtregistre = ? and grtregistre > 0",
                           .O_SQLAssignacions = {{1, "MODREGISTRE"},
                                                 {2, "TRAPECES"},
                                                 {3, "PEPTRACTAMENTBMP"},
                                                 {4, "TRANIVELL"},
                                                 {5, "TRAOBTURACIO"},
                                                 {6, "TRAPONT"},
                                                 {7, "TRAPROTESIS"}}}))
{
    auto* sameGroup = new TDadesGrid("DGTractaments", &m_sameGroup,
                                     {{"TRACODI", tr("Código"), 8},
                                      GridColumn("TRANOM", tr("Tratamiento"), 30).stretch(),
                                      {"TRAMINUTS", tr("Min."), 5},
                                      {"TRASESSIONS", tr("Bonus"), 5},
                                      GridColumn("TRAPVP", tr("P.V.P. "), 10).money(),
                                      GridColumn("INACTIVO", tr("Inact."), 4).check()});
    sameGroup->setReadOnly(true);
    // Only the text can be changed here; the language's name comes from the joined table and is
    // read-only.
    auto* languages = new TDadesGrid("DGIdiomes", &m_languages,
                                     {GridColumn("IDINOM", tr("Idioma"), 14).readOnly(),
                                      GridColumn("TEXTE", tr("Concepto en idioma seleccionado"), 40).stretch()},
                                     {.editable = true, .postOnExit = true});
    withPages(m_pages, {{"tsGrup", tr(" Tratamientos del grupo "), Column{sameGroup}},
                        {"tsImatges", tr(" Datos especiales / Imágenes"), Column{m_odontogram, stretch()}},
                        {"tsIdiomes", tr(" Idiomas "), Column{languages}}});
    Column{
        m_bar,
        Group{tr("Tratamiento"),
              Grid{
                  {span(m_name, 2), m_code},
                  {span(m_group, 2), new TDBCalcLabel("eTraPvp", tr("P.V.P."), TTractaments, "TRAPVP")},
                  {m_minutes, m_advance, m_discount},
                  {new controls::Choice(
                       "rgIva", tr(" IVA aplicado "), TTractaments, "IVA",
                       {{0, tr("Exento")}, {1, tr("Normal")}, {2, tr("Reducido")}, {3, tr("S. Reduc.")}}),
                   m_costKind, Row{m_fixedCost, m_costPrice}},
                  {Row{m_bonus, m_sessions}, m_laboratory,
                   new TDBChkLabel("cInactiu", tr("Tratamiento INACTIVO"), TTractaments, "INACTIVO", 1, 0)},
              }},
        grow(m_pages),
    }
        .attachTo(this);
    resize(900, 600);

    // The code is the starting value only; follow replaces it according to the row.
    m_bar->EditControl = m_code;
    m_bar->DelMessage = tr("Quiere eliminar el registro ? ");
    m_bar->DelCaption = tr("Información");
    m_bar->OnClickCercar = [this] { ObrirConsultaLocalitza("TRACTAMENTSGENERALS_00", TTractaments); };
    m_bar->OnClickImprimir = [this] { Llistar("TRACTAMENTS", this); };
    m_bar->OnClickFiltrar = [this] { Llistar("TRACTAMENTS", this); };
    m_bar->OnAfterBtnClick = [this](TBBNavigateBtn which) {
        if (which == neInsertar || which == neEditar) {
            // Written when the edit begins, not when it is saved, so a cancelled edit is audited
            // as well.
            core::audit("Tratamientos", which == neInsertar ? "Nuevo" : "Editar", TTractaments["TRACODI"].toString());
            // A sold product has its code, name and minutes locked, so the focus goes to the first
            // percentage, which can be changed.
            if (TTractaments["TRAVENDA"].toInt() != 0)
                m_advance->SetFocus();
        }
    };

    // These values already satisfy the checks on minutes and percentages: 30 minutes, 0 and 100.
    // The name, the code and the group are left for the user, and checkBeforeSaving demands them.
    TTractaments.newRecord.add(this, [this] {
        TTractaments.set({{"TRAMINIMFAC", 0},
                          {"TRACOSTMATERIAL", "0"},
                          {"CTRL_LABORATORI", "0"},
                          {"TRAPVP", 0},
                          {"TRAMINUTS", 30},
                          {"IVA", 0},
                          {"INACTIVO", 0},
                          {"TRAPREUCOSTMATERIAL", 0},
                          {"TRABONUS", 0},
                          {"TRASESSIONS", 0},
                          {"DTO_MAXIMO", 100},
                          {"TRAVENDA", 0},
                          {"PREUCOST_TIPUS", 0},
                          {"TRAPECES", "0"},
                          {"TRAOBTURACIO", "0"},
                          {"TRAPONT", "0"},
                          {"TRAPROTESIS", "0"},
                          {"PEPTRACTAMENTBMP", 0},
                          {"TRANIVELL", 0}});
    });
    TTractaments.beforePost.add(this, [this] { checkBeforeSaving(); });
    // The code is kept before the deletion because afterwards the dataset no longer stands on the
    // deleted row, and the audit would name another treatment.
    TTractaments.beforeDelete.add(this, [this] { m_deleted = TTractaments["TRACODI"].toString(); });
    TTractaments.afterDelete.add(this, [this] { core::audit("Tratamientos", "Borrar", m_deleted); });
    TTractaments.afterScroll.add(this, [this] { follow(); });
    TTractaments.stateChange.add(this, [this] { follow(); });
    // The group's list is a separate query and would go on showing the old name or price after a
    // save.
    TTractaments.afterPost.add(this, [this] { m_sameGroup.refresh(); });
    TTractaments.fieldChange.add(this, [this](const data::Field& field) {
        // Without a bonus there are no sessions: switching it off on a treatment with 10 sessions
        // stores 0. This nested change calls the handler again with TRASESSIONS, which matches
        // neither test, so it ends there.
        if (field.name == "TRABONUS" && TTractaments["TRABONUS"].toInt() == 0)
            TTractaments.set("TRASESSIONS", 0);
        // These three fields decide which controls are shown or can be changed, so a new value
        // must take effect during the edit.
        if (field.name == "TRACOSTMATERIAL" || field.name == "TRABONUS" || field.name == "MODREGISTRE")
            follow();
    });
    // Ties the language rows to the current treatment, whose key fills :traregistre in their
    // query.
    m_languages.setMaster(TTractaments);
    m_sameGroup.afterScroll.add(this, [this] {
        // A click in the group's list moves the main dataset, except while follow is positioning
        // that list, during an edit or when the list is empty.
        if (!m_following && !TTractaments.isEditing() && !m_sameGroup.isEmpty())
            TTractaments.locate("TRAREGISTRE", m_sameGroup["TRAREGISTRE"]);
    });
}

void TFTractaments::formShow()
{
    // The master opens first, so that the languages have a treatment to follow.
    TTractaments.open();
    m_languages.open();
}

/// What the current treatment shows depends on its kind: products sold keep the article's name and code.
void TFTractaments::follow()
{
    const bool sold = TTractaments["TRAVENDA"].toInt() != 0;
    for (controls::Labelled* control : std::initializer_list<controls::Labelled*>{m_minutes, m_code, m_name})
        control->setEditable(!sold);
    m_laboratory->setEnabled(!sold);
    m_group->setEnabled(!sold);
    // The way of pricing the cost matters only for a sold product with variable cost (1), and the
    // fixed amount only for a preset cost (2). With cost 0 both are hidden.
    m_costPrice->setVisible(sold && TTractaments["TRACOSTMATERIAL"].toString() == "1");
    m_fixedCost->setVisible(TTractaments["TRACOSTMATERIAL"].toString() == "2");
    // Sessions can be typed only when the bonus is on, in step with the handler that sets them to
    // 0 when it goes off.
    m_sessions->setEditable(TTractaments["TRABONUS"].toInt() != 0);
    // The bar's edit control must be one that accepts typing, and the code of a sold product does
    // not.
    m_bar->EditControl = sold ? static_cast<QWidget*>(m_advance) : m_code;
    // The odontogram page appears for speciality 1 only. MODREGISTRE is filled by the group
    // lookup, so picking a group can show or hide it.
    m_pages->setPageVisible(m_pages->widget(1), TTractaments["MODREGISTRE"].toInt() == 1);
    m_pages->setTabText(0, tr(" Tratamientos del grupo ") + TTractaments["GRTNOM"].toString());
    // Everything above also applies while editing. The list below is reopened only for a settled
    // row, since a group just picked may still be cancelled.
    if (TTractaments.isEditing())
        return;
    // Keeps the scroll events of the reopened list from moving TTractaments, and is undone on
    // leaving even if the query throws.
    const QScopedValueRollback following(m_following, true);
    m_sameGroup.open({{"grtregistre", TTractaments["GRTREGISTRE"]}});
    m_sameGroup.locate("TRAREGISTRE", TTractaments["TRAREGISTRE"]);
}

// Never returns to its caller: the message is shown, the control brought into view and Abort
// thrown, so the checks after a refusal do not run.
void TFTractaments::refuse(int message, QWidget* control)
{
    MissatgeNum(message);
    reveal(control);
    throw Abort();
}

void TFTractaments::checkBeforeSaving()
{
    const bool sold = TTractaments["TRAVENDA"].toInt() != 0;
    const db::Value minutes = TTractaments["TRAMINUTS"];
    // Missing or zero minutes are refused, but not for a sold product, whose minutes are locked
    // and could not be corrected.
    if (!sold && (minutes.isNull() || minutes.toInt() == 0))
        refuse(37, m_minutes);
    if (TTractaments["TRANOM"].toString().trimmed().isEmpty())
        refuse(38, m_name);
    // Negative minutes are tested after the name, so a row with -5 minutes and no name complains
    // about the name first.
    if (!sold && minutes.toInt() < 0)
        refuse(37, m_minutes);
    for (TDBEditLabel* percentage : {m_advance, m_discount}) {
        const Decimal value = TTractaments[percentage == m_advance ? "TRAMINIMFAC" : "DTO_MAXIMO"].toDecimal();
        // Both limits are allowed: 0 and 100 pass, while 100.5 is refused. The loop passes the
        // control itself on, so that the message points to the right percentage.
        if (value < Decimal(0) || value > Decimal(100))
            refuse(39, percentage);
    }
    if (TTractaments["TRACODI"].toString().trimmed().isEmpty())
        refuse(40, m_code);
    // A null group should read as no group and be refused like 0; without a group the main query
    // would not list the treatment.
    if (TTractaments["GRTREGISTRE"].toInt() <= 0)
        refuse(36, m_group);
}

bool TFTractaments::formCloseQuery()
{
    // A pending edit needs the user's consent before the window closes.
    return !TTractaments.isEditing() || PreguntaSiNo(strmsg(2142));
}

void TFTractaments::formClose()
{
    // The three datasets are closed before the exit is audited.
    TTractaments.close();
    m_sameGroup.close();
    m_languages.close();
    core::auditExit(*this);
}
