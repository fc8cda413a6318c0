#pragma once

#include "platform/data/DataSet.h"
#include "platform/forms/Form.h"

#include <QTimer>

class QLineEdit;

/// A search box that floats over a list of treatments and takes it to the first whose name begins with what is typed,
/// a second after the last key.
class TFCercar : public forms::Form {
    Q_OBJECT

public:
    /// `column` is the field searched; `kind` what list it is ("TARIFES_TRACTAMENTS").
    TFCercar(QWidget* host, data::DataSet& set, const QString& column, const QString& kind);

    void search();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    QPointer<data::DataSet> m_set;
    QString m_column;
    QString m_kind;
    QLineEdit* m_text;
    QTimer m_timer;
};
