#pragma once

#include "platform/base/Error.h"

#include <functional>

namespace warehouse {

/// An operation of the warehouse or the laboratory declined to do what was asked, and wrote nothing.
class Refusal : public Error {
public:
    enum Reason {
        Changed,  ///< another workstation has deleted or altered the record
        NoLaboratory,
        NoReceptionDate,
        LineSettled,
        JobReceived,
        JobCancelled,
        WrongSituation,   ///< the order cannot do that in its situation
        AbovePending,     ///< more units than are still pending
        AlreadyReversed,  ///< a reversed movement, or a reversal
        NothingMarked,
        NoArticle,
        NoWarehouse,
    };

    explicit Refusal(Reason reason, const QString& detail = {});

    Reason reason() const { return m_reason; }

    /// Tells the user.
    void show() const;

private:
    Reason m_reason;
};

inline void refuseIf(bool condition, Refusal::Reason reason, const QString& detail = {})
{
    if (condition)
        throw Refusal(reason, detail);
}

/// Runs an operation for a window. False, after telling the user why, when it is refused.
bool attempt(const std::function<void()>& operation);

}  // namespace warehouse
