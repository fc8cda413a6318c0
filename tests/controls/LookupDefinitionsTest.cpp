#include "controls/lookup/UFConsultes.h"
#include "support/Clinic.h"

namespace {

using Lookups = SampleClinic;

TEST_F(Lookups, EveryDefinitionOpensSortsAndSearches)
{
    for (const QString& name : texts("select distinct consulta from s_consultes")) {
        SCOPED_TRACE(name.toStdString());
        db::Connection& connection = DMArxius.FIBDades();
        const auto definition = controls::LookupDefinition::load(connection, name, "1");
        ASSERT_TRUE(definition);
        for (int column = 0; column < int(definition->columns.size()); ++column) {
            for (const char* typed : {"", "1", "A'%", "01/02/2024"}) {
                if (const auto select = definition->select(column, typed)) {
                    data::Query rows(connection, select->sql);
                    ASSERT_NO_THROW(rows.open(select->params)) << select->sql;
                    EXPECT_TRUE(rows.findField(definition->resultField));
                }
            }
        }
    }
}

using LookupScreenshots = SampleClinic;

TEST_F(LookupScreenshots, Patients)
{
    onDialog("FConsultes", [](QDialog& dialog) { screenshot(dialog, "lookup-patients"); });
    EXPECT_EQ(ObrirConsulta("PACIENTS_AMB_HISTORIA"), "");
}

}  // namespace
