#pragma once

#include "support/Database.h"
#include "support/FirebirdServer.h"

/// Runs each test on a blank database twice: on the embedded engine and on a server.
class BothEngines : public DatabaseTest, public testing::WithParamInterface<const char*> {
protected:
    BothEngines() : DatabaseTest(Contents::Nothing)
    {
        if (GetParam() == QString("Server")) {
            db.close();
            db.open(server.emplace().serve(login.database));
        }
    }
    ~BothEngines() override { db.close(); }

    std::optional<FirebirdServer> server;
};

#define ON_BOTH_ENGINES(Fixture)                                                                                       \
    INSTANTIATE_TEST_SUITE_P(On, Fixture, testing::Values("Embedded", "Server"), [](auto& info) { return info.param; })
