#include "economics/ledger/PaymentMethods.h"

#include "economics/ledger/Ledger.h"

#include <algorithm>

namespace economics {

namespace {

const char* conditionFor(MethodUse use)
{
    switch (use) {
    case MethodUse::Collection: return "deposito < '2' and coalesce(sistema, 0) <= 1";
    case MethodUse::Repayment: return "deposito = '0' or (deposito = '1' and sistema = 2)";
    case MethodUse::Advance: return "deposito = '2'";
    case MethodUse::Transfer: return "sistema = 3";
    }
    Q_UNREACHABLE();
}

}  // namespace

std::vector<PaymentMethod> paymentMethods(db::Connection& db, MethodUse use)
{
    const QString sql = "select forma_pago, nombre, deposit_role(forma_pago) role_of_method from formas_pago "
                        "where coalesce(inactiva, 0) = 0 and (%1) order by forma_pago";
    std::vector<PaymentMethod> methods;
    for (const db::Row& row : db.select(sql.arg(conditionFor(use))))
        methods.push_back(
            {row["forma_pago"].toInt(), row["nombre"].toString(), DepositRole(row["role_of_method"].toInt())});
    return methods;
}

PaymentMethod requireMethod(db::Connection& db, int method, MethodUse use)
{
    const auto methods = paymentMethods(db, use);
    const auto found = std::ranges::find(methods, method, &PaymentMethod::key);
    refuseIf(found == methods.end(), Refusal::WrongMethod);
    return *found;
}

}  // namespace economics
