#include "warehouse/articles/UMGArticles.h"

#include "controls/lookup/UFConsultes.h"
#include "core/messages/Missatges.h"
#include "core/session/Storage.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "core/windows/ModuleWindows.h"
#include "listings/ULlistats.h"

#include <QScopedValueRollback>

using namespace forms;

namespace {

controls::FindOptions formatLookup()
{
    return {.O_SQLConsulta = "M_FORMATS_ACT",
            .O_SQLSentencia = "select fordescripcio, forsimbol from m_formats where forregistre = ? and actiu = 1 "
                              "and idioma = (select idioma from parametres where terminal = 1)",
            .WidthCodi = 3};
}

}  // namespace

TFMGArticles::TFMGArticles()
    : Form("FMGArticles", tr("Articulos")),
      TArticles(DMArxius.FIBDades(), {.select = "select a.*, s.sfmdescripcio, u.ubidescripcio, m.magdescripcio "
                                                "from m_articles a "
                                                "left join m_subfamilies s on s.sfmregistre = a.sfmregistre "
                                                "left join m_articles_ubicacio u on u.ubiregistre = a.ubiregistre "
                                                "left join m_magatzems m on m.magregistre = a.magregistre "
                                                "where a.artregistre <> 0 order by a.artcodi",
                                      .table = "m_articles",
                                      .key = "artregistre"}),
      TModuls(DMArxius.FIBDades(), "select a.artregistre, a.modregistre, m.modnom from m_articles_moduls a "
                                   "join moduls m on m.modregistre = a.modregistre "
                                   "where a.artregistre = :artregistre order by m.modnom"),
      THistoric(DMArxius.FIBDades(),
                "select h.hprdata, p.pronom, h.hprpreu, h.hprdescompte, h.hprpreunet "
                "from m_historic_preus h left join m_proveidors p on p.proregistre = h.proregistre "
                "where h.artregistre = :artregistre order by h.hprdata desc, h.hprregistre desc"),
      m_bar(new TBBNavigator("BBNavigator1", TArticles)),
      m_vat(new controls::RadioGroup(
          "rgIva", tr(" IVA aplicado "), TArticles, "IVAREGISTRE",
          {{0, tr("Exento")}, {1, tr("Normal")}, {2, tr("Reducido")}, {3, tr("S. Reducido")}})),
      m_destination(new controls::RadioGroup("rgDestino", tr(" Artículo destinado a "), TArticles, "ARTTIPODESTINO",
                                             {{0, tr("Uso interno")}, {1, tr("Farmacia")}, {2, tr("Venta directa")}})),
      m_obsoleteSince(new TDBDtLabel("eDataObsolet", tr("Desde fecha"), TArticles, "ARTDATAOBSOLET")),
      m_add(button("sbAfegirModul", tr("Añadir"), "list-add", [this] { addSpeciality(); })),
      m_remove(button("sbTreureModul", tr("Quitar"), "list-remove", [this] { removeSpeciality(); }))
{
    TModuls.setMaster(TArticles);
    THistoric.setMaster(TArticles);
    TModuls.setReadOnly(true);
    THistoric.setReadOnly(true);
    auto* code = new TDBEditLabel("eArtCodi", tr("Código"), TArticles, "ARTCODI",
                                  {.width = 10, .Majuscules = true, .MaxLength = 8});
    const auto readOnlyMoney = [this](const char* name, const QString& caption, const char* field) {
        auto* edit = new TDBCalcLabel(name, caption, TArticles, field, 2);
        edit->setEditable(false);
        return edit;
    };
    const auto readOnlyDate = [this](const char* name, const QString& caption, const char* field) {
        auto* edit =
            new TDBEditLabel(name, caption, TArticles, field, {.width = 10, .Editable = false, .format = "dd/mm/yyyy"});
        return edit;
    };
    auto* history =
        new TDadesGrid("DGHistoric", &THistoric,
                       {GridColumn("HPRDATA", tr("Fecha"), 10), GridColumn("PRONOM", tr("Proveedor"), 18).stretch(),
                        GridColumn("HPRPREU", tr("Precio "), 8).format(",0.00"),
                        GridColumn("HPRDESCOMPTE", tr("% Dto."), 6).format("0.00"),
                        GridColumn("HPRPREUNET", tr("Precio neto"), 9).format(",0.0000")});
    auto* specialities =
        new TDadesGrid("DGModuls", &TModuls, {GridColumn("MODNOM", tr("Especialidades"), 20).stretch()});
    history->setReadOnly(true);
    specialities->setReadOnly(true);

    Column{
        m_bar,
        Grid{{code, new TDBEditLabel("eArtDescripcio", tr("Descripción"), TArticles, "ARTDESCRIPCIO",
                                     {.Majuscules = true, .MaxLength = 70})},
             {span(new TDBEditLabel("eArtDescripcioLlarga", tr("Descripción larga"), TArticles, "ARTDESCRIPCIOLLARGA",
                                    {.Majuscules = true, .MaxLength = 150}),
                   2)},
             {new TDBFind("fArtSubfamilia", tr("Subfamilia"), TArticles, "SFMREGISTRE",
                          {.O_SQLConsulta = "M_SUBFAMILIES_00",
                           .O_SQLSentencia = "select sfmdescripcio, sfmcodi from m_subfamilies where sfmregistre = ?",
                           .O_SQLAssignacions = {{0, "SFMDESCRIPCIO"}, {1, "SFMCODI"}}}),
              stretch()}},
        grow(Row{
            grow(Group{tr(" Control de estocs "),
                       Column{new TDBChkLabel("cArtStockControl", tr("Controlar estocs"), TArticles, "ARTSTOCKCONTROL",
                                              1, 0),
                              grow(history),
                              Grid{{readOnlyMoney("eCostFinal", tr("Coste final"), "ARTCOSTFINAL"),
                                    readOnlyMoney("eCostMig", tr("Coste medio"), "ARTCOSTMIG"),
                                    readOnlyMoney("eCostInicial", tr("Coste inicial"), "ARTCOSTINICIAL")},
                                   {new TDBCalcLabel("eStockMaxim", tr("Estoc máximo"), TArticles, "ARTSTOCKMAXIM", 2),
                                    new TDBCalcLabel("eStockMinim", tr("Estoc mínimo"), TArticles, "ARTSTOCKMINIM", 2),
                                    stretch()},
                                   {readOnlyDate("eUltimaCompra", tr("Última compra"), "ARTULTIMACOMPRA"),
                                    readOnlyDate("eUltimaVenda", tr("Última venta"), "ARTULTIMAVENDA"), stretch()},
                                   {new TDBFind("fFormatSortida", tr("Formato salida"), TArticles, "FORREGISTRE_S",
                                                formatLookup()),
                                    new TDBFind("fFormatEntrada", tr("Formato entrada"), TArticles, "FORREGISTRE_E",
                                                formatLookup()),
                                    stretch()},
                                   {new TDBCalcLabel("eCoeficient", tr("Coeficiente"), TArticles,
                                                     "ARTFORMAT_COEFICIENT", 4),
                                    new controls::Choice("cbOperacio", tr("Operación"), TArticles, "ARTFORMAT_OPERACIO",
                                                         {{"*", "*"}, {"/", "/"}}),
                                    stretch()}}}},
                 3),
            grow(Group{tr(" Datos generales"),
                       Column{
                           Row{new TDBChkLabel("cArtObsolet", tr("Articulo obsoleto"), TArticles, "ARTOBSOLET", 1, 0),
                               m_obsoleteSince, stretch()},
                           Row{new TDBEditLabel("eCompteVendes", tr("Cuenta ventas"), TArticles, "ARTCOMPTEVENDES",
                                                {.width = 11, .MaxLength = 10}),
                               new TDBEditLabel("eCompteCompres", tr("Cuenta compras"), TArticles, "ARTCOMPTECOMPRES",
                                                {.width = 11, .MaxLength = 10})},
                           new TDBEditLabel("eCodiBarres", tr("Código barras"), TArticles, "ARTCODIBARRES",
                                            {.MaxLength = 20}),
                           Row{m_vat, m_destination},
                           new TDBFind("fArtUbicacio", tr("Ubicación"), TArticles, "UBIREGISTRE",
                                       {.O_SQLConsulta = "M_ARTICLES_UBICACIO_00",
                                        .O_SQLSentencia = "select u.ubidescripcio || ' (' || m.magdescripcio || ')' "
                                                          "from m_articles_ubicacio u join m_magatzems m "
                                                          "on m.magregistre = u.magregistre where u.ubiregistre = ?"}),
                           Row{new TDBCalcLabel("eArtPvp", tr("Precio venta"), TArticles, "ARTPVP", 2), stretch()},
                           new TDBFind(
                               "fMagVendes", tr("Almacén ventas"), TArticles, "MAGREGISTRE",
                               {.O_SQLConsulta = "M_MAGATZEMS_ACT",
                                .O_SQLSentencia = "select magdescripcio from m_magatzems where magregistre = ?"}),
                           grow(Row{grow(specialities), Column{m_add, m_remove, stretch()}})}},
                 2),
        }),
    }
        .attachTo(this);
    resize(1180, 680);

    m_bar->EditControl = code;
    m_bar->DelMessage = tr("Desea eliminar el articulo?");
    m_bar->DelCaption = strmsgt(1);
    m_bar->audit("M_ARTICLES", "ARTREGISTRE");
    m_bar->OnClickCercar = [this] { ObrirConsultaLocalitza("M_ARTICLES_00", TArticles); };
    m_bar->OnClickFiltrar = [this] { Llistar("M_ARTICLES", this); };
    m_bar->setButtonsActius({nePrimer, neAnterior, neProper, neUltim, neInsertar, neEditar, neEsborrar, neRefrescar,
                             neCercar, neFiltrar, neSortir, neGravar, neCancelar});
    m_bar->OnAfterBtnClick = [this](TBBNavigateBtn) { enable(); };

    TArticles.newRecord.add(this, [this] {
        TArticles.set({{"ARTREGISTRE", core::nextId(TArticles.connection(), "C_ARTICLES")},
                       {"ARTIDIOMA", FValors.Idioma},
                       {"FORREGISTRE_E", 1},
                       {"FORREGISTRE_S", 1},
                       {"UBIREGISTRE", 0},
                       {"SFMREGISTRE", 0},
                       {"MAGREGISTRE", 0},
                       {"IVAREGISTRE", 0},
                       {"ARTTIPODESTINO", 0},
                       {"ARTSTOCKCONTROL", 0},
                       {"ARTFORMAT_OPERACIO", "*"},
                       {"ARTFORMAT_COEFICIENT", 1},
                       {"ARTOBSOLET", 0}});
    });
    TArticles.beforePost.add(this, [this] {
        checkCodeAndDescription();
        if (!m_savingForSpeciality && TArticles["ARTTIPODESTINO"].toInt() == 2 && TModuls.isEmpty()) {
            Missatge(Msg::Attention, strmsgt(1), strmsg(1058));
            throw Abort();
        }
    });
    TArticles.afterScroll.add(this, [this] { follow(); });
    TArticles.fieldChange.add(this, [this](const data::Field& field) {
        if (field.name == "ARTTIPODESTINO")
            destinationChanged();
        else if (field.name == "ARTOBSOLET")
            m_obsoleteSince->setVisible(TArticles["ARTOBSOLET"].toInt() == 1);
    });
}

void TFMGArticles::formShow()
{
    TArticles.open();
    TModuls.open();
    THistoric.open();
    follow();
}

void TFMGArticles::follow()
{
    m_obsoleteSince->setVisible(TArticles["ARTOBSOLET"].toInt() == 1);
    enable();
}

void TFMGArticles::enable()
{
    const bool editing = TArticles.isEditing();
    const bool selling = editing && TArticles["ARTTIPODESTINO"].toInt() == 2;
    m_add->setEnabled(selling);
    m_remove->setEnabled(selling && !TModuls.isEmpty());
    m_vat->setEnabled(editing);
    m_destination->setEnabled(editing);
}

void TFMGArticles::checkCodeAndDescription()
{
    if (TArticles["ARTCODI"].toString().trimmed().isEmpty() ||
        TArticles["ARTDESCRIPCIO"].toString().trimmed().isEmpty()) {
        Missatge(Msg::Attention, strmsgt(1), strmsg(1072));
        throw Abort();
    }
}

void TFMGArticles::addSpeciality()
{
    if (TArticles.state() == data::State::Insert) {
        if (!PreguntaSiNo(tr("Para añadir especialidades se guardará primero el artículo creado, continuas ?")))
            return;
        // The save's own checks come first: a new article is not stored without its code and description.
        checkCodeAndDescription();
        {
            const QScopedValueRollback saving(m_savingForSpeciality, true);
            TArticles.post();
        }
        TArticles.edit();
    }
    const db::Value chosen = ObrirConsultaSQL(
        "MODULS_00", {},
        "select modregistre modregistre_nof, modnom from moduls where activo = '1' and modregistre > 0 "
        "and modregistre not in (select modregistre from m_articles_moduls where artregistre = :art)",
        {{"art", TArticles["ARTREGISTRE"]}});
    if (chosen.isNull() || chosen.toString().isEmpty())
        return;
    TArticles.connection().execute("insert into m_articles_moduls (artregistre, modregistre) values (:art, :mod)",
                                   {{"art", TArticles["ARTREGISTRE"]}, {"mod", chosen}});
    TModuls.refresh();
    enable();
}

void TFMGArticles::removeSpeciality()
{
    if (TModuls.isEmpty() || !PreguntaSiNo(strmsg(1187)))
        return;
    TArticles.connection().execute("delete from m_articles_moduls where artregistre = :art and modregistre = :mod",
                                   {{"art", TModuls["ARTREGISTRE"]}, {"mod", TModuls["MODREGISTRE"]}});
    TModuls.refresh();
    enable();
}

void TFMGArticles::destinationChanged()
{
    if (TArticles.isEditing() && TArticles["ARTTIPODESTINO"].toInt() != 2 && !TModuls.isEmpty()) {
        if (PreguntaSiNo(strmsg(1069))) {
            TArticles.connection().execute("delete from m_articles_moduls where artregistre = :art",
                                           {{"art", TArticles["ARTREGISTRE"]}});
            TModuls.refresh();
        } else {
            TArticles.set("ARTTIPODESTINO", 2);
        }
    }
    enable();
}

bool TFMGArticles::formCloseQuery()
{
    return !TArticles.isEditing();
}

void TFMGArticles::formClose()
{
    TModuls.close();
    THistoric.close();
    TArticles.close();
}
