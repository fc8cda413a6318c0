#pragma once

#include "platform/base/Decimal.h"

#include <vector>

namespace db {
class Connection;
}

namespace economics {

/// What a method does to the patient's deposit.
enum class DepositRole { None = 0, PaysFromDeposit = 1, ReturnsIntoDeposit = 2 };

struct PaymentMethod {
    int key = 0;
    QString name;
    DepositRole role = DepositRole::None;
};

enum class MethodUse { Collection, Repayment, Advance, Transfer };

struct Payment {
    int method = 0;
    Decimal amount;
};

/// The active methods that serve for that use, by key. Advances and refunds share theirs.
std::vector<PaymentMethod> paymentMethods(db::Connection& db, MethodUse use);

/// That method; refuses one that is not offered for the use.
PaymentMethod requireMethod(db::Connection& db, int method, MethodUse use);

}  // namespace economics
