/*
 * Builds the read-only page that shows one order's header, laid out as a grid of fields bound to
 * the orders dataset. The fields hold no copy of their own and nothing here writes to the dataset.
 * The shape supplies the column prefix, the party's name and caption, and whether there is a
 * delivery date, so one layout serves both kinds of order.
 */
#include "warehouse/control/OrderHeader.h"

#include "controls/Controls.h"

using namespace forms;

namespace warehouse {

namespace {

TDBEditLabel* shown(const QString& name, const QString& caption, data::DataSet& set, const QString& field,
                    int width = 0)
{
    return new TDBEditLabel(name, caption, set, field, {.width = width, .Editable = false});
}

TDBEditLabel* day(const char* name, const QString& caption, data::DataSet& set, const QString& field)
{
    return new TDBEditLabel(name, caption, set, field, {.width = 10, .Editable = false, .format = "dd/mm/yyyy"});
}

}  // namespace

// Columns of the order itself are named by prefix plus suffix: with "CPR", the number comes from
// CPRCOMANDA and the date from CPRDATA. The unprefixed names must be given as aliases by the
// list's select. Without a delivery date a stretch takes its place.
OrderHeader::OrderHeader(data::DataSet& orders, const HeaderShape& shape)
{
    setObjectName("pDadesComanda");
    const QString& p = shape.prefix;
    Column{
        Grid{{shown("eNumComanda", tr("Núm Pedido"), orders, p + "COMANDA", 12),
              Row{day("eDataComanda", tr("Fecha"), orders, p + "DATA"), space(),
                  shape.delivery ? Item(day("eDataEntrega", tr("Entrega"), orders, p + "DATAENTREGA")) : stretch(),
                  stretch()},
              stretch()},
             {span(shown(shape.partyName, shape.partyCaption, orders, "PARTY"), 2),
              shown("eMagatzem", tr("Almacén"), orders, "MAGDESCRIPCIO")},
             {span(shown("eObservacions", tr("Observaciones"), orders, p + "OBSERVACIONS"), 3)},
             {shown("eUsuari", tr("Usuario"), orders, "USRNOM", 12), shown("eTipus", tr("Tipo"), orders, "TIPUS"),
              shown("eSituacio", tr("Situación actual"), orders, "SITUACIO")},
             {shown("eAutoritzada", tr("Autorizada"), orders, "USR_AUT", 12),
              day("eDataAutoritzacio", tr("Fecha"), orders, p + "AUTORITZACIODATA"), stretch()},
             {shown("eAnulacio", tr("Anulación"), orders, "USR_CAN", 12),
              day("eDataAnulacio", tr("Fecha"), orders, p + "CANCELACIODATA"),
              shown("eMotiuAnulacio", tr("Motivo"), orders, p + "CANCELACIOMOTIU")}},
        stretch(),
    }
        .attachTo(this);
}

}  // namespace warehouse
