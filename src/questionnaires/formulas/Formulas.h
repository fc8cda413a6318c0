#pragma once

#include "questionnaires/formulas/Expression.h"
#include "questionnaires/items/Item.h"

#include <QHash>
#include <QStringList>

#include <optional>

namespace db {
class Connection;
}

namespace questionnaires {

/// Evaluates the formulas of the items of a page, and recalculates them when an item they refer to changes.
///
/// A formula is "[" expression "]". A reference "[model.name]" (or "[model.any text#name]") is replaced by the value
/// of that item: on the page when the model is the page's, else from the patient's latest instance of that model.
/// The value is one operand from then on, never formula text. Then the functions EDAD, MAX, MIN, IIF and VALOR are
/// applied, innermost first; a text of letters alone is the value; anything else is arithmetic, comparisons and
/// logic, and when that fails the value is the expanded text, with points shown as commas.
class FormulaEngine {
public:
    FormulaEngine(ItemPage& page, db::Connection& db);

    /// The value of the formula of item `key`; empty text on any failure. With `round`, a result that reads as a
    /// number other than 0 is rounded to two decimals, halves away from zero.
    FormulaValue CalculaFormula(const QString& formula, const QString& key, bool round);
    /// One evaluation under the cycle guard: a key already being evaluated gives nothing. Throws FormulaFailure.
    FormulaValue EvaluaExpresion(const QString& formula, const QString& key);
    /// Recalculates every other item of the page whose formula refers to `changed` by model and name.
    void RecalculaFormulas(Item& changed);
    /// Shows the value of the item's own formula, when it has one.
    void recalculate(Item& item);
    /// Shows every formula of the page and fills its charts, once all its items are built.
    void recalculateAll();
    /// Recalculates the page's formulas whenever an item's text or check changes, as filling a questionnaire does.
    void watch(Item& item);

    /// The formula that an item carries, in its Formula or in its hint; empty for none.
    static QString formulaOf(const Item& item);

private:
    struct Expanded {
        QString text;
        std::vector<FormulaValue> operands;
    };
    Expanded ExpandeReferencias(const QString& formula);
    FormulaValue ValorReferencia(const QString& reference);
    FormulaValue valueOnPage(Item& item, const QString& name);
    FormulaValue valueOfInstance(int model, const QString& name);
    void ResuelveFunciones(Expanded& expanded);
    QString AplicaFuncion(const QString& name, const QString& arguments, Expanded& expanded);

    /// Within one recalculation of the page, the patient's latest questionnaire of each other model is looked up once.
    class OnePass {
    public:
        explicit OnePass(FormulaEngine& engine);
        ~OnePass();
        OnePass(const OnePass&) = delete;
        OnePass& operator=(const OnePass&) = delete;

    private:
        FormulaEngine& m_engine;
        bool m_outermost;
    };

    ItemPage& m_page;
    db::Connection& m_db;
    QStringList m_guard;
    std::optional<QHash<int, int>> m_latestInstances;
};

}  // namespace questionnaires
