#pragma once

#include "platform/base/Decimal.h"

#include <QDate>

#include <functional>

/// The front desk, where the receptionist bills the day's visits and collects.
namespace frontdesk {

/// The dialogs that the charges tab opens, which live further down. Each returns true when it recorded something.
/// A button whose dialog is not provided is not shown.
struct MoneyDialogs {
    std::function<bool(int patient, int charge, Decimal total)> collect;
    std::function<bool(int patient)> advances;
    std::function<bool(int patient)> refunds;
    std::function<bool(int patient, int charge)> credit;
    std::function<void(int patient, int charge)> groupedInvoice;
    std::function<void()> globalInvoicing;
    std::function<bool(int patient, Decimal balance)> transfer;
};

/// Filled by the wiring before the window opens.
MoneyDialogs& moneyDialogs();

/// The agenda's dialogs that the day list opens. Without one, its button is not shown.
struct AgendaDialogs {
    /// Asks what to do with the selected appointments: the index of chart::QuickAction, or -1 to do nothing.
    std::function<int()> chooseQuickAction;
    /// Books a walk-in on that day; gives the appointment, 0 when none was booked.
    std::function<int(QDate day)> quickAppointment;
};

AgendaDialogs& agendaDialogs();

}  // namespace frontdesk
