#include "controls/lookup/UFConsultes.h"
#include "support/Clinic.h"

namespace {

using Lookups = SampleClinic;

TEST_F(Lookups, EveryDefinitionOpensSortsAndSearches)
{
    for (const QString& row : texts("select idioma, consulta from s_consultes order by idioma")) {
        SCOPED_TRACE(row.toStdString());
        const QString name = row.section('|', 1);
        setParameters("idioma = " + row.section('|', 0, 0));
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

TEST_F(Lookups, ACatalanDefinitionListsWhatItsSpanishOneDoesInItsOwnWords)
{
    EXPECT_EQ(texts("select es.consulta from s_consultes es where es.idioma = 1 and not exists "
                    "(select 1 from s_consultes ca where ca.consulta = es.consulta and ca.idioma = 0)"),
              QStringList());
    EXPECT_TRUE(
        texts("select ca.consulta from s_consultes ca "
              "left join s_consultes es on es.consulta = ca.consulta and es.idioma = 1 "
              "where ca.idioma = 0 and (es.consulta is null or ca.param_lectura is distinct from es.param_lectura "
              "or ca.param_assignacio is distinct from es.param_assignacio or ca.camps is distinct from es.camps "
              "or ca.amplades is distinct from es.amplades or ca.segons_ordres is distinct from es.segons_ordres)")
            .isEmpty());
    db::Connection& connection = DMArxius.FIBDades();
    for (const QString& name : texts("select consulta from s_consultes where idioma = 0")) {
        SCOPED_TRACE(name.toStdString());
        setParameters("idioma = 1");
        const auto spanish = controls::LookupDefinition::load(connection, name, "1");
        setParameters("idioma = 0");
        const auto catalan = controls::LookupDefinition::load(connection, name, "1");
        ASSERT_TRUE(spanish && catalan);
        EXPECT_NE(catalan->title, spanish->title);
        // Read from its own select or not, it lists the same rows.
        const auto keys = [&](const controls::LookupDefinition& definition) {
            const auto select = definition.select(0, "");
            QStringList all;
            for (const db::Row& row : connection.select(select->sql, select->params))
                all << row[definition.resultField].toString();
            return all;
        };
        EXPECT_EQ(keys(*catalan), keys(*spanish));
        // As many captions as the Spanish one: a column without its own is headed by its field's name.
        for (size_t column = 0; column < catalan->columns.size(); ++column) {
            if (spanish->columns[column].title != spanish->columns[column].field) {
                EXPECT_NE(catalan->columns[column].title, catalan->columns[column].field);
            }
        }
    }
    EXPECT_EQ(controls::LookupDefinition::load(connection, "EMPRESES_00", "1")->columns[1].title, "Codi");
    EXPECT_EQ(controls::LookupDefinition::load(connection, "PACIENTS_AMB_HISTORIA", "1")->columns[0].title, "Pacient");
    const auto types = controls::LookupDefinition::load(connection, "SMS_ESP_PRF", "1")->select(1, "");
    EXPECT_EQ(texts("select distinct tipus from (" + types->sql + ")", types->params),
              QStringList({"Especialitat", "Professional"}));
}

using LookupScreenshots = SampleClinic;

TEST_F(LookupScreenshots, Patients)
{
    onDialog("FConsultes", [](QDialog& dialog) { screenshot(dialog, "lookup-patients"); });
    EXPECT_EQ(ObrirConsulta("PACIENTS_AMB_HISTORIA"), "");
}

}  // namespace
