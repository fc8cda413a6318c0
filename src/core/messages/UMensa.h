#pragma once

#include "core/messages/Missatges.h"

#include <QDialog>

class QBoxLayout;
class QLineEdit;

/// The program's message box. exec() returns the MessageResult.
class TFMensa : public QDialog {
    Q_OBJECT

public:
    explicit TFMensa(const core::MessageRequest& request, QWidget* parent = nullptr);

    /// What was typed; a date as "dd/mm/yyyy", or nothing when it is none.
    QString answer() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QWidget* titleBand(const core::MessageRequest& request, const QColor& colour);
    void addButtons(QBoxLayout& row, const core::MessageRequest& request);
    void addDetails(QBoxLayout& column, QBoxLayout& row, const QString& details);

    InputKind m_inputKind;
    QLineEdit* m_input = nullptr;
};
