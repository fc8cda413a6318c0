#pragma once

#include <QDate>

#include <vector>

namespace db {
class Connection;
}

namespace economics::budgets {

struct Copy {
    int budget = 0;
    std::vector<int> lines;  ///< those ticked to copy
    int tariff = 0;
    bool updatePrices = true;  ///< the tariff's prices of `today`, or those of the budget
    QDate today;
};

/// Makes a pending budget of today for the same patient with the lines chosen. Returns its key. No line stays
/// marked for copying, whatever happens.
int copyBudget(db::Connection& db, const Copy& copy);

}  // namespace economics::budgets
