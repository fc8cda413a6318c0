#pragma once

#include "platform/forms/Layout.h"

#include <QLabel>

/// The caption of a labelled control, also placed by itself beside a memo or a list. In the new look it is coloured
/// text; in the old one, white text on a strip that changes colour with the focus.
class TOrvoLabel : public QLabel, public forms::Captioned {
    Q_OBJECT
    Q_PROPERTY(QString caption READ text WRITE setText)

public:
    explicit TOrvoLabel(const QString& caption, const QString& name = {});

    void Entrar() { setState(true, m_editable); }
    void Sortir() { setState(false, m_editable); }
    void setState(bool focused, bool editable);
    void setNouEstil(bool newLook);

    int captionWidth() const override { return text().isEmpty() ? 0 : sizeHint().width(); }
    void setCaptionWidth(int width) override { setMinimumWidth(width); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_newLook = true;
    bool m_focused = false;
    bool m_editable = true;
};
