#include "warehouse/adjustments/UMGRegularitzacions.h"

#include "controls/lookup/UFConsultes.h"
#include "core/messages/Missatges.h"
#include "core/session/Storage.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "listings/ULlistats.h"
#include "platform/base/Clock.h"
#include "warehouse/Refusal.h"

using namespace forms;

namespace {

controls::FindOptions warehouseLookup()
{
    return {.O_SQLConsulta = "M_MAGATZEMS_ACT",
            .O_SQLSentencia = "select magdescripcio from m_magatzems where magregistre = ? and magregistre <> 0",
            .WidthCodi = 3};
}

controls::FindOptions articleLookup()
{
    return {.O_SQLConsulta = "M_ARTICLES_CODI_ACT",
            .O_SQLSentencia = "select artdescripcio, artregistre from m_articles "
                              "where artcodi = ? and artobsolet = 0 and artregistre <> 0",
            .O_SQLAssignacions = {{0, "ARTDESCRIPCIO"}, {1, "ARTREGISTRE"}},
            .WidthCodi = 9};
}

TDBCalcLabel* shown(const char* name, const QString& caption, data::DataSet& set, const char* field)
{
    auto* edit = new TDBCalcLabel(name, caption, set, field, 2);
    edit->setEditable(false);
    return edit;
}

/// Neither kind of row moves stock without an article and its warehouses.
void requireArticleAndWarehouses(const data::DataSet& row, std::initializer_list<const char*> warehouses)
{
    if (row["ARTREGISTRE"].toInt() <= 0) {
        Missatge(Msg::Attention, strmsgt(1), warehouse::Refusal(warehouse::Refusal::NoArticle).message());
        throw Abort();
    }
    for (const char* field : warehouses) {
        if (row[field].toInt() <= 0) {
            Missatge(Msg::Attention, strmsgt(1), warehouse::Refusal(warehouse::Refusal::NoWarehouse).message());
            throw Abort();
        }
    }
}

}  // namespace

TFMGRegularitzacions::TFMGRegularitzacions()
    : Form("FMGRegularitzacions", tr("Regularizaciones de Stock")),
      TRegularitzacions(DMArxius.FIBDades(),
                        {.select = "select r.*, a.artdescripcio, m.magdescripcio from m_regularitzacions r "
                                   "left join m_articles a on a.artregistre = r.artregistre "
                                   "left join m_magatzems m on m.magregistre = r.magregistre "
                                   "where r.regregistre <> 0 order by r.regdata desc, r.regregistre desc",
                         .table = "m_regularitzacions",
                         .key = "regregistre",
                         .refresh = "select r.*, a.artdescripcio, m.magdescripcio from m_regularitzacions r "
                                    "left join m_articles a on a.artregistre = r.artregistre "
                                    "left join m_magatzems m on m.magregistre = r.magregistre "
                                    "where r.regregistre = :regregistre"}),
      TTraspassos(DMArxius.FIBDades(),
                  {.select = "select t.*, a.artdescripcio, o.magdescripcio origen, d.magdescripcio desti "
                             "from m_traspassos t left join m_articles a on a.artregistre = t.artregistre "
                             "left join m_magatzems o on o.magregistre = t.magregistre_o "
                             "left join m_magatzems d on d.magregistre = t.magregistre_d "
                             "order by t.tpmdata desc, t.tpmregistre desc",
                   .table = "m_traspassos",
                   .key = "tpmregistre",
                   .refresh = "select t.*, a.artdescripcio, o.magdescripcio origen, d.magdescripcio desti "
                              "from m_traspassos t left join m_articles a on a.artregistre = t.artregistre "
                              "left join m_magatzems o on o.magregistre = t.magregistre_o "
                              "left join m_magatzems d on d.magregistre = t.magregistre_d "
                              "where t.tpmregistre = :tpmregistre"})
{
    auto* regBar = new TBBNavigator("BBRegularitzacions", TRegularitzacions);
    auto* regDate = new TDBDtLabel("eRegData", tr("Fecha"), TRegularitzacions, "REGDATA");
    auto* regArticle = new TDBFind("fRegArticle", tr("Artículo"), TRegularitzacions, "ARTCODI", articleLookup());
    auto* regUnits = new TDBCalcLabel("eRegUnitats", tr("Regularización"), TRegularitzacions, "REGUNITATS", 2);
    auto* regList = new TDadesGrid("DGRegularitzacions", &TRegularitzacions,
                                   {GridColumn("REGDATA", tr("Fecha"), 10).format("dd/mm/yyyy"),
                                    GridColumn("ARTDESCRIPCIO", tr("Artículo"), 24).stretch(),
                                    {"MAGDESCRIPCIO", tr("Almacén"), 14},
                                    GridColumn("REGESTOCINICIAL", tr("Stock Inicial"), 9).format(",0.00"),
                                    GridColumn("REGUNITATS", tr("Regularización"), 9).format(",0.00"),
                                    GridColumn("REGESTOCFINAL", tr("Stock Final"), 9).format(",0.00"),
                                    GridColumn("REGIMPORT", tr("Importe"), 9).money(),
                                    GridColumn("REGCONCEPTE", tr("Motivo"), 20).stretch()});
    regList->setReadOnly(true);

    auto* tpmBar = new TBBNavigator("BBTraspassos", TTraspassos);
    auto* tpmDate = new TDBDtLabel("eTpmData", tr("Fecha"), TTraspassos, "TPMDATA");
    auto* tpmUnits = new TDBCalcLabel("eTpmUnitats", tr("Unidades"), TTraspassos, "TPMUNITATS", 2);
    auto* tpmList = new TDadesGrid("DGTraspassos", &TTraspassos,
                                   {GridColumn("TPMDATA", tr("Fecha"), 10).format("dd/mm/yyyy"),
                                    GridColumn("ARTDESCRIPCIO", tr("Artículo"), 24).stretch(),
                                    {"ORIGEN", tr("Almacén Origen"), 14},
                                    {"DESTI", tr("Almacén Destino"), 14},
                                    GridColumn("TPMUNITATS", tr("Unidades"), 9).format(",0.00"),
                                    GridColumn("TPMCONCEPTE", tr("Motivo"), 20).stretch()});
    tpmList->setReadOnly(true);
    auto* origin = new TDBFind("fMagOrigen", tr("Almacén Origen"), TTraspassos, "MAGREGISTRE_O", warehouseLookup());
    auto* destination =
        new TDBFind("fMagDesti", tr("Almacén Destino"), TTraspassos, "MAGREGISTRE_D", warehouseLookup());

    auto* pages = new Tabs("PageControl1");
    withPages(
        pages,
        {{"tsRegularitzacions", tr(" Regularizaciones de Stock"),
          Column{
              regBar,
              Group{
                  tr("Regularización"),
                  Grid{{new TDBFind("fRegMagatzem", tr("Almacén"), TRegularitzacions, "MAGREGISTRE", warehouseLookup()),
                        regDate},
                       {regArticle, stretch()},
                       {shown("eRegInicial", tr("Stock Inicial"), TRegularitzacions, "REGESTOCINICIAL"), regUnits},
                       {shown("eRegFinal", tr("Stock Final"), TRegularitzacions, "REGESTOCFINAL"),
                        shown("eRegCost", tr("Coste medio"), TRegularitzacions, "REGPREUMIG")},
                       {shown("eRegImport", tr("Importe regularización"), TRegularitzacions, "REGIMPORT"), stretch()},
                       {span(new TDBEditLabel("eRegConcepte", tr("Motivo"), TRegularitzacions, "REGCONCEPTE",
                                              {.Majuscules = true, .MaxLength = 100}),
                             2)}}},
              grow(regList)}},
         {"tsTraspassos", tr(" Trapasos de Almacén"),
          Column{
              tpmBar,
              Group{tr("Traspaso"),
                    Grid{{new TDBFind("fTpmArticle", tr("Artículo"), TTraspassos, "ARTCODI", articleLookup()), tpmDate},
                         {origin, destination},
                         {shown("eOrigenInicial", tr("Stock Inicial"), TTraspassos, "TPMESTOC_O_INI"),
                          shown("eDestiInicial", tr("Stock Inicial"), TTraspassos, "TPMESTOC_D_INI")},
                         {shown("eOrigenFinal", tr("Stock Final"), TTraspassos, "TPMESTOC_O_FIN"),
                          shown("eDestiFinal", tr("Stock Final"), TTraspassos, "TPMESTOC_D_FIN")},
                         {tpmUnits, stretch()},
                         {span(new TDBEditLabel("eTpmConcepte", tr("Motivo"), TTraspassos, "TPMCONCEPTE",
                                                {.Majuscules = true, .MaxLength = 100}),
                               2)}}},
              grow(tpmList)}}});
    Column{grow(pages)}.attachTo(this);
    resize(1000, 640);

    for (auto [bar, date, search] :
         {std::tuple{regBar, regDate, "REGULARITZACIONS_00"}, std::tuple{tpmBar, tpmDate, "M_TRASPASSOS_00"}}) {
        bar->EditControl = date;
        bar->DelMessage = tr("Quieres borrar el registro ? ");
        bar->DelCaption = strmsgt(1);
        bar->OnClickFiltrar = [this] { Llistar("M_REGULARITZACIONS", this); };
        bar->setButtonsActius({nePrimer, neAnterior, neProper, neUltim, neInsertar, neEditar, neEsborrar, neRefrescar,
                               neCercar, neFiltrar, neSortir, neGravar, neCancelar});
    }
    regBar->OnClickCercar = [this] { ObrirConsultaLocalitza("REGULARITZACIONS_00", TRegularitzacions); };
    tpmBar->OnClickCercar = [this] { ObrirConsultaLocalitza("M_TRASPASSOS_00", TTraspassos); };

    TRegularitzacions.newRecord.add(this, [this] {
        TRegularitzacions.set({{"REGREGISTRE", core::nextId(TRegularitzacions.connection(), "C_REGULARITZACIONS")},
                               {"ARTCODI", ""},
                               {"ARTREGISTRE", 0},
                               {"MAGREGISTRE", 0},
                               {"REGUNITATS", 0},
                               {"USRREGISTRE", FValors.Usuari},
                               {"REGDATA", QDateTime(Clock::today(), {})}});
    });
    TTraspassos.newRecord.add(this, [this] {
        TTraspassos.set({{"TPMREGISTRE", core::nextId(TTraspassos.connection(), "C_TRASPASSOS")},
                         {"ARTREGISTRE", 0},
                         {"MAGREGISTRE_O", 0},
                         {"MAGREGISTRE_D", 0},
                         {"TPMUNITATS", 0},
                         {"USRREGISTRE", FValors.Usuari},
                         {"TPMDATA", Clock::today()}});
    });
    TRegularitzacions.beforePost.add(this, [this] { requireArticleAndWarehouses(TRegularitzacions, {"MAGREGISTRE"}); });
    TTraspassos.beforePost.add(this, [this] {
        requireArticleAndWarehouses(TTraspassos, {"MAGREGISTRE_O", "MAGREGISTRE_D"});
    });
    regArticle->OnFound.add(this, [this] { articleLeft(); });
    regUnits->OnExit.add(this, [this] { unitsLeft(); });
    tpmUnits->OnExit.add(this, [this] { transferChanged(); });
    TTraspassos.fieldChange.add(this, [this](const data::Field& field) {
        if (field.name == "MAGREGISTRE_O" || field.name == "MAGREGISTRE_D")
            transferChanged();
    });
}

/// The stock up to and including the day, leaving out the row's own movements when it is being changed.
Decimal TFMGRegularitzacions::stock(int warehouse, const QDate& date, int excluding, bool transfer) const
{
    const data::Query& row = transfer ? TTraspassos : TRegularitzacions;
    return DMArxius.FIBDades()
        .selectValue("select m_stock_at(:article, :warehouse, :day, :reg, :tpm) from rdb$database",
                     {{"article", row["ARTREGISTRE"].toInt()},
                      {"warehouse", warehouse},
                      {"day", date},
                      {"reg", transfer ? 0 : excluding},
                      {"tpm", transfer ? excluding : 0}})
        .toDecimal();
}

void TFMGRegularitzacions::articleLeft()
{
    if (!TRegularitzacions.isEditing())
        return;
    const QDate date = TRegularitzacions["REGDATA"].toDate();
    TRegularitzacions.set("REGESTOCINICIAL", stock(TRegularitzacions["MAGREGISTRE"].toInt(), date,
                                                   TRegularitzacions["REGREGISTRE"].toInt(), false));
    TRegularitzacions.set("REGPREUMIG", DMArxius.FIBDades()
                                            .selectValue("select preu from donem_ultim_preu_mig(:article, :day)",
                                                         {{"article", TRegularitzacions["ARTREGISTRE"].toInt()},
                                                          {"day", QDateTime(date, {})}})
                                            .toDecimal());
    unitsLeft();
}

void TFMGRegularitzacions::unitsLeft()
{
    if (!TRegularitzacions.isEditing())
        return;
    const Decimal units = TRegularitzacions["REGUNITATS"].toDecimal();
    TRegularitzacions.set("REGESTOCFINAL", TRegularitzacions["REGESTOCINICIAL"].toDecimal() + units);
    TRegularitzacions.set("REGIMPORT", (units * TRegularitzacions["REGPREUMIG"].toDecimal()).rounded(2));
}

void TFMGRegularitzacions::transferChanged()
{
    if (!TTraspassos.isEditing() || TTraspassos["ARTREGISTRE"].toInt() <= 0 || TTraspassos["TPMUNITATS"].isNull())
        return;
    const QDate date = TTraspassos["TPMDATA"].toDate();
    const Decimal units = TTraspassos["TPMUNITATS"].toDecimal();
    const int key = TTraspassos["TPMREGISTRE"].toInt();
    if (const int origin = TTraspassos["MAGREGISTRE_O"].toInt(); origin > 0) {
        const Decimal before = stock(origin, date, key, true);
        TTraspassos.set({{"TPMESTOC_O_INI", before}, {"TPMESTOC_O_FIN", before - units}});
    }
    if (const int destination = TTraspassos["MAGREGISTRE_D"].toInt(); destination > 0) {
        const Decimal before = stock(destination, date, key, true);
        TTraspassos.set({{"TPMESTOC_D_INI", before}, {"TPMESTOC_D_FIN", before + units}});
    }
}

void TFMGRegularitzacions::formShow()
{
    TRegularitzacions.open();
    TTraspassos.open();
}

bool TFMGRegularitzacions::formCloseQuery()
{
    return (!TRegularitzacions.isEditing() && !TTraspassos.isEditing()) || PreguntaSiNo(strmsg(2142));
}

void TFMGRegularitzacions::formClose()
{
    TRegularitzacions.close();
    TTraspassos.close();
}
