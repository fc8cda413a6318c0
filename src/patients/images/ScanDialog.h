#pragma once

#include "platform/forms/Form.h"

#include <optional>

class QComboBox;
class QDoubleSpinBox;

/// Chooses one of the scanners that SANE finds; nothing when cancelled or when there is none, which is said.
std::optional<QString> chooseScannerDialog(const QString& current, QWidget* parent = nullptr);
/// Asks for the mode, resolution and area, and scans with progress; null when cancelled.
QImage scanDialog(const QString& device, QWidget* parent = nullptr);

/// The settings of a scan.
class TFEscaner : public forms::Dialog {
    Q_OBJECT

public:
    TFEscaner(const QString& device, QWidget* parent = nullptr);

    /// Scans with these settings, showing progress.
    QImage scan();

private:
    QString m_device;
    QComboBox* m_mode;
    QComboBox* m_resolution;
    QDoubleSpinBox* m_left;
    QDoubleSpinBox* m_top;
    QDoubleSpinBox* m_right;
    QDoubleSpinBox* m_bottom;
};
