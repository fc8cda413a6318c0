#pragma once

#include "controls/Controls.h"
#include "platform/data/Query.h"

#include <QTimer>

/// Pages of the clinic's web service, for the installation, the user and the centre: the SMS dispatch, with the day's
/// messages beside it, and the on-line marketing.
class TFNavegador : public forms::Form {
    Q_OBJECT

public:
    TFNavegador();

    /// `page` is "AVISOS_SMS" or "MARKETING".
    void Mostrar(const QString& page);

    /// The address of a page: its base followed by who asks, each value percent-encoded.
    static QUrl pageAddress(const QString& base, const QString& installation, const QString& user,
                            const QString& centre);

    QWidget* Chromium1;
    data::Query SMSDataSet;

private:
    void listMessages();
    void forceSending();

    QWidget* m_panel;
    TEditLabelO* m_date;
    QPushButton* m_send;
    QTimer m_refresh;
};
