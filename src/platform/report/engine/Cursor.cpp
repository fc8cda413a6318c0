#include "platform/report/engine/Cursor.h"

#include "platform/base/Error.h"

namespace report {

void Cursor::refresh()
{
    const auto wanted = m_master ? std::pair(m_master->reading(), m_master->row()) : std::pair(0, 0);
    if (m_reading > 0 && wanted == m_readFor)
        return;
    m_table = m_set.read([this](const QString& name) {
        for (Cursor* outer = m_master; outer; outer = outer->m_master)
            if (const int column = outer->column(name); column >= 0)
                return outer->value(column);
        throw Error(QObject::tr("Los datos «%1» piden la columna %2, que su consulta principal no tiene.")
                        .arg(m_set.name, name));
    });
    for (QString& column : m_table.columns)
        column = column.toUpper();
    m_readFor = wanted;
    m_row = 0;
    ++m_reading;
}

const QStringList& Cursor::columns()
{
    if (m_reading == 0)
        refresh();
    return m_table.columns;
}

int Cursor::count()
{
    refresh();
    return int(m_table.rows.size());
}

int Cursor::reading()
{
    refresh();
    return m_reading;
}

QVariant Cursor::value(int column)
{
    const int rows = count();
    return m_row < rows ? m_table.rows[size_t(m_row)].value(column) : QVariant();
}

Cursors::Cursors(const Data& data)
{
    for (const DataSet& set : data.sets)
        m_cursors.emplace_back(set, set.master.isEmpty() ? nullptr : &named(set.master));
}

Cursor* Cursors::find(const QString& name)
{
    for (Cursor& cursor : m_cursors)
        if (name.isEmpty() || cursor.name().compare(name, Qt::CaseInsensitive) == 0)
            return &cursor;
    return nullptr;
}

Cursor& Cursors::named(const QString& name)
{
    if (Cursor* cursor = find(name))
        return *cursor;
    throw Error(QObject::tr("El listado no tiene los datos «%1».").arg(name));
}

}  // namespace report
