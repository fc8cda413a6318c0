#pragma once

#include "platform/data/DataSet.h"
#include "platform/forms/Form.h"

#include <QImage>

class QLabel;

namespace richtext {
class RichEdit;
}

/// Shows the whole text or picture of the current row's field. Accepting a change puts the row into edit with it.
class TDadesGridCtlsForm : public forms::Dialog {
    Q_OBJECT

public:
    TDadesGridCtlsForm(data::DataSet& set, const QString& field, QWidget* parent = nullptr);

private:
    QWidget* makeText();
    QWidget* makePicture();
    void setPicture(const QByteArray& bytes);
    void openPicture();
    void savePicture();
    void pastePicture();
    void saveText();
    void printText();
    void store();

    data::DataSet& m_set;
    const QString m_field;
    richtext::RichEdit* m_text = nullptr;
    QLabel* m_picture = nullptr;
    QByteArray m_bytes;
};
