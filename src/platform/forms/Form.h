#pragma once

#include "platform/forms/Guard.h"

#include <QDialog>

namespace forms {

/// The steps that a window goes through. They may throw.
class Steps {
public:
    virtual ~Steps() = default;

protected:
    /// Once, just before the window first appears.
    virtual void formShow() {}
    /// False keeps the window open.
    virtual bool formCloseQuery() { return true; }
    /// Once it is decided that the window closes.
    virtual void formClose() {}

    /// Asks formCloseQuery() and runs formClose(); false when the window stays.
    bool runClosingSteps();
};

/// A module window, shown inside the main window or by itself.
class Form : public QWidget, public Steps {
    Q_OBJECT

public:
    /// `name` is the established one, without the class's T: "FCitacions".
    Form(const QString& name, const QString& title, QWidget* parent = nullptr);
    ~Form() override { markDestroyed(this); }

    /// Runs formShow() now, if it has not run, so that its failure reaches the caller. Showing does it otherwise.
    void prepare();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_prepared = false;
    bool m_closed = false;
};

/// A modal window. It is made on the stack by its entry method's caller, and centred on the active window.
class Dialog : public QDialog, public Steps {
    Q_OBJECT

public:
    Dialog(const QString& name, const QString& title, QWidget* parent = nullptr);
    ~Dialog() override { markDestroyed(this); }

    /// Runs formShow(), whose failure reaches the caller, and shows the dialog unless that has closed it.
    int exec() override;
    /// exec(), true when the dialog was accepted.
    bool run() { return exec() == Accepted; }
    /// During the closing steps, result() is what the dialog is closing with.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_prepared = false;
    bool m_closed = false;
};

/// A part of a window that keeps its own state. Its components count as its window's: see Frame.
class Panel : public QWidget {
    Q_OBJECT

public:
    explicit Panel(const QString& name = {}, QWidget* parent = nullptr);
    ~Panel() override { markDestroyed(this); }
};

/// A panel with rights and texts of its own: findComponent() on its host does not look inside it.
class Frame : public Panel {
    Q_OBJECT

public:
    using Panel::Panel;
};

/// The form, dialog or frame that a component belongs to; null when there is none.
QWidget* ownerOf(const QObject* component);
/// The form or dialog around a widget, or else its top-level window.
QWidget* windowOf(QWidget* widget);

}  // namespace forms
