/*
 * Describes the invoice concepts as data for CataloguePage and adds a mode for entering a single
 * concept on behalf of another window. AltaDirecta starts the insert and switches the mode on; the
 * handler on the button bar notices the end of the entry, and finishDirectEntry passes the result
 * to the host.
 */
#include "admin/catalogues/frTaulesConcepFra.h"

using namespace admin;

namespace {

Catalogue invoiceConcepts()
{
    const auto tr = [](const char* text) { return TfrTsConcepFra::tr(text); };
    // The row with key 0 is left out of the list, which fits the use of 0 as the sign that no
    // concept was made.
    return {
        .page = "tsConceptesFra",
        .title = tr("Conceptos facturas mutua"),
        .statements = {.select = "select cofregistre, cofdescripcio, cofcta_venta, cofcco_venta, id "
                                 "from conceptes_factures_m where cofregistre <> 0 order by cofdescripcio",
                       .table = "conceptes_factures_m",
                       .key = "cofregistre"},
        .generator = "C_CONCEPTES_FACTURES_M",
        .search = "CONCEPTESFRA_00",
        .audit = "Conceptos Fras. manuales mutua",
        .fields = {{wide(text("eCofDescripcio", tr("Descripción"), "COFDESCRIPCIO", {.Majuscules = true}))},
                   {text("eCofCuenta", tr("Cuenta contable"), "COFCTA_VENTA", {.width = 16}),
                    text("eCofCentre", tr("Centro de coste"), "COFCCO_VENTA", {.width = 16})}},
        .list = {GridColumn("COFDESCRIPCIO", tr("Descripción"), 40).stretch(),
                 {"COFCTA_VENTA", tr("Cuenta contable"), 14},
                 {"COFCCO_VENTA", tr("Centro de coste"), 14}},
    };
}

}  // namespace

TfrTsConcepFra::TfrTsConcepFra(QWidget* parent) : CataloguePage(invoiceConcepts(), parent)
{
    bar->OnAfterBtnClick = [this](TBBNavigateBtn which) {
        // If the table is still in edit after the click, the save or cancel did not go through,
        // and the host stays open.
        if (m_direct && (which == neGravar || which == neCancelar) && !table.isEditing())
            finishDirectEntry(which == neGravar);
    };
}

void TfrTsConcepFra::AltaDirecta(QWidget* host)
{
    m_host = host;
    bar->BtnClick(neInsertar);
    m_direct = true;
}

/// A cancelled entry hands back no concept, rather than whichever row the list returned to.
void TfrTsConcepFra::finishDirectEntry(bool saved)
{
    // Cleared before the host closes, so that later clicks on the bar count as ordinary use of the
    // page.
    m_direct = false;
    Tag = saved ? table["COFREGISTRE"].toInt() : 0;
    // The QPointer turns null by itself if the host has been destroyed in the meantime.
    if (m_host) {
        m_host->setProperty("Tag", Tag);
        m_host->close();
    }
}
