#include "designer/archive/QuestionnaireArchive.h"

#include "platform/base/Error.h"
#include "platform/base/Version.h"
#include "platform/os/Zip.h"
#include "questionnaires/items/Factory.h"
#include "questionnaires/items/Item.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace designer::archive {

using questionnaires::StoredRow;

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("designer", text);
}

constexpr char manifestName[] = "manifest.json";
constexpr char descriptionExtension[] = "CAC";
constexpr int descriptionLength = 250;

QString controlExtension(int field)
{
    return QString("%1").arg(field, 3, 10, QChar('0'));
}

QByteArray sha256(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

/// A file name alone: no folder, no "..", no drive, no backslash, no NUL.
bool isPlainName(const QString& name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains(u'/') && !name.contains(u'\\') &&
           !name.contains(u':') && !name.contains(QChar(0));
}

QString extensionOf(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

/// A section of the description: its keys in file order, and found by name.
struct Section {
    QString name;
    std::vector<std::pair<QString, QString>> keys;
    QHash<QString, qsizetype> index;

    std::optional<QString> value(const QString& key) const
    {
        const auto found = index.constFind(key);
        if (found == index.cend())
            return std::nullopt;
        return keys[*found].second;
    }
};

/// The description's sections in file order, and found by name.
struct Description {
    std::vector<Section> sections;
    QHash<QString, size_t> index;

    const Section* section(const QString& name) const
    {
        const auto found = index.constFind(name);
        return found == index.cend() ? nullptr : &sections[*found];
    }
};

/// Reading one archive: every refusal names its file.
class Reader {
public:
    explicit Reader(const QString& path) : m_path(path), m_file(QFileInfo(path).fileName()) {}

    ArchiveContents read();

private:
    [[noreturn]] void refuse(const QString& reason) const
    {
        throw Error(tr("El archivo %1 no es un cuestionario válido: %2").arg(m_file, reason));
    }

    QJsonObject readManifest(const os::ZipReader& zip, qint64 index) const;
    Description parseDescription(const QByteArray& data) const;
    ArchiveHeader readHeader(const Section& section) const;
    void checkRows(const std::vector<StoredRow>& rows) const;

    QString m_path;
    QString m_file;
};

QJsonObject Reader::readManifest(const os::ZipReader& zip, qint64 index) const
{
    QJsonParseError failure;
    const QJsonDocument document = QJsonDocument::fromJson(zip.read(index, bounds::manifest), &failure);
    if (failure.error != QJsonParseError::NoError || !document.isObject())
        refuse(tr("su lista (%1) no se puede leer").arg(manifestName));
    const QJsonObject manifest = document.object();
    const QJsonValue version = manifest.value("qzc");
    if (!version.isDouble() || version.toDouble() != std::floor(version.toDouble()) || version.toDouble() < 1)
        refuse(tr("su lista no dice la versión del formato"));
    if (version.toDouble() > formatVersion)
        refuse(tr("lo escribió una versión más nueva del programa (formato %1); actualice el programa")
                   .arg(version.toDouble(), 0, 'f', 0));
    const double number = manifest.value("questionnaire").toDouble(-1);
    if (number != std::floor(number) || number < 1 || number > bounds::lastField)
        refuse(tr("su lista no dice el número del cuestionario"));
    if (!manifest.value("entries").isArray())
        refuse(tr("su lista no enumera sus partes"));
    return manifest;
}

Description Reader::parseDescription(const QByteArray& data) const
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(data);
    if (decoder.hasError())
        refuse(tr("la descripción no es texto UTF-8"));
    Description description;
    std::vector<Section>& sections = description.sections;
    int number = 0;
    for (QString line : text.split(u'\n')) {
        ++number;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        if (line.startsWith(u'[')) {
            if (!line.endsWith(u']'))
                refuse(tr("la línea %1 de la descripción no es una sección").arg(number));
            const QString name = line.mid(1, line.size() - 2);
            if (description.index.contains(name))
                refuse(tr("la descripción repite la sección [%1]").arg(name.left(40)));
            description.index.insert(name, sections.size());
            sections.push_back({name, {}, {}});
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (sections.empty() || equals <= 0)
            refuse(tr("la línea %1 de la descripción no es una clave").arg(number));
        const QString key = line.left(equals);
        Section& section = sections.back();
        if (section.index.contains(key))
            refuse(tr("la sección [%1] de la descripción repite la clave %2").arg(section.name.left(40), key.left(40)));
        section.index.insert(key, qsizetype(section.keys.size()));
        section.keys.emplace_back(key, line.mid(equals + 1));
    }
    return description;
}

ArchiveHeader Reader::readHeader(const Section& section) const
{
    const auto integer = [&](const QString& key, qint64 fallback, qint64 lowest, qint64 highest) -> qint64 {
        const std::optional<QString> text = section.value(key);
        if (!text)
            return fallback;
        bool ok = false;
        const qint64 value = text->toLongLong(&ok);
        if (!ok || value < lowest || value > highest)
            refuse(tr("la clave %1 de la cabecera («%2») debe ser un número de %3 a %4")
                       .arg(key, text->left(40))
                       .arg(lowest)
                       .arg(highest));
        return value;
    };
    ArchiveHeader header;
    header.description = section.value("DESCRIPCION").value_or(QString());
    if (header.description.size() > descriptionLength)
        refuse(tr("la descripción del cuestionario pasa de %1 caracteres").arg(descriptionLength));
    // It is shown in lists and titles, where a control character would garble or hide what follows it.
    if (std::ranges::any_of(header.description, [](QChar c) { return c.category() == QChar::Other_Control; }))
        refuse(tr("la descripción del cuestionario lleva caracteres de control"));
    header.landscape = integer("APAISADO", 0, 0, 1) == 1;
    header.colour = quint32(integer("COLOR", 0xFFFFFF, 0, 0xFFFFFF));
    header.pages = int(integer("NUMPAGINAS", 1, 1, 99));
    header.linked = integer("VINCULAR_VISITA", 0, 0, 1) == 1;
    header.module = 0;
    return header;
}

/// The classes that other items can stand in.
bool holdsItems(const QString& className)
{
    const QString name = questionnaires::canonicalClassName(className);
    return name == "Contenedor" || name == "Grafico";
}

/// Names unique and valid, containers among the rows and without a cycle. Each row's way out to the page is
/// followed once: a walk stops at a row already known to reach it.
void Reader::checkRows(const std::vector<StoredRow>& rows) const
{
    QHash<QString, size_t> byName;
    for (size_t row = 0; row < rows.size(); ++row) {
        const QString name = rows[row].name.toLower();
        if (byName.contains(name))
            refuse(tr("el nombre de control «%1» está dos veces").arg(rows[row].name));
        byName.insert(name, row);
    }
    enum class Way : char { Unknown, Walking, ReachesThePage };
    std::vector<Way> ways(rows.size(), Way::Unknown);
    std::vector<size_t> walk;
    for (size_t first = 0; first < rows.size(); ++first) {
        walk.clear();
        for (size_t inner = first; ways[inner] == Way::Unknown;) {
            ways[inner] = Way::Walking;
            walk.push_back(inner);
            const StoredRow& row = rows[inner];
            if (row.container.isEmpty())
                break;
            const auto outer = byName.constFind(row.container.toLower());
            if (outer == byName.cend() || !holdsItems(rows[*outer].className))
                refuse(tr("el control «%1» está dentro de «%2», que no es un contenedor del cuestionario")
                           .arg(row.name, row.container.left(40)));
            if (ways[*outer] == Way::Walking)
                refuse(tr("el control «%1» está dentro de sí mismo").arg(rows[*outer].name));
            inner = *outer;
        }
        for (const size_t row : walk)
            ways[row] = Way::ReachesThePage;
    }
}

ArchiveContents Reader::read()
{
    const os::ZipReader zip(m_path);
    if (zip.count() > bounds::controls + 2)
        refuse(tr("tiene más de %1 controles").arg(bounds::controls));

    // The directory: plain names, once each, no link.
    std::map<QString, qint64> entries;
    std::set<QString> folded;
    for (qint64 index = 0; index < zip.count(); ++index) {
        const QString name = zip.name(index);
        if (!isPlainName(name))
            refuse(tr("la parte «%1» no tiene un nombre de fichero simple").arg(name.left(80)));
        if (zip.isLink(index))
            refuse(tr("la parte «%1» es un enlace").arg(name));
        if (!folded.insert(name.toLower()).second)
            refuse(tr("la parte «%1» está dos veces").arg(name));
        entries.emplace(name, index);
    }
    const auto manifestIndex = entries.find(manifestName);
    if (manifestIndex == entries.end())
        refuse(tr("le falta su lista (%1)").arg(manifestName));
    const QJsonObject manifest = readManifest(zip, manifestIndex->second);

    // The list: every other entry once, within its bounds, and nothing else.
    const auto isDigest = [](const QByteArray& text) {
        return text.size() == 64 &&
               std::ranges::all_of(text, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
    };
    std::map<QString, QByteArray> contents;
    std::map<QString, std::pair<qint64, QByteArray>> listed;
    qint64 total = 0;
    for (const QJsonValue& value : manifest.value("entries").toArray()) {
        const QJsonObject entry = value.toObject();
        const QString name = entry.value("name").toString();
        const double size = entry.value("size").toDouble(-1);
        const QByteArray sum = entry.value("sha256").toString().toLatin1();
        if (!isPlainName(name) || name == manifestName || size < 0 || size != std::floor(size) || !isDigest(sum))
            refuse(tr("su lista describe mal la parte «%1»").arg(name.left(80)));
        const bool description = extensionOf(name) == descriptionExtension;
        const qint64 bound = description ? bounds::description : bounds::control;
        if (size > bound)
            refuse(tr("la parte «%1» pasa de %2 bytes").arg(name).arg(bound));
        if (!listed.emplace(name, std::pair{qint64(size), sum}).second)
            refuse(tr("su lista nombra dos veces la parte «%1»").arg(name));
        total += qint64(size);
        if (total > bounds::total)
            refuse(tr("sus partes pasan de %1 MiB").arg(bounds::total >> 20));
    }
    for (const auto& [name, index] : entries)
        if (name != manifestName && !listed.contains(name))
            refuse(tr("lleva la parte «%1», que no figura en su lista").arg(name));
    for (const auto& [name, entry] : listed) {
        const auto index = entries.find(name);
        if (index == entries.end())
            refuse(tr("le falta la parte «%1»").arg(name));
        const QByteArray data = zip.read(index->second, entry.first);
        if (data.size() != entry.first || sha256(data) != entry.second)
            refuse(tr("la parte «%1» no coincide con su lista").arg(name));
        contents.emplace(name, data);
    }

    // Entries are found by their extension, so that a renamed file still reads.
    QHash<QString, std::vector<const QByteArray*>> extensions;
    for (const auto& [name, data] : contents)
        extensions[extensionOf(name)].push_back(&data);
    const auto byExtension = [&](const QString& extension) -> const QByteArray* {
        const auto found = extensions.constFind(extension);
        if (found == extensions.cend())
            return nullptr;
        if (found->size() > 1)
            refuse(tr("lleva dos partes «.%1»").arg(extension));
        return found->front();
    };
    const QByteArray* descriptionData = byExtension(descriptionExtension);
    if (!descriptionData)
        refuse(tr("le falta la descripción («.%1»)").arg(descriptionExtension));
    const Description description = parseDescription(*descriptionData);
    const auto sectionNamed = [&](const QString& name) { return description.section(name); };

    ArchiveContents archive;
    archive.questionnaire = manifest.value("questionnaire").toInt();
    archive.program = manifest.value("program").toString().left(20);
    const Section* header = sectionNamed("CABECERA");
    if (!header)
        refuse(tr("a la descripción le falta la sección [CABECERA]"));
    archive.header = readHeader(*header);

    std::set<QString> used{"CABECERA", "CAMPOS"};
    std::set<int> fields;
    const Section* list = sectionNamed("CAMPOS");
    if (list && list->keys.size() > size_t(bounds::controls))
        refuse(tr("tiene más de %1 controles").arg(bounds::controls));
    for (const auto& [key, value] : list ? list->keys : std::vector<std::pair<QString, QString>>{}) {
        bool ok = false;
        const int field = key.toInt(&ok);
        if (!ok || field < 1 || field > bounds::lastField || key != QString::number(field))
            refuse(tr("la clave «%1» de [CAMPOS] no es un número de campo de 1 a %2")
                       .arg(key.left(40))
                       .arg(bounds::lastField));
        if (!fields.insert(field).second)
            refuse(tr("[CAMPOS] nombra dos veces el campo %1").arg(field));
        const Section* section = sectionNamed(key);
        if (!section)
            refuse(tr("a la descripción le falta la sección del campo %1").arg(field));
        used.insert(key);
        const QByteArray* text = byExtension(controlExtension(field));
        if (!text)
            refuse(tr("le falta la parte del campo %1 («.%2»)").arg(field).arg(controlExtension(field)));

        StoredRow row{archive.questionnaire,
                      field,
                      section->value("TIPO_CONTROL").value_or(QString()),
                      section->value("NOMBRE").value_or(QString()),
                      *text,
                      section->value("CONTENEDOR").value_or(QString())};
        if (!questionnaires::isValidName(row.name))
            refuse(tr("el campo %1 no tiene un nombre de control válido («%2»)").arg(field).arg(row.name.left(40)));
        const QString className = questionnaires::canonicalClassName(row.className);
        if (className.isEmpty())
            refuse(tr("el campo %1 es de una clase desconocida («%2»)").arg(field).arg(row.className.left(40)));
        const QString kind = section->value("TIPO_DATO").value_or(QString());
        if (kind != "" && kind != "VALOR_TEXTO_CORTO" && kind != "VALOR_TEXTO_LARGO")
            refuse(
                tr("el tipo de dato del campo %1 («%2») no es ninguno de los conocidos").arg(field).arg(kind.left(40)));
        if (!row.container.isEmpty() && !questionnaires::isValidName(row.container))
            refuse(tr("el contenedor del campo %1 no tiene un nombre válido").arg(field));
        // Through the stored form's reader, into an item that is never shown.
        try {
            const questionnaires::ParsedItem parsed = questionnaires::parseItem(row);
            if (questionnaires::canonicalClassName(parsed.className) != className)
                refuse(tr("el campo %1 es «%2» en la descripción y «%3» en su parte")
                           .arg(field)
                           .arg(row.className, parsed.className.left(40)));
            const std::unique_ptr<questionnaires::Item> item = questionnaires::newItem(className, {});
            questionnaires::readItem(*item, row, parsed);
        } catch (const Error& error) {
            throw Error(tr("El archivo %1 no es un cuestionario válido: %2").arg(m_file, error.message()));
        }
        archive.rows.push_back(std::move(row));
    }
    for (const Section& section : description.sections)
        if (!used.contains(section.name))
            refuse(tr("la sección [%1] de la descripción no figura en [CAMPOS]").arg(section.name.left(40)));
    checkRows(archive.rows);
    return archive;
}

}  // namespace

QByteArray describe(const ArchiveContents& contents)
{
    QStringList lines;
    const ArchiveHeader& header = contents.header;
    // A reader refuses control characters in it; a line break or a tab becomes a space.
    QString description = QString(header.description).remove(u'\r');
    for (QChar& c : description)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    lines << "[CABECERA]"
          << "DESCRIPCION=" + description << QString("APAISADO=%1").arg(header.landscape ? 1 : 0)
          << QString("COLOR=%1").arg(header.colour) << QString("MODULO=%1").arg(header.module)
          << QString("NUMPAGINAS=%1").arg(header.pages) << QString("VINCULAR_VISITA=%1").arg(header.linked ? 1 : 0)
          << QString("MODREGISTRE=%1").arg(header.module) << "";
    if (!contents.rows.empty()) {
        lines << "[CAMPOS]";
        for (const StoredRow& row : contents.rows)
            lines << QString("%1=%1").arg(row.field.value_or(0));
        lines << "";
    }
    for (const StoredRow& row : contents.rows)
        lines << QString("[%1]").arg(row.field.value_or(0)) << "NOMBRE=" + row.name << "TIPO_CONTROL=" + row.className
              << "TIPO_DATO=" + questionnaires::answerColumn(row.className) << "CONTENEDOR=" + row.container << "";
    return lines.join("\r\n").toUtf8();
}

void writeArchive(const QString& path, const ArchiveContents& contents)
{
    const QFileInfo target(path);
    const QString base = target.completeBaseName();
    std::vector<std::pair<QString, QByteArray>> entries;
    std::set<int> fields;
    for (const StoredRow& row : contents.rows) {
        if (!row.field || *row.field < 1 || *row.field > bounds::lastField)
            throw Error(tr("El control «%1» no tiene número de campo").arg(row.name));
        if (!fields.insert(*row.field).second)
            throw Error(tr("Dos controles tienen el número de campo %1").arg(*row.field));
        entries.emplace_back(base + "." + controlExtension(*row.field), row.text);
    }
    entries.emplace_back(base + "." + descriptionExtension, describe(contents));

    QJsonArray list;
    for (const auto& [name, data] : entries)
        list.append(QJsonObject{{"name", name}, {"size", data.size()}, {"sha256", QString::fromLatin1(sha256(data))}});
    const QJsonObject manifest{{"qzc", formatVersion},
                               {"questionnaire", contents.questionnaire},
                               {"program", contents.program.isEmpty() ? compactVersion() : contents.program},
                               {"entries", list}};

    const QString aside = target.absoluteDir().filePath("." + target.fileName() + ".nuevo");
    try {
        os::ZipWriter zip(aside);
        zip.add(manifestName, QJsonDocument(manifest).toJson(QJsonDocument::Indented));
        for (const auto& [name, data] : entries)
            zip.add(name, data);
        zip.close();
    } catch (...) {
        QFile::remove(aside);
        throw;
    }
    if (std::rename(QFile::encodeName(aside).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(aside);
        throw Error(tr("No se puede sustituir %1").arg(path));
    }
}

ArchiveContents readArchive(const QString& path)
{
    return Reader(path).read();
}

}  // namespace designer::archive
