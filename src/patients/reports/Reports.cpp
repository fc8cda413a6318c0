/*
 * Creates, fills and stores the rows of informes, which holds both templates and patients'
 * reports; a template is a row without pacregistre. createReport loads a template, brings its
 * layout up to date once, inserts the report's row and merges that row's values into the text.
 * Placeholders are stretches of text whose character format carries richtext::ItemName, and their
 * names are matched to the output columns of the procedure informes_donem_items. The merged text
 * goes back to the caller, and it is saveDocument that writes it to the report's row.
 */
#include "patients/reports/Reports.h"

#include "platform/db/Connection.h"
#include "platform/richtext/Formats.h"
#include "platform/richtext/Pages.h"
#include "platform/richtext/Rtf.h"

#include <QCoreApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <stdexcept>

namespace patients::reports {
namespace {

/// An emptied item keeps a character, invisible, so that it stays an item.
constexpr QChar emptyItem(0x200B);

// A stretch of document positions, with end just past the last character. The format is that of
// its first fragment.
struct Item {
    int start;
    int end;
    QString name;
    QTextCharFormat format;
};

/// Every merge item, in the order of the text: body and table cells alike.
std::vector<Item> itemsOf(const QTextDocument& document)
{
    std::vector<Item> items;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString name = fragment.charFormat().stringProperty(richtext::ItemName);
            if (name.isEmpty())
                continue;
            const int end = fragment.position() + fragment.length();
            // Qt starts a new fragment wherever the format changes, so a half-bold item comes in
            // pieces: 10 to 14 and 14 to 20 become one item from 10 to 20. Items in different
            // blocks never join, since the block separator takes up a position.
            if (!items.empty() && items.back().end == fragment.position() && items.back().name == name)
                items.back().end = end;
            else
                items.push_back({fragment.position(), end, name, fragment.charFormat()});
        }
    }
    return items;
}

QString textOf(const db::Value& value)
{
    if (value.is<QDate>())
        return value.toDate().toString("dd/MM/yyyy");
    // The time is dropped: 5 March 2024 at 14:30 gives 05/03/2024.
    if (value.is<QDateTime>())
        return value.toDateTime().date().toString("dd/MM/yyyy");
    return value.toString();
}

QString missingItem(const QString& name)
{
    return QCoreApplication::translate("patients::reports", "El ítem %1 no existe en la base de datos.").arg(name);
}

}  // namespace

// Reads the procedure's output parameters from Firebird's system tables, in declared order, so the
// names offered are those itemValues returns as columns. The trim removes the padding of system
// names.
QStringList itemNames(db::Connection& db)
{
    QStringList names;
    for (const db::Row& row : db.select("select trim(rdb$parameter_name) item from rdb$procedure_parameters "
                                        "where rdb$parameter_type = 1 and rdb$procedure_name = 'INFORMES_DONEM_ITEMS' "
                                        "order by rdb$parameter_number"))
        names << row["ITEM"].toString();
    return names;
}

db::Row itemValues(db::Connection& db, int report)
{
    return db.selectRow("select * from informes_donem_items(:informe)", {{"informe", report}});
}

void mergeItems(QTextDocument& document, const db::Row& values)
{
    const std::vector<Item> items = itemsOf(document);
    if (items.empty())
        return;
    if (!values)
        throw std::runtime_error(missingItem(items.empty() ? QString() : items.front().name).toStdString());
    const db::Columns* columns = &values.columns();
    // Every name is checked before the first change, so an unknown item leaves this document
    // untouched.
    for (const Item& item : items)
        if (columns->find(item.name) < 0)
            throw std::runtime_error(missingItem(item.name).toStdString());

    QTextCursor edit(&document);
    edit.beginEditBlock();
    // From the last to the first, so that what one item becomes leaves the others where they are.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        const int column = columns->find(item->name);
        const db::Value& value = values.values()[column];
        QTextCursor cursor(&document);
        cursor.setPosition(item->start);
        cursor.setPosition(item->end, QTextCursor::KeepAnchor);
        const QString text = value.isNull()           ? QString()
                             : value.is<QByteArray>() ? richtext::fromBytes(value.toVariant().toByteArray())
                                                      : textOf(value);
        // Long text replaces its item for good: the name is taken out of the format, so a later
        // merge will not find it. A blob that is null or blank goes to the other branch and stays
        // an item.
        if ((*columns)[column].isBlob() && !text.trimmed().isEmpty()) {
            QTextCharFormat plain = item->format;
            plain.clearProperty(richtext::ItemName);
            cursor.removeSelectedText();
            cursor.setCharFormat(plain);
            QString stored = richtext::isRtf(text) ? text : QString(text).replace("\r\n", "\n");
            if (richtext::isRtf(stored))
                richtext::insert(cursor, stored);
            else
                cursor.insertText(stored, plain);
        } else {
            // The format still carries the item's name, so a later merge can replace the value
            // again.
            cursor.insertText(text.isEmpty() ? QString(emptyItem) : text, item->format);
        }
    }
    edit.endEditBlock();
}

void mergeItems(richtext::PagedDocument& document, const db::Row& values)
{
    // Each part is checked on its own, so an unknown item in the footer throws after the body has
    // already been filled.
    for (QTextDocument* part : {&document.body(), &document.header(), &document.footer()})
        mergeItems(*part, values);
}

void convertLayout(richtext::PagedDocument& document)
{
    document.setLayout(richtext::PageLayout::standard());
    document.setShowsPageNumbers(false);
}

// Leaves pacregistre out of the insert, and a null there is what createReport requires of a model.
int newTemplate(db::Connection& db, const QString& title, int speciality, Kind kind, int user)
{
    db::Transaction transaction(db);
    // A Firebird generator is not rolled back with the transaction, so a failed insert leaves a
    // gap in the keys, not a duplicate.
    const int key = db.selectValue("select gen_id(inf_comptador, 1) from rdb$database").toInt();
    db.execute("insert into informes (infregistre, inftitulo, modregistre, inftipodocumento, usrregistre, infdata) "
               "values (:clau, :titol, :modul, :tipus, :usuari, current_date)",
               {{"clau", key}, {"titol", title}, {"modul", speciality}, {"tipus", int(kind)}, {"usuari", user}});
    transaction.commit();
    return key;
}

std::optional<Created> createReport(db::Connection& db, const NewReport& report, int user)
{
    db::Transaction transaction(db);
    const db::Row model = db.selectRow(
        "select informe, inftipodocumento, infestado from informes where infregistre = :clau and pacregistre is null",
        {{"clau", report.model}});
    if (!model)
        return std::nullopt;
    richtext::PagedDocument document;
    document.setStored(model["INFORME"].toString());
    // An infestado other than '1' marks a layout still to be converted. The result is written back
    // to the template before the merge, so its items stay in place and the next report skips this
    // step.
    if (model["INFESTADO"].toString() != "1") {
        convertLayout(document);
        db.execute("update informes set informe = :informe, infestado = '1' where infregistre = :clau",
                   {{"informe", document.stored()}, {"clau", report.model}});
    }
    const int key = db.selectValue("select gen_id(inf_comptador, 1) from rdb$database").toInt();
    // The row is inserted without its text. The title is cut to 40 characters, and a professional
    // without a modregistre gives 0.
    db.execute(R"(
        insert into informes (infregistre, inftitulo, infdata, visregistre, prfregistre, pacregistre, modregistre,
                              inftipodocumento, usrregistre, plantilla)
        values (:clau, :titol, :data, :visita, :professional, :pacient,
                coalesce((select modregistre from s_professionals where prfregistre = :professional), 0),
                :tipus, :usuari, :plantilla))",
               {{"clau", key},
                {"titol", report.title.left(40)},
                {"data", report.date},
                {"visita", report.visit},
                {"professional", report.professional},
                {"pacient", report.patient},
                {"tipus", model["INFTIPODOCUMENTO"]},
                {"usuari", user},
                {"plantilla", report.model}});
    // Has to follow the insert, because the values are asked for by the new report's key. An
    // unknown item throws here, before the commit.
    mergeItems(document, itemValues(db, key));
    transaction.commit();
    document.setModified(false);
    return Created{key, document.stored()};
}

// Serves templates and reports alike. Setting infestado to '1' keeps createReport from converting
// the layout of a template saved here.
void saveDocument(db::Connection& db, int key, const QString& stored, int user)
{
    db.execute("update informes set informe = :informe, infusrmodificacion = :usuari, infusrdatamod = current_date, "
               "infestado = '1' where infregistre = :clau",
               {{"informe", stored}, {"usuari", user}, {"clau", key}});
}

void deleteDocument(db::Connection& db, int key)
{
    db.execute("delete from informes where infregistre = :clau", {{"clau", key}});
}

}  // namespace patients::reports
