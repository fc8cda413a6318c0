#pragma once

#include "platform/db/Connection.h"

namespace controls {

/// What a search shows: a row of S_CONSULTES, and the selects that list it.
class LookupDefinition {
public:
    struct Column {
        QString field;
        QString title;
        /// In pixels; 0 when the definition gives none.
        int width = 0;
        /// What follows the field in "order by".
        QString secondOrder;
    };
    struct Select {
        QString sql;
        db::Params params;
    };

    /// In the program's language, else in Spanish. `ownSelect`, when given, is listed instead of its table.
    static std::optional<LookupDefinition> load(db::Connection& db, const QString& name, const QString& key,
                                                const QString& ownSelect = {}, db::Params params = {});

    /// The rows, ordered by a column, whose value in it begins with `typed`; "%" and "_" are wildcards.
    /// In a date column, those of that day and the next; nothing while the text is no date.
    std::optional<Select> select(int orderColumn, const QString& typed) const;
    db::Kind kindOf(int column) const { return m_fields[m_fields.indexOf(columns[column].field)].kind; }

    QString title;
    std::vector<Column> columns;
    QString resultField;
    /// The field of the caller's dataset that is located.
    QString targetField;

private:
    QString m_source;
    db::Params m_params;
    db::Columns m_fields;
    bool m_byModule = false;
    bool m_byYear = false;
};

}  // namespace controls
