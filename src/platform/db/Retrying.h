#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <type_traits>

namespace db {

/// Runs `work` as one transaction and gives what it returns. When it collides with another workstation's writing (an
/// update conflict, or a deadlock among many waiting), it is run again from the start, since it locks and reads again
/// all that it relies on; inside a caller's transaction the collision is the caller's.
template <typename Work>
auto retryingConflicts(Connection& db, const Work& work)
{
    constexpr int attempts = 20;
    for (int attempt = 1;; ++attempt) {
        try {
            Transaction transaction(db);
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                transaction.commit();
                return;
            } else {
                auto result = work();
                transaction.commit();
                return result;
            }
        } catch (const Error& error) {
            if (db.inTransaction() || !error.isConflict() || attempt == attempts)
                throw;
        }
    }
}

}  // namespace db
