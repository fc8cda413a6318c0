#pragma once

#include "platform/data/Query.h"
#include "platform/forms/Form.h"

/// The insurers that a professional works with, beside those that the professional does not.
class TfrMutuas : public forms::Frame {
    Q_OBJECT

public:
    explicit TfrMutuas(QWidget* parent = nullptr);

    /// Lists the insurers of `Professional` and sets the buttons.
    void CarregaMutues();

    int Professional = 0;

private:
    void link(bool all);
    void unlink(bool all);

    db::Connection& m_db;
    data::Query m_linked;
    data::Query m_available;
    QWidget* m_add;
    QWidget* m_addAll;
    QWidget* m_remove;
    QWidget* m_removeAll;
};
