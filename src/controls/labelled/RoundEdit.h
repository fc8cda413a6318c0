#pragma once

#include "controls/labelled/FieldLink.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace controls {

/// Draws an editor's background and edge: orange with the focus, blue when editable, grey when not.
void paintEditorFrame(QWidget& editor, bool editable, bool newLook, const QColor& fill = {});
/// ",0.00" for two decimals.
QString numberFormat(int decimals);
/// Whether losing the focus is the user leaving the field: not a pop-up, another window, closing or cancelling.
bool isLeaving(const QWidget& editor, const QFocusEvent& event);

}  // namespace controls

/// The one-line editor with a rounded edge, alone or inside a labelled control.
class TRoundEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isLocked WRITE setLocked)

public:
    explicit TRoundEdit(const QString& name = {}, QWidget* parent = nullptr);

    /// A locked editor is read-only, tinted, and skipped by the Tab key.
    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }
    void setMajuscules(bool capitals) { m_capitals = capitals; }
    /// Lets through only what matches, as far as it has been typed.
    void setPattern(const QString& regularExpression);
    /// Fixes the width to that many characters; 0 lets it stretch.
    void setCharacters(int characters);
    void setNouEstil(bool newLook);
    /// A background that carries a meaning; an invalid colour restores the usual one.
    void setFill(const QColor& colour);

    Event<> OnEnter;
    /// The user left the field. When a handler throws, the failure is shown and the focus comes back.
    Event<> OnExit;
    /// Before the editor sees the key; a handler swallows it with accept().
    Event<QKeyEvent&> OnKeyPress;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    /// Read-only for the moment, without looking locked.
    void setHeld(bool held);
    virtual void leave() {}

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int m_characters = 0;
    bool m_locked = false;
    bool m_held = false;
    bool m_capitals = false;
    bool m_newLook = true;
    QColor m_fill;
};

/// The editor of an exact number.
class TRoundEditCalc : public TRoundEdit {
    Q_OBJECT

public:
    explicit TRoundEditCalc(const QString& name = {}, int decimals = 2, QWidget* parent = nullptr);

    /// 0 while the text is no number.
    Decimal value() const;
    void setValue(Decimal value);
    void setDecimals(int decimals);

private:
    void leave() override { setValue(value()); }

    int m_decimals;
};

/// The editor of a dataset's field, which gets the text when the user leaves or the row is posted.
class TRoundDBEdit : public TRoundEdit {
    Q_OBJECT

public:
    TRoundDBEdit(const QString& name, data::DataSet& set, const QString& field, QWidget* parent = nullptr);

    controls::FieldLink& link() const { return *m_link; }
    /// Shows the field in this format rather than its own; a number is also rounded to its decimals.
    void setFormat(const QString& format);
    /// Takes fewer characters than the field would.
    void limitLength(int characters);

private:
    void leave() override { m_link->handOver(); }
    void showValue(const db::Value& value);
    db::Value typedValue() const;

    controls::FieldLink* m_link;
    QString m_format;
    int m_limit = 0;
};

/// The editor of a field that holds several lines of plain text.
class TRoundDBMemo : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isLocked WRITE setLocked)

public:
    TRoundDBMemo(const QString& name, data::DataSet& set, const QString& field, int lines = 4);

    controls::FieldLink& link() const { return *m_link; }
    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }
    void setNouEstil(bool newLook);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    controls::FieldLink* m_link;
    int m_lines;
    bool m_locked = false;
    bool m_showing = false;
    bool m_newLook = true;
};
