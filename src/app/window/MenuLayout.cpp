#include "app/window/MenuLayout.h"

namespace app {

namespace {

MenuEntry menu(const QString& name, const char* caption, int tag, std::vector<MenuEntry> children,
               const QString& icon = {})
{
    return {name, caption, icon, tag, {}, std::move(children)};
}

MenuEntry listings(const QString& action, const char* caption)
{
    return {action, caption, "document-print", -1};
}

const MenuEntry separator;

}  // namespace

// clang-format off
const std::vector<MenuEntry>& menuLayout()
{
    static const std::vector<MenuEntry> layout{
        menu("Agenda", "&Agenda", 1, {
            {"ActionCitacions", "Agenda clínica", "view-calendar"},
            {"AlistasEspera", "Listas de espera", "view-calendar-list"},
            {"ActionCitesPacient", "Citas del paciente", "view-calendar-agenda"},
            {"ActionCitAfect", "Citaciones afectadas", "view-calendar-whatsnext"},
            {"ActionAvisos", "Gestión de Avisos", "notifications", 5},
            {"AGestEnviosSMS", "Gestión de envíos SMS", "dialog-messages"},
            {"AFestivos", "Dias festivos", "view-calendar-holiday", 6},
            separator,
            listings("AListados_Age", "Listados de la agenda"),
        }),
        menu("Visitas", "&Visitas", 8, {
            {"ActionVisita", "Gestión completa de la visita", "view-pim-tasks", 9, "Novavisita1"},
            {"AHistoric_Vis", "Histórico de visitas", "view-history", 0, "AHistoricVis1"},
            {"AInformes", "Editor de Informes", "document-edit"},
            {"AExportaHC", "Exportar Historia Clínica", "document-export"},
            separator,
            listings("AListados_Vis", "Listados de visitas"),
        }),
        menu("Presupuestos", "&Presupuestos", 13, {
            {"ActionPressupostos", "Presupuestos", "view-financial-budget", 14},
            {"ActionFacturacio_Pre", "Facturación de cuotas", "view-financial-account-loan"},
            separator,
            listings("AListados_Pre", "Listados de presupuestos"),
        }),
        menu("Facturacion", "&Facturación", 17, {
            {"ActionFacturacio", "Gestión integrada", "view-financial-account-cash"},
            {"ALiquidacions", "Liquidaciones", "view-financial-category-expense", 19},
            {"AHistoric_Fra", "Histórico de facturas y cobros", "view-financial-list", 20},
            separator,
            {"ACuadroMando", "Cuadro de Mando", "office-chart-bar"},
            separator,
            listings("AListados_Fac", "Listados de facturación"),
        }),
        menu("Contabilidad", "&Contabilidad", 22, {
            {"AContabilidad", "Contabilidad diaria", "view-bank", 23},
            {"AConsulta_Cont1", "Consulta del extracto de cuentas", "view-financial-account-checking", 24,
             "Consultaextractocuentas1"},
            {"AConsulta_Cont2", "Consulta de saldos por concepto", "office-chart-pie", 25,
             "Consultadesaldosporconcepto1"},
            {"AMovAuto", "Caja diaria", "wallet-open", 26},
            separator,
            listings("AListados_Con", "Listados de contabilidad"),
        }),
        menu("Laboratorios", "&Laboratorios", 28, {
            {"Archivo_Lab", "Archivo de laboratorios", "view-institution"},
            {"AControl_laboratoris", "Control envios / recepciones", "document-swap"},
            separator,
            listings("AListados_Lab", "Listados de laboratorio"),
        }),
        menu("MutuasTarifas", "&Mutuas/Tarifas", 32, {
            {"ActionTarifes", "Archivo de tarifas", "tag"},
            {"AResumen_Mutuas", "Facturación Mutuas", "view-financial-category-income"},
            separator,
            listings("AListados_Mut", "Listados de mutuas/tarifas"),
        }),
        menu("Almacen", "Almacé&n", 0, {
            {"AMGComandes", "Pedidos a Proveedor", "document-send"},
            {"AMGComandesInt", "Pedidos consumo interno", "view-task-add"},
            menu("GestionAlmacen", "Gestión de Almacén", 0, {
                {"AMGEntradesMag", "Entradas y compras directas", "archive-insert"},
                {"AMGConsumoInt", "Salidas de consumo interno", "archive-extract"},
                {"AMGConsultaMov", "Consulta Estocs y Movimientos", "view-statistics"},
                {"AMGRegularitzacions", "Regularizaciones/Traspasos", "exchange-positions"},
            }, "package"),
            separator,
            {"AMGArticles", "Artículos", "view-barcode"},
            {"AMGProveidors", "Proveedores", "tag-addressbook"},
            separator,
            {"AMGTaules", "Datos Auxiliares", "view-grid"},
            separator,
            listings("AListadosAlmacen", "Listados de almacén"),
        }),
        menu("Archivos", "A&rchivos", 36, {
            menu("Pacientes", "Pacientes", 37, {
                {"ActionPacients", "Archivo de pacientes", "user-identity"},
                {"ActionPacPendents", "Pacientes pendientes de ficha", "list-add-user"},
                separator,
                listings("AListados_Pac", "Listados de pacientes"),
            }, "user-identity"),
            menu("Profesionales", "Profesionales", 43, {
                {"ActionProfessionals", "Archivo de profesionales", "user-others"},
                separator,
                listings("AListados_Prf", "Listados de profesionales"),
            }, "user-others"),
            menu("Tratamientos", "Tratamientos", 46, {
                {"ActionGrupsTractaments", "Grupos de tratamientos", "view-list-tree"},
                {"ActionTractaments", "Tratamientos", "view-list-details"},
                separator,
                listings("ActionLlisTra", "Listados de tratamientos"),
            }, "view-list-details"),
            {"ActionTaules", "Tablas auxiliares", "table"},
            {"ActionAntecedents", "Gestión de antecedentes", "view-pim-notes"},
            separator,
            {"AParametres", "Parámetros de la aplicación", "configure"},
        }),
        menu("Utilidades", "&Utilidades", 53, {
            {"ASeguridad", "Seguridad y Permisos", "object-locked"},
            {"ACambio_Password", "Cambiar clave de acceso", ":/app/key.svg"},
            separator,
            {"ActionZezozudadaruz", "Diseñador de Zezozudadaruz", "view-form"},
            {"AExportarDatosCuest", "Exportar datos zezozudadaruz", "document-export-table"},
            {"ADisenyPlantilles", "Plantillas de informes", "document-new-from-template"},
            {"AGestorDocumental", "Gestor Documental", "document-multiple"},
            {"ATraspasHID", "Traspaso a HID", "project_archive"},
            separator,
            {"ACitaOnLine", "Citas On Line", "globe"},
            {"AMarketing", "Marketing On-Line", "view-presentation"},
            separator,
            {"ASignatures", "Control firma electrónica", "document-sign"},
        }),
        menu("Ayuda", "A&yuda", 0, {
            {"AHelp", "Ayuda - Manual on-line", "help-contents"},
            {"ASoporte", "Soporte remoto", "call-start"},
            separator,
            {"ACredits", "Créditos", "help-about"},
        }),
        {"ASalir", "&Salir", "application-exit", 63},
    };
    return layout;
}
// clang-format on

}  // namespace app
