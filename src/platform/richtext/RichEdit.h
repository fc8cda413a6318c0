#pragma once

#include <QTextEdit>

namespace richtext {

/// An editor of stored texts. It takes pasted HTML, RTF and pictures, and keeps the pictures inside the text.
class RichEdit : public QTextEdit {
    Q_OBJECT

public:
    explicit RichEdit(QWidget* parent = nullptr);

    /// RTF, or plain text while rich text is not accepted; empty when there is nothing.
    QString stored() const;
    void setStored(const QString& stored);

    /// Inserts the picture at the caret, shown no wider than a page. False when the bytes are not a picture.
    bool insertPicture(const QByteArray& bytes);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace richtext
