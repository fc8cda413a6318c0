#pragma once

#include "platform/db/Client.h"
#include "platform/db/Row.h"

namespace db::client {

/// Where a message's blobs are read and written.
struct Context {
    Firebird::IAttachment* attachment;
    Firebird::ITransaction* transaction;
};

/// Texts read one after another, kept in buffers that they share, so that a batch of rows allocates once for its
/// texts rather than once for each. A buffer lives until the last of its texts is let go; a text that is changed
/// while others share its buffer gets one of its own, as any shared QString does.
class TextBlock {
public:
    QString text(QByteArrayView utf8);

private:
    QStringPrivate m_buffer;
};

/// The buffer in which a statement's parameters, or one row of its result, cross to the client library.
class Message {
public:
    explicit Message(Handle<Firebird::IMessageMetadata> metadata);

    Firebird::IMessageMetadata* metadata() const { return m_metadata.get(); }
    void* buffer() { return m_buffer.data(); }
    /// Of buffer(), and of any other buffer that holds a row of the result, laid out as it is.
    size_t size() const { return m_buffer.size(); }
    const std::shared_ptr<Columns>& columns() const { return m_columns; }

    void write(int index, const Value& value, Context context);
    /// Puts the values of the row in `row` at the end of `into`, with the texts in `texts` when it is given. The blobs
    /// of the columns marked in `unread` stay in the database.
    void read(const char* row, Context context, const std::vector<bool>& unread, std::vector<Value>& into,
              TextBlock* texts = nullptr) const;
    /// False when the blob is null.
    bool copyBlob(const char* row, int index, QIODevice& target, Context context) const;

private:
    struct Slot {
        unsigned type;
        unsigned length;
        unsigned offset;
        unsigned nullOffset;
        /// Of the column, kept here so that reading a row looks at nothing else.
        int scale;
        bool bytes;
        bool memo;
        /// A column often repeats its text from row to row (a town, a state), and then the rows share one string.
        /// The bytes last read here, and while they repeat, their text.
        mutable std::string lastBytes;
        mutable QString lastText;
        mutable bool repeating = false;
    };

    QString text(const Slot& slot, const char* from, qsizetype size, TextBlock* texts) const;

    void read(const char* row, const Slot& slot, int index, Context context, TextBlock* texts,
              std::vector<Value>& into) const;

    Handle<Firebird::IMessageMetadata> m_metadata;
    std::shared_ptr<Columns> m_columns = std::make_shared<Columns>();
    std::vector<Slot> m_slots;
    std::vector<char> m_buffer;
};

}  // namespace db::client
