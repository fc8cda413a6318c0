#include "support/Pages.h"

#include "support/Ui.h"

#include <QPointer>
#include <QTabWidget>

namespace {

/// The tab widgets that lie in `page` itself, not inside pages of tab widgets within it.
QList<QTabWidget*> innerTabs(const QWidget& page)
{
    QList<QTabWidget*> found;
    for (QTabWidget* tabs : page.findChildren<QTabWidget*>()) {
        const QWidget* above = tabs->parentWidget();
        while (above != &page && !qobject_cast<const QTabWidget*>(above))
            above = above->parentWidget();
        if (above == &page)
            found << tabs;
    }
    return found;
}

void visitWithin(QWidget& within, const QString& path,
                 const std::function<void(QWidget& page, const QString& path)>& shown)
{
    for (const QPointer<QTabWidget> tabs : innerTabs(within)) {
        for (int page = 0; tabs && page < tabs->count(); ++page) {
            if (!tabs->isTabVisible(page) || !tabs->isTabEnabled(page) || !tabs->isVisible())
                continue;
            const QString name = path + '/' + tabs->widget(page)->objectName();
            tabs->setCurrentIndex(page);
            settle();
            if (!tabs || tabs->currentIndex() != page)
                continue;
            const QPointer<QWidget> current = tabs->widget(page);
            shown(*current, name);
            if (current)
                visitWithin(*current, name, shown);
        }
    }
}

}  // namespace

void visitPages(QWidget& window, const std::function<void(QWidget& page, const QString& path)>& shown)
{
    visitWithin(window, window.objectName(), shown);
}
