#pragma once

#include "platform/base/Event.h"

#include <QTabWidget>

namespace forms {

/// Tab pages whose change by the user can be refused.
class Tabs : public QTabWidget {
    Q_OBJECT

public:
    explicit Tabs(const QString& name = {}, QWidget* parent = nullptr);

    /// Adds a page under its established name, and returns it.
    QWidget* addPage(const QString& name, const QString& title, QWidget* page);
    void setPageVisible(QWidget* page, bool visible) { setTabVisible(indexOf(page), visible); }
    /// Goes to the page as the user would; false when that is refused. setCurrentWidget() does not ask.
    bool requestPage(QWidget* page);

    /// Asked with the page that the user wants; false keeps the current one.
    std::function<bool(QWidget* wanted)> canChange;
    /// After every change but the first page's arrival.
    Event<> pageChanged;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool allows(QWidget* page);
    void step(int direction);
};

/// The tabs that have this widget as a page; null when it is not one.
QTabWidget* tabsOf(const QWidget* page);
/// Brings the pages around the widget to the front and gives it the focus.
void reveal(QWidget* widget);

}  // namespace forms
