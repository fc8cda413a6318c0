/*
 * Maintains the treatment groups, with two datasets that follow each other. TGrups holds the
 * groups of the active specialities and is the one edited; m_sameSpeciality lists the groups that
 * share the current one's speciality. Scrolling TGrups calls follow, which reopens that list on
 * the same group, and scrolling the list moves TGrups in turn, with m_following breaking the
 * circle. Both datasets open for display when the window is shown or first followed, and are
 * closed in formClose.
 */
#include "admin/treatments/UGrups_Tractaments.h"

#include "admin/treatments/OdontogramOptions.h"
#include "controls/lookup/UFConsultes.h"
#include "core/messages/Missatges.h"
#include "core/session/Storage.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "core/windows/ModuleWindows.h"
#include "listings/ULlistats.h"

#include <QScopedValueRollback>

using namespace forms;
using admin::OdontogramOptions;

// The test on m.activo makes the left join drop groups without a speciality or with an inactive
// one. Both queries also leave out keys of zero or less, so the two lists agree on which groups
// exist.
TFGrups_Tractaments::TFGrups_Tractaments()
    : Form("FGrups_Tractaments", tr("Grupos de tratamientos")),
      TGrups(DMArxius.FIBDades(),
             {.select =
                  "select a.*, m.modnom from grups_tractaments a left join moduls m on a.modregistre = m.modregistre "
                  "where m.activo = '1' and a.grtregistre > 0 order by a.modregistre, a.grtnom",
              .table = "grups_tractaments",
              .key = "grtregistre"}),
      m_sameSpeciality(DMArxius.FIBDades(),
                       "select a.grtregistre, a.grtnom, b.modnom from grups_tractaments a "
                       "join moduls b on b.modregistre = a.modregistre "
                       "where a.modregistre = :modregistre and b.activo = '1' and a.grtregistre > 0 order by a.grtnom"),
      m_bar(new TBBNavigator("BBNavigator1", TGrups)), m_pages(new Tabs("PageControl1")),
      m_odontogram(new OdontogramOptions(TGrups, "GRT", tr("Por pieza"))),
      m_speciality(new TDBFind(
          "fGrtModul", tr("Especialidad"), TGrups, "MODREGISTRE",
          {.O_SQLConsulta = "MODULS_00", .O_SQLSentencia = "select modnom from moduls where modregistre = ?"}))
{
    auto* name = new TDBEditLabel("eGrtNom", tr("Grupo"), TGrups, "GRTNOM", {.Majuscules = true});
    auto* sameSpeciality = new TDadesGrid(
        "DGGrups", &m_sameSpeciality,
        {GridColumn("GRTNOM", tr("Tratamiento"), 30).stretch(), GridColumn("MODNOM", tr("Especialidad"), 20)});
    auto* all = new TDadesGrid("DadesGrid1", &TGrups,
                               {GridColumn("MODNOM", tr("Especialidad"), 18),
                                GridColumn("GRTNOM", tr("Grupo"), 30).stretch(),
                                {"CUENTA", tr("Cuenta contable"), 10}});
    // Both grids serve only to look and move; changes are made in the fields above them.
    all->setReadOnly(true);
    sameSpeciality->setReadOnly(true);
    withPages(m_pages, {{"tsGrups", tr(" Grupos de la especialidad"), Column{sameSpeciality}},
                        {"tsImatges", tr(" Datos especiales / Imágenes"), Column{m_odontogram, stretch()}},
                        {"tsTots", tr("Todos los grupos"), Column{all}}});
    Column{
        m_bar,
        Group{tr("Grupo"),
              Grid{{span(name, 2)},
                   {m_speciality, stretch()},
                   {new TDBEditLabel("eGrtCuenta", tr("Cuenta contable"), TGrups, "CUENTA", {.width = 11}),
                    new TDBEditLabel("eGrtCcoste", tr("Centro de coste"), TGrups, "CCOSTE", {.width = 11})}}},
        grow(m_pages),
    }
        .attachTo(this);
    resize(820, 560);

    m_bar->EditControl = name;
    m_bar->DelMessage = tr("Quieres borrar el registro ? ");
    m_bar->DelCaption = tr("Información");
    m_bar->OnClickCercar = [this] { ObrirConsultaLocalitza("GRUPS_TRACTAMENTS", TGrups); };
    m_bar->OnClickFiltrar = [this] { Llistar("TRACTAMENTS", this); };
    m_bar->setButtonsActius({nePrimer, neAnterior, neProper, neUltim, neInsertar, neEditar, neEsborrar, neRefrescar,
                             neCercar, neFiltrar, neSortir, neGravar, neCancelar});

    // The key is taken as soon as the row is created. A speciality of 0 means none yet, and
    // beforePost refuses the row until one is chosen.
    TGrups.newRecord.add(this, [this] {
        TGrups.set({{"GRTREGISTRE", core::nextId(TGrups.connection(), "C_GRUPS_TRACTAMENTS")},
                    {"PEPTRACTAMENTBMP", 0},
                    {"GRTNIVELL", 0},
                    {"GRTPECES", "0"},
                    {"GRTOBTURACIO", "0"},
                    {"GRTPONT", "0"},
                    {"GRTPROTESIS", "0"},
                    {"MODREGISTRE", 0}});
    });
    TGrups.beforePost.add(this, [this, name] {
        if (TGrups["GRTNOM"].toString().trimmed().isEmpty()) {
            MissatgeNum(117);
            // The focus goes to the faulty field before Abort is thrown, because nothing after the
            // throw would run.
            name->SetFocus();
            throw Abort();
        }
        // A group without a speciality would vanish from the list.
        if (TGrups["MODREGISTRE"].toInt() <= 0) {
            Missatge(Msg::NotAllowed, {}, tr("Es necesario introducir una especialidad"));
            reveal(m_speciality);
            throw Abort();
        }
    });
    TGrups.afterScroll.add(this, [this] { follow(); });
    // Choosing another speciality during an edit must show or hide the odontogram page at once,
    // without waiting for a scroll.
    TGrups.fieldChange.add(this, [this](const data::Field& field) {
        if (field.name == "MODREGISTRE")
            follow();
    });
    m_sameSpeciality.afterScroll.add(this, [this] {
        // Three cases must not move the main dataset: the list being positioned by follow, a group
        // being edited, and an empty list, which has no key to look for.
        if (!m_following && !TGrups.isEditing() && !m_sameSpeciality.isEmpty())
            TGrups.locate("GRTREGISTRE", m_sameSpeciality["GRTREGISTRE"]);
    });
}

void TFGrups_Tractaments::formShow()
{
    TGrups.open();
}

/// The list of the group's speciality and the odontogram page, which only the dental speciality has.
void TFGrups_Tractaments::follow()
{
    const int speciality = TGrups["MODREGISTRE"].toInt();
    m_pages->setTabText(0, tr(" Grupos de la especialidad") + ' ' + TGrups["MODNOM"].toString());
    // Page 1 is the odontogram, shown for speciality 1 only. Its index depends on the order in
    // which the constructor adds the pages.
    m_pages->setPageVisible(m_pages->widget(1), speciality == 1);
    // The title and the page are kept up to date during an edit, but the list stays as it was,
    // since the row is not saved yet.
    if (TGrups.isEditing())
        return;
    // Opening and locating scroll the list, whose handler would otherwise move TGrups while it is
    // being followed. The rollback restores the old value on leaving, even if the query throws.
    const QScopedValueRollback following(m_following, true);
    m_sameSpeciality.open({{"modregistre", speciality}});
    m_sameSpeciality.locate("GRTREGISTRE", TGrups["GRTREGISTRE"]);
}

/// While this window is in front, the lookups show the groups of every speciality.
bool TFGrups_Tractaments::event(QEvent* event)
{
    // FiltreModul is shared by the whole session, so it is lifted only while this window is active
    // and set again as soon as another takes over.
    if (event->type() == QEvent::WindowActivate)
        FValors.FiltreModul = false;
    else if (event->type() == QEvent::WindowDeactivate)
        FValors.FiltreModul = true;
    return Form::event(event);
}

bool TFGrups_Tractaments::formCloseQuery()
{
    // Asks only when an edit is pending; otherwise the window closes without a question.
    return !TGrups.isEditing() || PreguntaSiNo(strmsg(2142));
}

void TFGrups_Tractaments::formClose()
{
    // Set here too, so that closing does not depend on a deactivation event to bring the filter
    // back.
    FValors.FiltreModul = true;
    TGrups.close();
    m_sameSpeciality.close();
    core::auditExit(*this);
}
