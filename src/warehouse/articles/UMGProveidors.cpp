/*
 * Shows the suppliers one record at a time, with a grid below of the names, references and
 * barcodes each gives to the articles it sells. Two queries carry the data: TProveidors is the
 * master, and TArticlesProveidor lists the rows of the supplier now current. The constructor
 * builds the controls on both, joins them and fills in new rows; formShow() opens them and
 * formClose() closes them. A row still being edited in either makes formCloseQuery() ask before
 * the window goes.
 */
#include "warehouse/articles/UMGProveidors.h"

#include "controls/lookup/UFConsultes.h"
#include "core/messages/Missatges.h"
#include "core/session/Storage.h"
#include "core/session/UDMArxius.h"
#include "listings/ULlistats.h"

using namespace forms;

// Row 0 is left out of the supplier list, as it is of the article lookup further down. The left
// joins keep a supplier without a town, and a row without an article, in their lists. The joined
// columns (pobnom, pobprovincia, artcodi, artdescripcio) are for display: each query names a
// single table and key of its own.
TFMGProveidors::TFMGProveidors()
    : Form("FMGProveidors", tr("Proveedores")),
      TProveidors(DMArxius.FIBDades(), {.select = "select p.*, t.pobnom, t.pobprovincia from m_proveidors p "
                                                  "left join s_poblacions t on t.pobregistre = p.pobregistre "
                                                  "where p.proregistre <> 0 order by p.procodi",
                                        .table = "m_proveidors",
                                        .key = "proregistre"}),
      TArticlesProveidor(DMArxius.FIBDades(),
                         {.select = "select p.*, a.artcodi, a.artdescripcio from m_articles_proveidors p "
                                    "left join m_articles a on a.artregistre = p.artregistre "
                                    "where p.proregistre = :proregistre order by a.artcodi",
                          .table = "m_articles_proveidors",
                          .key = "artproregistre"})
{
    auto* bar = new TBBNavigator("BBNavigator1", TProveidors);
    auto* name =
        new TDBEditLabel("eProNom", tr("Nombre"), TProveidors, "PRONOM", {.Majuscules = true, .MaxLength = 40});
    auto* articleBar = new TNavVc("NavVC1", TArticlesProveidor);
    // The code typed is matched against artcodi among articles that are not obsolete. Each
    // assignment pairs a position in the select with a field: position 0 shows the description,
    // and position 1 stores artregistre, which is what ties the row to the article.
    auto* article = new TDBFind("fArticle", tr("Artículo"), TArticlesProveidor, "ARTCODI",
                                {.O_SQLConsulta = "M_ARTICLES_CODI_ACT",
                                 .O_SQLSentencia = "select artdescripcio, artregistre from m_articles "
                                                   "where artcodi = ? and artobsolet = 0 and artregistre <> 0",
                                 .O_SQLAssignacions = {{0, "ARTDESCRIPCIO"}, {1, "ARTREGISTRE"}},
                                 .WidthCodi = 9});
    auto* articles = new TDadesGrid("DGArticles", &TArticlesProveidor,
                                    {{"ARTCODI", tr("Código"), 9},
                                     GridColumn("ARTDESCRIPCIO", tr("Artículo"), 24).stretch(),
                                     GridColumn("ARTPRODESCRIPCIO", tr("Concepto Proveedor"), 24).stretch(),
                                     {"ARTPROREFERENCIA", tr("Referencia Prov."), 12}});
    // The grid is for choosing a row; its values are edited in the fields under it.
    articles->setReadOnly(true);
    // The detail's :proregistre takes its value from the master's field of that name, so the two
    // names must stay the same.
    TArticlesProveidor.setMaster(TProveidors);

    // Choosing a town also fills in the postal code: position 2 of its select, pobcodipos, goes to
    // PROCP, which can still be edited by hand. The province cannot be typed, since it belongs to
    // the town and not to the supplier.
    Column{
        bar,
        Grid{{new TDBEditLabel("eProCodi", tr("Código"), TProveidors, "PROCODI", {.width = 6}), name,
              new TDBEditLabel("eProNif", tr("NIF"), TProveidors, "PRONIF",
                               {.width = 14, .Majuscules = true, .MaxLength = 15})},
             {new TDBEditLabel("eProAdreca", tr("Dirección"), TProveidors, "PROADRECA", {.MaxLength = 40}),
              new TDBEditLabel("eProCp", tr("C. Postal"), TProveidors, "PROCP", {.width = 6, .MaxLength = 5}),
              stretch()},
             {new TDBFind("fProPoblacio", tr("Población"), TProveidors, "POBREGISTRE",
                          {.O_SQLConsulta = "POBLACIONS_00",
                           .O_SQLSentencia = "select pobnom, pobprovincia, pobcodipos from s_poblacions "
                                             "where pobregistre = ?",
                           .O_SQLAssignacions = {{0, "POBNOM"}, {1, "POBPROVINCIA"}, {2, "PROCP"}}}),
              new TDBEditLabel("eProProvincia", tr("Provincia"), TProveidors, "POBPROVINCIA", {.Editable = false}),
              stretch()},
             {new TDBEditLabel("eProTelefon1", tr("Teléfono 1"), TProveidors, "PROTELEFON1", {.MaxLength = 15}),
              new TDBEditLabel("eProTelefon2", tr("Teléfono 2"), TProveidors, "PROTELEFON2", {.MaxLength = 15}),
              new TDBEditLabel("eProFax", tr("Fax"), TProveidors, "PROFAX", {.MaxLength = 15})},
             {new TDBEditLabel("eProContacto", tr("Contacto"), TProveidors, "PROCONTACTO", {.MaxLength = 40}),
              new TDBEditLabel("eProEmail", tr("email"), TProveidors, "PROEMAIL", {.MaxLength = 40}),
              new TDBChkLabel("cProActiu", tr("Activo"), TProveidors, "ACTIU", 1, 0)},
             {span(new controls::Labelled("lObservacions", tr("Observaciones"),
                                          new TRoundDBMemo("mProObservacions", TProveidors, "PROOBSERVACIONS", 3)),
                   3)}},
        grow(Group{
            tr("Descripciones específicas de articulos para este proveedor"),
            Row{grow(Column{grow(articles),
                            Row{article, new TDBEditLabel("eReferencia", tr("Referencia Proveedor"), TArticlesProveidor,
                                                          "ARTPROREFERENCIA", {.width = 16, .MaxLength = 20})},
                            Row{new TDBEditLabel("eDescripcio", tr("Descripción"), TArticlesProveidor,
                                                 "ARTPRODESCRIPCIO", {.MaxLength = 70}),
                                new TDBEditLabel("eCodiBarres", tr("Código de barras"), TArticlesProveidor,
                                                 "ARTPROCODIBARRES", {.width = 16, .MaxLength = 20})}}),
                articleBar}}),
    }
        .attachTo(this);
    resize(1000, 660);

    bar->EditControl = name;
    bar->DelMessage = tr("Quieres borrar el registro ? ");
    bar->DelCaption = strmsgt(1);
    bar->OnClickCercar = [this] { ObrirConsultaLocalitza("M_PROVEIDORS_00", TProveidors); };
    bar->setButtonsActius({nePrimer, neAnterior, neProper, neUltim, neInsertar, neEditar, neEsborrar, neRefrescar,
                           neCercar, neSortir, neGravar, neCancelar});
    articleBar->EditControl = article;
    articleBar->DelMessage = tr("Quieres borrar el registro ?");
    articleBar->DelCaption = tr("Información");

    // The key comes from the generator before the row is saved. Town 0 stands for none chosen yet,
    // and the supplier starts active.
    TProveidors.newRecord.add(this, [this] {
        TProveidors.set({{"PROREGISTRE", core::nextId(TProveidors.connection(), "C_PROVEIDORS")},
                         {"ACTIU", 1},
                         {"POBREGISTRE", 0}});
    });
    // A new article row belongs to the supplier current at that moment, so PROREGISTRE is copied
    // here and not asked of the user.
    TArticlesProveidor.newRecord.add(this, [this] {
        TArticlesProveidor.set(
            {{"ARTPROREGISTRE", core::nextId(TArticlesProveidor.connection(), "C_ARTICLES_PROVEIDORS")},
             {"PROREGISTRE", TProveidors["PROREGISTRE"]}});
    });
}

// The master opens first, because the detail needs its current PROREGISTRE.
void TFMGProveidors::formShow()
{
    TProveidors.open();
    TArticlesProveidor.open();
}

// With neither query in edit the window closes without a question; otherwise the user's answer
// decides.
bool TFMGProveidors::formCloseQuery()
{
    return (!TProveidors.isEditing() && !TArticlesProveidor.isEditing()) || PreguntaSiNo(strmsg(2142));
}

// Closed in the reverse order of opening, so the detail is not left open without its master.
void TFMGProveidors::formClose()
{
    TArticlesProveidor.close();
    TProveidors.close();
}
