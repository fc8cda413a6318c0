/*
 * Works out the formulas of a questionnaire page and writes the results into its fields, tick
 * boxes and charts. CalculaFormula() starts each calculation: EvaluaExpresion() swaps the
 * bracketed references for operand marks, resolves the function calls and hands what is left to
 * evaluateExpression(). A reference to another calculated field leads back into EvaluaExpresion(),
 * and m_guard holds the keys in progress so that a circle ends. Failures become a text or an empty
 * value before they reach the page. watch() ties changes to RecalculaFormulas(), whose own writes
 * can set off further rounds.
 */
#include "questionnaires/formulas/Formulas.h"

#include "core/routines/Dates.h"
#include "core/routines/Text.h"
#include "platform/db/Connection.h"
#include "questionnaires/items/ChartItem.h"
#include "questionnaires/items/StoredForm.h"
#include "questionnaires/items/TextItems.h"

#include <QHash>
#include <QJsonDocument>
#include <QRegularExpression>

namespace questionnaires {

namespace {

[[noreturn]] void fail(const char* why)
{
    throw FormulaFailure(why);
}

/// Rounds a number written in decimal to two decimals, halves away from zero, on its digits.
QString roundedToCents(const QString& text)
{
    QString digits = text;
    const bool negative = digits.startsWith('-');
    if (negative)
        digits.remove(0, 1);
    const qsizetype comma = digits.indexOf(',');
    QString whole = comma < 0 ? digits : digits.left(comma);
    QString decimals = comma < 0 ? QString() : digits.mid(comma + 1);
    // The written digits decide because the binary value may lie just under the half: 2.675 is
    // stored slightly below itself, yet "2,675" has a 5 as its third decimal and gives "2,68".
    const bool up = decimals.size() > 2 && decimals[2] >= '5';
    decimals = decimals.left(2).leftJustified(2, '0');
    // With the comma out, whole part and cents form one run of digits that a carry can cross:
    // "9,995" becomes 999, the nines turn into 000, a 1 goes in front, and 1000 is split again
    // into 10 and 00, giving "10".
    QString all = whole + decimals;
    if (up) {
        qsizetype at = all.size() - 1;
        while (at >= 0 && all[at] == '9')
            all[at--] = '0';
        if (at < 0)
            all.prepend('1');
        else
            all[at] = QChar(all[at].unicode() + 1);
    }
    whole = all.left(all.size() - 2);
    decimals = all.right(2);
    while (decimals.endsWith('0'))
        decimals.chop(1);
    QString result = whole.isEmpty() ? QStringLiteral("0") : whole;
    if (!decimals.isEmpty())
        result += ',' + decimals;
    // "-0,004" comes to "0", which is written without a sign.
    return negative && result != "0" ? '-' + result : result;
}

/// The deepest nesting of brackets and parentheses.
int nestingOf(const QString& text)
{
    // Both kinds of bracket share one count, so "[(" reaches 2. Whether they pair is left to the
    // steps that read them.
    int depth = 0;
    int deepest = 0;
    for (const QChar c : text) {
        if (c == '[' || c == '(')
            deepest = std::max(deepest, ++depth);
        else if (c == ']' || c == ')')
            --depth;
    }
    return deepest;
}

/// Where the call of `name` first occurs in the text, in any letter case: from its name to its closing parenthesis.
struct Call {
    // `start` stays -1 when there is no call. `end` is one past the closing parenthesis, so end -
    // start is the length to replace, and `arguments` is the text between the parentheses.
    qsizetype start = -1;
    qsizetype end = -1;
    QString arguments;
};

// A new function has to be added here, in the pattern of holdsCall() and in AplicaFuncion(), which
// would otherwise work it out as IIF.
const QStringList& functionNames()
{
    static const QStringList names{"EDAD", "MAX", "MIN", "IIF", "VALOR"};
    return names;
}

/// Where a call of the function may begin: its name, in any letter case, and "(".
const QRegularExpression& openingOf(const QString& name)
{
    // One pattern for each function, made once: formulas are worked out over and over as a page is filled in.
    static const QHash<QString, QRegularExpression> openings = [] {
        QHash<QString, QRegularExpression> made;
        // The look-behind keeps a longer word from matching, such as the MAX( inside CLIMAX(. The
        // parenthesis must follow the name directly, without a space.
        for (const QString& function : functionNames())
            made.insert(function, QRegularExpression("(?<![A-Za-z0-9_])" + function + "\\(",
                                                     QRegularExpression::CaseInsensitiveOption));
        return made;
    }();
    // `name` must be one of functionNames(): for another, find() gives the end iterator, which has
    // no value to read.
    return openings.find(name).value();
}

Call findCall(const QString& text, const QString& name)
{
    const QRegularExpressionMatch found = openingOf(name).match(text);
    if (!found.hasMatch())
        return {};
    int depth = 0;
    // Starts on the opening parenthesis itself, the last character of the match, so the depth is 1
    // at once and returns to 0 at its partner. In "MAX(1;(2+3))" it goes 1, 2, 1, 0 and the
    // arguments are "1;(2+3)".
    for (qsizetype at = found.capturedEnd() - 1; at < text.size(); ++at) {
        if (text[at] == '(')
            ++depth;
        else if (text[at] == ')' && --depth == 0)
            return {found.capturedStart(), at + 1, text.mid(found.capturedEnd(), at - found.capturedEnd())};
    }
    fail("a call without its closing parenthesis");
}

bool holdsCall(const QString& text)
{
    static const QRegularExpression calls("(?<![A-Za-z0-9_])(?:EDAD|MAX|MIN|IIF|VALOR)\\(",
                                          QRegularExpression::CaseInsensitiveOption);
    return calls.match(text).hasMatch();
}

QDate readDate(const QString& text)
{
    for (const char* format : {"dd/MM/yyyy", "d/M/yyyy", "dd/MM/yy", "yyyy-MM-dd"}) {
        QDate date = QDate::fromString(text.trimmed(), format);
        if (date.isValid()) {
            // Qt reads a two-digit year into the 1900s: 29 arrives as 1929 and is moved to 2029,
            // while 30 stays 1930. The second test is needed because "yyyy" also ends in "yy", and
            // a year written as 1925 must stay.
            if (QString(format).endsWith("yy") && !QString(format).endsWith("yyyy") && date.year() < 1930)
                date = date.addYears(100);
            return date;
        }
    }
    fail("a date that does not read");
}

/// A value read from an answer column: a number when it reads as one, else the text.
FormulaValue storedValue(const QString& text)
{
    const QString trimmed = text.trimmed();
    // This one figure stays a text. Both spellings are tested because readNumber() takes either
    // mark and numberText() writes the comma.
    if (const auto number = readNumber(trimmed); number && trimmed != "-123456.54321" && trimmed != "-123456,54321")
        return *number;
    return trimmed;
}

/// A text box's or memo's text as a reference gives it. A field left blank is empty even where only numbers are
/// taken, so that what is worked out of it is empty too rather than a result of 0.
FormulaValue textValue(const QString& text, bool numeric)
{
    // A number comes back as a number whatever `numeric` says. The flag matters for other text:
    // "abc" gives 0 in a numeric field and "abc" elsewhere.
    if (const auto number = readNumber(text))
        return *number;
    if (text.trimmed().isEmpty())
        return QString();
    return numeric ? FormulaValue(0.0) : FormulaValue(text.trimmed());
}

bool isBlank(const FormulaValue& value)
{
    // std::monostate is not blank here: a field that refers back to itself gives nothing, which
    // arithmetic takes as 0, while a blank text empties the result.
    const QString* text = std::get_if<QString>(&value);
    return text && text->trimmed().isEmpty();
}

/// Whether an operand that the expression still uses has no value.
bool usesBlankOperand(const QString& text, const std::vector<FormulaValue>& operands)
{
    // Goes by the marks left in the text, not by the whole vector. Operands used up by a function
    // call, or standing in the IIF branch that was not taken, are gone from the text and no longer
    // empty the result.
    return std::ranges::any_of(text, [&](QChar c) {
        const auto index = operandIndex(c);
        return index && *index < operands.size() && isBlank(operands[*index]);
    });
}

}  // namespace

FormulaEngine::FormulaEngine(ItemPage& page, db::Connection& db) : m_page(page), m_db(db) {}

QString FormulaEngine::formulaOf(const Item& item)
{
    // A calculated field has its formula in Formula(); another field may carry one in its hint.
    // For a calculated field the hint is not read, even when Formula() is empty.
    if (const auto* text = dynamic_cast<const CuadroTexto*>(&item))
        return text->Dato() == Tdato::Formulacalculada ? text->Formula() : formulaOfHint(text->Hint());
    if (const auto* memo = dynamic_cast<const TextoLargo*>(&item))
        return memo->Dato() == Tdato::Formulacalculada ? memo->Formula() : formulaOfHint(memo->Hint());
    if (const auto* box = dynamic_cast<const CuadroMarca*>(&item))
        return box->Formula;
    return {};
}

FormulaValue FormulaEngine::CalculaFormula(const QString& formula, const QString& key, bool round)
{
    // A failure leaves EvaluaExpresion() before it takes its key off m_guard. A key left behind
    // would make that field read as nothing in the next calculation, so the list is cleared before
    // and after.
    m_guard.clear();
    FormulaValue value;
    try {
        value = EvaluaExpresion(formula, key);
    } catch (const FormulaFailure&) {
        value = QString();
    }
    m_guard.clear();
    if (std::holds_alternative<std::monostate>(value))
        value = QString();
    if (round) {
        // Rounding goes through the text, so a text that reads as a number is rounded too: "2,675"
        // becomes the number 2.68. Zero and other texts are left as they are.
        const QString text = formulaText(value);
        if (const auto number = readNumber(text); number && *number != 0)
            value = readNumber(roundedToCents(numberText(*number))).value_or(0);
    }
    return value;
}

FormulaValue FormulaEngine::EvaluaExpresion(const QString& formula, const QString& key)
{
    // Nothing, unlike an empty field: the rest of the formula is still worked out.
    if (m_guard.contains(key))
        return std::monostate();
    // m_guard holds the chain from the outermost formula down to this one. Keys come off as their
    // fields are finished, so this limits how deep references lead, not how many a formula has.
    if (m_guard.size() >= formulaBounds::references)
        fail("a chain of references too long");
    if (formula.size() > formulaBounds::length || nestingOf(formula) > formulaBounds::nesting)
        fail("a formula too long or nested too deeply");
    // Such a character would later pass for an operand mark and pick up the value of some
    // reference, so it is refused before the first mark goes in.
    if (std::ranges::any_of(formula, [](QChar c) { return operandIndex(c).has_value(); }))
        fail("a character that formulas do not take");
    m_guard << key;

    Expanded expanded = ExpandeReferencias(formula);
    const QString shown = shownText(expanded.text, expanded.operands);
    FormulaValue value;
    // Comes before hasOperator(): where EsAlfabetic() accepts what TreuCaracters() returns, the
    // value is the shown text, even if that holds a "-" or "/".
    const QString letters = TreuCaracters("()-+*/,. ", shown);
    if (!letters.isEmpty() && EsAlfabetic(letters)) {
        value = shown;
    } else if (hasOperator(expanded.text)) {
        // Arithmetic or a comparison on a field not filled in has no result: neither its text nor a truth.
        if (usesBlankOperand(expanded.text, expanded.operands)) {
            value = QString();
        } else {
            try {
                value = evaluateExpression(expanded.text, expanded.operands);
            } catch (const FormulaFailure&) {
                // The formula's own text, with its values filled in, stands for the result: 5/0
                // gives "5/0". This failure stays within the one formula, while those thrown above
                // or during the expansion end the whole calculation.
                value = QString(shown).replace('.', ',');
            }
        }
    } else if (const QString single = expanded.text.trimmed(); single.size() == 1 && operandIndex(single[0])) {
        // A lone reference hands on the operand itself, so a number stays a number and nothing
        // stays nothing. The shown text would turn both into texts.
        value = expanded.operands[*operandIndex(single[0])];
    } else {
        value = shown;
    }
    // Off the list again, so that another part of the calculation may use the same field. What is
    // barred is a field still being worked out.
    m_guard.removeOne(key);
    return value;
}

FormulaEngine::Expanded FormulaEngine::ExpandeReferencias(const QString& formula)
{
    QString text = formula;
    // "[[A]+[B]]" loses its outer brackets and becomes "[A]+[B]"; "[[A]]" becomes "[A]".
    if (text.startsWith("[[")) {
        text = text.mid(1).trimmed();
        text.chop(1);
    } else if (text.startsWith('[')) {
        // A pair around the whole expression goes; a lone reference stays one.
        int depth = 0;
        qsizetype closing = -1;
        for (qsizetype at = 0; at < text.size() && closing < 0; ++at) {
            if (text[at] == '[')
                ++depth;
            else if (text[at] == ']' && --depth == 0)
                closing = at;
        }
        static const QRegularExpression reference("\\A\\s*(?:\\d+\\s*\\.[^\\[\\]]*|[A-Za-z][A-Za-z0-9_]*)\\s*\\z");
        // "[2+3]" becomes "2+3", while "[peso]" and "[12.3#peso]" match the pattern and keep their
        // brackets for the loop below. In "[A]+[B]" the first bracket closes before the end, so
        // nothing is taken off.
        if (closing == text.size() - 1 && !reference.match(text.mid(1, closing - 1)).hasMatch())
            text = text.mid(1, closing - 1);
    }

    Expanded expanded;
    for (qsizetype open = text.indexOf('['); open >= 0; open = text.indexOf('[')) {
        const qsizetype close = text.indexOf(']', open);
        if (close < 0)
            fail("brackets that do not pair");
        const QString piece = text.mid(open, close - open + 1);
        QString reference = piece;
        reference.remove('[').remove(']');
        FormulaValue value = ValorReferencia(reference.trimmed());
        if (QString* shown = std::get_if<QString>(&value))
            *shown = shown->trimmed();
        const QChar mark = operandMark(expanded.operands.size());
        expanded.operands.push_back(value);
        // Replaces each occurrence of the piece, so "[A]*[A]" looks A up once and uses one operand
        // twice. As the value itself stays out of the text, brackets or operators in an answer are
        // not read as formula.
        text.replace(piece, mark);
    }
    if (text.contains(']'))
        fail("brackets that do not pair");
    expanded.text = text;
    // Runs once the references are marks, so a ";" or ")" inside an answer cannot split a call.
    ResuelveFunciones(expanded);
    return expanded;
}

FormulaValue FormulaEngine::ValorReferencia(const QString& reference)
{
    int model = m_page.modelId();
    QString name = reference;
    // "12.3#peso" means questionnaire 12 and name "peso"; what stands between the point and "#" is
    // not used. "12.peso" gives the same, and "peso" alone means the page's own questionnaire. A
    // prefix that is not a whole number sets model 0, which yields an empty text.
    const qsizetype dot = reference.indexOf('.');
    if (dot >= 0) {
        bool ok = false;
        model = reference.left(dot).trimmed().toInt(&ok);
        if (!ok)
            model = 0;
        const qsizetype hash = reference.indexOf('#');
        name = hash >= 0 ? reference.mid(hash + 1) : reference.mid(dot + 1);
    }
    name = name.trimmed();
    if (model == 0)
        return QString();
    if (model == m_page.modelId()) {
        Item* item = m_page.itemNamed(name);
        return item ? valueOnPage(*item, name) : FormulaValue(QString());
    }
    return valueOfInstance(model, name);
}

FormulaValue FormulaEngine::valueOnPage(Item& item, const QString& name)
{
    if (auto* box = dynamic_cast<QCheckBox*>(&item.widget()))
        return box->isChecked() ? 1.0 : 0.0;
    if (auto* text = dynamic_cast<CuadroTexto*>(&item)) {
        // Worked out again from the formula instead of read from the screen, so the result does
        // not depend on which field was refreshed first. The tick box above is read as it stands.
        if (const QString formula = formulaOf(item); !formula.isEmpty() || text->Dato() == Tdato::Formulacalculada)
            return EvaluaExpresion(formula, name);
        return textValue(text->text(), text->ObligaNumero);
    }
    if (auto* memo = dynamic_cast<TextoLargo*>(&item)) {
        if (const QString formula = formulaOf(item); !formula.isEmpty() || memo->Dato() == Tdato::Formulacalculada)
            return EvaluaExpresion(formula, name);
        return textValue(memo->toPlainText(), false);
    }
    return QString();
}

FormulaValue FormulaEngine::valueOfInstance(int model, const QString& name)
{
    // The patient's highest id_encuesta for this questionnaire, or 0 when there is none.
    const auto latest = [&] {
        const db::Row instance = m_db.selectRow(
            // Sorting the patient's few answers: ordering walks the questionnaire's index over every patient's.
            "select first 1 id_encuesta from cs_encuestas where pacregistre = :pac and id_cuestionari = :cues "
            "order by id_encuesta + 0 desc",
            {{"pac", m_page.patient()}, {"cues", model}});
        return instance ? instance[0].toInt() : 0;
    };
    int instance = 0;
    // While a OnePass is alive the id is kept for each questionnaire, the 0 of a missing one
    // included, and is asked for once. The answers themselves are read anew for each reference.
    if (m_latestInstances) {
        const auto known = m_latestInstances->constFind(model);
        instance = known != m_latestInstances->cend() ? *known : *m_latestInstances->insert(model, latest());
    } else {
        instance = latest();
    }
    const db::Row row =
        m_db.selectRow("select tipo_dato, propiedades, valor_texto_corto, valor_texto_largo, valor_integer, valor_real "
                       "from cs_encuestas_datos where id_cuestionari = :cues and id_encuesta = :enc and nombre = :nom",
                       {{"cues", model}, {"enc", instance}, {"nom", name}});
    if (!row)
        return QString();

    // A calculated field keeps its formula, not its value: it is worked out again here.
    const QByteArray stored = row["PROPIEDADES"].toBytes();
    // Properties above the limit are not parsed, and the row is then read as a plain answer.
    if (stored.size() <= storedForm::maxBytes) {
        const QJsonObject properties = QJsonDocument::fromJson(stored).object().value("properties").toObject();
        const QString hint = properties.value("Hint").toString();
        if (properties.value("Dato").toString() == "Formulacalculada" || hintHasFormula(hint)) {
            // The formula saved with the answer goes first, then the "Formula" property, then the
            // hint. The key carries the questionnaire's number, as in "12.peso", so it does not
            // clash in m_guard with a field "peso" on the page.
            QString formula = row["VALOR_TEXTO_LARGO"].toString();
            if (formula.trimmed().isEmpty())
                formula = properties.contains("Formula") ? properties.value("Formula").toString() : formulaOfHint(hint);
            return EvaluaExpresion(formula, QString::number(model) + '.' + name);
        }
    }
    static const QStringList columns{"VALOR_TEXTO_CORTO", "VALOR_TEXTO_LARGO", "VALOR_INTEGER", "VALOR_REAL"};
    // The row names the column that holds its answer. The name is checked against the list before
    // it is used, and an unknown name or a NULL gives an empty text.
    const QString column = row["TIPO_DATO"].toString().trimmed().toUpper();
    if (!columns.contains(column) || row[column].isNull())
        return QString();
    return storedValue(column == "VALOR_REAL" ? numberText(row[column].toDouble()) : row[column].toString());
}

void FormulaEngine::ResuelveFunciones(Expanded& expanded)
{
    QStringList entries;
    for (const QString& name : functionNames())
        for (auto it = openingOf(name).globalMatch(expanded.text); it.hasNext(); it.next())
            entries << name;
    entries.sort();
    qsizetype at = 0;
    while (!entries.isEmpty()) {
        // A full round that cut nothing out ends here, which also keeps the loop from running
        // forever.
        if (at >= entries.size())
            fail("a call that cannot be cut out");
        const Call call = findCall(expanded.text, entries[at]);
        if (call.start < 0) {
            entries.removeAt(at);
            at = 0;
            continue;
        }
        // A call waits until its arguments are free of calls. In "MAX(1;MIN(2;3))" MAX is passed
        // over, MIN becomes an operand, and `at` returns to 0, where MAX is now free. Calls in
        // both branches of an IIF are therefore worked out first, and one that fails ends the
        // calculation even in the branch not taken.
        if (holdsCall(call.arguments)) {
            ++at;
            continue;
        }
        // Each call is applied on its own, even where the same call is written twice.
        const QString result = AplicaFuncion(entries[at], call.arguments, expanded);
        expanded.text.replace(call.start, call.end - call.start, result);
        entries.removeAt(at);
        at = 0;
    }
}

QString FormulaEngine::AplicaFuncion(const QString& name, const QString& arguments, Expanded& expanded)
{
    // A result goes back as a new operand, not as digits, so it keeps its full precision and a
    // negative one cannot be misread beside an operator.
    const auto operand = [&](FormulaValue value) {
        const QChar mark = operandMark(expanded.operands.size());
        expanded.operands.push_back(std::move(value));
        return QString(mark);
    };
    const auto numberOf = [&](const QString& part) {
        // An argument may be an expression, such as [A]+1. A blank operand counts as 0 here, since
        // usesBlankOperand() looks at the text after the calls are gone.
        const FormulaValue value = evaluateExpression(part, expanded.operands);
        if (const double* n = std::get_if<double>(&value))
            return *n;
        fail("an argument that is not a number");
    };
    // Handled before the split because it takes a single argument, which goes back as text and is
    // evaluated with the rest of the formula.
    if (name == "VALOR")
        return arguments;
    // Inner calls are already operands, so the first ";" divides this call's own arguments. MIN
    // and MAX take exactly two: with a third, `rest` still holds a ";" and evaluateExpression()
    // refuses it.
    const qsizetype semicolon = arguments.indexOf(';');
    if (semicolon < 0)
        fail("a call with too few arguments");
    const QString first = arguments.left(semicolon);
    const QString rest = arguments.mid(semicolon + 1);
    if (name == "EDAD") {
        // Dates are read from the text, because evaluateExpression() would take 01/02/2024 as two
        // divisions.
        const QDate birth = readDate(shownText(first, expanded.operands));
        const QDate day = readDate(shownText(rest, expanded.operands));
        return operand(double(EdatADia(birth, day)));
    }
    if (name == "MIN" || name == "MAX") {
        const double a = numberOf(first);
        const double b = numberOf(rest);
        const bool second = name == "MIN" ? !(b > a) : !(b < a);
        return operand(second ? b : a);
    }
    // IIF(left operator right; value if true; value if false)
    static const QStringList operators{">=", "<=", "<>", ">", "<", "="};
    qsizetype position = -1;
    QString op;
    for (const QString& candidate : operators) {
        position = first.indexOf(candidate);
        if (position >= 0) {
            op = candidate;
            break;
        }
    }
    if (position < 0)
        fail("a condition without a comparison");
    // The operator was looked for while the operands were still marks, so an answer that holds "<"
    // is not mistaken for it. Both sides are compared as written, without being evaluated.
    const QString left = shownText(first.left(position), expanded.operands);
    const QString right = shownText(first.mid(position + op.size()), expanded.operands);
    const QString values = rest.trimmed();
    const qsizetype split = values.indexOf(';');
    if (split < 0)
        fail("a condition without both values");
    int order = 0;
    if (EsNumeric(left) && EsNumeric(right)) {
        const double a = readNumber(left.trimmed()).value_or(0);
        const double b = readNumber(right.trimmed()).value_or(0);
        order = a < b ? -1 : a > b ? 1 : 0;
    } else if (EsNumeric(left) != EsNumeric(right)) {
        fail("a number compared with a text");
    } else {
        order = QString::compare(left, right);
    }
    const bool holds = op == "="    ? order == 0
                       : op == "<>" ? order != 0
                       : op == "<"  ? order < 0
                       : op == ">"  ? order > 0
                       : op == "<=" ? order <= 0
                                    : order >= 0;
    // The chosen part goes back as text, not yet evaluated. With A at 0, IIF([A]=0;0;10/[A]) puts
    // "0" into the formula, and the division is dropped without being tried.
    return IIf(holds, values.left(split), values.mid(split + 1));
}

void FormulaEngine::RecalculaFormulas(Item& changed)
{
    const OnePass pass(*this);
    const QString model = QString::number(m_page.modelId()) + '.';
    const QString name = changed.widget().objectName();
    const auto concerned = [&](const QString& formula) {
        // Plain substring tests, so a change of "peso" also picks formulas on "12.peso2". That
        // costs an extra calculation and does not alter a result.
        return formula.contains(model + name) || (formula.contains(model) && formula.contains('#' + name));
    };
    for (Item* item : m_page.items()) {
        // Left out so that a formula of its own does not overwrite what is being typed into the
        // field.
        if (item == &changed)
            continue;
        const QString key = item->widget().objectName();
        if (auto* chart = dynamic_cast<Grafico*>(item)) {
            const TSerieGrafico& data = chart->Serie1();
            const auto list = [&](const QString& formula, const QString& current) {
                // A list that does not name the changed field keeps its present values.
                return formula.contains(model + name) ? formulaText(CalculaFormula(formula, key, false)) : current;
            };
            chart->setValores(list(data.DatosX, data.ValoresX), list(data.DatosY, data.ValoresY),
                              list(data.Etiquetas, data.ValoresEtiquetas));
            chart->CargaSerie();
            continue;
        }
        const QString formula = formulaOf(*item);
        if (!formula.isEmpty() && concerned(formula))
            recalculate(*item);
    }
}

void FormulaEngine::recalculate(Item& item)
{
    const QString formula = formulaOf(item);
    if (formula.isEmpty())
        return;
    const QString key = item.widget().objectName();
    if (auto* box = dynamic_cast<CuadroMarca*>(&item)) {
        box->setChecked(isTrue(CalculaFormula(formula, key, true)));
    } else if (auto* text = dynamic_cast<CuadroTexto*>(&item)) {
        // A calculated field is rounded to two decimals just when ObligaNumero is set; a formula
        // from the hint is rounded in any case.
        const bool round = text->Dato() == Tdato::Formulacalculada ? text->ObligaNumero : true;
        const QString shown = formulaText(CalculaFormula(formula, key, round));
        if (shown != text->text()) {
            text->setText(shown);
            text->setCursorPosition(0);
        }
    } else if (auto* memo = dynamic_cast<TextoLargo*>(&item)) {
        const bool round = memo->Dato() == Tdato::Formulacalculada ? memo->ObligaNumero : true;
        const QString shown = formulaText(CalculaFormula(formula, key, round));
        // setPlainText() signals a change even for an equal text. Writing on a difference alone
        // lets fields that depend on each other come to rest once their texts settle.
        if (shown != memo->toPlainText())
            memo->setPlainText(shown);
    }
}

// The outermost pass makes the store of ids and removes it. A pass opened inside it, when a
// written result signals a change, finds the store there and leaves it alone.
FormulaEngine::OnePass::OnePass(FormulaEngine& engine) : m_engine(engine), m_outermost(!engine.m_latestInstances)
{
    if (m_outermost)
        engine.m_latestInstances.emplace();
}

FormulaEngine::OnePass::~OnePass()
{
    // Dropping the ids lets the next pass see questionnaires saved in the meantime, and a
    // destructor does so even when an exception ends the pass.
    if (m_outermost)
        m_engine.m_latestInstances.reset();
}

void FormulaEngine::recalculateAll()
{
    const OnePass pass(*this);
    for (Item* item : m_page.items()) {
        if (auto* chart = dynamic_cast<Grafico*>(item)) {
            const TSerieGrafico& data = chart->Serie1();
            if (data.Serie.isEmpty())
                continue;
            const QString key = chart->objectName();
            const auto list = [&](const QString& given, const QString& current) {
                if (given.isEmpty())
                    return current;
                // A leading "[" marks a formula; other text is taken as the values themselves. An
                // empty list keeps what the chart already has.
                return given.startsWith('[') ? formulaText(CalculaFormula(given, key, false)) : given;
            };
            chart->setValores(list(data.DatosX, data.ValoresX), list(data.DatosY, data.ValoresY),
                              list(data.Etiquetas, data.ValoresEtiquetas));
            chart->CargaSerie();
        } else {
            recalculate(*item);
        }
    }
}

// Meant to be called once for each item: a second call would connect again and double the work of
// each change. The connection ends with the widget, its context, but not with the engine, which
// therefore has to live as long as the widget can signal. Values written by the program signal
// too, which is how a result reaches the formulas that depend on it.
void FormulaEngine::watch(Item& item)
{
    QWidget* widget = &item.widget();
    if (auto* text = dynamic_cast<CuadroTexto*>(&item))
        QObject::connect(text, &QLineEdit::textChanged, widget, [this, &item] { RecalculaFormulas(item); });
    else if (auto* memo = dynamic_cast<TextoLargo*>(&item))
        QObject::connect(memo, &QPlainTextEdit::textChanged, widget, [this, &item] { RecalculaFormulas(item); });
    else if (auto* box = dynamic_cast<CuadroMarca*>(&item))
        QObject::connect(box, &QCheckBox::toggled, widget, [this, &item] { RecalculaFormulas(item); });
}

}  // namespace questionnaires
