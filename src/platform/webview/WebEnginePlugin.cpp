// The browser's plugin, which only the programs that show web pages load.

#include "platform/forms/WebView.h"

#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

class WebEnginePlugin : public QObject, public forms::WebViews {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID AMBRELA_WEBVIEWS_IID)
    Q_INTERFACES(forms::WebViews)

public:
    QWidget* make(QWidget* parent) override
    {
        auto* view = new QWebEngineView(parent);
        view->setContextMenuPolicy(Qt::NoContextMenu);
        view->setUrl(QUrl("about:blank"));
        return view;
    }

    void load(QWidget* view, const QUrl& address) override { static_cast<QWebEngineView*>(view)->load(address); }

    void readText(QWidget* view, std::function<void(const QString&)> done) override
    {
        static_cast<QWebEngineView*>(view)->page()->toPlainText(
            [done = std::move(done)](const QString& text) { done(text); });
    }
};

}  // namespace

#include "WebEnginePlugin.moc"
