#pragma once

#include "questionnaires/items/Item.h"

#include <QFrame>

namespace questionnaires {

/// A panel that groups items under a caption bar, and folds up to the bar when collapsed. The items inside it are
/// stored in rows of their own, which name it as their container.
class Contenedor : public QFrame, public Item {
    Q_OBJECT

public:
    explicit Contenedor(const ItemContext& context, QWidget* parent = nullptr);

    QWidget& widget() override { return *this; }
    QString className() const override { return QStringLiteral("Contenedor"); }
    const std::vector<ItemProperty>& properties() const override;

    QRect storedGeometry() const override;
    void setStoredGeometry(const QRect& geometry) override;

    const QString& Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    bool Collaps() const { return m_collapsed; }
    void setCollaps(bool collapsed);

    /// The height of the caption bar, which is all that shows while collapsed.
    int barHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_caption;
    bool m_collapsed = false;
    /// The height while open.
    int m_openHeight = 0;
};

}  // namespace questionnaires
