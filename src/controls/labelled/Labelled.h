#pragma once

#include "controls/labelled/OrvoLabel.h"
#include "controls/labelled/RoundEdit.h"

#include <QBoxLayout>
#include <QKeySequence>
#include <QToolButton>

namespace controls {

/// What the labelled controls share: a caption, then editors and buttons, placed in a layout as one widget.
/// They all start in the new look.
class Labelled : public QWidget, public forms::Captioned {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)

public:
    /// Gives any widget a caption: `new Labelled("eOrden", tr("Orden"), spinBox)`.
    Labelled(const QString& name, const QString& caption, QWidget* editor);

    QString caption() const { return Rotol->text(); }
    void setCaption(const QString& caption);
    bool isEditable() const { return m_editable; }
    /// A control that is not editable is tinted, skipped by the Tab key, and changes by no key or button.
    void setEditable(bool editable);
    void setNouEstil(bool newLook);
    /// Puts the cursor in the field, bringing its page to the front.
    void SetFocus();

    /// The keys that press one of the field's buttons from its editor; none for a button that takes no keys.
    static QList<QKeySequence> keysOf(const QToolButton* button);

    int captionWidth() const override { return Rotol->captionWidth(); }
    void setCaptionWidth(int width) override;

    TOrvoLabel* const Rotol;

protected:
    Labelled(const QString& name, const QString& caption);

    /// The first editor added is the one that takes the focus.
    void addEditor(QWidget* editor);
    QToolButton* addButton(const QString& icon, const QString& hint, std::function<void()> handler);
    /// Makes the keys, F4 and Alt+Down unless told others, press the button while the editor has the focus.
    void openWithKeys(TRoundEdit* editor, QToolButton* button,
                      const QList<QKeySequence>& keys = {Qt::Key_F4, Qt::ALT | Qt::Key_Down});
    /// Makes Escape in the editor cancel the dataset's edit.
    void cancelWithEscape(TRoundDBEdit* editor);
    virtual void applyEditable();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isReadOnly() const { return !m_editable; }
    void setReadOnly(bool readOnly) { setEditable(!readOnly); }

    QHBoxLayout* m_layout;
    bool m_editable = true;
};

}  // namespace controls
