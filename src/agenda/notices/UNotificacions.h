#pragma once

#include "agenda/notices/SmsNotices.h"
#include "platform/forms/Form.h"

class QLabel;
class QTreeWidget;

/// Lists the professionals who take SMS notices about an appointment, for the user to choose whom to tell.
class TFNotificacions : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFNotificacions(QWidget* parent = nullptr);

    /// Shows the list when anybody is on it, and queues the messages of those ticked. `citaAnterior` is the moved
    /// appointment whose former date a move's message gives.
    bool Mostrar(int cita, int citaAnterior, agenda::SmsKind kind);

private:
    void send();

    agenda::SmsNotice m_notice;
    QTreeWidget* m_list;
    QLabel* m_text;
};
