#include "questionnaires/items/StoredForm.h"

#include "platform/base/Error.h"
#include "questionnaires/items/Factory.h"
#include "questionnaires/items/Properties.h"
#include "questionnaires/items/Values.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QWidget>

namespace questionnaires {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("questionnaires::StoredForm", text);
}

[[noreturn]] void refuse(const StoredRow& row, const QString& property, const QString& reason)
{
    const QString field = row.field ? QString::number(*row.field) : QStringLiteral("-");
    const QString control = row.name.isEmpty() ? QStringLiteral("-") : row.name.left(40);
    if (property.isEmpty())
        throw Error(
            tr("Cuestionario %1, campo %2, control «%3»: %4").arg(row.questionnaire).arg(field, control, reason));
    throw Error(tr("Cuestionario %1, campo %2, control «%3», propiedad %4: %5")
                    .arg(row.questionnaire)
                    .arg(field, control, property.left(40), reason));
}

/// The deepest nesting of objects and arrays, found without parsing; stops counting past the limit.
int depthOf(const QByteArray& text)
{
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (inString) {
            if (c == '\\')
                ++at;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
            if (deepest > storedForm::maxDepth)
                return deepest;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

QByteArray compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

}  // namespace

void checkValue(const ItemProperty& property, const QJsonValue& value)
{
    // The reason is written only for a value that is refused: most items are read without one.
    const auto mustBe = [](bool right, const auto& reason) {
        if (!right)
            throw Error(reason());
    };
    switch (property.type) {
    case PropertyType::Integer: {
        const double number = value.toDouble();
        mustBe(value.isDouble() && number == std::floor(number) && number >= property.lowest &&
                   number <= property.highest,
               [&] {
                   return tr("debe ser un entero entre %1 y %2")
                       .arg(property.lowest, 0, 'f', 0)
                       .arg(property.highest, 0, 'f', 0);
               });
        break;
    }
    case PropertyType::Boolean: mustBe(value.isBool(), [] { return tr("debe ser true o false"); }); break;
    case PropertyType::Text:
        mustBe(value.isString(), [] { return tr("debe ser un texto"); });
        mustBe(value.toString().size() <= property.highest,
               [&] { return tr("el texto supera los %1 caracteres").arg(property.highest, 0, 'f', 0); });
        break;
    case PropertyType::Choice:
        mustBe(value.isString() && property.choices.contains(value.toString()),
               [&] { return tr("debe ser uno de %1").arg(property.choices.join(", ")); });
        break;
    case PropertyType::TextList: {
        mustBe(value.isArray(), [] { return tr("debe ser una lista de textos"); });
        const QJsonArray list = value.toArray();
        mustBe(list.size() <= property.highest,
               [&] { return tr("la lista supera las %1 entradas").arg(property.highest, 0, 'f', 0); });
        for (const QJsonValue& entry : list)
            mustBe(entry.isString() && entry.toString().size() <= bounds::textLength,
                   [] { return tr("cada entrada es un texto de hasta %1 caracteres").arg(bounds::textLength); });
        break;
    }
    case PropertyType::Color:
    case PropertyType::Picture:
    case PropertyType::Data: mustBe(value.isString(), [] { return tr("debe ser un texto"); }); break;
    case PropertyType::Font:
    case PropertyType::Pen:
    case PropertyType::Brush:
    case PropertyType::Margins:
    case PropertyType::Series:
    case PropertyType::Wall: mustBe(value.isObject(), [] { return tr("debe ser un objeto"); }); break;
    case PropertyType::SeriesList: mustBe(value.isArray(), [] { return tr("debe ser una lista"); }); break;
    }
}

bool isValidName(const QString& name)
{
    static const QRegularExpression pattern("\\A[A-Za-z][A-Za-z0-9_]{0,29}\\z");
    return pattern.match(name).hasMatch();
}

ParsedItem parseItem(const StoredRow& row)
{
    const QByteArray& text = row.text;
    if (text.size() > storedForm::maxBytes)
        refuse(row, {}, tr("el texto ocupa más de 24 MiB"));
    if (depthOf(text) > storedForm::maxDepth)
        refuse(row, {}, tr("el texto anida más de %1 niveles").arg(storedForm::maxDepth));
    QJsonParseError failure;
    const QJsonDocument document = QJsonDocument::fromJson(text, &failure);
    if (failure.error != QJsonParseError::NoError)
        refuse(row, {},
               tr("el texto no es JSON válido (%1, posición %2)").arg(failure.errorString()).arg(failure.offset));
    if (!document.isObject())
        refuse(row, {}, tr("el texto no es un objeto JSON"));
    const QJsonObject root = document.object();
    ParsedItem parsed;
    const QJsonValue version = root.value("item");
    const double number = version.toDouble();
    if (!version.isDouble() || number != std::floor(number) || number < 1)
        refuse(row, {}, tr("falta la versión del formato («item»)"));
    if (number > storedForm::version)
        refuse(row, {},
               tr("lo escribió una versión más nueva del programa (formato %1); actualice el programa")
                   .arg(number, 0, 'f', 0));
    parsed.version = int(number);
    // A newer version may hold members of its own: it is refused as newer, above, before they are looked at.
    try {
        onlyKeys(root, {"item", "class", "name", "properties"});
    } catch (const Error& error) {
        refuse(row, {}, error.message());
    }

    const QJsonValue className = root.value("class");
    if (!className.isString())
        refuse(row, {}, tr("falta la clase del control"));
    parsed.className = className.toString();

    const QJsonValue name = root.value("name");
    if (!name.isUndefined()) {
        if (!name.isString() || (!name.toString().isEmpty() && !isValidName(name.toString())))
            refuse(row, {}, tr("«%1» no es un nombre de control válido").arg(name.toString().left(40)));
        parsed.name = name.toString();
    }

    const QJsonValue properties = root.value("properties");
    if (!properties.isUndefined() && !properties.isObject())
        refuse(row, {}, tr("las propiedades deben ser un objeto"));
    parsed.properties = properties.toObject();
    return parsed;
}

QByteArray writeItem(const Item& item)
{
    QJsonObject properties;
    for (const ItemProperty& property : item.properties()) {
        const QJsonValue value = property.get(item);
        if (value.isNull() || value.isUndefined())
            continue;
        if (property.alwaysWritten || value != property.defaultValue)
            properties[property.name] = value;
    }
    QJsonObject root{{"item", storedForm::version}, {"class", item.className()}, {"properties", properties}};
    if (!item.widget().objectName().isEmpty())
        root["name"] = item.widget().objectName();
    return compact(root);
}

void readItem(Item& item, const StoredRow& given)
{
    readItem(item, given, parseItem(given));
}

void readItem(Item& item, const StoredRow& given, const ParsedItem& parsed)
{
    StoredRow row = given;
    if (row.name.isEmpty())
        row.name = parsed.name;
    if (!row.name.isEmpty() && !isValidName(row.name))
        refuse(row, {}, tr("«%1» no es un nombre de control válido").arg(row.name.left(40)));
    if (canonicalClassName(parsed.className) != item.className())
        refuse(row, {}, tr("la clase «%1» no es la del control (%2)").arg(parsed.className.left(40), item.className()));

    const std::vector<ItemProperty>& table = item.properties();
    for (auto it = parsed.properties.begin(); it != parsed.properties.end(); ++it)
        if (std::ranges::none_of(table, [&](const ItemProperty& p) { return p.name == it.key(); }))
            refuse(row, it.key(), tr("la clase %1 no tiene esta propiedad").arg(item.className()));

    item.setReading(true);
    for (const ItemProperty& property : table) {
        const QJsonValue value = parsed.properties.value(property.name);
        if (value.isUndefined())
            continue;
        try {
            checkValue(property, value);
            property.set(item, value);
        } catch (const Error& error) {
            item.setReading(false);
            refuse(row, property.name, error.message());
        }
    }
    item.setReading(false);
    item.widget().setObjectName(row.name);
    if (row.field)
        item.Tag = *row.field;
    try {
        item.Loaded();
    } catch (const Error& error) {
        refuse(row, {}, error.message());
    }
}

void readItem(Item& item, const QByteArray& text)
{
    readItem(item, StoredRow{.text = text});
}

QByteArray writePageFont(const QFont& font)
{
    return compact({{"item", storedForm::version},
                    {"class", "Pagina"},
                    {"properties", QJsonObject{{"Font", fontToJson(font, QColor())}}}});
}

QFont readPageFont(const QByteArray& text, int questionnaire)
{
    if (text.trimmed().isEmpty())
        return defaultQuestionnaireFont();
    const StoredRow row{.questionnaire = questionnaire, .text = text};
    const ParsedItem parsed = parseItem(row);
    if (parsed.className != "Pagina")
        refuse(row, {}, tr("la fuente del cuestionario debe ser de la clase Pagina"));
    for (auto it = parsed.properties.begin(); it != parsed.properties.end(); ++it)
        if (it.key() != "Font")
            refuse(row, it.key(), tr("la clase Pagina no tiene esta propiedad"));
    if (!parsed.properties.contains("Font"))
        return defaultQuestionnaireFont();
    try {
        return fontFromJson(parsed.properties.value("Font")).font;
    } catch (const Error& error) {
        refuse(row, "Font", error.message());
    }
}

}  // namespace questionnaires
