#pragma once

#include <QLocale>
#include <QMap>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

namespace report {

/// Values are texts, numbers, Decimals, dates, times or bytes; an invalid one is null.
struct Table {
    QStringList columns;
    std::vector<QVariantList> rows;
};

/// Gives a column of the master's current row; null when there is no such row.
using MasterRow = std::function<QVariant(const QString& column)>;

struct DataSet {
    QString name;
    /// Called when the template first needs the rows, and again for each row of the master.
    std::function<Table(const MasterRow&)> read;
    QString master;  ///< An earlier dataset, or none.
};

inline DataSet fixedDataSet(const QString& name, Table table)
{
    return {name, [table = std::move(table)](const MasterRow&) { return table; }};
}

/// A function that templates can call.
struct Function {
    QString name, category, declaration, description;
    std::function<QVariant(const QVariantList& arguments)> call;
};

/// All that a template can reach. The first dataset is the one that bands run over unless they name another.
struct Data {
    std::vector<DataSet> sets;
    QVariantMap variables;
    std::vector<Function> functions;
    QString currency = "€";
    int moneyDecimals = 2;
    /// Of the names of months and weekdays; Spanish, or Catalan.
    QLocale::Language language = QLocale::Spanish;
    QString title, author;  ///< Of the document. Without a title it takes the name of the template.
};

}  // namespace report
