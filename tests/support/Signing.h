#pragma once

#include "patients/signatures/SignaturePad.h"
#include "support/Ui.h"

#include <QTest>

/// Signs as a person would, dragging the mouse over the pad's box in a few strokes.
inline void drawSignature(QDialog& pad, const QString& name)
{
    auto& area = find<SignaturePad>(pad, name);
    const int w = area.width();
    const int h = area.height();
    for (int stroke = 0; stroke < 2; ++stroke) {
        QTest::mousePress(&area, Qt::LeftButton, {}, QPoint(w / 5 + stroke * w / 3, h / 2));
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(&area,
                             QPoint(w / 5 + stroke * w / 3 + step * w / 30, h / 2 + (step % 2 ? -h / 6 : h / 6)));
        QTest::mouseRelease(&area, Qt::LeftButton, {}, QPoint(w / 5 + stroke * w / 3 + 8 * w / 30, h / 2));
    }
}
