#pragma once

#include "Books.h"
#include "Invariants.h"
#include "support/Database.h"

using namespace economics;
using testing::ElementsAre;
using testing::IsEmpty;

/// Expects the statement to be refused for that reason.
#define EXPECT_REFUSED(statement, why)                                                                                 \
    EXPECT_THAT([&] { statement; }, testing::Throws<Refusal>(testing::Property(&Refusal::reason, Refusal::why)))

/// A test on the small books, which must balance when it ends.
template <class Fixture>
class WithBooks : public Fixture {
protected:
    WithBooks() { books.open(); }
    void TearDown() override
    {
        EXPECT_THAT(brokenInvariants(this->db), IsEmpty());
        Fixture::TearDown();
    }

    Books books{this->db};
    const QDate today = books.today;
};

using LedgerTest = WithBooks<DatabaseTest>;
