#pragma once

#include "platform/forms/Form.h"

#include <array>

class QLabel;
class QLineEdit;

/// "Profundidades": the gum and bone depths of one tooth of a periodontal record, written at once.
class TFProfundidades : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFProfundidades(QWidget* parent = nullptr);

    /// True when the depths were written into the record's column of the tooth.
    bool Mostrar(int tooth, int record);

private:
    void save();

    int m_tooth = 0;
    int m_record = 0;
    QLineEdit* m_toothField;
    std::array<QLineEdit*, 12> m_depths{};  // EE1 to EE6, EH1 to EH6
    QLabel* m_left;
    QLabel* m_right;
    std::array<QLabel*, 4> m_sides{};  // L3 to L6
};
