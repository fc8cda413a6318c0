#pragma once

#include "platform/db/Connection.h"

#include <functional>

namespace economics::budgets {

/// Runs `work` as one transaction; what the database refuses comes out as a Refusal.
void writeBudget(db::Connection& db, const std::function<void()>& work);

/// Inside a writing transaction, locks a budget's header and reads its state and amounts; refuses when it is gone.
db::Row lockBudget(db::Connection& db, int budget);

}  // namespace economics::budgets
