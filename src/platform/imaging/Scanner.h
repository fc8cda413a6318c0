#pragma once

#include <QImage>
#include <QRectF>
#include <QStringList>

#include <functional>
#include <vector>

/// Scanners through SANE.
namespace imaging {

struct ScannerDevice {
    QString name;  ///< SANE's, such as "test:0"
    QString description;
};

/// What a scanner offers.
struct ScannerOptions {
    QStringList modes;  ///< such as "Color", "Gray", "Lineart"
    QString mode;
    std::vector<int> resolutions;  ///< dots an inch; a range is given by a few of its values
    int resolution = 0;
    QRectF area;  ///< the largest, in millimetres; empty when the scanner has no area to choose
};

struct ScanSettings {
    QString mode;
    int resolution = 0;
    QRectF area;  ///< in millimetres; empty for the whole
};

/// Every scanner that SANE finds. Throws Error when SANE cannot start.
std::vector<ScannerDevice> scanners();
/// The modes, resolutions and area of one. Throws Error.
ScannerOptions scannerOptions(const QString& device);
/// Scans a page. `progress` is told the per cent done and may stop the scan by returning false, when the result is
/// null. Throws Error.
QImage scan(const QString& device, const ScanSettings& settings, const std::function<bool(int)>& progress = {});

}  // namespace imaging
