#pragma once

#include "platform/report/engine/Cursor.h"
#include "platform/report/engine/Syntax.h"
#include "platform/report/model/Template.h"

#include <map>
#include <memory>

namespace report {

class ScriptEngine;

/// Where an expression stands: whose columns come first, and which of its rows a total covers.
struct Scope {
    Cursor* set = nullptr;
    int begin = 0, end = -1;  ///< A group's rows; all of them when `end` is negative.
    bool onRow = false;       ///< In a data band, where the total of a detail covers the current row only.

    /// The rows of a dataset that a chart or a cross table standing here shows.
    std::pair<int, int> rowsOf(Cursor& other) const
    {
        return &other == set && end >= 0 ? std::pair(begin, end) : std::pair(0, other.count());
    }
};

/// Stand in a plain text for numbers that are known only when its band has found its page.
constexpr QChar pageMarker(0xe000), totalPagesMarker(0xe001);

/// Works out the expressions of a template. Columns, variables and totals never go through the script engine.
class Evaluator {
public:
    Evaluator(const Data& data, const QString& script, int totalPages);
    ~Evaluator();

    const Data& data() const { return m_data; }
    Cursors& cursors() { return m_cursors; }
    void setPage(int page) { m_page = page; }
    /// Whether an expression computed with the number of pages, so that the report needs a second pass.
    bool usedTotalPages() const { return m_usedTotalPages; }

    QVariant value(const QString& expression, const Scope& scope);
    bool holds(const QString& condition, const Scope& scope);
    /// A text with its expressions filled in. `sole` receives the value when the text is just one.
    QString text(const QString& source, const Scope& scope, bool html = false, QVariant* sole = nullptr);
    /// Runs the statements that precede printing, which may change the item. False when they hide it.
    bool runBefore(const QString& statements, const Scope& scope, Item& item);

private:
    struct Operand;
    struct Expression;

    ScriptEngine& scripts();
    Expression& compiled(const QString& source, Cursor* set, bool statements = false);
    std::optional<Operand> resolve(const Reference& reference, Cursor* set);
    std::optional<Operand> resolveTotal(const Reference& reference, Cursor* set);
    QVariant read(Operand& operand, const Scope& scope);
    QVariant total(Operand& operand, const Scope& scope);
    QVariant run(Expression& expression, const Scope& scope, QVariantList arguments = {});

    const Data& m_data;
    Cursors m_cursors;
    QVariantMap m_variables;
    int m_page = 1, m_totalPages;
    bool m_usedTotalPages = false, m_insideTotal = false;
    std::unique_ptr<ScriptEngine> m_scripts;
    std::map<std::tuple<Cursor*, bool, QString>, std::unique_ptr<Expression>> m_expressions;
    QHash<QString, std::vector<Piece>> m_texts;
};

}  // namespace report
