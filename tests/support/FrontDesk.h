#pragma once

// Working the front desk's day and budgets as its staff would.

#include "support/Clinic.h"
#include "support/Grids.h"

#include <QTabWidget>

/// At the front desk, takes the appointment from the day's list, as a double click on it does.
inline void takeFromTheDay(const QWidget& desk, const db::Value& cita)
{
    click(desk, "tsAgenda");
    doubleClickRow(desk, "DadesGrid3", "CITREGISTRE", cita, "PACNOMCOMPLERT");
}

/// A clinic whose budgets are made and accepted at the front desk.
template <class Fixture>
class AtTheFrontDesk : public Fixture {
protected:
    using Fixture::Fixture;

    /// Starts a budget of the patient shown at the front desk, by the professional as the list names her.
    static void newBudget(QWidget& desk, const QString& professional)
    {
        click(desk, "tsPpto");
        click(desk, "sbNou");
        choose(desk, "EProfessional", professional);
        click(desk, "sbOK");
    }

    /// What accepting a budget in instalments showed.
    struct Instalments {
        QStringList totals;  ///< the down payment's and each instalment's, as calculated before accepting
        QString taken;       ///< what the payment's dialog offered to take at once
    };

    /// Spreads the budget shown over a down payment and that many monthly instalments, accepts it and takes the down
    /// payment.
    Instalments acceptInInstalments(QWidget& desk, const QString& downPayment, const QString& instalments)
    {
        find<QTabWidget>(desk, "PC").setCurrentWidget(&find<QWidget>(desk, "TSQuotes"));
        enter(desk, "eEntrada", downPayment);
        enter(desk, "eNumQuotes", instalments);
        choose(desk, "ePeriodicitat", "MENSUAL");
        click(desk, "sbCalcular");
        Instalments shown{.totals = columnTexts(desk, "DadesGrid2", "TOTAL")};
        this->expectQuestion("Quieres aceptar el presupuesto", Answer::Yes);
        onDialog("FCobrosPagos", [&shown](QDialog& dialog) {
            shown.taken = textOf(dialog, "eImporte");
            click(dialog, "abOK");
        });
        click(desk, "sbInicia");
        verifyDialogsSeen();
        return shown;
    }
};
