#pragma once

#include <QByteArray>
#include <QFont>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace questionnaires {

class Item;
struct ItemProperty;

/// The stored form of an item: a UTF-8 JSON text {"item": version, "class", "name", "properties": {...}} that every
/// PROPIEDADES and FUENTE, the exchange archives and the designer's clipboard hold.
namespace storedForm {
/// The version this program writes. A reader reads every version ever written, and refuses a newer one.
constexpr int version = 1;
constexpr qsizetype maxBytes = 24 * 1024 * 1024;
constexpr int maxDepth = 8;
}  // namespace storedForm

/// A stored item's row: its text and the columns that go with it. The row's name and field number win over the
/// text's `name` and `Tag`.
struct StoredRow {
    int questionnaire = 0;
    /// ID_CAMPO; none for a text that comes without a row (the clipboard).
    std::optional<int> field;
    QString className;
    QString name;
    QByteArray text;
    /// CONTENEDOR: the container's name, empty for the page.
    QString container;
};

/// The parts of a stored text, checked as far as they can be without an item: size, nesting, JSON, version, the
/// members, a known class and a valid name. Throws Error naming the row.
struct ParsedItem {
    int version = 0;
    QString className;
    QString name;
    QJsonObject properties;
};
ParsedItem parseItem(const StoredRow& row);

/// The text of an item, properties in its table's order; values at their defaults are left out.
QByteArray writeItem(const Item& item);
/// Applies a stored text to a new item, property by property in its table's order, then runs Loaded(). Throws Error
/// naming the questionnaire, the field, the control and the property.
void readItem(Item& item, const StoredRow& row);
/// The same for a text that parseItem has already read.
void readItem(Item& item, const StoredRow& row, const ParsedItem& parsed);
void readItem(Item& item, const QByteArray& text);

/// Checks a value's JSON type and bounds for its property, as reading does; the setters check what is inside
/// objects. Throws Error saying what it must be.
void checkValue(const ItemProperty& property, const QJsonValue& value);

/// A name of a control: a letter followed by letters, digits or "_", of at most 30 characters.
bool isValidName(const QString& name);

/// A questionnaire's font (FUENTE): an item of class "Pagina" with a Font alone. Without one, or for an empty text,
/// the stored form's default.
QByteArray writePageFont(const QFont& font);
QFont readPageFont(const QByteArray& text, int questionnaire);

}  // namespace questionnaires
