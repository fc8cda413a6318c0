#pragma once

#include <QCoreApplication>
#include <QList>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

namespace db {
class Connection;
}

namespace app {

/// One toolbar per menu, with a button for each entry that the user may use. Users hide the ones they do not want.
class Toolbars {
    Q_DECLARE_TR_FUNCTIONS(Toolbars)

public:
    explicit Toolbars(QMainWindow& window) : m_window(window) {}

    /// Builds the toolbars anew from the menu as it stands, and hides what that user had hidden.
    void CargaBarra(db::Connection& db, int user);

    /// Keeps what is hidden for the user whose toolbars these are; nothing when none were built.
    void save(db::Connection& db) const;

    /// A new menu that shows and hides the toolbars.
    QMenu* createPopupMenu() const;

    /// Lays the toolbars in as many rows as the window's width needs, so that no button is left behind the arrow of
    /// a toolbar cut short.
    void flow();

private:
    void addToolbar(const QAction& menu);
    void addButtons(QToolBar& toolbar, const QMenu& menu, QMenu& options);

    QMainWindow& m_window;
    QList<QToolBar*> m_toolbars;
    int m_user = 0;
};

}  // namespace app
