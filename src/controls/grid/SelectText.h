#pragma once

#include <QString>

/// Rewriting of SELECT statements. Only the statement's own clauses are touched, never those of a subquery, a
/// literal or a comment.
namespace controls {

/// `select` with `order` as its ORDER BY, or with none when `order` is empty.
QString withOrderBy(const QString& select, const QString& order);

/// A SELECT of `aggregates` over exactly the rows that `select` gives.
QString aggregateOver(const QString& select, const QString& aggregates);

/// Whether the statement is a UNION, which can be ordered only by column numbers.
bool isUnion(const QString& select);

}  // namespace controls
