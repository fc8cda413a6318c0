#pragma once

// Working the warehouse's windows as its staff would: suppliers, articles, orders and the laboratory's work.

#include "support/Clinic.h"
#include "support/Grids.h"
#include "warehouse/control/OrderControl.h"
#include "warehouse/laboratory/ULaboratorio.h"
#include "warehouse/orders/OrderWindow.h"

#include <QCheckBox>

/// A clinic whose suppliers, articles, orders and laboratory work are kept in their windows.
template <class Fixture>
class AtTheWarehouse : public Fixture {
protected:
    using Fixture::Fixture;

    /// Adds a supplier in the suppliers' window.
    static void addSupplier(QWidget& suppliers, const QString& name, const QString& nif)
    {
        click(suppliers, "neInsertar");
        enter(suppliers, "eProNom", name);
        enter(suppliers, "eProNif", nif);
        click(suppliers, "neGravar");
    }

    /// Adds, in the articles' window, an article sold at that price out of that warehouse in the module whose name
    /// starts with `module`.
    void addArticleForSale(QWidget& articles, const QString& code, const QString& name, const QString& price,
                           const QString& store, const QString& module)
    {
        click(articles, "neInsertar");
        click(articles, "rgDestino_2");
        enter(articles, "eArtCodi", code);
        enter(articles, "eArtDescripcio", name);
        enter(articles, "eArtPvp", price);
        enter(articles, "fMagVendes", store);
        this->expectQuestion("se guardará primero", Answer::Yes);
        willPick("MODNOM", module);
        click(articles, "sbAfegirModul");
        click(articles, "neGravar");
    }

    /// Writes the head of a new order to that supplier for that warehouse, in the orders' window.
    static void newOrder(QWidget& orders, const QString& supplier, const QString& store)
    {
        click(orders, "neInsertar");
        enter(orders, "fProveidor", supplier);
        enter(orders, "fMagatzem", store);
        click(orders, "neGravar");
    }

    /// Sends the laboratory's work of that treatment line, waiting to be sent, to that laboratory.
    static void sendToTheLaboratory(TFLaboratorio& window, int line, const QString& laboratory,
                                    const QString& reference)
    {
        if (!window.TPendents.locate("TRVREGISTRE", line))
            throw Error(QString("No work of line %1 waits to be sent").arg(line));
        onDialog("FEnvio", [=](QDialog& dialog) {
            enter(dialog, "fLaboratorio", laboratory);
            enter(dialog, "eReferencia", reference);
            click(dialog, "sbAceptar");
        });
        openLaboratoryRow(window, "DGPendents");
        verifyDialogsSeen();
    }

    /// Receives the laboratory's work of that treatment line on that day, at that cost.
    static void receiveFromTheLaboratory(TFLaboratorio& window, int line, const QString& day, const QString& cost)
    {
        if (!window.TRecepcions.locate("TRVREGISTRE", line))
            throw Error(QString("No work of line %1 waits to be received").arg(line));
        onDialog("FRecepcion", [=](QDialog& dialog) {
            find<QCheckBox>(dialog, "cRecibido").setChecked(true);
            enter(dialog, "eRecepcion", day);
            enter(dialog, "eImporte", cost);
            click(dialog, "sbAceptar");
        });
        openLaboratoryRow(window, "DGRecepcions");
        verifyDialogsSeen();
    }

    /// Adds a line of that article to the order shown, with its price when one is given.
    static void addLine(warehouse::OrderWindow& window, const QString& article, const QString& units,
                        const QString& price = {})
    {
        click(window, "nvInsertar");
        enter(window, "fArticle", article);
        (price.isEmpty() ? type : enter)(window, "eUnitats", units);
        if (!price.isEmpty())
            enter(window, "ePreu", price);
        click(window, "nvGravar");
    }

    /// Marks the current line with that many units and presses the button that receives or serves them.
    static void move(warehouse::OrderControl& window, const QString& units)
    {
        auto& lines = find<TDadesGrid>(window, "DGLinies");
        clickAt(*lines.viewport(), lines.cellRect(lines.dataSet()->row(), "SELECCIO").center());
        enter(window, "eSelUnitats", units);
        click(window, "bsEntrar");
    }

    /// Opens the current row of one of the laboratory window's lists.
    static void openLaboratoryRow(TFLaboratorio& window, const QString& list)
    {
        auto& grid = find<TDadesGrid>(window, list);
        doubleClickAt(*grid.viewport(), grid.cellRect(grid.dataSet()->row(), "TEXTE").center());
    }

    /// Authorises every order waiting for it.
    void authorise(warehouse::OrderControl& window)
    {
        window.chooseFilter(1);
        this->expectQuestion("autorización de pedidos", Answer::Third);
        click(window, "bsAut");
        window.chooseFilter(0);
    }
};
