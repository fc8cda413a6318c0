/*
 * Walks the tab widgets of a window depth first, choosing each usable page and handing it to a
 * callback, then clicks through the free-standing tab bars if a second callback is given.
 * Callbacks and event processing may destroy widgets, so the tab widget, page or bar in hand is
 * watched through a QPointer and tested again before further use. The path being changed to sits
 * in one file-level string, where a dialog handler that runs inside settle() can read it.
 */
#include "support/Pages.h"

#include "platform/os/Installation.h"
#include "support/Paths.h"
#include "support/Ui.h"

#include <QPointer>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

/// The tab widgets that lie in `page` itself, not inside pages of tab widgets within it.
QList<QTabWidget*> innerTabs(const QWidget& page)
{
    QList<QTabWidget*> found;
    // findChildren() searches every level, so nested tab widgets come too. Each one climbs to the
    // nearest tab widget or to `page`: in page > A > tab > B, B meets A first and is left for the
    // walk of A's own tab.
    for (QTabWidget* tabs : page.findChildren<QTabWidget*>()) {
        const QWidget* above = tabs->parentWidget();
        while (above != &page && !qobject_cast<const QTabWidget*>(above))
            above = above->parentWidget();
        if (above == &page)
            found << tabs;
    }
    return found;
}

QString beingShown;

void visitWithin(QWidget& within, const QString& path, const PageShown& shown)
{
    for (const QPointer<QTabWidget> tabs : innerTabs(within)) {
        for (int page = 0; tabs && page < tabs->count(); ++page) {
            if (!tabs->isTabVisible(page) || !tabs->isTabEnabled(page) || !tabs->isVisible())
                continue;
            const QString name = path + '/' + tabs->widget(page)->objectName();
            SCOPED_TRACE(name.toStdString());
            {
                // A dialog that the change opens may be walked through in turn; what it asks belongs to its own pages.
                const QString outer = std::exchange(beingShown, name);
                const auto restore = qScopeGuard([&] { beingShown = outer; });
                tabs->setCurrentIndex(page);
                settle();
            }
            // After a refused change the old index is still current, and going on would report the
            // wrong page under this name.
            if (!tabs || tabs->currentIndex() != page)
                continue;
            const QPointer<QWidget> current = tabs->widget(page);
            shown(*current, name);
            // `shown` may have destroyed the page.
            if (current)
                visitWithin(*current, name, shown);
        }
    }
}

}  // namespace

void visitPages(QWidget& window, const PageShown& shown, const TabChosen& chosen)
{
    visitWithin(window, window.objectName(), shown);
    if (!chosen)
        return;
    for (const QPointer<QTabBar> bar : window.findChildren<QTabBar*>()) {
        // A bar whose parent is a QTabWidget belongs to the pages already walked above.
        if (!bar || qobject_cast<QTabWidget*>(bar->parentWidget()) || !bar->isVisible())
            continue;
        for (int tab = 0; bar && tab < bar->count(); ++tab) {
            if (!bar->isTabVisible(tab) || !bar->isTabEnabled(tab))
                continue;
            const QString name = window.objectName() + '/' + bar->objectName() + '/' + bar->tabText(tab);
            SCOPED_TRACE(name.toStdString());
            clickAt(*bar, bar->tabRect(tab).center());
            settle();
            chosen(name);
        }
    }
}

QString pageBeingShown()
{
    return beingShown;
}

void readyForEveryWindow(db::Connection& db, const QString& site)
{
    // QtWebEngine reads these as it starts, so they must be set before the first web view.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    for (const char* setting : {"URLSMS", "URLMARKETING", "URL_CITAS", "URLHELP", "REP2_DOMINI"})
        db.execute("update parametres_generals set valor_text = :url where acronim = :acronim",
                   {{"url", site}, {"acronim", setting}});
    // `site` must end in a slash, since "sms/" is joined to it directly.
    db.execute("update parametres set sms_domini = :url", {{"url", site + "sms/"}});
    db.execute("update parametres_generals set valor_text = :path where acronim = 'RUTA_HID'",
               {{"path", os::installationDir() + "/archive.fdb"}});
}
