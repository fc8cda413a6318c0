/*
 * Lines up a caption, editors and buttons in one row and makes them act as a single control. The
 * first editor becomes the focus proxy, which is where applyEditable() sends the read-only state,
 * so an editor must be added before setEditable() is called. An event filter on the editors keeps
 * the caption's colour in step with the focus.
 */
#include "controls/labelled/Labelled.h"

#include "platform/forms/Widgets.h"

#include <QKeyEvent>

namespace controls {

Labelled::Labelled(const QString& name, const QString& caption)
    : Rotol(new TOrvoLabel(caption)), m_layout(new QHBoxLayout(this))
{
    setObjectName(name);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_layout->setContentsMargins({});
    m_layout->setSpacing(3);
    m_layout->addWidget(Rotol);
    m_layout->setAlignment(Qt::AlignLeft);
    setCaption(caption);
}

Labelled::Labelled(const QString& name, const QString& caption, QWidget* editor) : Labelled(name, caption)
{
    addEditor(editor);
    if (editor->sizePolicy().expandingDirections().testFlag(Qt::Vertical)) {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // The caption stays one line high at the top, beside the first line of a tall editor.
        Rotol->setMinimumHeight(Rotol->maximumHeight());
        m_layout->setAlignment(Rotol, Qt::AlignTop);
    }
}

void Labelled::setCaption(const QString& caption)
{
    Rotol->setText(caption);
    // An empty caption with a width set still takes up its room, so that the editor lines up with
    // those above and below.
    Rotol->setHidden(caption.isEmpty() && Rotol->minimumWidth() == 0);
    setAccessibleName(caption);
}

void Labelled::setCaptionWidth(int width)
{
    Rotol->setCaptionWidth(width);
    setCaption(caption());
}

void Labelled::addEditor(QWidget* editor)
{
    m_layout->addWidget(editor);
    editor->installEventFilter(this);
    if (!focusProxy())
        setFocusProxy(editor);
}

QToolButton* Labelled::addButton(const QString& icon, const QString& hint, std::function<void()> handler)
{
    QToolButton* button = forms::toolButton({}, hint, icon, std::move(handler));
    button->setIconSize({16, 16});
    button->setFixedSize(24, 24);
    button->setAutoRaise(false);
    // A click leaves the focus in the editor, so it does not count as leaving the field.
    button->setFocusPolicy(Qt::NoFocus);
    m_layout->addWidget(button);
    return button;
}

void Labelled::openWithKeys(TRoundEdit* editor, QToolButton* button, const QList<QKeySequence>& keys)
{
    // The button keeps its keys, so that they go with it.
    QList<QKeySequence> all = keysOf(button);
    for (const QKeySequence& key : keys)
        if (!all.contains(key))
            all << key;
    button->setProperty("keys", QVariant::fromValue(all));
    editor->OnKeyPress.add(button, [button, keys](QKeyEvent& key) {
        if (keys.contains(QKeySequence(key.keyCombination()))) {
            // Accepting keeps the key from the editor. click() does nothing on a disabled button,
            // so the keys stop working with it.
            key.accept();
            button->click();
        }
    });
}

QList<QKeySequence> Labelled::keysOf(const QToolButton* button)
{
    return button->property("keys").value<QList<QKeySequence>>();
}

void Labelled::cancelWithEscape(TRoundDBEdit* editor)
{
    editor->OnKeyPress.add(this, [editor](QKeyEvent& key) {
        // With no edit open, Escape is not accepted here and takes its usual way.
        if (key.key() == Qt::Key_Escape && editor->link().isEditing()) {
            key.accept();
            editor->link().dataSet()->cancel();
        }
    });
}

void Labelled::setEditable(bool editable)
{
    m_editable = editable;
    Rotol->setState(hasFocus(), editable);
    applyEditable();
}

void Labelled::applyEditable()
{
    // setProperty() returns false when the editor's class declares no readOnly property; such an
    // editor is disabled instead. TRoundEdit and TRoundDBMemo declare it, and there it calls
    // setLocked().
    if (!focusProxy()->setProperty("readOnly", !m_editable))
        focusProxy()->setEnabled(m_editable);
    for (QToolButton* button : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        button->setEnabled(m_editable);
}

void Labelled::setNouEstil(bool newLook)
{
    Rotol->setNouEstil(newLook);
    for (TRoundEdit* editor : findChildren<TRoundEdit*>())
        editor->setNouEstil(newLook);
}

void Labelled::SetFocus()
{
    forms::reveal(this);
}

bool Labelled::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        Rotol->setState(event->type() == QEvent::FocusIn, m_editable);
    return false;
}

}  // namespace controls
