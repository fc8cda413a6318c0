#pragma once

#include <QMdiArea>

namespace app {

/// The inside of the main window, where the module windows live.
class Workspace : public QMdiArea {
public:
    Workspace();

    /// Shows a window, which then belongs to the workspace. One that would nearly fill it is maximised.
    void showWindow(QWidget* window, bool centred);

    /// Shows the clinic's picture in the middle, on that colour.
    void setPicture(const QPixmap& picture, const QColor& background);

    /// Asks each window to close; false when one stays.
    bool closeWindows();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap LogoEmpresa;
};

}  // namespace app
