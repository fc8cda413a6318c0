#pragma once

#include "platform/base/Plugins.h"

#include <QUrl>
#include <QWidget>
#include <QtPlugin>

#include <functional>

/// Web pages in a window. The browser is a plugin beside the program, loaded the first time a page is wanted: linked
/// in, it would weigh on every start.
namespace forms {

/// What the plugin offers.
class WebViews {
public:
    virtual ~WebViews() = default;
    /// A browser showing nothing, with no context menu.
    virtual QWidget* make(QWidget* parent) = 0;
    virtual void load(QWidget* view, const QUrl& address) = 0;
    /// The page's text, once it is at hand.
    virtual void readText(QWidget* view, std::function<void(const QString&)> done) = 0;
};

/// The browser's plugin: `webViews()` loads it when first called, and throws Error when it cannot be loaded.
inline constexpr plugins::Plugin<WebViews> webViews{
    "ambrela-web", "forms", QT_TRANSLATE_NOOP("forms", "No se ha podido cargar el navegador: %1")};

}  // namespace forms

#define AMBRELA_WEBVIEWS_IID "ambrela.WebViews/1"
Q_DECLARE_INTERFACE(forms::WebViews, AMBRELA_WEBVIEWS_IID)
