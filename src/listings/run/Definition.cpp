/*
 * Finds a listing's row and puts its template into that row's language. templateOf parses the
 * stored report and hands it to putInLanguage, which walks pages, nested bands and inputs and
 * passes their texts to textInLanguage. That cuts a text at its bracketed expressions: runs
 * outside them go through wordsIn, and inside them expressionIn changes just the quoted texts that
 * printedIn finds. Both keep the stored words when the shared catalogue dmMensajes answers with
 * nothing. literalRuns and printedLiterals cut texts by the same rules but look nothing up.
 */
#include "listings/run/Definition.h"

#include "core/messages/UConstOrvo.h"
#include "platform/db/Connection.h"
#include "platform/report/model/TemplateFile.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <functional>

namespace listings {
namespace {

// Numbering starts at 1, as in detail1 and detail2. A count of zero or less gives an empty list.
QStringList numbered(const db::Row& row, const QString& column, int count)
{
    QStringList texts;
    for (int i = 1; i <= count; ++i)
        texts << row[column + QString::number(i)].toString();
    return texts;
}

/// Spanish, the language in which the program's own listings are written.
constexpr int spanish = 1;

/// The words of a run of text between expressions, in that language where the catalogue has them; the blanks and
/// punctuation around them stay.
QString wordsIn(const QString& run, int idioma)
{
    // For " Total: " the two loops stop at 1 and 6, so the catalogue is asked for "Total", and the
    // blank before it and the ": " after it are put back.
    static const QString around = QStringLiteral(" \n\t·:-|,/");
    qsizetype first = 0, last = run.size();
    while (first < last && around.contains(run[first]))
        ++first;
    while (last > first && around.contains(run[last - 1]))
        --last;
    if (first == last)
        return run;
    const QString words = run.mid(first, last - first);
    const QString translated = dmMensajes.inLanguage(words, idioma);
    return translated.isEmpty() ? run : run.left(first) + translated + run.mid(last);
}

/// A quoted text of an expression: where it stands, quotes included, and what it says.
struct Literal {
    qsizetype start, end;
    QString text;
};

/// Whether the code beside a quoted text compares it, rather than printing it.
bool compares(const QString& before, const QString& after)
{
    // A dot after the closing quote counts as a comparison too, so a text on which a method is
    // called stays as it is.
    static const QRegularExpression comparedBefore(R"((==|!=|<|>|=)\s*$)"), comparedAfter(R"(^\s*(==|!=|<|>|\.))");
    return comparedBefore.match(before).hasMatch() || comparedAfter.match(after).hasMatch();
}

std::vector<Literal> printedIn(const QString& expression)
{
    std::vector<Literal> literals;
    for (qsizetype at = 0; at < expression.size(); ++at) {
        const QChar quote = expression[at];
        if (quote != u'\'' && quote != u'"')
            continue;
        qsizetype end = at + 1;
        // A backslash skips the character after it, so an escaped quote does not close the text.
        // That jump can pass the end, hence the >= below.
        while (end < expression.size() && expression[end] != quote)
            end += expression[end] == u'\\' ? 2 : 1;
        if (end >= expression.size())
            break;
        const QString text = expression.mid(at + 1, end - at - 1);
        // Texts with a backslash are left out, since this is the raw source with its escapes still
        // in it.
        if (!text.contains('\\') && !compares(expression.left(at), expression.mid(end + 1)))
            literals.push_back({at, end + 1, text});
        at = end;
    }
    return literals;
}

/// The expression with the texts that it prints in that language; the rest of it stays.
QString expressionIn(const QString& expression, int idioma)
{
    QString translated;
    qsizetype done = 0;
    for (const Literal& literal : printedIn(expression)) {
        const QChar quote = expression[literal.start];
        const QString words = wordsIn(literal.text, idioma);
        // Backslashes are doubled before quotes are escaped; the other way round, the backslash
        // put before a quote would be doubled as well. Between single quotes, d'avui becomes
        // 'd\'avui'.
        translated += expression.mid(done, literal.start - done) + quote +
                      QString(words).replace('\\', "\\\\").replace(quote, QString("\\") + quote) + quote;
        done = literal.end;
    }
    return translated + expression.mid(done);
}

/// Each expression of a text, brackets included.
template <typename Visit>
void forEachExpression(const QString& text, Visit visit)
{
    // A "[[" is passed over as plain text. The depth keeps inner brackets together: "[A[1]]"
    // counts 1, 2, 1, 0 and is visited once, whole. An expression that is not closed runs to the
    // end of the text.
    for (qsizetype at = 0; at < text.size();) {
        if (text[at] == u'[' && at + 1 < text.size() && text[at + 1] == u'[') {
            at += 2;
        } else if (text[at] == u'[') {
            const qsizetype start = at;
            int depth = 0;
            do {
                depth += text[at] == u'[' ? 1 : text[at] == u']' ? -1 : 0;
                ++at;
            } while (at < text.size() && depth > 0);
            visit(start, at);
        } else {
            ++at;
        }
    }
}

/// A stored title in the listing's language, where it is one of the program's own: those are stored in Spanish.
QString titleIn(const QString& stored, int idioma)
{
    const QString translated = idioma == spanish ? QString() : dmMensajes.inLanguage(stored, idioma);
    return translated.isEmpty() ? stored : translated;
}

}  // namespace

QStringList printedLiterals(const QString& text)
{
    QStringList texts;
    // Quotes are looked for inside expressions, so an apostrophe in the text around them does not
    // open a literal.
    forEachExpression(text, [&](qsizetype start, qsizetype end) {
        for (const Literal& literal : printedIn(text.mid(start, end - start)))
            texts << literal.text;
    });
    return texts;
}

QStringList literalRuns(const QString& text)
{
    QStringList runs;
    QString run;
    for (qsizetype at = 0; at < text.size();) {
        if (text[at] == u'[' && at + 1 < text.size() && text[at + 1] == u'[') {
            run += "[[";
            at += 2;
        } else if (text[at] == u'[') {
            if (!run.isEmpty())
                runs << std::exchange(run, {});
            int depth = 0;
            do {
                depth += text[at] == u'[' ? 1 : text[at] == u']' ? -1 : 0;
                ++at;
            } while (at < text.size() && depth > 0);
        } else {
            run += text[at++];
        }
    }
    if (!run.isEmpty())
        runs << run;
    return runs;
}

QString textInLanguage(const QString& text, int idioma)
{
    if (idioma == spanish || text.isEmpty())
        return text;
    QString translated;
    qsizetype done = 0;
    // The run before each expression starts at done, where the last expression ended; the run
    // after the last one is added on return.
    forEachExpression(text, [&](qsizetype start, qsizetype end) {
        translated +=
            wordsIn(text.mid(done, start - done), idioma) + expressionIn(text.mid(start, end - start), idioma);
        done = end;
    });
    return translated + wordsIn(text.mid(done), idioma);
}

void putInLanguage(report::Template& layout, int idioma)
{
    if (idioma == spanish)
        return;
    const auto items = [idioma](std::vector<report::Item>& objects) {
        for (report::Item& item : objects)
            if (item.kind == report::ItemKind::Text)
                item.text = textInLanguage(item.text, idioma);
    };
    const std::function<void(std::vector<report::Band>&)> bands = [&](std::vector<report::Band>& list) {
        for (report::Band& band : list) {
            items(band.items);
            bands(band.bands);
        }
    };
    for (report::Page& page : layout.pages) {
        items(page.items);
        bands(page.bands);
    }
    for (report::Input& input : layout.inputs)
        input.label = textInLanguage(input.label, idioma);
}

QString captionInLanguage(const QString& stored)
{
    // Goes by the translators installed in the program and not by a listing's idioma. Qt gives the
    // source text back when it has no translation, so other titles stay as they are.
    return stored.isEmpty() ? stored : QCoreApplication::translate("listings", stored.toUtf8());
}

Definition readDefinition(db::Connection& db, int numero, std::initializer_list<int> languages)
{
    for (int idioma : languages) {
        const db::Row row = db.selectRow("select * from s_reports where numero = :numero and idioma = :idioma",
                                         {{"numero", numero}, {"idioma", idioma}});
        // TAULES counts the master too, so 3 reads detail1 and detail2, and 9 is held to five
        // details. A table without a version column gives version 0.
        if (row)
            return {.numero = numero,
                    .idioma = idioma,
                    .version = row.columns().find("version") < 0 ? 0 : row["version"].toInt(),
                    .titol = titleIn(row["titol"].toString(), idioma),
                    .report = row["report"].toBytes(),
                    .preprocediment = row["procediment"].toInt() == 1 ? row["preprocediment"].toString() : QString(),
                    .master = row["master"].toString(),
                    .details = numbered(row, "detail", std::min(row["taules"].toInt() - 1, 5)),
                    .ordres = row["ordres"].toString(),
                    .seleccions = numbered(row, "seleccio", std::min(row["seleccions"].toInt(), 6))};
    }
    throw Error(QObject::tr("No existe el listado %1 en este idioma.").arg(numero));
}

report::Template templateOf(const Definition& definition)
{
    report::Template layout = report::readTemplate(definition.report.isEmpty() ? "<report/>" : definition.report,
                                                   {.houseStyles = ":/listings/styles"});
    // The caller gets the translated texts, so a layout passed on to storeTemplate writes them
    // into the row of that language.
    putInLanguage(layout, definition.idioma);
    return layout;
}

void storeTemplate(db::Connection& db, const Definition& definition, const report::Template& layout)
{
    // Changes the report column alone; definition.report still holds the old bytes, so a new
    // templateOf needs the row read again.
    db.execute(
        "update s_reports set report = :report where numero = :numero and idioma = :idioma",
        {{"report", report::writeTemplate(layout)}, {"numero", definition.numero}, {"idioma", definition.idioma}});
}

}  // namespace listings
