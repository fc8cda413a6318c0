/*
 * Builds the binary workbook by hand in two layers. The inner one is a stream of records, the
 * workbook's globals followed by one sheet; the outer one wraps that stream in a compound file of
 * 512-byte sectors. Numbers wider than a byte are little-endian throughout. Offsets and sector
 * numbers are worked out from the sizes of the parts, so the order in which parts are appended
 * must agree with them.
 */
#include "platform/report/exports/LegacyWorkbook.h"

#include "platform/base/Decimal.h"
#include "platform/base/Error.h"

#include <QCoreApplication>
#include <QDate>
#include <QtEndian>

namespace report {

namespace {

void put16(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void put32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void putDouble(QByteArray& out, double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    char bytes[8];
    qToLittleEndian(bits, bytes);
    out.append(bytes, 8);
}

// A record is its type, the length of its data and the data. The length has 16 bits, so callers
// must keep the data short enough.
void record(QByteArray& out, quint16 type, const QByteArray& data)
{
    put16(out, type);
    put16(out, quint16(data.size()));
    out.append(data);
}

/// Characters as UTF-16, after the flag byte that says so.
QByteArray utf16(const QString& text)
{
    // The character count is not included: callers write it first, in one byte for font and sheet
    // names and in two for cell texts.
    QByteArray result(1, '\x01');
    for (const QChar c : text)
        put16(result, c.unicode());
    return result;
}

QByteArray bof(quint16 kind)
{
    QByteArray data;
    put16(data, 0x0600);  // BIFF8
    put16(data, kind);
    put16(data, 0x0DBB);
    put16(data, 0x07CC);
    put32(data, 0);
    put32(data, 0x06);
    return data;
}

/// A cell format over a number format; the first sixteen are styles, as readers expect.
QByteArray xf(quint16 format, bool style)
{
    QByteArray data;
    put16(data, 0);  // font
    put16(data, format);
    put16(data, style ? 0xFFF5 : 0x0001);  // a style, or a locked cell of the normal style
    data.append(char(0x20));               // aligned at the bottom
    data.append(char(0));
    data.append(char(0));
    data.append(char(style ? 0 : 0xF8));  // a cell's own attributes
    put32(data, 0);
    put32(data, 0);
    put16(data, 0x20C0);  // default colours
    return data;
}

QByteArray font()
{
    QByteArray data;
    put16(data, 200);  // 10 points
    put16(data, 0);
    put16(data, 0x7FFF);
    put16(data, 400);
    put16(data, 0);
    data.append(char(0));
    data.append(char(0));
    data.append(char(0));
    data.append(char(0));
    const QString name = "Arial";
    data.append(char(name.size()));
    data.append(utf16(name));
    return data;
}

// These are positions among the format records of the globals, counted from 0, and must agree with
// the order in which workbookStream writes them.
constexpr quint16 generalFormat = 15;  // the cell formats after the styles
constexpr quint16 dateFormat = 16;

/// The workbook stream: its globals, then the sheet.
QByteArray workbookStream(const QString& sheet, const std::vector<std::vector<QVariant>>& rows)
{
    // 31 characters is the longest sheet name Excel takes, and the length is stored in a single
    // byte below.
    if (sheet.isEmpty() || sheet.size() > 31)
        throw Error(QCoreApplication::translate("LegacyWorkbook", "El nombre de la hoja no es válido."));
    // The format's limit, and also what lets the last row index, 65535, fit the 16 bits each cell
    // gives it.
    if (rows.size() > 65536)
        throw Error(QCoreApplication::translate("LegacyWorkbook", "La hoja tiene demasiadas filas."));
    qsizetype columns = 0;
    for (const auto& row : rows)
        columns = std::max(columns, qsizetype(row.size()));
    if (columns > 256)
        throw Error(QCoreApplication::translate("LegacyWorkbook", "La hoja tiene demasiadas columnas."));

    QByteArray globals;
    record(globals, 0x0809, bof(0x0005));
    QByteArray codepage;
    put16(codepage, 0x04B0);  // UTF-16
    record(globals, 0x0042, codepage);
    QByteArray window;
    for (const quint16 value : {0, 0, 0x4000, 0x3000, 0x0038, 0, 0, 1, 0x0258})
        put16(window, value);
    record(globals, 0x003D, window);
    for (int i = 0; i < 5; ++i)  // index 4 is skipped by readers, so five make four
        record(globals, 0x0031, font());
    // The fifteen styles take positions 0 to 14, so the next two records become 15 and 16, the
    // values of generalFormat and dateFormat. Another format added before them would shift the
    // look of every cell.
    for (int i = 0; i < 15; ++i)
        record(globals, 0x00E0, xf(0, true));
    record(globals, 0x00E0, xf(0, false));
    record(globals, 0x00E0, xf(14, false));  // the built-in short date
    QByteArray style;
    put16(style, 0x8000);
    style.append(char(0));
    style.append(char(0xFF));
    record(globals, 0x0293, style);
    // Remembered so that the sheet's offset can be patched in once the globals are complete.
    const qsizetype sheetRecord = globals.size();
    QByteArray boundSheet;
    put32(boundSheet, 0);  // the sheet's place, filled in below
    put16(boundSheet, 0);  // a visible worksheet
    boundSheet.append(char(sheet.size()));
    boundSheet.append(utf16(sheet));
    record(globals, 0x0085, boundSheet);
    record(globals, 0x000A, {});
    // The sheet follows the globals directly, so their final size is its offset. The 4 skips the
    // record's type and length. Anything added to the globals after this line would make the
    // offset wrong.
    qToLittleEndian(quint32(globals.size()), globals.data() + sheetRecord + 4);

    QByteArray cells;
    record(cells, 0x0809, bof(0x0010));
    QByteArray dimensions;
    put32(dimensions, 0);
    // The bounds are the first row and one past the last, likewise for columns, so an empty sheet
    // gives 0 and 0.
    put32(dimensions, quint32(rows.size()));
    put16(dimensions, 0);
    put16(dimensions, quint16(columns));
    put16(dimensions, 0);
    record(cells, 0x0200, dimensions);
    // Day 0 of the spreadsheet's count. From March 1900 on, the numbers agree with Excel's, which
    // counts a 29 February 1900: 1 March 1900 is 61.
    const QDate epoch(1899, 12, 30);
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const QVariant& value = rows[r][c];
            // Each cell record carries its own row and column, so a skipped cell does not move the
            // ones after it.
            if (value.isNull())
                continue;
            QByteArray data;
            put16(data, quint16(r));
            put16(data, quint16(c));
            const int type = value.metaType().id();
            if (type == QMetaType::QDate || type == QMetaType::QDateTime) {
                // Whole days since the epoch plus the fraction of the day: noon on 1 January 2024
                // is 45292.5.
                const QDateTime moment = value.toDateTime();
                put16(data, dateFormat);
                putDouble(data,
                          double(epoch.daysTo(moment.date())) + moment.time().msecsSinceStartOfDay() / 86400000.0);
                record(cells, 0x0203, data);
            } else if (value.canConvert<Decimal>() && type == QMetaType::fromType<Decimal>().id()) {
                // Cells hold binary doubles, so a Decimal with more digits than a double can carry
                // is rounded here.
                put16(data, generalFormat);
                putDouble(data, value.value<Decimal>().toDouble());
                record(cells, 0x0203, data);
            } else if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Double ||
                       type == QMetaType::UInt || type == QMetaType::ULongLong || type == QMetaType::Float) {
                put16(data, generalFormat);
                putDouble(data, value.toDouble());
                record(cells, 0x0203, data);
            } else {
                // 4000 characters make 8000 bytes, plus 9 for position, format, length and flag:
                // 8009, under the 8224 bytes a BIFF8 record may hold. Longer text is cut without
                // an error.
                const QString text = value.toString().left(4000);  // within one record
                put16(data, generalFormat);
                put16(data, quint16(text.size()));
                data.append(utf16(text));
                record(cells, 0x0204, data);
            }
        }
    }
    record(cells, 0x000A, {});
    return globals + cells;
}

constexpr quint32 endOfChain = 0xFFFFFFFE;
constexpr quint32 fatSector = 0xFFFFFFFD;
constexpr quint32 freeSector = 0xFFFFFFFF;
constexpr quint32 noStream = 0xFFFFFFFF;
constexpr int sectorSize = 512;

// Always 128 bytes, so four entries fill a sector; the name must leave room for its terminator in
// the 64 bytes reserved for it. The length that follows is in bytes with the terminator, 18 for
// "Workbook", and 0 for an unused entry.
QByteArray directoryEntry(const QString& name, quint8 type, quint32 child, quint32 start, quint32 size)
{
    QByteArray entry;
    for (const QChar c : name)
        put16(entry, c.unicode());
    entry.append(64 - entry.size(), '\0');
    put16(entry, name.isEmpty() ? 0 : quint16((name.size() + 1) * 2));
    entry.append(char(type));
    entry.append(char(1));  // black
    put32(entry, noStream);
    put32(entry, noStream);
    put32(entry, child);
    entry.append(16 + 4 + 8 + 8, '\0');
    put32(entry, start);
    put32(entry, size);
    put32(entry, 0);
    return entry;
}

}  // namespace

QByteArray legacyWorkbook(const QString& sheet, const std::vector<std::vector<QVariant>>& rows)
{
    QByteArray stream = workbookStream(sheet, rows);
    // Streams below 4096 bytes would belong in the small-sector stream; padding keeps one layout for all.
    if (stream.size() < 4096)
        stream.append(4096 - stream.size(), '\0');
    // Taken before the padding to whole sectors, so the directory states the length without it. A
    // stream of 5000 bytes gets 120 more and fills ten sectors; one that already ends on a
    // boundary gets none.
    const quint32 streamSize = quint32(stream.size());
    stream.append((sectorSize - stream.size() % sectorSize) % sectorSize, '\0');
    const quint32 streamSectors = quint32(stream.size() / sectorSize);
    // Each table sector has 128 entries and the table must also list the directory and itself, so
    // its size depends on itself. 126 stream sectors still fit one table sector (126 + 1 + 1 =
    // 128); 127 need two.
    quint32 fatSectors = 1;
    while ((streamSectors + 1 + fatSectors) > fatSectors * (sectorSize / 4))
        ++fatSectors;
    // The header has room for 109 table sectors, which limits the file to 13952 sectors, about 7
    // MB.
    if (fatSectors > 109)
        throw Error(QCoreApplication::translate("LegacyWorkbook", "La hoja es demasiado grande."));
    // Sectors are numbered from 0 after the header: the stream, then the directory, then the
    // table. The concatenation at the end must keep this order.
    const quint32 directorySector = streamSectors;

    QByteArray header;
    header.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header.append(16, '\0');
    put16(header, 0x003E);
    put16(header, 0x0003);
    put16(header, 0xFFFE);
    put16(header, 9);  // sectors of 512 bytes
    put16(header, 6);  // small sectors of 64
    header.append(6, '\0');
    put32(header, 0);
    put32(header, fatSectors);
    put32(header, directorySector);
    put32(header, 0);
    put32(header, 4096);
    put32(header, endOfChain);
    put32(header, 0);
    put32(header, endOfChain);
    put32(header, 0);
    // The 76 bytes so far and these 109 slots of 4 make exactly the 512 that the header must have.
    for (quint32 i = 0; i < 109; ++i)
        put32(header, i < fatSectors ? directorySector + 1 + i : freeSector);

    // The root's child is entry 1, the workbook stream, which starts at sector 0. The two empty
    // entries after it complete the directory's only sector.
    QByteArray directory =
        directoryEntry("Root Entry", 5, 1, endOfChain, 0) + directoryEntry("Workbook", 2, noStream, 0, streamSize);
    directory.append(directoryEntry({}, 0, noStream, 0, 0));
    directory.append(directoryEntry({}, 0, noStream, 0, 0));

    QByteArray fat;
    // Each entry names the sector that follows it: eight stream sectors give 1, 2, 3, 4, 5, 6, 7
    // and the end mark.
    for (quint32 i = 0; i < streamSectors; ++i)
        put32(fat, i + 1 < streamSectors ? i + 1 : endOfChain);
    put32(fat, endOfChain);  // the directory
    for (quint32 i = 0; i < fatSectors; ++i)
        put32(fat, fatSector);
    while (fat.size() < qsizetype(fatSectors) * sectorSize)
        put32(fat, freeSector);

    return header + stream + directory + fat;
}

}  // namespace report
