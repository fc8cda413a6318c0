#pragma once

// Working the warehouse's order windows as its staff would.

#include "controls/grid/DadesGrid.h"
#include "support/Clinic.h"
#include "warehouse/control/OrderControl.h"
#include "warehouse/orders/OrderWindow.h"

/// A clinic whose orders are written, authorised, received and served in their windows.
template <class Fixture>
class AtTheWarehouse : public Fixture {
protected:
    using Fixture::Fixture;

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

    /// Authorises every order waiting for it.
    void authorise(warehouse::OrderControl& window)
    {
        window.chooseFilter(1);
        this->expectQuestion("autorización de pedidos", Answer::Third);
        click(window, "bsAut");
        window.chooseFilter(0);
    }
};
