/*
 * Builds the descriptions of the program's general reference tables, such as companies, banks,
 * towns and users. One function per table returns a Catalogue value holding its SQL, edit fields,
 * list columns and starting values; whereFrom serves two tables of the same shape. The helpers at
 * the top supply translated captions and shared edit options, and generalCatalogues gathers the
 * results in one vector. The statements are only text here: whoever receives a Catalogue has to
 * run them and bind their parameters. Captions and session values are read while the vector is
 * being built, so the translator and the session must be ready before that call.
 */
#include "admin/catalogues/Catalogues.h"

#include "core/session/UFValors.h"

#include <QCoreApplication>

namespace admin {

namespace {

// Looks captions up under the fixed context "TFTaules". The translation files must keep their
// entries under that same name, or the captions here stop matching them.
QString tr(const char* text)
{
    // Qt hands back the source text when it finds no translation, so an untranslated caption
    // appears in Spanish. The result is a plain string fixed at this moment: a later change of
    // language needs the catalogues to be built again.
    return QCoreApplication::translate("TFTaules", text);
}

// Sets the one option and leaves width and Editable at the defaults of EditOptions. It is shared
// by many fields, so a change here reaches every field that names it.
const controls::EditOptions upper{.Majuscules = true};

controls::EditOptions upperOf(int width)
{
    // Designated initialisers must follow the order in which the struct declares its members, so
    // width stays before Majuscules. The same rule fixes the order of the parts in each Catalogue
    // below.
    return {.width = width, .Majuscules = true};
}

controls::EditOptions widthOf(int width)
{
    return {.width = width};
}

// Meant for values the user may see but not type, such as an account number put together by the
// query or a name filled in by a lookup.
const controls::EditOptions readOnly{.Editable = false};

// The select has no filter on the key, so a company with key 0 would be listed too, unlike in most
// of the other catalogues. The four series columns appear in the list but have no edit field; new
// companies get theirs through addCompanyRules.
Catalogue companies()
{
    // Choosing a town stores its key in POBREGISTRE and also copies the town, province and country
    // names into the company's own columns. Province and country stay editable, so their text can
    // differ from the town the key points to. SISTEMA has no field on the page, so its starting 0
    // is not something the user can change here.
    return {
        .page = "tsEmpreses",
        .title = tr("Empresas"),
        .statements = {.select = "select * from s_empreses order by empregistre",
                       .table = "s_empreses",
                       .key = "empregistre"},
        .generator = "C_EMPRESES",
        .search = "EMPRESES_TOTES",
        .audit = "Empresas",
        .fields =
            {
                {text("eEmpCodi", tr("Código"), "EMPCODI", widthOf(4)),
                 text("eEmpNif", tr("N.I.F."), "EMPNIF", widthOf(14))},
                {text("eEmpNom", tr("Nombre "), "EMPNOM"),
                 text("eEmpRaoSocial", tr("Razón social"), "EMPRAOSOCIAL", upper)},
                {wide(text("eEmpAdreca", tr("Dirección"), "EMPADRECA"))},
                {lookup("fEmpPoblacio", tr("Población"), "POBREGISTRE",
                        townLookup("EMPPOBLACIO", "EMPPROVINCIA", "EMPPAIS")),
                 text("eEmpCP", tr("Cod. Postal"), "EMPCCP", widthOf(8))},
                {text("eEmpProvincia", tr("Provincia/Pais "), "EMPPROVINCIA"), text("eEmpPais", tr("Pais"), "EMPPAIS")},
                {text("eEmpTelefon1", tr("Teléfono 1"), "EMPTELEFON1"),
                 text("eEmpTelefon2", tr("Teléfono 2"), "EMPTELEFON2")},
                {text("eEmpEmail", tr("e-mail"), "EMPEMAIL"), text("eEmpWeb", tr("web"), "EMPWEB", upper)},
                {number("eEmpIrpf", tr("Porcentaje de IRPF"), "EMPIRPF"),
                 number("eEmpDigits", tr("Número de digitos en cuentas"), "DIGITS_CONTA", 0)},
                {check("cEmpActiva", tr("Activada"), "ACTIVA")},
            },
        .list = {{"EMPCODI", tr("Código"), 5},
                 GridColumn("EMPNOM", tr("Nombre"), 14).stretch(),
                 GridColumn("EMPRAOSOCIAL", tr("Razón social"), 14).stretch(),
                 {"EMPNIF", tr("NIF"), 10},
                 GridColumn("EMPIRPF", tr("% IRPF"), 6).format("0.00"),
                 {"SERIE_FRA", tr("S. Fra."), 5},
                 {"SERIE_FRE", tr("S. Rect."), 5},
                 {"SERIE_FRA_M", tr("S. Fra. M."), 5},
                 {"SERIE_FRE_M", tr("S. Rect. M."), 5},
                 GridColumn("ACTIVA", tr("Act."), 3).check()},
        .newValues = {{"ACTIVA", 1}, {"POBREGISTRE", 0}, {"SISTEMA", 0}},
    };
}

// Row 0 is kept out of the list, yet other tables may point to it: a new bank starts with
// ENTREGISTRE 0. Deleting or renumbering that row would affect them, although it is not visible on
// this page.
Catalogue entities()
{
    return {
        .page = "tsEntitats",
        .title = tr("Entidades"),
        .statements = {.select = "select * from s_entitats where entregistre <> 0 order by entnom",
                       .table = "s_entitats",
                       .key = "entregistre"},
        .generator = "C_ENTITATS",
        .search = "ENTITATS_00",
        .audit = "Entidades bancarias",
        .fields = {{text("eEntCodi", tr("Código"), "ENTCODI", widthOf(5)),
                    text("eEntBic", tr("Código BIC"), "ENTBIC", upperOf(12))},
                   {wide(text("eEntNom", tr("Entidad"), "ENTNOM", upper))}},
        .list = {{"ENTCODI", tr("Código"), 6},
                 GridColumn("ENTNOM", tr("Nombre"), 30).stretch(),
                 {"ENTBIC", tr("Cod. BIC"), 12}},
    };
}

// Both joins are left joins, so a bank whose entity or company key matches nothing is still
// listed, with those names empty. An inner join would make such banks vanish from the page.
Catalogue banks()
{
    // In SQL, joining text with null gives null, so each part of compte is wrapped in coalesce;
    // otherwise one missing part would blank the whole account. The trim removes spaces at the two
    // ends only: with entitat 2100, no agencia, digits 45 and cc 0200 the result is "2100  45
    // 0200", with two spaces in the middle. In the entity lookup, columns count from 0, so 1
    // copies entcodi into ENTITAT and 2 copies entbic into ENTBIC. SUFIJO starts as text because a
    // number would lose its zeros.
    return {
        .page = "tsBancs",
        .title = tr("Bancos"),
        .statements = {.select = "select b.*, e.entbic, m.empnom, trim(coalesce(b.entitat, '') || ' ' || "
                                 "coalesce(b.agencia, '') || ' ' || coalesce(b.digits, '') || ' ' || "
                                 "coalesce(b.cc, '')) compte "
                                 "from bancs b left join s_entitats e on e.entregistre = b.entregistre "
                                 "left join s_empreses m on m.empregistre = b.empregistre "
                                 "where b.banregistre <> 0 order by b.descripcio",
                       .table = "bancs",
                       .key = "banregistre"},
        .generator = "C_BANCS",
        .search = "BANCS",
        .audit = "Bancos",
        .fields =
            {
                {wide(text("eBanDescripcio", tr("Descripción"), "DESCRIPCIO", upper))},
                {lookup("fBanEntitat", tr("Entidad"), "ENTREGISTRE",
                        {.O_SQLConsulta = "ENTITATS_00",
                         .O_SQLSentencia = "select entnom, entcodi, entbic from s_entitats where entregistre = ?",
                         .O_SQLAssignacions = {{1, "ENTITAT"}, {2, "ENTBIC"}}}),
                 text("eBanCompte", tr("Nº cuenta "), "COMPTE", readOnly)},
                {text("eBanIban", tr("IBAN"), "IBAN", upperOf(30)),
                 text("eBanBic", tr("Código BIC"), "ENTBIC", readOnly)},
                {text("eBanCuenta", tr("Cuenta contable"), "CUENTA", widthOf(12)),
                 text("eBanSufijo", tr("Sufíjo"), "SUFIJO", widthOf(4))},
                {wide(lookup("fBanEmpresa", tr("Empresa"), "EMPREGISTRE",
                             {.O_SQLConsulta = "EMPRESES_00",
                              .O_SQLSentencia = "select empnom from s_empreses where empregistre = ?"}))},
            },
        .list = {GridColumn("EMPNOM", tr("Empresa"), 16).stretch(),
                 GridColumn("DESCRIPCIO", tr("Descripción"), 20).stretch(),
                 {"ENTBIC", tr("C. BIC"), 11},
                 {"IBAN", "IBAN", 26},
                 {"CUENTA", tr("C.Contable"), 10}},
        .newValues = {{"ENTREGISTRE", 0}, {"SUFIJO", "000"}},
    };
}

// The statement has a named parameter, :idioma, that must be bound before it runs. It picks the
// language of the deposit name in s_estados; without the language condition, a form would come
// back once for each language that has a matching row.
Catalogue paymentForms()
{
    // The deposit choice stores "0", "1" or "2", and the join looks that value up: a form with
    // deposito 1 shows the s_estados name for FORMAS_PAGO and estat 1. The list therefore takes
    // its wording from the database, not from the captions of the choice, and a new deposit value
    // needs an entry in both places. Inactive forms stay in the list, as the select does not
    // filter on INACTIVA. The key is the first field but cannot be edited, so firstField names
    // NOMBRE instead.
    return {
        .page = "tsFormesPagament",
        .title = tr("Formas de pago"),
        .statements = {.select = "select f.*, b.descripcio, e.nomestat from formas_pago f "
                                 "left join bancs b on b.banregistre = f.banregistre "
                                 "left join s_estados e on e.tabla = 'FORMAS_PAGO' and e.estat = f.deposito "
                                 "and e.idioma = :idioma order by f.forma_pago",
                       .table = "formas_pago",
                       .key = "forma_pago"},
        .generator = "C_FORMA_PAGO",
        .search = "FORMA_PAGO",
        .audit = "Formas de pago",
        .fields =
            {
                {text("eFpNumero", tr("Número"), "FORMA_PAGO", {.width = 5, .Editable = false}),
                 number("eFpComision", tr("Comisión"), "COMISION")},
                {wide(text("eFpNombre", tr("Nombre"), "NOMBRE", upper))},
                {lookup("fFpBanc", tr("Banco"), "BANREGISTRE",
                        {.O_SQLConsulta = "BANCS",
                         .O_SQLSentencia = "select descripcio from bancs where banregistre = ?"}),
                 choice("rgFpDeposito", tr(" Depósito "), "DEPOSITO",
                        {{"0", tr("No influye")}, {"1", tr("Cargo al depósito")}, {"2", tr("Ingreso al depósito")}})},
                {check("cFpInactiva", tr("Inactiva"), "INACTIVA")},
            },
        .list = {GridColumn("NOMBRE", tr("Nombre"), 24).stretch(),
                 GridColumn("DESCRIPCIO", tr("Banco"), 20).stretch(),
                 {"NOMESTAT", tr("Depósito"), 16},
                 GridColumn("COMISION", tr("Comisión"), 8).format("0.00 %")},
        .newValues = {{"BANREGISTRE", 0}, {"DEPOSITO", "0"}, {"COMISION", 0}, {"INACTIVA", 0}},
        .firstField = "NOMBRE",
    };
}

// Row 0 is left out of the list. The account is a text field, so an account code keeps any leading
// zeros while it is being edited.
Catalogue accountingConcepts()
{
    return {
        .page = "tsConceptes",
        .title = tr("Conceptos contables Gastos/Ingresos"),
        .statements = {.select = "select * from conceptes where conregistre <> 0 order by condescripcio",
                       .table = "conceptes",
                       .key = "conregistre"},
        .generator = "C_CONCEPTES",
        .search = "CONCEPTES",
        .audit = "Conceptos Gastos/Ingresos",
        .fields = {{text("eConDescripcio", tr("Descripción"), "CONDESCRIPCIO", upperOf(32)),
                    text("eConCuenta", tr("Cuenta contable"), "CUENTA", widthOf(9))}},
        .list = {GridColumn("CONDESCRIPCIO", tr("Descripción del concepto"), 30).stretch(),
                 {"CUENTA", tr("Cuenta"), 10}},
    };
}

// The select reads s_poblacions alone, so the province shown in the list is the name kept on the
// town's own row, not the current one in s_provincies.
Catalogue towns()
{
    // Choosing a province fills three columns besides the key: 0 gives POBPROVINCIA, 1 gives
    // PAIREGISTRE and 2 gives POBPAIS. The numbers follow the order of the select, so a column
    // added in front would shift them all. The country name is cut to 30 characters. The join is
    // an inner one: a province whose country key matches no country returns no row, and so there
    // is nothing to copy.
    return {
        .page = "tsPoblacions",
        .title = tr("Poblaciones"),
        .statements = {.select = "select * from s_poblacions where pobregistre <> 0 order by pobnom",
                       .table = "s_poblacions",
                       .key = "pobregistre"},
        .generator = "C_POBLACIONS",
        .search = "POBLACIONS_00",
        .audit = "Poblaciones",
        .fields = {{text("ePobNom", tr("Nombre"), "POBNOM", upper),
                    text("ePobCodiPos", tr("C. Postal"), "POBCODIPOS", widthOf(6))},
                   {lookup("fPobProvincia", tr("Provincia"), "PRVREGISTRE",
                           {.O_SQLConsulta = "PROVINCIES_00",
                            .O_SQLSentencia =
                                "select pr.prvnom, pr.pairegistre, left(pa.painom, 30) from s_provincies pr "
                                "join s_paisos pa on pa.pairegistre = pr.pairegistre "
                                "where pr.prvregistre = ?",
                            .O_SQLAssignacions = {{0, "POBPROVINCIA"}, {1, "PAIREGISTRE"}, {2, "POBPAIS"}}}),
                    text("ePobPais", tr("Pais"), "POBPAIS", readOnly)}},
        .list = {GridColumn("POBNOM", tr("Nombre"), 28).stretch(),
                 {"POBCODIPOS", tr("C.P."), 6},
                 GridColumn("POBPROVINCIA", tr("Provincia"), 20).stretch()},
        .newValues = {{"PAIREGISTRE", 0}, {"PRVREGISTRE", 0}},
    };
}

// Here the country name comes from a join each time the list is read, so a renamed country shows
// at once. A province without a matching country is still listed, with the name empty.
Catalogue provinces()
{
    return {
        .page = "tsProvincies",
        .title = tr("Provincias"),
        .statements = {.select = "select p.*, a.painom from s_provincies p "
                                 "left join s_paisos a on a.pairegistre = p.pairegistre where p.prvregistre <> 0 "
                                 "order by p.prvnom",
                       .table = "s_provincies",
                       .key = "prvregistre"},
        .generator = "C_PROVINCIES",
        .search = "PROVINCIES_00",
        .audit = "Provincias",
        .fields = {{text("ePrvNom", tr("Provincia"), "PRVNOM", upper),
                    text("ePrvCodi", tr("Código"), "PRVCODI", upperOf(4))},
                   {wide(lookup("fPrvPais", tr("Pais"), "PAIREGISTRE",
                                {.O_SQLConsulta = "PAISOS_00",
                                 .O_SQLSentencia = "select painom from s_paisos where pairegistre = ?"}))}},
        .list = {{"PRVCODI", tr("Código"), 6},
                 GridColumn("PRVNOM", tr("Provincia"), 24).stretch(),
                 GridColumn("PAINOM", tr("Pais"), 20).stretch()},
        .newValues = {{"PAIREGISTRE", 0}},
    };
}

// Countries are the top of a chain: provinces hold PAIREGISTRE, and towns hold both PRVREGISTRE
// and PAIREGISTRE. A new country has to exist before a province can be given to it, and a province
// before a town can use it.
Catalogue countries()
{
    return {
        .page = "tsPaisos",
        .title = tr("Países"),
        .statements = {.select = "select * from s_paisos where pairegistre <> 0 order by painom",
                       .table = "s_paisos",
                       .key = "pairegistre"},
        .generator = "C_PAISOS",
        .search = "PAISOS_00",
        .audit = "Paises",
        .fields = {{text("ePaiNom", tr("Pais"), "PAINOM", upper),
                    text("ePaiCodi", tr("Código"), "PAICODI", widthOf(5))}},
        .list = {{"PAICODI", tr("Código"), 6}, GridColumn("PAINOM", tr("Pais"), 30).stretch()},
    };
}

/// Sources and origins are the same catalogue on two tables.
Catalogue whereFrom(const QString& page, const QString& title, const QString& table, const QString& prefix,
                    const QString& generator, const QString& search, const QString& audit)
{
    // Both column names come from the prefix: "PROC" gives PROCREGISTRE and PROCNOM, "ORG" gives
    // ORGREGISTRE and ORGNOM. A table can use this function only if its columns follow that
    // pattern and it also has an OTROS column.
    const QString key = prefix + "REGISTRE", name = prefix + "NOM";
    // Table and column names cannot be bound as parameters, so they are pasted into the SQL and
    // must be fixed identifiers. For origins this gives "select * from S_ORIGENES where
    // ORGREGISTRE <> 0 order by ORGNOM"; the other table is sorted by its key. The comparison is
    // case-sensitive, so "s_origenes" would change the sorting. Control names drop the first two
    // characters of the page name: "tsOrigens" gives "eOrigensNom" and "cOrigensOtros".
    return {
        .page = page,
        .title = title,
        .statements = {.select = QString("select * from %1 where %2 <> 0 order by %3")
                                     .arg(table, key, table == "S_ORIGENES" ? name : key),
                       .table = table,
                       .key = key},
        .generator = generator,
        .search = search,
        .audit = audit,
        .fields = {{text("e" + page.mid(2) + "Nom", tr("Descripción"), name, upper),
                    check("c" + page.mid(2) + "Otros", tr("Solicitar datos adicionales"), "OTROS")}},
        .list = {GridColumn(name, tr("Descripción"), 40).stretch(), GridColumn("OTROS", tr("Otros"), 5).check()},
        .newValues = {{"OTROS", 0}},
    };
}

// The filter is >= 0, not <> 0 as elsewhere: user 0 is listed and users with negative keys are
// hidden. The left joins keep users who have no profile or no linked professional.
Catalogue users()
{
    // USRACTIU, USRAUDITORIA, USRGRUP, USRESPECIAL and USRCORREU have no field on this page, so
    // the values given here are what a new user starts with. PEFREGISTRE has no starting value, so
    // the profile is left for the user to choose. The second surname has an empty caption because
    // it sits under the first one, which is already labelled as surnames.
    return {
        .page = "tsUsuaris",
        .title = tr("Usuarios"),
        .statements = {.select = "select u.*, p.prfnomcomplert, f.pefnom from s_usuaris u "
                                 "left join s_professionals p on p.prfregistre = u.prfregistre "
                                 "left join s_usuaris_perfils f on f.pefregistre = u.pefregistre "
                                 "where u.usrregistre >= 0 order by u.usrnom",
                       .table = "s_usuaris",
                       .key = "usrregistre"},
        .generator = "C_USUARIS",
        .search = "USUARIS_00",
        .audit = "Usuarios",
        .fields =
            {
                {text("eUsrNom", tr("Usuario"), "USRNOM", upperOf(11)),
                 lookup("fUsrPerfil", tr("Perfil"), "PEFREGISTRE",
                        {.O_SQLConsulta = "PERFILS_00",
                         .O_SQLSentencia = "select pefnom from s_usuaris_perfils where pefregistre = ?"})},
                {wide(lookup("fUsrProfessional", tr("Profesional"), "PRFREGISTRE",
                             {.O_SQLConsulta = "PROFESSIONALS_ACTIUS2",
                              .O_SQLSentencia = "select prfnomcomplert from s_professionals where prfregistre = ?"}))},
                {text("eUsrNomPropi", tr("Nombre"), "USR_NOM", upper),
                 text("eUsrCognom1", tr("Apellidos"), "USR_COGNOM1", upper)},
                {text("eUsrTelefon", tr("Teléfonos"), "USR_TELEFON", upper),
                 text("eUsrCognom2", {}, "USR_COGNOM2", upper)},
                {text("eUsrMail", tr("e-mail"), "USR_MAIL"), check("cUsrWeb", tr("Acceso WEB"), "USR_SINCROWEB")},
                {wide(check("cUsrAgenda", tr("Ver únicamente la agenda del profesional vinculado"),
                            "USR_AGENDA_ACCES_LIMITAT"))},
            },
        .list = {GridColumn("USRNOM", tr("Usuario"), 12), GridColumn("PEFNOM", tr("Perfil"), 14),
                 GridColumn("PRFNOMCOMPLERT", tr("Profesional vinculado"), 24).stretch()},
        .newValues = {{"USRACTIU", "1"},
                      {"USRAUDITORIA", "0"},
                      {"USRGRUP", 0},
                      {"USRESPECIAL", 0},
                      {"PRFREGISTRE", 0},
                      {"USRCORREU", 2},
                      {"USR_AGENDA_ACCES_LIMITAT", 0},
                      {"USR_SINCROWEB", 0}},
        .required = {{"USRNOM", 15}},
        .pages = {.list = tr("Lista de usuarios"), .side = tr("Relaciones de confianza")},
    };
}

// There is no filter on the key, so a row with key 0 would be shown and could be edited like the
// others.
Catalogue imageKinds()
{
    return {
        .page = "tsClassificacions",
        .title = tr("Clasificaciones imágenes"),
        .statements = {.select = "select * from classificacions_img order by clanom",
                       .table = "classificacions_img",
                       .key = "claregistre"},
        .generator = "C_CLASSIFICACIONS_IMG",
        .search = "CLASSIFICACIONS_IMG",
        .audit = "Clasificación de imágenes",
        .fields = {{text("eClaNom", tr("Clasificación"), "CLANOM", upperOf(42))}},
        .list = {GridColumn("CLANOM", tr("Clasificación"), 40).stretch()},
    };
}

// Notices are sorted by key, not by name, so renaming one does not move it in the list. Row 0
// stays hidden.
Catalogue notices()
{
    // Code and name are both listed as required, with the name first. TAVCARTA starts as the text
    // "0", so a new notice does not ask for a letter until the box is ticked.
    return {
        .page = "tsAvisos",
        .title = tr("Avisos"),
        .statements = {.select = "select * from tipus_avis where tavregistre <> 0 order by tavregistre",
                       .table = "tipus_avis",
                       .key = "tavregistre"},
        .generator = "C_TIPUS_AVIS",
        .search = "TIPUS_AVIS",
        .audit = "Tipos de aviso",
        .fields = {{text("eTavCodi", tr("Código"), "TAVCODI", upperOf(9)),
                    text("eTavNom", tr("Nombre"), "TAVNOM", upperOf(32))},
                   {check("cTavCarta", tr("Generar carta"), "TAVCARTA")},
                   {memo("TavTexte", tr("Texto del aviso o carta"), "TAVTEXTE", 4)}},
        .list = {{"TAVCODI", tr("Código"), 9}, GridColumn("TAVNOM", tr("Nombre"), 30).stretch()},
        .newValues = {{"TAVCARTA", "0"}},
        .required = {{"TAVNOM", 15}, {"TAVCODI", 21}},
    };
}

// No generator is named here, unlike in the other catalogues, so this description does not say
// where the key of a new row comes from. Code that uses the generator name must allow for it being
// left at its default.
Catalogue prescriptions()
{
    return {
        .page = "tsReceptes",
        .title = tr("Recetas"),
        .statements = {.select = "select * from tipus_recepta order by recnom",
                       .table = "tipus_recepta",
                       .key = "recregistre"},
        .search = "RECEPTES",
        .audit = "Recetas",
        .fields = {{text("eRecCodi", tr("Código"), "RECCODI", upperOf(9)),
                    text("eRecNom", tr("Nombre"), "RECNOM", upperOf(32))},
                   {memo("RecTexte", tr("Texto cabecera"), "RECTEXTE", 4)}},
        .list = {{"RECCODI", tr("Código"), 9},
                 GridColumn("RECNOM", tr("Nombre"), 24).stretch(),
                 GridColumn("RECTEXTE", tr("Texto"), 30).stretch()},
        .required = {{"RECNOM", 15}, {"RECCODI", 21}},
    };
}

// Boxes are sorted by their order number and then by name. New ones start at 0, so they come
// before those numbered from 1: B with 0, A with 0 and C with 1 are listed as A, B, C.
Catalogue boxes()
{
    return {
        .page = "tsBoxes",
        .title = tr("Boxes/Gabinetes/Quirófanos"),
        .statements = {.select = "select * from s_boxes where boxregistre <> 0 order by boxordre, boxnom",
                       .table = "s_boxes",
                       .key = "boxregistre"},
        .generator = "C_BOXES",
        .search = "BOXES_00",
        .audit = "Boxes",
        .fields = {{text("eBoxNom", tr("Box / Gabinete"), "BOXNOM", upperOf(11)),
                    number("eBoxOrdre", tr("Nº de Orden"), "BOXORDRE", 0)},
                   {wide(text("eBoxDescripcio", tr("Descripción"), "BOXDESCRIPCION", upper))}},
        .list = {{"BOXNOM", tr("BOX"), 10},
                 GridColumn("BOXDESCRIPCION", tr("Descripción"), 24).stretch(),
                 {"BOXORDRE", tr("Orden"), 6}},
        .newValues = {{"BOXORDRE", 0}},
        .required = {{"BOXNOM", 15}},
        .sideBelow = true,
    };
}

// The list is sorted by number; ORDRE is shown and edited here but does not affect the order of
// this page. Specialities switched off remain listed, as the select does not look at ACTIVO.
Catalogue specialities()
{
    // MODREGISTRE is the key and is shown read-only, so firstField names MODNOM, the first text
    // the user can type. ESPECIAL has no field here and starts at 0.
    return {
        .page = "tsModuls",
        .title = tr("Especialidades"),
        .statements = {.select = "select * from moduls where modregistre <> 0 order by modregistre",
                       .table = "moduls",
                       .key = "modregistre"},
        .generator = "C_MODULS",
        .search = "MODULS_00",
        .audit = "Especialidades",
        .fields = {{text("eModNumero", tr("Número"), "MODREGISTRE", {.width = 5, .Editable = false}),
                    check("cModActiu", tr("Activada"), "ACTIVO")},
                   {wide(text("eModNom", tr("Descripción"), "MODNOM", upper))},
                   {text("eModCuenta", tr("Cuenta contable"), "CUENTA", widthOf(9)),
                    number("eModOrdre", tr("Orden en agenda"), "ORDRE", 0)}},
        .list = {GridColumn("MODREGISTRE", tr("Número"), 6).centred(),
                 GridColumn("MODNOM", tr("Descripción "), 24).stretch(),
                 GridColumn("ACTIVO", tr("Activada"), 6).check(),
                 {"ORDRE", tr("Orden Agenda"), 8},
                 {"CUENTA", tr("Cuenta contable"), 10}},
        .newValues = {{"MODNOM", ""}, {"ACTIVO", "1"}, {"ESPECIAL", 0}, {"ORDRE", 0}},
        .firstField = "MODNOM",
    };
}

// The left join keeps categories whose speciality key matches nothing; the speciality name is then
// empty. A new category starts in that key as 0, a row that the specialities page does not list.
Catalogue categories()
{
    // The lookup stores only the speciality's key and copies no other column. The MODNOM shown in
    // the list comes from the join, so it follows a renamed speciality the next time the statement
    // runs. No search name is set for this catalogue.
    return {
        .page = "tsCategories",
        .title = tr("Categorias"),
        .statements = {.select = "select c.*, m.modnom from moduls_categories c "
                                 "left join moduls m on m.modregistre = c.modregistre where c.catregistre <> 0 "
                                 "order by c.catnom",
                       .table = "moduls_categories",
                       .key = "catregistre"},
        .generator = "C_MODULS_CATEGORIES",
        .audit = "Categorías",
        .deleteMessage = tr("Quieres borrar el regisro?"),
        .fields = {{text("eCatNom", tr("Descripción"), "CATNOM", upper),
                    lookup("fCatModul", tr("Especialidad"), "MODREGISTRE",
                           {.O_SQLConsulta = "MODULS_00",
                            .O_SQLSentencia = "select modnom from moduls where modregistre = ?"})}},
        .list = {GridColumn("CATNOM", tr("Categoría"), 30).stretch(), GridColumn("MODNOM", tr("Especialidad"), 20)},
        .newValues = {{"MODREGISTRE", 0}},
    };
}

Catalogue agents()
{
    // FValors.Usuari is read when this function runs, not when a new agent is added, so the vector
    // has to be built after the session's user is known. USRREGISTRE has no field on the page. As
    // with the categories, no search name is set and the delete message is given explicitly.
    return {
        .page = "tsComercials",
        .title = tr("Comerciales"),
        .statements = {.select = "select * from s_comercials where cmrregistre <> 0 order by cmrnom",
                       .table = "s_comercials",
                       .key = "cmrregistre"},
        .generator = "C_COMERCIALS",
        .audit = "Comerciales",
        .deleteMessage = tr("Quieres borrar el regisro?"),
        .fields = {{wide(text("eCmrNom", tr("Nombre"), "CMRNOM", upper))},
                   {text("eCmrCognom1", tr("Apellidos"), "CMRCOGNOM1", upper),
                    text("eCmrCognom2", {}, "CMRCOGNOM2", upper)},
                   {text("eCmrMail", tr("e mail"), "CMRMAIL"), text("eCmrTelefon", tr("Teléfono"), "CMRTELEFON")}},
        .list = {GridColumn("CMRNOM", tr("Nombre"), 16).stretch(),
                 GridColumn("CMRCOGNOM1", tr("Apellidos"), 16).stretch(),
                 GridColumn("CMRCOGNOM2", QString(""), 16).stretch(),  // the second surname, after the first
                 {"CMRTELEFON", tr("Teléfono"), 12},
                 GridColumn("CMRMAIL", tr("e-mail"), 20).stretch()},
        .newValues = {{"USRREGISTRE", FValors.Usuari}},
    };
}

}  // namespace

// Describes a town lookup for any table that keeps a copy of the town's names. The arguments are
// the caller's own column names, in the order town, province, country; the caller pairs the result
// with the column that holds the town key, as companies() does with POBREGISTRE.
controls::FindOptions townLookup(const QString& town, const QString& province, const QString& country)
{
    // Columns count from 0 in the order of the select: for companies, pobnom goes to EMPPOBLACIO,
    // pobprovincia to EMPPROVINCIA and pobpais to EMPPAIS. Changing the order of the select
    // without the numbers would put names in the wrong columns. The single ? takes the town key.
    return {.O_SQLConsulta = "POBLACIONS_00",
            .O_SQLSentencia = "select pobnom, pobprovincia, pobpais from s_poblacions where pobregistre = ?",
            .O_SQLAssignacions = {{0, town}, {1, province}, {2, country}}};
}

// Each call builds a new vector, with captions in the language active at that moment. Adding a
// catalogue means writing its function above and naming it here; without this entry it is not
// returned.
std::vector<Catalogue> generalCatalogues()
{
    // The order of this list is the order of the vector. The elements are copied out of an
    // initialiser list, so Catalogue has to stay copyable. The two whereFrom calls take seven
    // strings in a row, which the compiler cannot tell apart: page, title, table, prefix,
    // generator, search and audit must be given in that order.
    return {
        companies(),
        entities(),
        banks(),
        paymentForms(),
        accountingConcepts(),
        towns(),
        provinces(),
        countries(),
        whereFrom("tsProcedencies", tr("Procedencias"), "S_PROCEDENCIAS", "PROC", "C_PROCEDENCIES", "PROCEDENCIAS",
                  "Procedencias"),
        whereFrom("tsOrigens", tr("Orígenes"), "S_ORIGENES", "ORG", "C_ORIGENES", "ORIGENES", "Orígenes"),
        users(),
        imageKinds(),
        notices(),
        prescriptions(),
        boxes(),
        specialities(),
        categories(),
        agents(),
    };
}

}  // namespace admin
