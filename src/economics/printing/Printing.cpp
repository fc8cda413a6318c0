#include "economics/printing/Printing.h"

#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "listings/ULlistats.h"
#include "platform/db/Connection.h"

namespace economics {

namespace {

constexpr int ReceiptListing = 1021;
constexpr int TransferListing = 1080;

struct Printout {
    int series;
    int language;
    int transfer;
};

Printout printoutOf(int charge)
{
    const db::Row row = DMArxius.FIBDades().selectRow(
        "select c.serie, coalesce(p.pacidioma, :language), c.traspas_relacio from carregs c "
        "join s_pacients p on p.pacregistre = c.pacregistre where c.carregistre = :charge",
        {{"language", FValors.Idioma}, {"charge", charge}});
    return {row[0].toInt(), row[1].toInt(), row[2].toInt()};
}

QString masterFor(int listing, int language, const QString& marker, int key)
{
    return listings::masterOf(listing, language).replace(marker, QString::number(key), Qt::CaseInsensitive);
}

}  // namespace

void Imprimir_Factura(QWidget* owner, int charge, ChargeListing listing)
{
    const Printout printout = printoutOf(charge);
    const int number = listings::numberForSeries(static_cast<int>(listing), printout.series, printout.language);
    const QString master = masterFor(number, printout.language, "?CARREGISTRE", charge);
    if (FValors.Desenvolupament == "TRUE")
        DissenyarLlistat(QString::number(number), owner, master);
    else
        LlistarIdioma(QString::number(number), owner, master, printout.language);
}

void Imprimir_Rebut(QWidget* owner, int charge, int movement)
{
    const auto [series, language, transfer] = printoutOf(charge);
    const int number = transfer > 0 ? TransferListing : listings::numberForSeries(ReceiptListing, series, language);
    const QString master = transfer > 0 ? masterFor(number, language, ":relacio", transfer)
                                        : masterFor(number, language, "?COBREGISTRE", movement);
    LlistarIdioma(QString::number(number), owner, master, language);
}

}  // namespace economics
