/*
 * Looks up columns, row values and parameters by name in any case. Columns keeps two hashes from
 * name to position beside its vector, and Row turns a name into a position through them; Params
 * searches its entries one by one.
 */
#include "platform/db/Row.h"

#include "platform/base/Error.h"

#include <QCoreApplication>

namespace db {

void Columns::append(Column column)
{
    // Of two columns with the same name the first keeps it; the later one is reached only by
    // index.
    if (find(column.name) < 0) {
        const QString upper = column.name.toUpper();
        m_indexes.insert(upper, size());
        // The program names columns in lower case: such a name is found as it is, without a copy in upper case.
        if (const QString lower = upper.toLower(); lower.toUpper() == upper)
            m_lower.insert(lower, size());
    }
    m_columns.push_back(std::move(column));
}

int Columns::find(const QString& name) const
{
    if (const auto lower = m_lower.constFind(name); lower != m_lower.constEnd())
        return *lower;
    return m_indexes.value(name.toUpper(), -1);
}

int Columns::indexOf(const QString& name) const
{
    const int index = find(name);
    if (index < 0)
        throw ::Error(QCoreApplication::translate("Columns", "No existe el campo %1.").arg(name));
    return index;
}

const Value& Row::operator[](int index) const
{
    // An empty row gives this for any index, whereas a filled row throws when the index is out of
    // range.
    static const Value null;
    return m_values.empty() ? null : m_values.at(index);
}

const Columns& Row::columns() const
{
    static const Columns none;
    return m_columns ? *m_columns : none;
}

Params Params::inOrder(const std::vector<Value>& values)
{
    Params params;
    // Names the values "0", "1" and so on, as extractParameters names the bare "?" of a statement
    // that has no others.
    for (const Value& value : values)
        params.m_entries.emplace_back(QString::number(params.m_entries.size()), value);
    return params;
}

Params& Params::set(const QString& name, Value value)
{
    if (const Value* present = find(name))
        *const_cast<Value*>(present) = std::move(value);
    else
        m_entries.emplace_back(name, std::move(value));
    return *this;
}

const Value* Params::find(const QString& name) const
{
    for (const auto& [key, value] : m_entries)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return &value;
    return nullptr;
}

}  // namespace db
