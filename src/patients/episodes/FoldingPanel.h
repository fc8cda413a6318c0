#pragma once

#include <QWidget>

class QToolButton;

namespace patients {

/// A caption that folds and unfolds what is under it.
class FoldingPanel : public QWidget {
    Q_OBJECT

public:
    /// `height` is the least it takes, caption included, while open.
    FoldingPanel(const QString& name, const QString& caption, QWidget* contents, int height, bool open);

private:
    void setOpen(bool open);

    QToolButton* m_caption;
    QWidget* m_contents;
    int m_height;
};

}  // namespace patients
