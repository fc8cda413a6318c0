#include "platform/db/Message.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QtEndian>

#include <bit>
#include <cstring>
#include <ibase.h>

namespace db::client {

namespace {

constexpr unsigned octets = 1;
constexpr unsigned unicodeFss = 3;
constexpr unsigned utf8 = 4;
constexpr qint64 julianDayOfEpoch = 2400001;  // 17 November 1858
constexpr unsigned ticksPerMillisecond = 10;
constexpr int segmentSize = 32 * 1024;
/// In UTF-16 units: the longest text that goes into a buffer rather than into a string of its own, and the buffers'
/// sizes. Each buffer is twice as large as the one before, so that a cursor of a few rows takes little room.
constexpr qsizetype longestTextInABlock = 256;
constexpr qsizetype firstTextBlock = 2 * longestTextInABlock;
constexpr qsizetype largestTextBlock = 4096;
/// The high bit of each of eight bytes, which is clear in ASCII.
constexpr quint64 asciiBits = 0x8080808080808080;

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(Message)
};

template <typename T>
T load(const char* from)
{
    T value;
    std::memcpy(&value, from, sizeof value);
    return value;
}

template <typename T>
void store(char* to, T value)
{
    std::memcpy(to, &value, sizeof value);
}

template <typename T>
void storeNumber(char* to, const Value& value, int scale)
{
    const qint64 units = value.toDecimal().rounded(scale).units();
    if (!std::in_range<T>(units))
        throw ::Error(Texts::tr("El número %1 es demasiado grande.").arg(value.toString()));
    store(to, T(units));
}

QDate toDate(ISC_DATE date)
{
    return QDate::fromJulianDay(date + julianDayOfEpoch);
}

QTime toTime(ISC_TIME time)
{
    return QTime::fromMSecsSinceStartOfDay(int(time / ticksPerMillisecond));
}

ISC_DATE fromDate(QDate date)
{
    return ISC_DATE(date.toJulianDay() - julianDayOfEpoch);
}

ISC_TIME fromTime(QTime time)
{
    return time.msecsSinceStartOfDay() * ticksPerMillisecond;
}

Column describe(Firebird::IMessageMetadata* metadata, unsigned index, Status* status)
{
    Column column{.name = QString::fromUtf8(metadata->getAlias(status, index)),
                  .size = int(metadata->getLength(status, index)),
                  .nullable = bool(metadata->isNullable(status, index)),
                  .table = QString::fromUtf8(metadata->getRelation(status, index)),
                  .field = QString::fromUtf8(metadata->getField(status, index))};
    switch (metadata->getType(status, index) & ~1U) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        column.scale = -metadata->getScale(status, index);
        column.kind = column.scale == 0 ? Kind::Integer : Kind::Decimal;
        break;
    case SQL_FLOAT:
    case SQL_DOUBLE: column.kind = Kind::Float; break;
    case SQL_TYPE_DATE: column.kind = Kind::Date; break;
    case SQL_TYPE_TIME: column.kind = Kind::Time; break;
    case SQL_TIMESTAMP: column.kind = Kind::DateTime; break;
    case SQL_BOOLEAN: column.kind = Kind::Boolean; break;
    case SQL_BLOB: column.kind = metadata->getSubType(status, index) == isc_blob_text ? Kind::Memo : Kind::Blob; break;
    default:
        const unsigned characterSet = metadata->getCharSet(status, index) & 0xFF;
        column.kind = characterSet == octets ? Kind::Bytes : Kind::Text;
        column.size /= characterSet == utf8 ? 4 : characterSet == unicodeFss ? 3 : 1;
    }
    return column;
}

/// Decodes well-formed UTF-8 as QString::fromUtf8 does, leaving out a byte order mark at the start, and returns the
/// end of what it wrote. Null at a byte that is not well formed (a column of character set NONE holds any bytes):
/// then Qt's own replacement of such bytes decides.
char16_t* decodeUtf8(QByteArrayView utf8, char16_t* to)
{
    if (utf8.size() >= 3 && std::memcmp(utf8.data(), "\xEF\xBB\xBF", 3) == 0)
        utf8 = utf8.sliced(3);
    const auto* from = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const end = from + utf8.size();
    const auto follows = [&](int at, unsigned low = 0x80, unsigned high = 0xBF) {
        return end - from > at && from[at] >= low && from[at] <= high;
    };
    while (from < end) {
        if (end - from >= 8) {
            // Most texts are mostly ASCII. Eight bytes are widened at once (the loop becomes one instruction), and
            // those before the first that is not ASCII are kept. There is room: a text never takes more units than
            // the bytes that are left of it.
            for (int at = 0; at < 8; ++at)
                to[at] = from[at];
            const quint64 high = qFromLittleEndian(load<quint64>(reinterpret_cast<const char*>(from))) & asciiBits;
            const int ascii = high == 0 ? 8 : std::countr_zero(high) / 8;
            to += ascii;
            from += ascii;
            if (ascii == 8)
                continue;
        }
        const unsigned lead = *from;
        if (lead < 0x80) {
            *to++ = char16_t(lead);
            from += 1;
        } else if (lead >= 0xC2 && lead <= 0xDF && follows(1)) {
            *to++ = char16_t((lead & 0x1F) << 6 | (from[1] & 0x3F));
            from += 2;
        } else if (lead >= 0xE0 && lead <= 0xEF && follows(1, lead == 0xE0 ? 0xA0 : 0x80, lead == 0xED ? 0x9F : 0xBF) &&
                   follows(2)) {  // neither overlong nor a surrogate
            *to++ = char16_t((lead & 0x0F) << 12 | (from[1] & 0x3F) << 6 | (from[2] & 0x3F));
            from += 3;
        } else if (lead >= 0xF0 && lead <= 0xF4 && follows(1, lead == 0xF0 ? 0x90 : 0x80, lead == 0xF4 ? 0x8F : 0xBF) &&
                   follows(2) && follows(3)) {  // neither overlong nor beyond U+10FFFF
            const char32_t code =
                (lead & 0x07) << 18 | (from[1] & 0x3F) << 12 | (from[2] & 0x3F) << 6 | (from[3] & 0x3F);
            *to++ = QChar::highSurrogate(code);
            *to++ = QChar::lowSurrogate(code);
            from += 4;
        } else {
            return nullptr;
        }
    }
    return to;
}

/// Texts that differ mostly differ in their first or their last bytes, which are looked at before the rest.
bool sameBytes(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    if (a.size() >= sizeof(quint64) &&
        (load<quint64>(a.data()) != load<quint64>(b.data()) ||
         load<quint64>(a.end() - sizeof(quint64)) != load<quint64>(b.end() - sizeof(quint64))))
        return false;
    return a == b;
}

ISC_QUAD createBlob(const Value& value, Context context)
{
    QBuffer bytes;
    QIODevice* source = value.device();
    if (!source) {
        bytes.setData(value.toBytes());
        bytes.open(QIODevice::ReadOnly);
        source = &bytes;
    } else if (!source->isSequential()) {
        source->reset();  // the statement may be on its second attempt
    }

    Status status;
    ISC_QUAD id{};
    Handle<Firebird::IBlob> blob(context.attachment->createBlob(&status, context.transaction, &id, 0, nullptr));
    char segment[segmentSize];
    while (const qint64 size = source->read(segment, sizeof segment)) {
        if (size < 0)
            throw ::Error(source->errorString());
        blob->putSegment(&status, unsigned(size), segment);
    }
    finish(blob, &Firebird::IBlob::close);
    return id;
}

}  // namespace

Message::Message(Handle<Firebird::IMessageMetadata> metadata) : m_metadata(std::move(metadata))
{
    // Fixed-length texts cross as varying ones: a padded parameter would never match in "starting with".
    Status status;
    const unsigned count = m_metadata->getCount(&status);
    const Handle<Firebird::IMetadataBuilder> builder(m_metadata->getBuilder(&status));
    for (unsigned index = 0; index < count; ++index) {
        m_columns->append(describe(m_metadata.get(), index, &status));
        const unsigned type = m_metadata->getType(&status, index) & ~1U;
        builder->setType(&status, index, (type == SQL_TEXT ? SQL_VARYING : type) | 1);
        const Column& column = (*m_columns)[int(index)];
        m_slots.push_back({.type = type,
                           .length = m_metadata->getLength(&status, index),
                           .scale = column.scale,
                           .bytes = column.kind == Kind::Bytes,
                           .memo = column.kind == Kind::Memo});
    }
    m_metadata.reset(builder->getMetadata(&status));
    for (unsigned index = 0; index < count; ++index) {
        m_slots[index].offset = m_metadata->getOffset(&status, index);
        m_slots[index].nullOffset = m_metadata->getNullOffset(&status, index);
    }
    m_buffer.resize(m_metadata->getMessageLength(&status));
}

void Message::write(int index, const Value& value, Context context)
{
    const Slot& slot = m_slots[index];
    const Column& column = (*m_columns)[index];
    const bool takesText = column.kind == Kind::Text || column.kind == Kind::Bytes || column.isBlob();
    const bool null = takesText ? value.isNull() : value.isBlank();
    store<ISC_SHORT>(&m_buffer[slot.nullOffset], null ? -1 : 0);
    if (null)
        return;

    char* to = m_buffer.data() + slot.offset;
    switch (slot.type) {
    case SQL_SHORT: return storeNumber<qint16>(to, value, column.scale);
    case SQL_LONG: return storeNumber<qint32>(to, value, column.scale);
    case SQL_INT64: return storeNumber<qint64>(to, value, column.scale);
    case SQL_FLOAT: return store(to, float(value.toDouble()));
    case SQL_DOUBLE: return store(to, value.toDouble());
    case SQL_BOOLEAN: return store<FB_BOOLEAN>(to, value.toBool());
    case SQL_TYPE_DATE: return store(to, fromDate(value.toDate()));
    case SQL_TYPE_TIME: return store(to, fromTime(value.toTime()));
    case SQL_TIMESTAMP: return store(to, ISC_TIMESTAMP{fromDate(value.toDate()), fromTime(value.toDateTime().time())});
    case SQL_BLOB: return store(to, createBlob(value, context));
    case SQL_TEXT:
    case SQL_VARYING:
        const QByteArray bytes = column.kind == Kind::Bytes ? value.toBytes() : value.toString().toUtf8();
        if (bytes.size() > qsizetype(slot.length))
            throw Error({Texts::tr("El texto es demasiado largo: caben %1 caracteres.").arg(column.size)}, -802);
        store(to, ISC_USHORT(bytes.size()));
        std::memcpy(to + sizeof(ISC_USHORT), bytes.constData(), bytes.size());
    }
}

void Message::read(const char* row, Context context, const std::vector<bool>& unread, std::vector<Value>& into,
                   TextBlock* texts) const
{
    for (int index = 0; index < int(m_slots.size()); ++index) {
        const Slot& slot = m_slots[index];
        if (load<ISC_SHORT>(row + slot.nullOffset) != 0)
            into.emplace_back();
        else if (!unread.empty() && unread[index])
            into.emplace_back(Value::Unread{});
        else
            read(row, slot, index, context, texts, into);
    }
}

void Message::read(const char* row, const Slot& slot, int index, Context context, TextBlock* texts,
                   std::vector<Value>& into) const
{
    // Each value is made in its place, since moving one costs as much as making it.
    const char* from = row + slot.offset;
    const auto number = [&](qint64 units) {
        if (slot.scale == 0)
            into.emplace_back(units);
        else
            into.emplace_back(Decimal::fromUnits(units, slot.scale));
    };
    switch (slot.type) {
    case SQL_SHORT: return number(load<qint16>(from));
    case SQL_LONG: return number(load<qint32>(from));
    case SQL_INT64: return number(load<qint64>(from));
    case SQL_FLOAT: into.emplace_back(double(load<float>(from))); return;
    case SQL_DOUBLE: into.emplace_back(load<double>(from)); return;
    case SQL_BOOLEAN: into.emplace_back(load<FB_BOOLEAN>(from) != 0); return;
    case SQL_TYPE_DATE: into.emplace_back(toDate(load<ISC_DATE>(from))); return;
    case SQL_TYPE_TIME: into.emplace_back(toTime(load<ISC_TIME>(from))); return;
    case SQL_TIMESTAMP:
        into.emplace_back(QDateTime(toDate(load<ISC_DATE>(from)), toTime(load<ISC_TIME>(from + sizeof(ISC_DATE)))));
        return;
    case SQL_BLOB: {
        QBuffer bytes;
        bytes.open(QIODevice::WriteOnly);
        copyBlob(row, index, bytes, context);
        if (slot.memo)
            into.emplace_back(QString::fromUtf8(bytes.data()));
        else
            into.emplace_back(bytes.data());
        return;
    }
    case SQL_TEXT:
    case SQL_VARYING: {
        qsizetype size = load<ISC_USHORT>(from);
        from += sizeof(ISC_USHORT);
        if (slot.bytes) {
            into.emplace_back(QByteArray(from, size));
            return;
        }
        while (slot.type == SQL_TEXT && size > 0 && from[size - 1] == ' ')
            --size;
        into.emplace_back(text(slot, from, size, texts));
        return;
    }
    default: into.emplace_back();
    }
}

QString Message::text(const Slot& slot, const char* from, qsizetype size, TextBlock* texts) const
{
    // Keeping each new text would cost two atomic counts a row in a column whose texts all differ. The text kept
    // has a string of its own: one in a block would hold the whole block for as long as the statement is kept.
    const std::string_view bytes(from, size_t(size));
    if (bytes.empty() || !sameBytes(bytes, slot.lastBytes)) {
        slot.lastBytes.assign(bytes);
        slot.repeating = false;
        return texts ? texts->text({from, size}) : QString::fromUtf8(from, size);
    }
    if (!std::exchange(slot.repeating, true))
        slot.lastText = QString::fromUtf8(from, size);
    return slot.lastText;
}

QString TextBlock::text(QByteArrayView utf8)
{
    if (utf8.isEmpty() || utf8.size() > longestTextInABlock)
        return QString::fromUtf8(utf8);
    // UTF-16 takes no more units than UTF-8 takes bytes; a terminating zero follows each text, as in any QString.
    if (m_buffer.freeSpaceAtEnd() < utf8.size() + 1) {
        const qsizetype size = std::clamp(2 * m_buffer.constAllocatedCapacity(), firstTextBlock, largestTextBlock);
        m_buffer = QStringPrivate(QTypedArrayData<char16_t>::allocate(size));
    }
    char16_t* const begin = m_buffer.data() + m_buffer.size;
    char16_t* const end = decodeUtf8(utf8, begin);
    if (!end)
        return QString::fromUtf8(utf8);
    *end = u'\0';
    m_buffer.size = end + 1 - m_buffer.data();
    m_buffer->ref();
    return QString(QStringPrivate(m_buffer.d_ptr(), begin, end - begin));
}

bool Message::copyBlob(const char* row, int index, QIODevice& target, Context context) const
{
    const Slot& slot = m_slots[index];
    if (load<ISC_SHORT>(row + slot.nullOffset) != 0)
        return false;
    Status status;
    auto id = load<ISC_QUAD>(row + slot.offset);
    Handle<Firebird::IBlob> blob(context.attachment->openBlob(&status, context.transaction, &id, 0, nullptr));
    char segment[segmentSize];
    unsigned size = 0;
    while (blob->getSegment(&status, sizeof segment, segment, &size) != Firebird::IStatus::RESULT_NO_DATA)
        if (target.write(segment, size) != size)
            throw ::Error(target.errorString());
    finish(blob, &Firebird::IBlob::close);
    return true;
}

}  // namespace db::client
