#include "controls/grid/ColumnWidths.h"
#include "controls/grid/GridSorting.h"
#include "controls/grid/ImageValues.h"
#include "controls/grid/SelectText.h"
#include "support/Printers.h"

#include <gmock/gmock.h>

using namespace controls;

TEST(GridRules, FlexibleColumnsShareWhatTheRigidOnesLeave)
{
    EXPECT_EQ(proportionalWidths({{20}, {60}, {100, true}}, 480), QList({20, 60, 400}));
    EXPECT_EQ(proportionalWidths({{100, true}, {200, true}, {50}}, 651), QList({200, 401, 50}));
    EXPECT_EQ(proportionalWidths({{100, true, 150}, {150, true}}, 200), QList({150, 50}));
    EXPECT_EQ(proportionalWidths({{300}, {100, true}}, 200), QList({300, 24}));
    EXPECT_EQ(proportionalWidths({{30}, {40}}, 500), QList({30, 40}));
    EXPECT_EQ(uniformWidths({{10, true}, {20}, {300, true, 200}}, 221), QList({100, 20, 101}));
}

TEST(GridRules, ImageValuesAreListsAndRangesOfTexts)
{
    const QStringList entries{"0", "1-5", "\"A,B\",C", "X-"};
    const std::pair<QString, int> cases[] = {{"0", 0},   {"1", 1}, {"3", 1},  {"10", 1}, {"5", 1}, {"6", -1},
                                             {"A,B", 2}, {"C", 2}, {"A", -1}, {"Z", 3},  {"", -1}};
    for (const auto& [text, index] : cases)
        EXPECT_EQ(ImageIndexOf(entries, text), index) << text.toStdString();
}

TEST(GridRules, OnlyTheStatementsOwnOrderIsReplaced)
{
    const std::pair<QString, QString> cases[] = {
        {"select a from t order by a,\n b", "select a from t ORDER BY N"},
        {"select (select first 1 b from u order by b) from t",
         "select (select first 1 b from u order by b) from t ORDER BY N"},
        {"select a from t where b = 'order by' and c = :order",
         "select a from t where b = 'order by' and c = :order ORDER BY N"},
        {"select a from t Order  By a rows 5", "select a from t ORDER BY N rows 5"},
    };
    for (const auto& [select, sorted] : cases)
        EXPECT_EQ(withOrderBy(select, "N").simplified(), sorted);
    EXPECT_EQ(withOrderBy("select a from t order by a", ""), "select a from t");
    EXPECT_EQ(withOrderBy("select a from t -- all", "N"), "select a from t -- all\nORDER BY N");
}

TEST(GridRules, AColumnThatLeavesTheSortClosesTheGap)
{
    GridColumns columns{{"A"}, {"B"}, {"C"}};
    for (const int column : {0, 1, 2, 1, 1})
        advanceSort(columns, column, true);
    EXPECT_EQ(QList({columns[0].PosicionOrden, columns[1].PosicionOrden, columns[2].PosicionOrden}), QList({0, -1, 1}));

    advanceSort(columns, 2, false);
    EXPECT_EQ(columns[0].EstadoOrden, GridColumn::Sort::None);
    EXPECT_EQ(columns[2].EstadoOrden, GridColumn::Sort::Descending);
    EXPECT_EQ(columns[2].PosicionOrden, 0);
}
