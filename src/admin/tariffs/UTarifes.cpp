#include "admin/tariffs/UTarifes.h"

#include "admin/tariffs/UDescuento.h"
#include "admin/tariffs/UTrfPeriodos.h"
#include "admin/treatments/UCercar.h"
#include "controls/lookup/UFConsultes.h"
#include "core/messages/Missatges.h"
#include "core/session/Auditoria.h"
#include "core/session/UDMArxius.h"
#include "core/windows/ModuleWindows.h"
#include "listings/ULlistats.h"

#include <QCheckBox>
#include <QScopedValueRollback>

using namespace forms;

TFTarifes::TFTarifes()
    : Form("FTarifes", tr("Mutuas o tarifas")),
      TTarifes(DMArxius.FIBDades(),
               {.select = "select t.*, p.pobnom, p.pobprovincia, "
                          "iif(t.trgregistre = 0, '', g.trggrup || ' - ' || g.trgdescripcio) grup from tarifes t "
                          "left join s_poblacions p on p.pobregistre = t.pobregistre "
                          "left join tarifes_grups g on g.trgregistre = t.trgregistre order by t.trfregistre",
                .table = "tarifes",
                .key = "trfregistre"}),
      TPreus(DMArxius.FIBDades(),
             {.select = "select a.*, b.tracodi, b.tranom, c.modnom from tarifes_tractament a "
                        "left join tractaments b on b.traregistre = a.traregistre "
                        "left join moduls c on c.modregistre = b.modregistre "
                        "where a.tperegistre = :tperegistre and b.tracodi <> '0' and a.trfregistre in "
                        "(select trfregistre from tarifes_especialitats where modregistre = b.modregistre "
                        "and a.trfregistre = trfregistre and activa = 1) and a.inactivo <= :inactivos "
                        "order by c.modnom, b.tranom",
              .table = "tarifes_tractament",
              .key = "trfregistre, traregistre, tperegistre"}),
      TGrups(DMArxius.FIBDades(), {.select = "select * from tarifes_grups where trgregistre > 0 order by trggrup",
                                   .table = "tarifes_grups",
                                   .key = "trgregistre"}),
      TEspecialitats(DMArxius.FIBDades(),
                     "select e.trfregistre, e.modregistre, e.activa, m.modnom from tarifes_especialitats e "
                     "join moduls m on m.modregistre = e.modregistre "
                     "where e.trfregistre = :trfregistre and m.modregistre <> 0 order by m.modnom"),
      m_billed(DMArxius.FIBDades(),
               "select f.exercici, f.mes, sum(f.frmimport) total, count(*) factures from tarifes_factures f "
               "left join tarifes t on f.trfregistre = t.trfregistre where t.trgregistre = :trgregistre "
               "group by f.exercici, f.mes order by 1 desc, 2 desc"),
      m_groupTariffs(DMArxius.FIBDades(),
                     "select trfdescripcio from tarifes where trgregistre = :trgregistre order by trfdescripcio"),
      m_bar(new TBBNavigator("BBNavigator1", TTarifes)), m_priceBar(new TNavV("NavV1", TPreus)),
      m_groupBar(new TNavV("NavV2", TGrups)), m_pages(new Tabs("PageControl1")),
      m_insurerAmount(new TDBCalcLabel("eImportMutua", {}, TPreus, "IMPORT_MUTUA")),
      m_commission(new TDBCalcLabel("ePagarMutua", {}, TPreus, "PAGAR_MUTUA")),
      m_all(new QCheckBox(tr("Ver todos los tratamientos "))),
      m_periods(new controls::Choice("cbPeriodes", tr("Período de validez"))),
      m_assign(button("sbAsignar", tr("Asignar grupo"), "list-add", [this] { assignGroup(); })),
      m_leave(button("sbQuitar", tr("Quitar del grupo"), "list-remove", [this] { leaveGroup(); })),
      m_discount(button("sbDescuento", tr("Aplicar Dto."), "go-down", [this] { applyDiscount(); })),
      m_initialise(button("sbIniciar", tr("Iniciar precios "), "view-refresh", [this] { initialisePrices(); })),
      m_retroactive(button("sbRetroactivo", tr("Aplicar precios con caracter retroactivo"), "document-revert",
                           [this] { applyRetroactively(); })),
      m_nif(new TDBEditLabel("eTrfNif", tr("N.I.F."), TTarifes, "TRFNIF", {.width = 16, .Majuscules = true}))
{
    m_all->setObjectName("cbVerTots");

    // The tariff.
    auto* name =
        new TDBEditLabel("eTrfDescripcio", tr("Mutua o tarifa"), TTarifes, "TRFDESCRIPCIO", {.Majuscules = true});
    m_top =
        Column{
            m_bar,
            Grid{{span(name, 2), new TDBChkLabel("cInactiva", tr("Tarifa Inactiva"), TTarifes, "INACTIVA", 1, 0)},
                 {new TDBEditLabel("eGrup", tr("Pertenece al grupo"), TTarifes, "GRUP", {.Editable = false}),
                  Row{m_assign, m_leave, stretch()},
                  new TDBChkLabel("cModificaPreu", tr("Permitir modificar precios en gestión económica"), TTarifes,
                                  "MODIFICA_PRECIO_MUTUA")}},
        }
            .toWidget();

    // Its prices in the period chosen.
    m_prices = new TDadesGrid("DGPreus", &TPreus,
                              {GridColumn("MODNOM", tr("Especialidad"), 14),
                               GridColumn("TRANOM", tr("Tratamiento"), 26).stretch(),
                               {"TRACODI", tr("Código"), 7},
                               GridColumn("CONCEPTE_MUTUA", tr("Concepto mutua"), 16),
                               GridColumn("PREU", tr("P.V.P. "), 9).money(),
                               GridColumn("IMPORT_MUTUA", tr("Fact.  mutua "), 9).money(),
                               GridColumn("PAGAR_MUTUA", tr("P. comisión "), 9).money(),
                               GridColumn("INACTIVO", tr("In."), 3).check()});
    m_prices->setReadOnly(true);
    m_prices->setToolTip(tr("Doble-click para editar precios"));
    m_priceBar->setButtonsVisibles({nvAnterior, nvProper, nvEditar, nvCercar, nvGravar, nvCancelar});
    m_priceBar->OnClickCercar = [this] { searchTreatment(); };
    auto* invoiced = new TDBChkLabel("cFacturarMutua", tr("Facturar a mutua"), TPreus, "FACTURAR_MUTUA");
    auto* commissioned = new TDBChkLabel("cComisio", tr("Pago comisión"), TPreus, "TE_COMISIO");
    m_insurerPrice =
        Column{
            new TDBEditLabel("eCodiMutua", tr("Código Mutua"), TPreus, "CODI_MUTUA", {.width = 12}),
            Row{new TDBChkLabel("cInactiuPreu", tr("Tto. Inactivo"), TPreus, "INACTIVO", 1, 0),
                new TDBChkLabel("cVolant", tr("Pedir Volante"), TPreus, "PIDE_VOLANTE", 1, 0)},
            Row{invoiced, m_insurerAmount},
            Row{commissioned, m_commission},
            new TDBEditLabel("eConcepteMutua", tr("Concepto Mutua"), TPreus, "CONCEPTE_MUTUA", {.Majuscules = true}),
        }
            .toWidget();
    auto* pvp = new TDBCalcLabel("ePreu", tr("P.V.P. Paciente"), TPreus, "PREU");
    m_priceBar->EditControl = pvp;
    m_priceTools =
        Column{
            Row{grow(m_periods),
                button("sbNouPeriode", tr("Crear nuevo periodo"), "document-new", [this] { newPeriod(); }),
                m_retroactive},
            Row{m_all, stretch(), button("sbCopiar", tr("Copiar tarifa"), "edit-copy", [this] { copyTariff(); }),
                m_discount, m_initialise},
        }
            .toWidget();
    auto* pricePage =
        Column{
            m_priceTools,
            grow(Row{grow(m_prices), m_priceBar}),
            Group{tr("Precio"),
                  Row{Column{new TDBEditLabel("eTraNom", tr("Tratamiento"), TPreus, "TRANOM", {.Editable = false}), pvp,
                             stretch()},
                      m_insurerPrice}},
        }
            .toWidget();

    // The insurer's fiscal data.
    auto* town = new TDBFind("fTrfPoblacio", tr("Población"), TTarifes, "POBREGISTRE",
                             {.O_SQLConsulta = "POBLACIONS_00",
                              .O_SQLSentencia = "select pobnom, pobcodipos, pobprovincia from s_poblacions "
                                                "where pobregistre = ?",
                              .O_SQLAssignacions = {{1, "TRFCP"}, {2, "POBPROVINCIA"}}});
    auto* dataPage =
        Grid{
            {m_nif, new TDBCalcLabel("eIrpf", tr("% IRPF"), TTarifes, "IRPF")},
            {span(new TDBEditLabel("eTrfAdreca", tr("Dirección"), TTarifes, "TRFADRECA"), 2)},
            {town, new TDBEditLabel("eTrfCP", tr("Código Postal"), TTarifes, "TRFCP", {.width = 6})},
            {new TDBEditLabel("eProvincia", tr("Provincia"), TTarifes, "POBPROVINCIA", {.Editable = false}),
             new TDBEditLabel("eTrfEmail", tr("Email"), TTarifes, "TRFEMAIL")},
            {new TDBEditLabel("eTrfTelefon1", tr("Teléfono 1"), TTarifes, "TRFTELEFON1"),
             new TDBEditLabel("eTrfTelefon2", tr("Teléfono 2"), TTarifes, "TRFTELEFON2")},
            {new TDBEditLabel("eTrfFax", tr("Fax"), TTarifes, "TRFFAX"), stretch()},
            {span(new controls::Labelled("lObservacions", tr("Observaciones"),
                                         new TRoundDBMemo("mObservacions", TTarifes, "TRFOBERVACIONS", 4)),
                  2)},
        }
            .toWidget(true);

    // Groups for capitation billing.
    auto* groupName = new TDBEditLabel("eTrgGrup", tr("Grupo"), TGrups, "TRGGRUP", {.width = 11, .Majuscules = true});
    m_groupBar->setButtonsVisibles(
        {nvAnterior, nvProper, nvInsertar, nvEditar, nvEsborrar, nvCercar, nvGravar, nvCancelar});
    m_groupBar->EditControl = groupName;
    m_groupBar->DelMessage = tr("Quieres borrar el registro ? ");
    m_groupBar->OnClickCercar = [this] { ObrirConsultaLocalitza("TARIFESG", TGrups); };
    auto* billed = new TDadesGrid("DGFacturat", &m_billed,
                                  {{"EXERCICI", tr("Ejercicio "), 8},
                                   {"MES", tr("Mes"), 4},
                                   GridColumn("TOTAL", tr("Total facturado "), 14).format("#,##0.00"),
                                   {"FACTURES", tr("Facturas emitidas "), 10}});
    auto* groupTariffs = new TDadesGrid("DGTarifesGrup", &m_groupTariffs,
                                        {GridColumn("TRFDESCRIPCIO", tr("Mutua o tarifa"), 30).stretch()});
    auto* groupPages = withPages(new Tabs("PageControl2"),
                                 {{"tsObservacions", tr(" Observaciones "),
                                   Column{grow(new TRoundDBMemo("mTrgObservacions", TGrups, "TRGOBSERVACIONS", 3))}},
                                  {"tsFacturat", tr(" Facturación acumulada "), Column{billed}},
                                  {"tsTarifesGrup", tr(" Tarifas asignadas al grupo "), Column{groupTariffs}}});
    auto* groups = new TDadesGrid("DGGrups", &TGrups,
                                  {{"TRGGRUP", tr("Grupo"), 10},
                                   GridColumn("TRGDESCRIPCIO", tr("Descripción"), 24).stretch(),
                                   GridColumn("TRGINACTIVO", tr("In."), 3).check()});
    groups->setReadOnly(true);
    auto* groupsPage =
        Row{
            grow(Column{
                Row{m_groupBar,
                    grow(Grid{
                        {groupName, new TDBChkLabel("cTrgInactiu", tr("Inactivo"), TGrups, "TRGINACTIVO", 1, 0)},
                        {span(new TDBEditLabel("eTrgDescripcio", tr("Descripción"), TGrups, "TRGDESCRIPCIO",
                                               {.Majuscules = true}),
                              2)},
                        {new TDBCalcLabel("eFix", tr("Importe fijo por factura"), TGrups, "TRGIMPORT_FIX"), stretch()},
                        {new TDBCalcLabel("eMinim", tr("Importe mínimo por factura"), TGrups, "TRGIMPORT_MINIM"),
                         stretch()},
                        {new TDBCalcLabel("eMaxim", tr("Importe máximo facturable"), TGrups, "TRGIMPORT_MAXIM"),
                         stretch()}})},
                grow(groupPages),
            }),
            Group{tr("Grupos disponibles"), Column{groups}},
        }
            .toWidget(true);

    // The specialities it accepts.
    auto* specialities = new TDadesGrid(
        "DGEspecialitats", &TEspecialitats,
        {GridColumn("MODNOM", tr("Especialidad"), 30).stretch(), GridColumn("ACTIVA", tr("Ac."), 4).check()});
    specialities->setReadOnly(true);
    specialities->OnCellClick.add(this, [this](const QString& field) { flipSpeciality(field); });
    auto* specialitiesPage =
        Row{
            grow(specialities),
            grow(Column{label(tr("Especialidades que acepta esta MUTUA")), heading(tr("IMPORTANTE")),
                        note(tr("Los tratamientos que pertenezcan a una especialidad que la mutua no acepte, no seran "
                                "visibles en la pantalla de tarifas.")),
                        stretch()}),
        }
            .toWidget(true);

    m_pages->addPage("tsPreus", tr(" Precios por mutua o tarifa "), pricePage);
    m_pages->addPage("tsDades", tr(" Datos Generales y Fiscales mutua "), dataPage);
    m_pages->addPage("tsGrups", tr(" Grupos / Capitativos "), groupsPage);
    m_pages->addPage("tsEspecialitats", tr(" Especialidades aceptadas "), specialitiesPage);
    Column{m_top, grow(m_pages)}.attachTo(this);
    resize(1100, 660);

    m_bar->EditControl = name;
    m_bar->DelMessage = tr("Quieres borrar el registro ? ");
    m_bar->DelCaption = tr("Información");
    m_bar->OnClickImprimir = [this] { Llistar("MUTUES", this); };
    m_bar->OnClickCercar = [this] { ObrirConsultaLocalitza("TARIFES", TTarifes); };
    m_bar->OnAfterBtnClick = [this](TBBNavigateBtn which) {
        if (which == neInsertar && TTarifes.isEditing())
            m_pages->setCurrentIndex(1);
        else if (which == neCancelar)
            m_pages->setCurrentIndex(0);
    };

    // Private patients' tariff is the system's: nobody changes or deletes it.
    for (auto* event : {&TTarifes.beforeEdit, &TTarifes.beforeDelete}) {
        event->add(this, [this] {
            if (isSystemTariff()) {
                Missatge(Msg::Attention, strmsgt(1), strmsg(1014));
                throw Abort();
            }
        });
    }
    TTarifes.newRecord.add(this, [this] {
        TTarifes.set({{"TRFREGISTRE", TTarifes.connection().selectValue("select registre from tarifa_alta")},
                      {"MODIFICA_PRECIO_MUTUA", "0"},
                      {"POBREGISTRE", 0},
                      {"INACTIVA", 0},
                      {"IRPF", 0},
                      {"TRGREGISTRE", 0}});
    });
    TTarifes.afterScroll.add(this, [this] { follow(); });
    TTarifes.afterPost.add(this, [this] { follow(); });
    TTarifes.stateChange.add(this, [this] { followStates(); });
    TPreus.stateChange.add(this, [this] { followStates(); });
    TPreus.afterScroll.add(this, [this] { showPriceRow(); });
    TPreus.fieldChange.add(this, [this](const data::Field&) { showPriceRow(); });
    // Made inactive while only active ones are listed, the row leaves the list.
    TPreus.afterPost.add(this, [this] {
        if (!m_all->isChecked() && TPreus["INACTIVO"].toInt() > 0) {
            TPreus.prior();
            const data::Bookmark before = TPreus.bookmark();
            TPreus.refresh();
            TPreus.goTo(before);
        }
    });
    m_prices->OnDblClick.add(this, [this] {
        if (!TPreus.isEditing() && !TPreus.isEmpty())
            m_priceBar->BtnClick(nvEditar);
    });
    on(m_all, &QCheckBox::clicked, this, [this] { openPrices(); });
    m_periods->OnChange.add(this, [this] { openPrices(); });

    TGrups.newRecord.add(this, [this] {
        TGrups.set(
            {{"TRGREGISTRE", TGrups.connection().selectValue("select max(trgregistre) from tarifes_grups").toInt() + 1},
             {"TRGINACTIVO", 0}});
    });
    TGrups.afterDelete.add(this, [this] { TTarifes.refresh(); });
    m_billed.setMaster(TGrups);
    m_groupTariffs.setMaster(TGrups);
    groupPages->pageChanged.add(this, [this, groupPages] {
        if (groupPages->currentIndex() == 1)
            m_billed.open();
        else if (groupPages->currentIndex() == 2)
            m_groupTariffs.open();
    });
    TEspecialitats.setMaster(TTarifes);

    m_pages->canChange = [this](QWidget*) { return !TTarifes.isEditing() && !TPreus.isEditing(); };
    m_pages->pageChanged.add(this, [this] {
        const QString page = m_pages->currentWidget()->objectName();
        if (page == "tsPreus")
            openPrices();
        else if (page == "tsDades")
            m_nif->SetFocus();
        else if (page == "tsGrups")
            TGrups.open();
    });
}

void TFTarifes::formShow()
{
    TTarifes.open();
    TEspecialitats.open();
}

int TFTarifes::period() const
{
    return m_periods->value().toInt();
}

/// Another tariff: its own tools, periods and prices.
void TFTarifes::follow()
{
    if (TTarifes.isEditing())
        return;
    const bool insurer = !isSystemTariff();
    m_insurerPrice->setVisible(insurer);
    m_retroactive->setEnabled(insurer);
    const bool grouped = TTarifes["TRGREGISTRE"].toInt() != 0;
    m_assign->setVisible(insurer && !grouped);
    m_leave->setVisible(insurer && grouped);
    readPeriods();
    followStates();
}

/// The tariff's periods, the latest first, on `keep` when it is still one of them.
void TFTarifes::readPeriods(const db::Value& keep)
{
    const QScopedValueRollback reading(m_reading, true);
    m_periods->setOptions(controls::Choice::optionsFrom(TTarifes.connection().select(
        "select tperegistre, tpedescripcio from tarifes_periodes "
        "where trfregistre = :tarifa order by tpedatafi desc nulls first, tperegistre desc",
        {{"tarifa", TTarifes["TRFREGISTRE"]}})));
    m_periods->Combo->setCurrentIndex(0);
    if (!keep.isNull())
        m_periods->setValue(keep);
    m_reading = false;
    openPrices();
}

void TFTarifes::openPrices()
{
    if (m_reading)
        return;
    TPreus.open({{"tperegistre", period()}, {"inactivos", m_all->isChecked() ? 1 : 0}});
}

/// The insurer's amount and commission show when they are paid.
void TFTarifes::showPriceRow()
{
    m_insurerAmount->setVisible(TPreus["FACTURAR_MUTUA"].toString() == "1");
    m_commission->setVisible(TPreus["TE_COMISIO"].toString() == "1");
}

void TFTarifes::followStates()
{
    const bool tariffEditing = TTarifes.isEditing(), priceEditing = TPreus.isEditing();
    m_assign->setEnabled(tariffEditing);
    m_leave->setEnabled(tariffEditing);
    m_top->setEnabled(!priceEditing);
    m_priceTools->setEnabled(!priceEditing && !tariffEditing);
    m_discount->setEnabled(!tariffEditing);
    m_initialise->setEnabled(!tariffEditing && !isSystemTariff());
    m_pages->widget(0)->setEnabled(!tariffEditing);
}

void TFTarifes::assignGroup()
{
    const db::Value group = ObrirConsulta("TARIFESG");
    if (group.toString().isEmpty())
        return;
    TTarifes.set("TRGREGISTRE", group);
    TTarifes.post();
    TTarifes.refreshRow();
    follow();
    TTarifes.edit();
}

void TFTarifes::leaveGroup()
{
    if (!PreguntaSiNo(strmsg(2257)))
        return;
    TTarifes.set("TRGREGISTRE", 0);
    TTarifes.post();
    TTarifes.refreshRow();
    follow();
    TTarifes.edit();
}

void TFTarifes::copyTariff()
{
    const db::Value source = ObrirConsulta("TARIFESP");
    if (source.toString().isEmpty())
        return;
    const db::Row named = TTarifes.connection().selectRow("select trfdescripcio, tpedescripcio from wtarifes_periodes "
                                                          "where tperegistre = :tperegistre",
                                                          {{"tperegistre", source}});
    const QString from =
        named["TRFDESCRIPCIO"].toString().trimmed() + " / " + named["TPEDESCRIPCIO"].toString().trimmed();
    if (!PreguntaSiNo(strmsg(2170) + ' ' + from + ' ' + strmsg(2171) + ' ' + TTarifes["TRFDESCRIPCIO"].toString() +
                      ' ' + strmsg(2183)))
        return;
    TTarifes.connection().execute("execute procedure copiar_tarifa(:tarifa_o, :tarifa_d)",
                                  {{"tarifa_o", source}, {"tarifa_d", period()}});
    openPrices();
    Missatge(Msg::Attention, strmsgt(1), strmsg(1017));
}

/// The prices shown become the private patients'.
void TFTarifes::initialisePrices()
{
    if (!PreguntaSiNo(strmsg(2169)))
        return;
    TTarifes.connection().execute("execute procedure inicialitza_preus(:tarifa, :periode)",
                                  {{"tarifa", TTarifes["TRFREGISTRE"]}, {"periode", period()}});
    TTarifes.refreshRow();
    openPrices();
}

void TFTarifes::applyDiscount()
{
    TFDescuento(TTarifes["TRFREGISTRE"].toInt(), period(), this).exec();
    TTarifes.refreshRow();
    openPrices();
}

void TFTarifes::newPeriod()
{
    core::audit(windowTitle(), "TARIFAS PERIODO", "ACCESO");
    const int current = period();
    TFTrfPeriodes(this).Mostrar(TTarifes["TRFREGISTRE"].toInt(), current);
    readPeriods(current);
}

void TFTarifes::applyRetroactively()
{
    Missatge(Msg::Information, strmsgt(4), strmsg(2259));
    if (!PreguntaSiNo(strmsg(2258)))
        return;
    TTarifes.connection().execute("execute procedure tarifes_actualitza_retro(:tperegistre)",
                                  {{"tperegistre", period()}});
    Missatge(Msg::Information, strmsgt(4), strmsg(2260));
}

void TFTarifes::flipSpeciality(const QString& field)
{
    if (field != "ACTIVA" || TEspecialitats.isEmpty())
        return;
    TEspecialitats.connection().execute(
        "update tarifes_especialitats set activa = :valor where trfregistre = :trfregistre and modregistre = :modregistre",
        {{"valor", TEspecialitats["ACTIVA"].toInt() == 0 ? 1 : 0},
         {"trfregistre", TEspecialitats["TRFREGISTRE"]},
         {"modregistre", TEspecialitats["MODREGISTRE"]}});
    TEspecialitats.refresh();
}

void TFTarifes::searchTreatment()
{
    if (TTarifes.isEditing())
        return;
    auto* search = new TFCercar(this, TPreus, "TRANOM", "TARIFES_TRACTAMENTS");
    search->show();
}

bool TFTarifes::formCloseQuery()
{
    return !TTarifes.isEditing() || PreguntaSiNo(strmsg(2142));
}

void TFTarifes::formClose()
{
    TEspecialitats.close();
    TTarifes.close();
    TPreus.close();
    core::auditExit(*this);
}
