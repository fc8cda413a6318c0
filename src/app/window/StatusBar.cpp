#include "app/window/StatusBar.h"

#include "core/session/UFValors.h"
#include "platform/base/Clock.h"
#include "platform/forms/Widgets.h"

using namespace forms;

namespace app {

StatusBar::StatusBar(std::function<void()> changeUser)
    : m_date(label({}, "Data")),
      m_user(toolButton("Usuari", tr("Cambiar de usuario"), "user-identity", std::move(changeUser))),
      m_lastRefresh(label({}, "Refresc"))
{
    setObjectName("stBar");
    m_date->setContentsMargins(0, 0, 16, 0);
    m_user->setText({});
    m_user->setIconSize({16, 16});
    m_user->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (QWidget* panel : QWidgetList{m_date, label(tr("Usuario")), m_user, m_lastRefresh})
        addPermanentWidget(panel);
}

void StatusBar::ShowUsr()
{
    const QLocale language(FValors.Idioma == 0 ? QLocale::Catalan : QLocale::Spanish);
    m_date->setText(language.toString(Clock::today(), QLocale::LongFormat));
    m_user->setText(QString(FValors.NomUsuari).replace('&', "&&"));
}

void StatusBar::showLastRefresh(const QString& text)
{
    m_lastRefresh->setText(text);
}

}  // namespace app
